#include "store/numerictext.h"

namespace numerictext {

QString normalised(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u"-")
        return QStringLiteral("0");
    const qsizetype dot = t.indexOf(u'.');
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
    bool ok = false;
    Money::tryParse(n, &ok);
    if (!ok)
        return Refusal::asNotice(label + QStringLiteral("不是有效的数值！"), field);
    return n;
}

Money live(const QString& text)
{
    bool ok = false;
    const Money m = Money::tryParse(text, &ok);
    return ok ? m : Money();
}

} // namespace numerictext
