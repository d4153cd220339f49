#pragma once

#include "purchasing/purchaseposting.h"
#include "store/documententry.h"
#include "store/refusal.h"

class WorkingLines;

/// The purchase entry screen's rules beyond the ones it shares with the sales screens (lines, totals,
/// amount checks in the payment words, voucher data).
namespace purchaseentry {

/// Every check before hold or settle (guard, money fields, "经办人不可为空！", "厂商不可为空！",
/// "明细不可为空！", the payment document's amount checks); the answer is the header to write (zhidan: the
/// logged-in operator).
Checked<PurchaseHeader> checkSave(WorkingLines& lines, const documententry::Fields& f,
                                  documententry::Command command, const QString& zhidan);

/// Hold or settle after the checks: the refusal that stopped it, or nothing when the document was written.
std::optional<Refusal> save(WorkingLines& lines, const documententry::Fields& f,
                            documententry::Command command, const QString& zhidan);

} // namespace purchaseentry
