/*
 * Tests lineediting over WorkingLines. currentLine shows the current line as texts. save takes a
 * price and a quantity, rewrites the line's je with rounding and, for sales lines, also cbje and
 * maoli; it refuses a zero quantity. The test also covers modeOf's per-DocKind settings and
 * amountText.
 */
#include "db/queryobject.h"
#include "store/lineediting.h"
#include "store/workinglines.h"
#include "testutil/dbfixture.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class LineEditingTest : public DbFixture
{
protected:
    // Reads a query's single value as Money and formats it as total text, so stored amounts
    // compare exactly.
    QString money(const QString& sql) { return Money::fromVariant(scalar(sql)).toTotal(); }
};

TEST_F(LineEditingTest, SavingRewritesTheCurrentLineAndASalesLinesCostAndMargin)
{
    // A sales line of 2 at 8 with cost price 1.15, and a purchase line of 2 at 4.
    exec(QStringLiteral("insert into xsglc (dh, bj, txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli) values "
                        "('XSD20260512001','yz','A','可乐','瓶',2,8,16,1.15,2.3,13.7)"));
    exec(QStringLiteral("insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values "
                        "('CGD20260512001','dz','A','可乐','瓶',2,4,8)"));
    // takeUp loads an existing document's lines for editing, while startNew begins lines for a new
    // document number.
    WorkingLines sales(session, documentKind(DocKind::Retail));
    sales.takeUp(QStringLiteral("XSD20260512001"));
    WorkingLines purchase(session, documentKind(DocKind::Purchase));
    purchase.startNew(QStringLiteral("CGD20260512001"));

    const lineediting::LineTexts shown = lineediting::currentLine(sales);
    EXPECT_EQ(shown.txm, QStringLiteral("A"));
    EXPECT_EQ(shown.sl, QStringLiteral("2"));
    EXPECT_EQ(shown.je, QStringLiteral("16"));

    // 1.5 × 2.35 = 3.525 → 3.52; cost 1.5 × 1.15 = 1.725 → 1.72; margin exactly 1.8.
    const auto saved = lineediting::save(sales, QStringLiteral("2.35"), QStringLiteral("1.5"));
    ASSERT_TRUE(saved.ok()) << saved.refusal().message.toStdString();
    EXPECT_EQ(saved->je, QStringLiteral("3.52"));
    EXPECT_EQ(money(QStringLiteral("select je from xsglc where id=1")), QStringLiteral("3.52"));
    EXPECT_EQ(money(QStringLiteral("select cbje from xsglc where id=1")), QStringLiteral("1.72"));
    EXPECT_EQ(money(QStringLiteral("select maoli from xsglc where id=1")), QStringLiteral("1.8"));
    // The taken-up document's line as stored stays in a copy until the change is saved or abandoned.
    EXPECT_EQ(scalar(QStringLiteral("select bj from xsglc where id=1")).toString(), QStringLiteral("dz"));
    // The copy keeps every original value under mark ds. It is the second row that makes the count
    // 2 at the end.
    EXPECT_EQ(count(QStringLiteral("xsglc"),
                    QStringLiteral("where bj='ds' and sl=2 and jg=8 and je=16 and cbje=2.3 and maoli=13.7 "
                                   "and txm='A' and ppgg='可乐' and dw='瓶' and dh='XSD20260512001'")),
              1);

    // A purchase line has no cost columns: quantity, price and amount only, whatever its mark.
    ASSERT_TRUE(lineediting::save(purchase, QStringLiteral("4.5"), QStringLiteral("-3")).ok());
    // A negative quantity is accepted: 4.5 × -3 = -13.5.
    EXPECT_EQ(money(QStringLiteral("select je from cgglc")), QStringLiteral("-13.5"));
    EXPECT_EQ(scalar(QStringLiteral("select bj from cgglc")).toString(), QStringLiteral("dz"));

    // A quantity of 0, or a lone "-" (which is 0), is refused and writes nothing.
    for (const char16_t* qty : {u"0", u"-", u""}) {
        const auto r = lineediting::save(sales, QStringLiteral("9"), s(qty));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.refusal(), Refusal::asNotice(s(u"数量不可为零！"), QStringLiteral("sl")));
    }
    // The refusals leave the quantity saved earlier and add no rows.
    EXPECT_EQ(money(QStringLiteral("select sl from xsglc where id=1")), QStringLiteral("1.5"));
    EXPECT_EQ(count(QStringLiteral("xsglc")), 2);
}

TEST(LineEditingModes, EachEntryScreenHasItsMarkerAndCaption)
{
    EXPECT_EQ(lineediting::modeOf(DocKind::Retail).marker, QStringLiteral("xsmx"));
    EXPECT_EQ(lineediting::modeOf(DocKind::Wholesale).caption, s(u"修改批发明细"));
    EXPECT_EQ(lineediting::modeOf(DocKind::Purchase).caption, s(u"修改采购明细"));
    EXPECT_EQ(lineediting::modeOf(DocKind::Purchase).marker, QStringLiteral("cgmx"));
    EXPECT_EQ(lineediting::modeOf(DocKind::Movement).marker, QStringLiteral("rkmx"));
    // Movement lines keep their price fixed.
    EXPECT_FALSE(lineediting::modeOf(DocKind::Movement).priceEditable);
    // A quantity that is not a number yet shows as a zero amount with two decimals instead of
    // failing.
    EXPECT_EQ(lineediting::amountText(QStringLiteral("2.35"), QStringLiteral("-")), QStringLiteral("0.00"));
}

} // namespace
