/*
 * Checks the stock detail list's unit conversion, zeroing of listed rows, totals and command
 * checks against a product table seeded with a box and a bottle of the same beer. convert and
 * zeroListed write through the document connection and leave their result in the list query
 * object, whose totals come back as Totals. checkConversion and check only return refusals and are
 * run on their own here. Both writing operations store nothing when one of their updates fails.
 */
#include "stock/stockdetail.h"
#include "stock/stockfixture.h"

namespace {

using namespace stockdetail;

Money m(const char* text)
{
    // Parses a decimal text into Money, to keep the conversion values brief.
    return Money::parse(QString::fromLatin1(text));
}

class StockDetailTest : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        boxes = product(QStringLiteral("PJX"), u(u"啤酒"), u(u"箱"), "10", "48");
        bottles = product(QStringLiteral("PJP"), u(u"啤酒"), u(u"瓶"), "5", "2");
    }
    Conversion boxesToBottles(const char* base, const char* quantity)
    {
        // A conversion from the boxes row, with 10 in stock and unit 箱, into the bottles' code,
        // name and unit. Base and quantity are left to each test.
        return {boxes,   m("10"),    u(u"箱"), {QStringLiteral("PJP"), u(u"啤酒"), u(u"瓶")},
                m(base), m(quantity)};
    }
    qint64 boxes = 0;
    qint64 bottles = 0;
};

TEST_F(StockDetailTest, ConversionRevaluesEachRowAtItsOwnPriceAndListsTheTarget)
{
    // Two boxes at base 24 become 48 bottles: boxes 10 − 2 = 8 at 48 (384), bottles 5 + 48 = 53 at
    // 2 (106), each row keeping its own price.
    const Totals t = convert(*DM1->ADOC1, *DM1->AQkcfx1, boxesToBottles("24", "2"));
    EXPECT_EQ(stock(boxes), QStringLiteral("8 48 384"));
    EXPECT_EQ(stock(bottles), QStringLiteral("53 2 106"));
    // The list now holds the target row alone, and the totals are its own.
    ASSERT_EQ(DM1->AQkcfx1->rowCount(), 1);
    EXPECT_EQ(DM1->AQkcfx1->integer(QStringLiteral("id")), bottles);
    EXPECT_EQ(t.kcsl->toTotal(), QStringLiteral("53"));
    EXPECT_EQ(t.kcje->toTotal(), QStringLiteral("106"));
    // Nothing but the two product rows changed.
    EXPECT_EQ(count(QStringLiteral("sp")), 2);
    // A conversion writes no movement lines.
    EXPECT_EQ(count(QStringLiteral("rkfx")), 0);
}

TEST_F(StockDetailTest, ConversionBeyondStockGoesNegativeAndMakesAMissingTarget)
{
    Conversion c = boxesToBottles("6", "12");
    c.target = {QStringLiteral("PJG"), u(u"啤酒"), u(u"罐")};
    // 12 boxes from a stock of 10 leave −2 × 48 = −96. The missing target PJG is created with 12 ×
    // 6 = 72 units at price 0 and category 未知.
    convert(*DM1->ADOC1, *DM1->AQkcfx1, c);
    EXPECT_EQ(stock(boxes), QStringLiteral("-2 48 -96"));
    const qint64 made = scalar(QStringLiteral("select id from sp where txm='PJG'")).toLongLong();
    EXPECT_EQ(stock(made), QStringLiteral("72 0 0"));
    EXPECT_EQ(scalar(QStringLiteral("select lb from sp where id=?"), {made}).toString(), u(u"未知"));
}

TEST_F(StockDetailTest, ConversionFailingPartWayStoresNothing)
{
    exec(QStringLiteral("create trigger no_bottles before update on sp when new.dw='瓶' "
                        "begin select raise(abort, 'refused'); end"));
    // The trigger refuses the bottles' update and the boxes row keeps 10 48 480, so the conversion
    // rolls back as a whole.
    EXPECT_THROW(convert(*DM1->ADOC1, *DM1->AQkcfx1, boxesToBottles("24", "2")), DatabaseError);
    EXPECT_EQ(stock(boxes), QStringLiteral("10 48 480"));
}

