/*
 * Exercises recipe-based assembly and splitting of stock: recipe rows are added per whole item and
 * part, listed back, rewritten or removed, and applying a recipe moves stock between the whole
 * item and its parts. The fixture seeds three products with the quantity and unit price that
 * stock() reports as "quantity price amount". Its helpers add a recipe row that must not be
 * refused and list a recipe as "code:needed" texts. Tests also check the order of refusals and
 * that a failing or malformed apply writes nothing.
 */
#include "db/errors.h"
#include "stock/assembly.h"
#include "stock/stockfixture.h"

namespace {

class AssemblyTest : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        giftBox = product(QStringLiteral("LH"), u(u"礼盒"), u(u"盒"), "0", "30");
        bottle = product(QStringLiteral("JP"), u(u"红酒"), u(u"瓶"), "10", "5");
        box = product(QStringLiteral("BZ"), u(u"包装盒"), u(u"个"), "5", "1");
    }
    void addPart(const RecipeKind& k, qint64 whole, const char* quantity, qint64 part, const char* xs)
    {
        const auto r = recipes::addPart(
            *DM1->ADOC1, k, {whole, QString::fromLatin1(quantity), part, QString::fromLatin1(xs)});
        // Fails the test with the refusal's message when the row is not accepted.
        ASSERT_FALSE(r.has_value()) << r->message.toStdString();
    }
    /// "code:needed" of each recipe row as the dialog's grid lists it.
    QStringList recipe(const RecipeKind& k, qint64 whole)
    {
        QueryObject* q = DM1->AQkcfx1; // any free query object
        recipes::listRecipe(*q, k, whole);
        QStringList rows;
        for (q->first(); !q->eof(); q->next())
            rows << q->text(QStringLiteral("txm")) + u':' + q->money(QStringLiteral("sl")).toTotal();
        // Closing leaves the borrowed query object free for the next listing.
        q->close();
        return rows;
    }
    qint64 giftBox = 0, bottle = 0, box = 0;
};

TEST_F(AssemblyTest, AssemblyRaisesTheWholeItemAndLowersItsPartsAndKeepsTheRecipe)
{
    const RecipeKind& k = RecipeKind::assembly();
    addPart(k, giftBox, "2", bottle, "3");
    addPart(k, giftBox, "2", box, "1");
    // Assembling 2 gift boxes takes 2 × 3 = 6 bottles and 2 × 1 = 2 boxes. Every product keeps its
    // unit price, so each amount is quantity × price, e.g. 4 × 5 = 20.
    ASSERT_FALSE(recipes::apply(*DM1->ADOC1, k, {giftBox, QStringLiteral("2")}).has_value());
    EXPECT_EQ(stock(giftBox), QStringLiteral("2 30 60"));
    EXPECT_EQ(stock(bottle), QStringLiteral("4 5 20"));
    EXPECT_EQ(stock(box), QStringLiteral("3 1 3"));
    // The next assembly of the gift box finds its recipe again.
    EXPECT_EQ(recipe(k, giftBox), (QStringList{QStringLiteral("JP:6"), QStringLiteral("BZ:2")}));
    // Assembly touches only its own recipe table, so the split table stays empty.
    EXPECT_EQ(count(QStringLiteral("chai")), 0);
}

TEST_F(AssemblyTest, SplitLowersTheWholeItemAndRaisesEachPart)
{
    const qint64 carton = product(QStringLiteral("YX"), u(u"香烟"), u(u"条"), "5", "100");
    const qint64 packet = product(QStringLiteral("YB"), u(u"香烟"), u(u"包"), "0", "5");
    const qint64 leaflet = product(QStringLiteral("SM"), u(u"说明书"), u(u"张"), "0", "0");
    const RecipeKind& k = RecipeKind::split();
    addPart(k, carton, "1", packet, "20");
    addPart(k, carton, "1", leaflet, "1");
    // Splitting one carton gives 20 packets and 1 leaflet and lowers the carton from 5 to 4, 4 ×
    // 100 = 400. Each part's stock rises at its own price.
    ASSERT_FALSE(recipes::apply(*DM1->ADOC1, k, {carton, QStringLiteral("1")}).has_value());
    EXPECT_EQ(stock(carton), QStringLiteral("4 100 400"));
    EXPECT_EQ(stock(packet), QStringLiteral("20 5 100"));
    EXPECT_EQ(stock(leaflet), QStringLiteral("1 0 0"));
    EXPECT_EQ(count(QStringLiteral("zu")), 0);
}

