#pragma once

#include "db/money.h"
#include "store/refusal.h"

#include <QString>
#include <functional>

/// The texts of the numeric entry fields (quantities, prices, money), as rules read them.
namespace numerictext {

/// The field's rule when it is left and when a command starts: empty or a lone "-" becomes "0"; more than
/// two decimals are rewritten in the amount form ("1.005" gives "1.00"); other texts stay as typed.
QString normalised(const QString& text);

/// normalised(), then its value: the normalised text, or, when it is still not a number, the notice
/// label + "不是有效的数值！" naming the field (nothing is written then). A number beyond the bound, or a
/// computed field that shows the out-of-range text, is refused with "数值超出范围！".
Checked<QString> checked(const QString& text, const QString& label, const QString& field = QString());

/// The value a live recomputation (line amount, receivable, totals) uses while the text is being typed:
/// a text that is not a number yet ("", "-", ".", "-.") counts as 0 and raises no error. A number beyond
/// the bound throws ConversionError (liveText() shows it).
Money live(const QString& text);

/// The text of a field computed while typing: the computation's result in the given form, or, when a
/// value it reads or the result itself is beyond the bound (or it fails otherwise), the refusal's text.
/// Nothing is thrown, so a slot may call it on every keystroke.
QString liveText(const std::function<Money()>& compute, QString (Money::*form)() const = &Money::toAmount);

/// A value a command computes for storing (a line amount, a converted total): the value, or the notice
/// "数值超出范围！" naming the field when the computation overflows the type or its result is beyond the
/// bound. Rules call it before anything is written.
Checked<Money> storable(const std::function<Money()>& compute, const QString& field = QString());

} // namespace numerictext
