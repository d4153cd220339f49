/*
 * Converts dates to and from the stored yyyy-MM-dd text and the yyyyMMdd number part; because that
 * text sorts like the date, addRange compares plain strings.
 */
#include "store/dates.h"

#include "db/queryobject.h"

namespace dates {

QString toText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate fromText(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

QString toNumberPart(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

void addRange(QueryObject& q, const QDate& from, const QDate& to, const QString& column)
{
    q.add(QStringLiteral("and %1>=? and %1<=?").arg(column), toText(from), toText(to));
}

} // namespace dates
