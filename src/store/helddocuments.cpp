/*
 * Lists held documents into a shared query object and takes up the row that object stands on.
 * list() rewrites the object's SQL and opens it, so takeUp() must be called afterwards with that
 * object positioned on the chosen row. takeUp() builds the whole header from that row and
 * validates it first; only then does it switch the working set, inside one transaction.
 */
#include "store/helddocuments.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "store/dates.h"
#include "store/workinglines.h"

namespace helddocuments {

void list(QueryObject& q, const DocumentKind& kind, const QString& party,
          const std::optional<std::pair<QDate, QDate>>& range)
{
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM %1").arg(kind.headerTable));
    // The party text gets a % on both sides, so an empty text matches every party.
    q.add(QStringLiteral("where %1 like ?").arg(kind.partyColumn()), u'%' + party + u'%');
    if (range)
        dates::addRange(q, range->first, range->second);
    q.add(QStringLiteral("and shbj=?"), audit::notAudited());
    // Keeps only numbers that start with the kind's prefix; the % is the LIKE wildcard.
    q.add(QStringLiteral("and dh like ?"), kind.prefix + u'%');
    q.add(QStringLiteral("order by id"));
    q.open();
}

QString nothingToChoose()
{
    return QStringLiteral("没有单据可选择！");
}

QString badDate()
{
    return QStringLiteral("单据日期不是有效的日期，不能取单！");
}

Checked<TakenUp> takeUp(WorkingLines& lines, const QueryObject& q)
{
    if (!q.isOpen() || q.isEmpty())
        return Refusal::asWarning(nothingToChoose());
    const DocumentKind& kind = lines.kind();
    // A movement has no money columns.
    const auto total = [&q](const QString& field) {
        return q.hasField(field) ? q.money(field).toTotal() : QString();
    };
    TakenUp t{q.text(QStringLiteral("dh")),  dates::fromText(q.text(QStringLiteral("rq"))),
              q.text(kind.partyColumn()),    q.text(QStringLiteral("jsr")),
              q.text(QStringLiteral("bz")),  total(QStringLiteral("yhe")),
              total(kind.dueColumn()),       total(kind.settledColumn()),
              total(QStringLiteral("hjsl")), total(QStringLiteral("hjje"))};
    // Checked before the current document is abandoned, so a refusal changes nothing.
    if (!t.rq.isValid())
        return Refusal::asWarning(badDate());
    // lines.takeUp runs inside one transaction, and commit is reached only after it returns.
    Transaction tr(lines.connection());
    lines.takeUp(t.dh);
    tr.commit();
    return t;
}

} // namespace helddocuments
