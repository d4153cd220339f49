/*
 * Tests comprehensive::compute, which fills one value per Figure from the database through the
 * given query, for all time or for a date range. Each figure can be empty. The fixture pre-fills
 * every figure with 99 so an unwritten figure shows up, and checks that the query is closed
 * afterwards. The cases cover an empty book, a fixed set of rows in two months, a statement that
 * fails partway, and a figure whose sum overflows.
 */
#include "db/errors.h"
#include "db/queryobject.h"
#include "finance/comprehensive.h"
#include "testutil/dbfixture.h"

namespace {

using namespace comprehensive;

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

QStringList texts(const Figures& f)
{
    // Renders each figure as its field name, "=", and its total text, in figure order, so a whole
    // result compares as one list and a mismatch names the field.
    QStringList out;
    for (int i = 0; i < FigureCount; ++i)
        out << fieldName(Figure(i)) + u'=' + Money::totalText(f[i]);
    return out;
}

class ComprehensiveTest : public DbFixture
{
protected:
    Figures run(const Range& range)
    {
        Figures f;
        f.fill(Money::fromInt(99)); // every figure must be written, a sum over no rows as 0
        compute(*dm->AQ1, range, f);
        // compute must close AQ1 on return, so the shared query is free for the next caller.
        EXPECT_FALSE(dm->AQ1->isOpen());
        return f;
    }
    /// Rows in May and April 2026, audited and not; stock on two products.
    void fill()
    {
        // Purchase rows: for all time the quantities sum to 10 - 1 + 5 = 14 and the amounts to
        // 50.10 - 5.01 + 25 = 70.09; May alone drops the April row, giving 9 and 45.09.
        for (const auto& [rq, sl, je] : {std::tuple{u"2026-05-02", "10", "50.10"},
                                         {u"2026-05-03", "-1", "-5.01"},
                                         {u"2026-04-20", "5", "25"}})
            exec(s(u"insert into cgfx (rq, sl, je) values (?,?,?)"),
                 {s(rq), QString::fromLatin1(sl), QString::fromLatin1(je)});
        exec(s(u"insert into xsfx (rq, sl, je) values ('2026-05-04', 4, 32.2)"));
        // Stock rows have no date: 10 - 2 = 8 and 48.5 - 3.3 = 45.2 for any range.
        exec(s(u"insert into sp (ppgg, kcsl, kcje) values ('A', 10, 48.5), ('B', -2, -3.3)"));
        exec(s(u"insert into cgglz (rq, yfe, sfe, qk, shbj) values ('2026-05-02', 100, 60, 40, '已审核'), "
               u"('2026-04-20', 30, 30, 0, '已审核'), ('2026-05-05', 999, 0, 999, '未审核')"));
        exec(s(u"insert into xsglz (rq, yse, sse, qk, shbj) values ('2026-05-04', 80.5, 50, 30.5, '已审核'), "
               u"('2026-05-06', 777, 0, 777, '未审核')"));
        exec(s(u"insert into skfx (rq, je, shbj) values ('2026-05-10', 20.25, '已审核'), "
               u"('2026-05-11', 5, '未审核'), ('2026-04-01', 1, '已审核')"));
        exec(s(u"insert into fkfx (rq, je, shbj) values ('2026-05-12', 10, '已审核'), ('2026-05-13', 7, "
               u"'未审核')"));
        exec(s(u"insert into szfx (rq, lb, se, ze) values ('2026-05-14', '收入', 300, 0), "
               u"('2026-05-15', '支出', 0, 500), ('2026-04-02', '收入', 0.1, 0), ('2026-04-03', '收入', 0.2, "
               u"0)"));
    }
};

TEST_F(ComprehensiveTest, EmptyBookGivesZeros)
{
    QStringList zeros;
    for (int i = 0; i < FigureCount; ++i)
        zeros << fieldName(Figure(i)) + s(u"=0");
    EXPECT_EQ(texts(run(std::nullopt)), zeros);
}

TEST_F(ComprehensiveTest, FiguresForAllTimeAndForARange)
{
    fill();
    // Unaudited headers, receipts and payments never count; the stock counts whatever the range; movements
    // have no rows at all.
    EXPECT_EQ(texts(run(std::nullopt)),
              (QStringList{s(u"cgsl=14"), s(u"cgje=70.09"), s(u"xssl=4"), s(u"xsje=32.2"), s(u"rksl=0"),
                           s(u"rkje=0"), s(u"kcsl=8"), s(u"kcje=45.2"), s(u"yf=130"), s(u"sf=90"),
                           s(u"qk1=40"), s(u"ys=80.5"), s(u"ss=50"), s(u"qk2=30.5"), s(u"fk=10"),
                           s(u"sk=21.25"), s(u"sz=-199.7")}));
    // May drops the April rows: yf 100, sf 60, sk 20.25, and sz = 300 - 500 = -200; stock stays at
    // 8 and 45.2.
    EXPECT_EQ(texts(run(std::pair{QDate(2026, 5, 1), QDate(2026, 5, 31)})),
              (QStringList{s(u"cgsl=9"), s(u"cgje=45.09"), s(u"xssl=4"), s(u"xsje=32.2"), s(u"rksl=0"),
                           s(u"rkje=0"), s(u"kcsl=8"), s(u"kcje=45.2"), s(u"yf=100"), s(u"sf=60"),
                           s(u"qk1=40"), s(u"ys=80.5"), s(u"ss=50"), s(u"qk2=30.5"), s(u"fk=10"),
                           s(u"sk=20.25"), s(u"sz=-200")}));
    // A range holding no row of its own leaves only the stock.
    const Figures none = run(std::pair{QDate(2025, 1, 1), QDate(2025, 1, 31)});
    // In January 2025 every dated figure sums over no rows and is 0, while the undated stock
    // figures keep their values.
    for (int i = 0; i < FigureCount; ++i)
        EXPECT_EQ(none[i], (i == Kcsl   ? Money::fromInt(8)
                            : i == Kcje ? Money::parse(s(u"45.2"))
                                        : Money()))
            << fieldName(Figure(i)).toStdString();
}

TEST_F(ComprehensiveTest, AFailingStatementLeavesTheFiguresBeforeIt)
{
    fill();
    // Dropping szfx makes the statement for sz fail. Figures computed before it, such as cgje and
    // sk, keep their values, sz keeps the 99 it was given, and AQ1 still ends up closed.
    exec(s(u"drop table szfx"));
    Figures f;
    f.fill(Money::fromInt(99));
    EXPECT_THROW(compute(*dm->AQ1, std::nullopt, f), DatabaseError);
    EXPECT_EQ(f[Cgje], Money::parse(s(u"70.09")));
    EXPECT_EQ(f[Sk], Money::parse(s(u"21.25")));
    EXPECT_EQ(f[Sz], Money::fromInt(99));
    EXPECT_FALSE(dm->AQ1->isOpen());
}

// Two other expenses that the money type cannot add up: that figure says so, the others are computed.
TEST_F(ComprehensiveTest, AFigureThatOverflowsIsEmptyAndTheOthersStand)
{
    fill();
    // Two expenses of 500000000000000 each are too much for Money to add up: sz is left empty and
    // prints as the overflow text, while cgje is still 70.09.
    exec(s(u"insert into szfx (rq, lb, se, ze) values ('2026-05-02', '支出', 0, 500000000000000), "
           "('2026-05-03', '支出', 0, 500000000000000)"));
    const Figures f = run(std::nullopt);
    EXPECT_FALSE(f[Sz].has_value());
    EXPECT_EQ(Money::totalText(f[Sz]), s(u"溢出"));
    EXPECT_EQ(f[Cgje], Money::parse(s(u"70.09")));
}

} // namespace
