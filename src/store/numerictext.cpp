/*
 * Turns the texts of numeric entry fields into values for rules. checked() and storable() report
 * problems as notices that stop a command. live() and liveText() serve recomputation on each
 * keystroke, and liveText() catches the errors that live() or any other ConversionError thrower
 * raises.
 */
#include "store/numerictext.h"

#include "db/errors.h"

namespace numerictext {

QString normalised(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u"-")
        return QStringLiteral("0");
    const qsizetype dot = t.indexOf(u'.');
    // A text is rewritten only when it has more than two digits after the dot and also parses;
    // "1.005" becomes "1.00" by rounding ties to the even cent.
    if (dot >= 0 && t.size() - dot - 1 > 2) {
        bool ok = false;
        const Money m = Money::tryParse(t, &ok);
        if (ok)
            return m.toAmount();
    }
    return text;
}

Checked<QString> checked(const QString& text, const QString& label, const QString& field)
{
    const QString n = normalised(text);
    Money::Reading r;
    Money::read(n, &r);
    if (r == Money::Reading::OutOfRange || n == Money::outOfRangeText())
        return Refusal::asNotice(Money::outOfRangeText(), field);
    if (r != Money::Reading::Number)
        return Refusal::asNotice(label + QStringLiteral("不是有效的数值！"), field);
    return n;
}

Money live(const QString& text)
{
    Money::Reading r;
    const Money m = Money::read(text, &r);
    if (r == Money::Reading::OutOfRange)
        throw ConversionError(Money::outOfRangeText());
    return r == Money::Reading::Number ? m : Money();
}

QString liveText(const std::function<Money()>& compute, QString (Money::*form)() const)
{
    try {
        const Money m = compute();
        // form points to a Money member such as toAmount or toTotal, and it is called on the
        // result.
        return m.isStorable() ? (m.*form)() : Money::outOfRangeText();
    } catch (const ConversionError& e) {
        return e.text();
    }
}

Checked<Money> storable(const std::function<Money()>& compute, const QString& field)
{
    try {
        const Money m = compute();
        if (m.isStorable())
            return m;
    } catch (const ConversionError&) {
    }
    return Refusal::asNotice(Money::outOfRangeText(), field);
}

} // namespace numerictext
