#pragma once

#include "printing/printfill.h"
#include "stock/movementposting.h"
#include "store/documententry.h"
#include "store/refusal.h"

class WorkingLines;

/// The movement entry screen's own rules: the checks before hold and settle (a movement has a reason in
/// place of a party and no money, so no amount checks), and the data of its voucher.
namespace movemententry {

/// Every check before hold or settle, in order: the data-open guard, "经办人不可为空！",
/// "异动原因不可为空！" (focus to the reason), "明细不可为空！". The answer is the header to write
/// (zhidan: the logged-in operator), reason, handler and remark trimmed.
Checked<MovementHeader> checkSave(WorkingLines& lines, const documententry::Fields& f, const QString& zhidan);

/// Hold or settle after the checks: the refusal that stopped it, or nothing when the document was written.
std::optional<Refusal> save(WorkingLines& lines, const documententry::Fields& f,
                            documententry::Command command, const QString& zhidan);

/// The print checks (guard, lines) and what the movement voucher `TFdyrkd1` is filled with.
Checked<DocumentVoucherData> voucher(WorkingLines& lines, const documententry::Fields& f);

} // namespace movemententry
