/*
 * Keeps assembly and split recipes and applies them to stock. Each recipe row in the kind's table
 * links a whole item spid1 to a part spid2, with a coefficient xs and a needed quantity sl.
 * addPart stores sl as quantity × xs, rewriteNeeded recomputes every sl of a whole item for a new
 * quantity, and listRecipe shows the rows. apply moves the whole item's stock by the quantity and
 * each part's by its stored sl, the other way, in one transaction. wholeSign sets the direction.
 */
#include "stock/assembly.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "store/stockbook.h"

#include <QRegularExpression>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Goes through wholeNumber, so any text that is not plain digits throws ConversionError. For
// example, "3" becomes 3.
Money quantityOf(const QString& text)
{
    return Money::fromInt(recipes::wholeNumber(text));
}

} // namespace

const RecipeKind& RecipeKind::assembly()
{
    // Assembly uses table zu with wholeSign +1; split below uses chai with −1.
    static const RecipeKind k{QStringLiteral("zu"),           1,
                              s(u"组装而成的整件不可为空！"), s(u"组装数量不可为零！"),
                              s(u"组装所需的零件不可为空！"), s(u"组装系数不可为零！")};
    return k;
}

const RecipeKind& RecipeKind::split()
{
    static const RecipeKind k{QStringLiteral("chai"),         -1,
                              s(u"拆分所需的整件不可为空！"), s(u"拆分数量不可为零！"),
                              s(u"拆分而成的零件不可为空！"), s(u"拆分系数不可为零！")};
    return k;
}

namespace recipes {

qint64 wholeNumber(const QString& text)
{
    // One to twelve digits with no sign, point or spaces. "-2", "1.5" and "" all throw, and twelve
    // digits stay well within qint64 for toLongLong.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,12}$"));
    if (!digits.match(text).hasMatch())
        throw ConversionError(QStringLiteral("“%1”不是有效的整数").arg(text));
    return text.toLongLong();
}

void listRecipe(QueryObject& q, const RecipeKind& k, qint64 wholeId)
{
    // Every recipe row, with empty product columns for a part that is gone.
    q.clearSql();
    // The left join keeps recipe rows whose part has no sp row; their product columns come back
    // null.
    q.add(
        QStringLiteral("select sp.txm,sp.ppgg,sp.dw,sp.kcsl as kc,%1.xs,%1.sl,%1.spid2 from %1 left join sp "
                       "on sp.id=%1.spid2")
            .arg(k.table));
    q.add(QStringLiteral("where %1.spid1=?").arg(k.table), wholeId);
    // A recipe's parts in the order they were added.
    q.add(QStringLiteral("order by %1.%2").arg(k.table, q.connection()->dialect().rowKey(k.table)));
    q.open();
}

void rewriteNeeded(Connection& c, const RecipeKind& k, qint64 wholeId, Money quantity)
{
    // No whole item chosen: nothing to rewrite, and no transaction is opened.
    if (wholeId <= 0)
        return;
    Transaction t(c);
    // The keys and coefficients are read in full, and the read statement ends with its block
    // before any update runs. With quantity 5, a row with xs 3 gets sl 15.
    QVector<QPair<qint64, Money>> rows;
    {
        Statement read(
            c,
            QStringLiteral("select %1, xs from %2 where spid1=?").arg(c.dialect().rowKey(k.table), k.table));
        read.run({wholeId});
        while (read.next())
            rows.append({read.value(0).toLongLong(), Money::fromVariant(read.value(1))});
    }
    Statement write(
        c, QStringLiteral("update %1 set sl=? where %2=?").arg(k.table, c.dialect().rowKey(k.table)));
    for (const auto& [key, xs] : rows)
        write.run({QueryObject::toParam(quantity * xs), key});
    t.commit();
}

std::optional<Refusal> addPart(Connection& c, const RecipeKind& k, const RecipeEntry& e)
{
    if (e.wholeId <= 0)
        return Refusal::asNotice(k.noWhole, wholeField());
    const Money quantity = quantityOf(e.quantity);
    if (quantity.isZero())
        return Refusal::asNotice(k.noQuantity, quantityField());
    if (e.partId <= 0)
        return Refusal::asNotice(k.noPart, partField());
    // A part equal to the whole item is refused. Because quantity is parsed before the part
    // checks, a bad quantity text throws even when no part is chosen.
    if (e.partId == e.wholeId)
        return Refusal::asNotice(s(u"零件不可跟整件相同！"), partField());
    const Money xs = quantityOf(e.coefficient);
    if (xs.isZero())
        return Refusal::asNotice(k.noCoefficient, coefficientField());
    Statement add(c, QStringLiteral("insert into %1 (spid1, spid2, xs, sl) values (?,?,?,?)").arg(k.table));
    // Duplicate parts are not checked, so a second add inserts a second row. Quantity 2 and
    // coefficient 4 store xs 4 and sl 8.
    add.run({e.wholeId, e.partId, QueryObject::toParam(xs), QueryObject::toParam(quantity * xs)});
    return std::nullopt;
}

void removePart(Connection& c, const RecipeKind& k, qint64 wholeId, qint64 partId)
{
    // Deletes only the row with the smallest key among the matches, so one add is undone per call.
    // With no match, the subquery is null and nothing is deleted.
    Statement remove(
        c, QStringLiteral("delete from %1 where %2=(select min(%2) from %1 where spid1=? and spid2=?)")
               .arg(k.table, c.dialect().rowKey(k.table)));
    remove.run({wholeId, partId});
}

std::optional<Refusal> apply(Connection& c, const RecipeKind& k, const RecipeEntry& e)
{
    if (e.wholeId <= 0)
        return Refusal::asNotice(k.noWhole, wholeField());
    const Money quantity = quantityOf(e.quantity);
    if (quantity.isZero())
        return Refusal::asNotice(k.noQuantity, quantityField());

    struct Part
    {
        ProductKey key;
        Money sl;
    };
    QVector<Part> parts;
    // Separates an empty recipe, which is refused, from one whose parts are all gone. That one
    // passes and changes only the whole item's stock.
    bool anyRow = false;
    {
        Statement read(c, QStringLiteral("select sp.txm, sp.ppgg, sp.dw, %1.sl from %1 left join sp on "
                                         "sp.id=%1.spid2 where %1.spid1=? order by %1.%2")
                              .arg(k.table, c.dialect().rowKey(k.table)));
        read.run({e.wholeId});
        while (read.next()) {
            anyRow = true;
            // Column 1 is sp.ppgg, null only when the left join found no sp row for the part.
            if (read.value(1).isNull())
                continue; // the part is no longer on file
            parts.append({{read.value(0).toString(), read.value(1).toString(), read.value(2).toString()},
                          Money::fromVariant(read.value(3))});
        }
    }
    if (!anyRow)
        return Refusal::asNotice(s(u"零件不可为空！"));

    // The reads are finished before the transaction starts; only the stock changes are inside it.
    Transaction t(c);
    StockBook book(c);
    // The parts move by their stored sl, not by quantity × xs, so they follow what addPart or
    // rewriteNeeded last wrote. For assembly with quantity 2 and a part with sl 6, the whole item
    // gains 2 and the part loses 6; split swaps both signs.
    book.adjustRow(e.wholeId, k.wholeSign > 0 ? quantity : -quantity);
    for (const Part& p : parts)
        book.adjust(p.key, k.wholeSign > 0 ? -p.sl : p.sl);
    t.commit();
    return std::nullopt;
}

} // namespace recipes
