/*
 * Composes and parses document numbers and finds the next free one for a kind. A number is the
 * prefix, the day's date part and a three-digit sequence. next() and afterStored() query the
 * greatest number stored for today, and sequenceOf() extracts its sequence. after() adds one, or
 * gives nothing at the daily limit, which orRefusal() turns into the warning.
 */
#include "store/numbering.h"

#include "db/errors.h"
#include "db/statement.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/guards.h"
#include "store/session.h"

namespace numbering {

namespace {

Checked<QString> orRefusal(const std::optional<QString>& number)
{
    if (number)
        return *number;
    return Refusal::asWarning(guards::dailyLimitReached());
}

} // namespace

QString compose(const QString& prefix, const QDate& day, int n)
{
    // n is left-padded with zeros to three digits, so 7 becomes 007; a longer value is not
    // truncated.
    return prefix + dates::toNumberPart(day) + QString::number(n).rightJustified(3, u'0');
}

int sequenceOf(const QString& number)
{
    // Takes the three characters after the first eleven, which is where the sequence sits with a
    // three-character prefix and an eight-digit date. A shorter number yields fewer than three
    // digits and is refused.
    const QString digits = number.mid(11, 3);
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok || digits.size() != 3)
        throw ConversionError(QStringLiteral("“%1”不是有效的单号！").arg(number));
    return n;
}

std::optional<QString> after(const QString& prefix, const QDate& day, int n)
{
    if (n >= DailyLimit)
        return std::nullopt;
    // A negative n counts as 0, so a day's first number has sequence 001; n = 998 gives 999, and n
    // = 999 gives nothing.
    return compose(prefix, day, std::max(n, 0) + 1);
}

Checked<QString> next(const Session& session, const DocumentKind& kind)
{
    const QDate today = Clock::today();
    Statement q(
        session.db(),
        QStringLiteral("select max(dh) from %1 where kdrq=?%2")
            .arg(kind.headerTable, kind.sharesHeaderTable ? QStringLiteral(" and dh like ?") : QString()));
    QVariantList values{dates::toText(today)};
    if (kind.sharesHeaderTable)
        values << kind.prefix + u'%';
    q.run(values);
    int n = 0;
    const QString greatest = q.next() ? q.value(0).toString() : QString();
    q.finish();
    // An empty result means no header was made today, and n stays 0.
    if (!greatest.isEmpty())
        n = sequenceOf(greatest);
    // A receipt or payment left behind by a deleted document keeps its number: that number is not issued
    // again, or the old money row would attach itself to the new document.
    if (!kind.moneyTable.isEmpty()) {
        const QString day = kind.prefix + dates::toNumberPart(today);
        Statement m(session.db(),
                    QStringLiteral("select max(dh) from %1 where dh>=? and dh<=?").arg(kind.moneyTable));
        m.run({day + QStringLiteral("000"), day + QStringLiteral("999")});
        const QString last = m.next() ? m.value(0).toString() : QString();
        if (!last.isEmpty())
            n = std::max(n, sequenceOf(last));
    }
    return orRefusal(after(kind.prefix, today, n));
}

Checked<QString> afterStored(const DocumentKind& kind, Connection& c)
{
    const QDate today = Clock::today();
    const QString day = kind.prefix + dates::toNumberPart(today);
    int n = 0;
    for (const QString& table : {kind.headerTable, kind.moneyTable}) {
        if (table.isEmpty())
            continue;
        Statement m(c, QStringLiteral("select max(dh) from %1 where dh>=? and dh<=?").arg(table));
        m.run({day + QStringLiteral("000"), day + QStringLiteral("999")});
        const QString last = m.next() ? m.value(0).toString() : QString();
        if (!last.isEmpty())
            n = std::max(n, sequenceOf(last));
    }
    return orRefusal(after(kind.prefix, today, n));
}

Checked<QString> following(const DocumentKind& kind, const QString& current)
{
    return orRefusal(after(kind.prefix, Clock::today(), sequenceOf(current)));
}

} // namespace numbering
