/*
 * Checks two things the grid does with query data. A click on a column title reorders the open
 * query's rows in the order the database engine gives for that column, keeps the current row and
 * keeps ties in their prior order. The sorted title is drawn bold. The totals bar sums a money
 * column exactly.
 */
#include "db/errors.h"
#include "testutil/dbfixture.h"
#include "ui/dbgrid.h"

#include <QFont>

namespace {

class GridDataTest : public DbFixture
{
};

TEST_F(GridDataTest, TitleSortFollowsTheEnginesOrderAndKeepsEqualKeysInPlace)
{
    // The bz values 1 to 8 set the starting order, so ties can be told apart. ppgg mixes null,
    // empty, Chinese, small and capital letters; kcsl mixes null, negative and fractional numbers.
    exec(
        QStringLiteral("insert into sp (ppgg, kcsl, bz) values ('b', 5, '1'), (null, 2, '2'), ('a', 5, '3'), "
                       "('B', 2.5, '4'), ('b', -1, '5'), ('', 5, '6'), ('可乐', 10, '7'), ('a', null, '8')"));
    DBGrid grid;
    grid.bind(DM1->AQsp1, {{QStringLiteral("ppgg"), QStringLiteral("商品名称")},
                           {QStringLiteral("kcsl"), QStringLiteral("库存数量")}});
    QueryObject* q = DM1->AQsp1;
    q->setSql(QStringLiteral("select * from sp order by bz"));
    q->open();
    auto order = [&] {
        QStringList l;
        for (int r = 0; r < q->rowCount(); ++r)
            l << q->textAt(r, q->fieldIndex(QStringLiteral("bz")));
        return l.join(u',');
    };
    auto engineOrder = [&](const char* by) {
        DM1->AQ1->setSql(QStringLiteral("select bz from sp order by ") + QString::fromLatin1(by));
        DM1->AQ1->open();
        QStringList l;
        for (int r = 0; r < DM1->AQ1->rowCount(); ++r)
            l << DM1->AQ1->textAt(r, 0);
        return l.join(u',');
    };
    q->moveTo(6); // '可乐' stays the current row wherever it goes
    // A column of names (it holds Chinese) sorts as the statements list names: Chinese before Latin, small
    // letters before capitals.
    grid.sortByColumn(0);
    EXPECT_EQ(order(), engineOrder("ppgg collate zh, cast(bz as integer)"));
    // Null comes first, then the empty name, Chinese, small a (rows 3, 8), small b (rows 1, 5) and
    // capital B (row 4). Ties stay in bz order.
    EXPECT_EQ(order(), QStringLiteral("2,6,7,3,8,1,5,4"));
    EXPECT_EQ(q->text(QStringLiteral("ppgg")), QStringLiteral("可乐"));
    grid.sortByColumn(0);
    EXPECT_EQ(order(), QStringLiteral("4,1,5,3,8,7,6,2")); // descending; equal names keep their order
    grid.sortByColumn(1);
    EXPECT_EQ(order(), engineOrder("kcsl, cast(bz as integer)"));
    // Numeric order puts the null first, then -1, 2, 2.5, the three 5s in bz order (1, 3, 6) and
    // 10 last.
    EXPECT_EQ(order(), QStringLiteral("8,5,2,4,1,3,6,7"));
    EXPECT_TRUE(grid.queryModel()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grid.queryModel()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(q->text(QStringLiteral("ppgg")), QStringLiteral("可乐"));
}

TEST_F(GridDataTest, StatusBarTotalsAddInTheMoneyType)
{
    // A thousand rows of 0.1, the text '0.07' and a null must total exactly 100.07. Adding 0.1 a
    // thousand times in double would drift off 100.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
                        "insert into xsfx (je) select 0.1 from n"));
    exec(QStringLiteral("insert into xsfx (je) values (null), ('0.07')"));
    DM1->AQxsfx1->open();
    TotalsBar bar(1);
    bar.setColumnTotal(1, QStringLiteral("金额："), *DM1->AQxsfx1, QStringLiteral("je"));
    EXPECT_EQ(bar.panelText(1), QStringLiteral("金额：100.07"));
    EXPECT_THROW(DM1->AQxsfx1->total(QStringLiteral("nope")), DatabaseError);
}

} // namespace
