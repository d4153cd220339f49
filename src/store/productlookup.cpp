/*
 * Looks a product up by its code through a statement prepared on the connection. It reads at most
 * two rows, which is enough to tell one match from several.
 */
#include "store/productlookup.h"

#include "db/connection.h"
#include "db/queryobject.h"

#include <QStringList>

namespace productlookup {

QString statement(const QString& priceColumn)
{
    static const QStringList prices = {QStringLiteral("xjls"), QStringLiteral("xjpf"), QStringLiteral("jj"),
                                       QStringLiteral("kcjg")};
    // Only the four listed column names reach the SQL text; any other name falls back to jj, so
    // the caller's string is never spliced in.
    const QString price = prices.contains(priceColumn) ? priceColumn : QStringLiteral("jj");
    return QStringLiteral("select id, txm, ppgg, dw, %1, kcjg, kcsl from sp where txm=?").arg(price);
}

Match byCode(Connection& c, const QString& txm, const QString& priceColumn)
{
    PreparedRead& q = c.prepared(statement(priceColumn));
    // Ended however the reading ends, so that no read stays open on the file between keystrokes.
    const struct Finish
    {
        PreparedRead& q;
        ~Finish() { q.finish(); }
    } finish{q};
    q.run({txm});
    Match m;
    if (q.next()) {
        const auto text = [&q](int col) { return QueryObject::displayText(q.value(col)); };
        const auto money = [&q](int col) { return Money::fromVariant(q.value(col)); };
        const ProductByCode p{
            q.value(0).toLongLong(), text(1), text(2), text(3), money(4), money(5), money(6)};
        // A second row makes the match ambiguous, and product then stays empty.
        m.several = q.next();
        if (!m.several)
            m.product = p;
    }
    return m;
}

} // namespace productlookup