TEST_F(AssemblyTest, RefusalsInOrder)
{
    const RecipeKind& zu = RecipeKind::assembly();
    const RecipeKind& chai = RecipeKind::split();
    struct Case
    {
        const char* name;
        const RecipeKind* kind;
        bool applying; // "确定" instead of "新增"
        qint64 whole;
        const char* quantity;
        qint64 part;
        const char* xs;
        const char16_t* message;
        QString field;
    };
    // Whole item, quantity, part, part equal to the whole, then coefficient are checked in that
    // order: each case leaves a later field bad too. The split kind words its own messages, and
    // applying with no recipe rows gives a refusal that names no field.
    const Case cases[] = {
        {"no whole item", &zu, false, 0, "0", 0, "0", u"组装而成的整件不可为空！", recipes::wholeField()},
        {"no quantity", &zu, false, giftBox, "0", 0, "0", u"组装数量不可为零！", recipes::quantityField()},
        {"no part", &zu, false, giftBox, "1", 0, "0", u"组装所需的零件不可为空！", recipes::partField()},
        {"part is the whole item", &zu, false, giftBox, "1", giftBox, "2", u"零件不可跟整件相同！",
         recipes::partField()},
        {"no coefficient", &zu, false, giftBox, "1", bottle, "0", u"组装系数不可为零！",
         recipes::coefficientField()},
        {"split: no whole item", &chai, false, 0, "1", bottle, "1", u"拆分所需的整件不可为空！",
         recipes::wholeField()},
        {"split: no part", &chai, false, giftBox, "1", 0, "1", u"拆分而成的零件不可为空！",
         recipes::partField()},
        {"split: no coefficient", &chai, false, giftBox, "1", bottle, "0", u"拆分系数不可为零！",
         recipes::coefficientField()},
        {"apply: no whole item", &zu, true, 0, "1", 0, "0", u"组装而成的整件不可为空！",
         recipes::wholeField()},
        {"apply: no quantity", &chai, true, giftBox, "0", 0, "0", u"拆分数量不可为零！",
         recipes::quantityField()},
        {"apply: no recipe", &zu, true, giftBox, "1", 0, "0", u"零件不可为空！", QString()},
    };
    for (const Case& c : cases) {
        const RecipeEntry e{c.whole, QString::fromLatin1(c.quantity), c.part, QString::fromLatin1(c.xs)};
        const auto r =
            c.applying ? recipes::apply(*DM1->ADOC1, *c.kind, e) : recipes::addPart(*DM1->ADOC1, *c.kind, e);
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->message, QString::fromUtf16(c.message)) << c.name;
        EXPECT_EQ(r->field, c.field) << c.name;
    }
    // No refused call left a recipe row or moved stock.
    EXPECT_EQ(count(QStringLiteral("zu")) + count(QStringLiteral("chai")), 0);
    EXPECT_EQ(stock(giftBox), QStringLiteral("0 30 0"));
}

