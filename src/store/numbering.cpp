#include "store/numbering.h"

#include "app/datamodule.h"
#include "db/errors.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/guards.h"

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
    return prefix + dates::toNumberPart(day) + QString::number(n).rightJustified(3, u'0');
}

int sequenceOf(const QString& number)
{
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
    return compose(prefix, day, std::max(n, 0) + 1);
}

Checked<QString> next(const DocumentKind& kind)
{
    const QDate today = Clock::today();
    QueryObject* q = kind.headerQuery();
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM %1").arg(kind.headerTable));
    q->add(QStringLiteral("where kdrq=?"), dates::toText(today));
    if (kind.sharesHeaderTable)
        q->add(QStringLiteral("and dh like ?"), kind.prefix + u'%');
    q->add(QStringLiteral("order by dh"));
    q->open();
    int n = 0;
    if (!q->isEmpty()) {
        q->last();
        n = sequenceOf(q->text(QStringLiteral("dh")));
    }
    // A receipt or payment left behind by a deleted document keeps its number: that number is not issued
    // again, or the old money row would attach itself to the new document.
    if (!kind.moneyTable.isEmpty()) {
        const QString day = kind.prefix + dates::toNumberPart(today);
        Statement m(*DM1->ADOC1,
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