TEST_F(StockDetailTest, ConversionChecksInOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(Conversion&)> change;
        const char16_t* message;
        const char* field;
    };
    // Each case breaks one thing, or more where order matters. Zero stock wins over a blank
    // target, a missing base wins over a missing quantity, and the units are compared after
    // trimming spaces.
    const Case cases[] = {
        {"no stock, before any other check",
         [](Conversion& c) {
             c.sourceStock = Money();
             c.target.ppgg.clear();
         },
         u"当前商品数量为0，不可换算！", ""},
        {"blank target", [](Conversion& c) { c.target.ppgg = QStringLiteral("  "); }, u"换算商品不可为空！",
         "Edit6"},
        {"same unit, trimmed", [](Conversion& c) { c.target.dw = QString::fromUtf16(u" 箱 "); },
         u"计量单位相同，不可转换！", "Edit3"},
        {"no base",
         [](Conversion& c) {
             c.base = Money();
             c.quantity = Money();
         },
         u"换算基数不可为0！", "Edit8"},
        {"no quantity", [](Conversion& c) { c.quantity = Money(); }, u"换算数量不可为0", "Edit9"},
    };
    for (const Case& k : cases) {
        Conversion c = boxesToBottles("24", "2");
        k.change(c);
        const auto r = checkConversion(c);
        ASSERT_TRUE(r.has_value()) << k.name;
        EXPECT_EQ(r->message, u(k.message)) << k.name;
        EXPECT_EQ(r->field, QString::fromLatin1(k.field)) << k.name;
        // Conversion refusals are errors, not warnings.
        EXPECT_FALSE(r->warning) << k.name;
    }
    Conversion fromNegative = boxesToBottles("24", "2");
    fromNegative.sourceStock = m("-3");
    // Only zero stock is refused; a negative stock may still be converted.
    EXPECT_FALSE(checkConversion(fromNegative).has_value());
}

TEST(StockConversion, CompletedTotalIsTheProductInWholeCents)
{
    EXPECT_EQ(completedTotal(m("24"), m("0.5")).toAmount(), QStringLiteral("12.00"));
    EXPECT_EQ(completedTotal(m("24"), m("2")).toAmount(), QStringLiteral("48.00"));
    // 1.23 × 1.23 = 1.5129, which shows to the cent as 1.51.
    EXPECT_EQ(completedTotal(m("1.23"), m("1.23")).toAmount(), QStringLiteral("1.51"));
}

TEST_F(StockDetailTest, ZeroingTouchesTheListedRowsOnlyAndKeepsPrices)
{
    const qint64 snack = product(QStringLiteral("BG"), u(u"饼干"), u(u"包"), "7", "3", u(u"零食"));
    listCategory(*DM1->AQkcfx1, u(u"饮料"));
    // Only the two listed 饮料 rows are zeroed, and their count is returned. Their prices stay, and
    // the snack keeps 7 × 3 = 21.
    EXPECT_EQ(zeroListed(*DM1->ADOC1, *DM1->AQkcfx1), 2);
    EXPECT_EQ(stock(boxes), QStringLiteral("0 48 0"));
    EXPECT_EQ(stock(bottles), QStringLiteral("0 2 0"));
    EXPECT_EQ(stock(snack), QStringLiteral("7 3 21"));
    // The list shows the zeroed rows, every other column as it was, without reading them again.
    const Totals t = totalsOf(*DM1->AQkcfx1);
    EXPECT_TRUE(t.kcsl->isZero() && t.kcje->isZero());
    QStringList listed;
    QueryObject& q = *DM1->AQkcfx1;
    for (q.first(); !q.eof(); q.next())
        listed << q.text(QStringLiteral("txm")) + u' ' + q.money(QStringLiteral("kcjg")).toTotal() + u' ' +
                      q.text(QStringLiteral("lb"));
    EXPECT_EQ(listed, (QStringList{u(u"PJX 48 饮料"), u(u"PJP 2 饮料")}));
}