TEST_F(AssemblyTest, AQuantityThatIsNotWholeStopsBeforeAnythingIsWritten)
{
    const RecipeKind& k = RecipeKind::assembly();
    addPart(k, giftBox, "1", bottle, "3");
    // A quantity or coefficient that is not a whole number throws before any write. The gift box
    // and bottles keep their stock, and only the first recipe row exists.
    EXPECT_THROW(recipes::apply(*DM1->ADOC1, k, {giftBox, QStringLiteral("1.5")}), ConversionError);
    EXPECT_THROW(recipes::addPart(*DM1->ADOC1, k, {giftBox, QStringLiteral("1"), box, QStringLiteral("0.5")}),
                 ConversionError);
    EXPECT_EQ(stock(giftBox), QStringLiteral("0 30 0"));
    EXPECT_EQ(stock(bottle), QStringLiteral("10 5 50"));
    EXPECT_EQ(count(QStringLiteral("zu")), 1);
}

TEST_F(AssemblyTest, APartNoLongerOnFileShowsEmptyAndIsSkipped)
{
    const RecipeKind& k = RecipeKind::assembly();
    addPart(k, giftBox, "1", bottle, "3");
    addPart(k, giftBox, "1", box, "1");
    // Removing the bottle's product leaves its recipe row pointing at nothing.
    exec(QStringLiteral("delete from sp where id=?"), {bottle});
    EXPECT_EQ(recipe(k, giftBox), (QStringList{QStringLiteral(":3"), QStringLiteral("BZ:1")}));
    // The orphaned row lists with an empty code and apply skips it, so only the box part is taken:
    // 5 − 1 = 4.
    ASSERT_FALSE(recipes::apply(*DM1->ADOC1, k, {giftBox, QStringLiteral("1")}).has_value());
    EXPECT_EQ(stock(giftBox), QStringLiteral("1 30 30"));
    EXPECT_EQ(stock(box), QStringLiteral("4 1 4"));
}

TEST_F(AssemblyTest, RecipeChangesStayWithTheirWholeItem)
{
    const RecipeKind& k = RecipeKind::assembly();
    const qint64 otherBox = product(QStringLiteral("LH2"), u(u"礼盒大"), u(u"盒"), "0", "50");
    addPart(k, giftBox, "1", bottle, "3");
    addPart(k, giftBox, "1", bottle, "2"); // the same part twice: both rows count
    addPart(k, otherBox, "1", bottle, "6");

    // With 4, the gift box's rows from coefficients 3 and 2 become 12 and 8, while the other whole
    // item's row stays at 6.
    recipes::rewriteNeeded(*DM1->ADOC1, k, giftBox, Money::fromInt(4));
    EXPECT_EQ(recipe(k, giftBox), (QStringList{QStringLiteral("JP:12"), QStringLiteral("JP:8")}));
    EXPECT_EQ(recipe(k, otherBox), QStringList{QStringLiteral("JP:6")});

    // Of the two bottle rows, only the first listed goes, leaving JP:8. The other box's recipe is
    // untouched.
    recipes::removePart(*DM1->ADOC1, k, giftBox, bottle);
    EXPECT_EQ(recipe(k, giftBox), QStringList{QStringLiteral("JP:8")});
    EXPECT_EQ(recipe(k, otherBox), QStringList{QStringLiteral("JP:6")});
}

TEST_F(AssemblyTest, AssemblyFailingOnAPartStoresNothing)
{
    const RecipeKind& k = RecipeKind::assembly();
    addPart(k, giftBox, "1", bottle, "3");
    addPart(k, giftBox, "1", box, "1");
    exec(QStringLiteral("create trigger no_boxes before update on sp when new.txm='BZ' "
                        "begin select raise(abort, 'refused'); end"));
    // The trigger refuses the box's update. The gift box and the bottles, listed first in the
    // recipe, still hold their opening stock, so a failing part stores nothing.
    EXPECT_THROW(recipes::apply(*DM1->ADOC1, k, {giftBox, QStringLiteral("1")}), DatabaseError);
    EXPECT_EQ(stock(giftBox), QStringLiteral("0 30 0"));
    EXPECT_EQ(stock(bottle), QStringLiteral("10 5 50"));
}

} // namespace
