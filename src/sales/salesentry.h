#pragma once

#include "db/money.h"
#include "printing/entryvoucher.h"
#include "printing/printfill.h"
#include "sales/salesposting.h"
#include "store/documententry.h"
#include "store/documentkind.h"
#include "store/entrymoney.h"
#include "store/refusal.h"
#include "store/workinglines.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class QueryObject;
class RowSource;

/// The sales header of the retail and wholesale entry screens and their voucher: each answers with a value or
/// the refusal the screen shows. The money side is entrymoney's, the rules every kind shares documententry's.
namespace salesentry {

using Fields = documententry::Fields;
using Command = documententry::Command;

// The money side is the one every entry screen with money shares.
using entrymoney::checkAmounts;
using entrymoney::checkHeader;
using entrymoney::normalised;
using entrymoney::receivableText;

/// Every check before hold or settle, in order: the data-open guard, the money fields normalised, handler,
/// customer, lines, the amounts. The answer is the header to write (zhidan: the logged-in operator).
Checked<SalesHeader> checkSave(WorkingLines& lines, const Fields& f, Command command, const QString& zhidan);

/// The print checks (guard, lines, amounts) and what the sales voucher `TFdyxsd1` is filled with.
inline Checked<DocumentVoucherData> voucher(WorkingLines& lines, const Fields& f)
{
    return entryVoucher(lines, f);
}

} // namespace salesentry
