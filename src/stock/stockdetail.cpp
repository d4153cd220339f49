/*
 * Runs the stock detail's listings and commands on the shared query object and the connection. The
 * listing functions rewrite q's SQL and reopen it. Totals come either from database sums or from
 * q's own column totals, and each is wrapped so that a failure leaves that total empty. check
 * refuses a command before zeroListed or convert write anything. Those two write through a
 * StockBook inside a Transaction, then overwrite or requery what q shows.
 */
#include "stock/stockdetail.h"

#include "app/progress.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/queryobject.h"
#include "masterdata/productrules.h"
#include "store/guards.h"
#include "store/numerictext.h"

namespace stockdetail {

namespace {

// Turns a UTF-16 literal into a QString; check uses it on the null-terminated texts of its table.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

Totals listAll(QueryObject& q)
{
    // The sums come from a query of their own before q is reused for the listing, so the totals
    // cover the whole table.
    q.clearSql();
    q.add(QStringLiteral("SELECT sum(kcsl),sum(kcje) FROM sp"));
    q.open();
    // An empty table gives empty sums, shown as 0.
    const Totals totals{Money::attempt([&] { return Money::fromVariant(q.valueAt(0, 0)); }),
                        Money::attempt([&] { return Money::fromVariant(q.valueAt(0, 1)); })};
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM sp"));
    // The names are sorted under the collation named zh, not in plain code order.
    q.add(QStringLiteral("order by ppgg collate zh"));
    q.open();
    return totals;
}

void listCategory(QueryObject& q, const QString& category)
{
    listProducts(q, category);
}

Totals totalsOf(const QueryObject& q)
{
    // A list that is not open has nothing to add, so both totals come back empty.
    if (!q.isOpen())
        return {};
    return {Money::attempt([&] { return q.total(QStringLiteral("kcsl")); }),
            Money::attempt([&] { return q.total(QStringLiteral("kcje")); })};
}

std::optional<Refusal> check(Command c, const Permissions& p, const QueryObject& q)
{
    struct Texts
    {
        const char16_t* refusedWithoutPermission; // empty: the command needs no permission
        bool permitted;
        const char16_t* whenEmpty; // empty: an empty list is fine
        bool permissionLast;       // the prints check the list first
    };
    // Each command maps to one row of texts. For example, Split with prices hidden has its
    // permission text and no empty-list text. Since permissionLast is false, it is refused before
    // the list is looked at. Export falls to the default row and is checked only for an open list.
    const Texts t = [&]() -> Texts {
        switch (c) {
        case Command::Zero:
            return {u"你无权归零库存！", p.zero, u"没有数据可归零，请先查询！", false};
        case Command::Convert:
            return {u"库存价格未显示，不可换算！", p.prices, u"没有数据可换算，请先查询！", false};
        case Command::Split:
            return {u"库存价格未显示，不可拆零！", p.prices, u"", false};
        case Command::Assemble:
            return {u"库存价格未显示，不可组装！", p.prices, u"", false};
        case Command::PrintWithPrices:
            return {u"库存价格未显示，不可打印！", p.prices, u"没有数据可打印，请先查询！", true};
        case Command::PrintWithoutPrices:
            return {u"", true, u"没有数据可打印，请先查询！", false};
        case Command::Export:
            break;
        }
        return {u"", true, u"", false};
    }();
    const auto permission = [&]() -> std::optional<Refusal> {
        if (!t.permitted)
            return Refusal::asWarning(s(t.refusedWithoutPermission));
        return std::nullopt;
    };
    // Only PrintWithPrices reports an unqueried or empty list before its missing price permission;
    // every other command checks permission first.
    if (!t.permissionLast)
        if (auto r = permission())
            return r;
    if (!q.isOpen())
        return Refusal::asWarning(guards::tableNotQueried());
    // Dereferencing tests the first character, so an empty text skips the emptiness test
    // altogether.
    if (*t.whenEmpty && q.isEmpty())
        return Refusal::asWarning(s(t.whenEmpty));
    if (t.permissionLast)
        return permission();
    return std::nullopt;
}

int zeroListed(Connection& c, QueryObject& q)
{
    // The listing is SELECT *, so the id column is found by name; without it no row can be zeroed,
    // and nothing is written.
    const int idColumn = q.fieldIndex(QStringLiteral("id"));
    if (idColumn < 0)
        throw DatabaseError(QStringLiteral("%1：列表没有商品编号").arg(q.name()));
    const int rows = q.rowCount();
    {
        // If zeroRow throws, control leaves this block before commit, and the overwrite of q below
        // never runs.
        Transaction t(c);
        StockBook book(c);
        Progress progress(QStringLiteral("正在归零库存..."), rows);
        for (int row = 0; row < rows; ++row) {
            book.zeroRow(q.valueAt(row, idColumn).toLongLong());
            // Stepping with row + 1 makes the last step equal rows, so the bar ends full.
            progress.step(row + 1);
        }
        t.commit();
    }
    // Only after the commit are kcsl and kcje of the listed rows set to 0 in q, so the screen
    // matches without a requery.
    q.overwriteListed({QStringLiteral("kcsl"), QStringLiteral("kcje")}, 0);
    return rows;
}

Money completedTotal(Money base, Money quantity)
{
    // For example, base 0.333 and quantity 3 give 0.999, which rounds to 1.00.
    return (quantity * base).roundedToCents();
}

std::optional<Refusal> checkConversion(const Conversion& c)
{
    // The checks run in this order and the first one that fails is the one returned.
    if (c.sourceStock.isZero())
        return Refusal::asNotice(s(u"当前商品数量为0，不可换算！"));
    if (c.target.ppgg.trimmed().isEmpty())
        return Refusal::asNotice(s(u"换算商品不可为空！"), QStringLiteral("Edit6"));
    if (c.sourceUnit.trimmed() == c.target.dw.trimmed())
        return Refusal::asNotice(s(u"计量单位相同，不可转换！"), QStringLiteral("Edit3"));
    if (c.base.isZero())
        return Refusal::asNotice(s(u"换算基数不可为0！"), QStringLiteral("Edit8"));
    if (c.quantity.isZero())
        return Refusal::asNotice(s(u"换算数量不可为0"), QStringLiteral("Edit9"));
    // The total is formed exactly as convert forms it, so a conversion that passes here cannot
    // overflow there.
    const Checked<Money> total =
        numerictext::storable([&] { return completedTotal(c.base, c.quantity); }, QStringLiteral("Edit9"));
    if (!total)
        return total.refusal();
    return std::nullopt;
}

Totals convert(Connection& c, QueryObject& q, const Conversion& conversion)
{
    // The check runs again so that a direct call cannot write a refused conversion; the refusal's
    // message becomes the exception's.
    if (auto r = checkConversion(conversion))
        throw CommandError(r->message);
    {
        Transaction t(c);
        StockBook book(c);
        // The source loses quantity in its own unit, while the target gains quantity × base in its
        // unit.
        book.adjustRow(conversion.sourceId, -conversion.quantity);
        book.apply(StockChange::conversionIn(conversion.target,
                                             completedTotal(conversion.base, conversion.quantity)));
        t.commit();
    }
    // After the commit, q is reused to list the rows matching the target's code, name and unit,
    // and their totals are returned.
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM sp"));
    q.add(QStringLiteral("where txm=?"), conversion.target.txm);
    q.add(QStringLiteral("and ppgg=?"), conversion.target.ppgg);
    q.add(QStringLiteral("and dw=?"), conversion.target.dw);
    q.open();
    return totalsOf(q);
}

} // namespace stockdetail