TEST_F(StockDetailTest, ZeroingFailingPartWayStoresNothing)
{
    listAll(*DM1->AQkcfx1);
    exec(QStringLiteral("create trigger no_bottles before update on sp when new.dw='瓶' "
                        "begin select raise(abort, 'refused'); end"));
    // Zeroing every row fails on the bottles' update and the boxes row keeps its stock, so nothing
    // is stored.
    EXPECT_THROW(zeroListed(*DM1->ADOC1, *DM1->AQkcfx1), DatabaseError);
    EXPECT_EQ(stock(boxes), QStringLiteral("10 48 480"));
}

TEST_F(StockDetailTest, OpeningTotalsTheWholeTable)
{
    const Totals t = listAll(*DM1->AQkcfx1);
    // Over both rows: 15 = 10 + 5 units and 490 = 480 + 10 in value.
    EXPECT_EQ(t.kcsl->toTotal(), QStringLiteral("15"));
    EXPECT_EQ(t.kcje->toTotal(), QStringLiteral("490"));
    EXPECT_EQ(DM1->AQkcfx1->rowCount(), 2);
    exec(QStringLiteral("delete from sp"));
    // An empty table lists nothing and totals to zero.
    const Totals none = listAll(*DM1->AQkcfx1);
    EXPECT_EQ(none.kcsl->toTotal(), QStringLiteral("0"));
    EXPECT_EQ(none.kcje->toTotal(), QStringLiteral("0"));
}

TEST_F(StockDetailTest, CommandChecksInOrder)
{
    // The cases bear out that the first right allows zeroing and the second shows prices.
    const Permissions all{true, true}, none{false, false};
    QueryObject& q = *DM1->AQkcfx1;
    struct Case
    {
        const char* name;
        Command command;
        Permissions permissions;
        int listed;              // -1 closed, 0 empty, 1 rows
        const char16_t* message; // empty: allowed
    };
    // Zeroing asks for its right, then an open list, then rows. Split and assemble ask for prices
    // before the list. Priced printing asks for rows before prices. Assembling an empty list and
    // unpriced printing are allowed.
    const Case cases[] = {
        {"zero without right, list closed", Command::Zero, none, -1, u"你无权归零库存！"},
        {"zero, list closed", Command::Zero, all, -1, u"数据表未打开，请先查询！"},
        {"zero, list empty", Command::Zero, all, 0, u"没有数据可归零，请先查询！"},
        {"zero needs no price right", Command::Zero, {true, false}, 1, u""},
        {"convert without prices", Command::Convert, {true, false}, 1, u"库存价格未显示，不可换算！"},
        {"convert, list empty", Command::Convert, all, 0, u"没有数据可换算，请先查询！"},
        {"split without prices", Command::Split, none, -1, u"库存价格未显示，不可拆零！"},
        {"assemble without prices", Command::Assemble, none, 1, u"库存价格未显示，不可组装！"},
        {"assemble, list closed", Command::Assemble, all, -1, u"数据表未打开，请先查询！"},
        {"assemble, empty list is fine", Command::Assemble, all, 0, u""},
        {"priced print checks the list first", Command::PrintWithPrices, none, 0,
         u"没有数据可打印，请先查询！"},
        {"priced print without prices", Command::PrintWithPrices, none, 1, u"库存价格未显示，不可打印！"},
        {"unpriced print without prices", Command::PrintWithoutPrices, none, 1, u""},
        {"export, list closed", Command::Export, all, -1, u"数据表未打开，请先查询！"},
    };
    for (const Case& c : cases) {
        if (c.listed < 0) {
            q.close();
        } else {
            q.clearSql();
            // id > 1000 matches no seeded row and gives an open, empty list, while id > 0 lists
            // both products.
            q.add(QStringLiteral("select * from sp where id>?"), c.listed == 0 ? 1000 : 0);
            q.open();
        }
        const auto r = check(c.command, c.permissions, q);
        const QString expected = QString::fromUtf16(c.message);
        EXPECT_EQ(r ? r->message : QString(), expected) << c.name;
        if (r) {
            // Every refusal from check is a warning.
            EXPECT_TRUE(r->warning) << c.name;
        }
    }
}

} // namespace
