#pragma once

#include "store/money.h"
#include "store/refusal.h"

#include <QString>

/// The texts of the numeric entry fields (quantities, prices, money), as rules read them.
namespace numerictext {

/// The field's rule when it is left and when a command starts: empty or a lone "-" becomes "0"; more than
/// two decimals are rewritten in the amount form ("1.005" gives "1.00"); other texts stay as typed.
QString normalised(const QString& text);

/// normalised(), then its value: the normalised text, or, when it is still not a number, the notice
/// label + "不是有效的数值！" naming the field (nothing is written then).
Checked<QString> checked(const QString& text, const QString& label, const QString& field = QString());

/// The value a live recomputation (line amount, receivable, totals) uses while the text is being typed:
/// a text that is not a number yet ("", "-", ".", "-.") counts as 0 and raises no error.
Money live(const QString& text);

} // namespace numerictext
