/*
 * Checks that printed layouts never cut text off. Each test fills a layout with extreme content:
 * the widest amount string, the longest amount in capitals, or a long address in every slot and
 * cell. It then produces the document and hands every page to expectWhole, which compares the
 * wrapped lines against TextMeasure widths and heights and checks that no two text rectangles
 * overlap. betweenRules also requires a text to sit inside the vertical rules of its cell.
 * layout() returns the same object on every call, so each test calls reset() or a fill function
 * before producing.
 */
#include "printing/printfill.h"
#include "printing/printlayouts.h"
#include "testutil/qtprint.h"

#include <gtest/gtest.h>

namespace {

// Builds a QString from a UTF-16 literal; every Chinese string in the tests goes through it.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Shop details handed to the fill functions; its three fields feed the title prefix and the footer
// lines.
const ShopPrintInfo Shop{s(u"好运超市"), s(u"谢谢惠顾"), s(u"电话 12345")};
// The widest amount the tests feed. Every right-aligned cell and total is expected to print it on
// a single line at 10 points.
const QString Largest = s(u"123456789012.35");
// Tolerance in millimetres for measurement and rounding when comparing widths, heights, overlaps
// and rule positions.
constexpr qreal Slack = 0.01; // mm

// Every text of a page prints whole at its layout's size: each line fits its rectangle's width, the
// lines fit its height, and no two texts share any paper.
void expectWhole(const Page& p, const std::string& where)
{
    for (const PageText& t : p.texts) {
        // lines() gives the text as it wraps inside its rectangle at its font.
        const QStringList lines = t.lines();
        // Joining the lines and dropping spaces must give back the text, so wrapping may break at
        // or drop spaces but never lose a character.
        EXPECT_EQ(lines.join(QString()).remove(u' '), QString(t.text).remove(u' '))
            << where << ' ' << t.text.toStdString();
        for (const QString& line : lines)
            EXPECT_LE(TextMeasure::width(line, t.font), t.rect.width() + Slack)
                << where << ' ' << line.toStdString();
        // A single line is checked only by width; the block height is checked once the text wraps.
        if (lines.size() > 1) {
            EXPECT_LE(TextMeasure::blockHeight(int(lines.size()), t.font), t.rect.height() + Slack)
                << where << ' ' << t.text.toStdString();
        }
        for (const PageText& other : p.texts) {
            if (&other != &t) {
                // Each rectangle is shrunk by Slack on every side before the test, so neighbours
                // that merely touch, such as cells sharing an edge, do not count as overlapping.
                EXPECT_FALSE(t.rect.adjusted(Slack, Slack, -Slack, -Slack).intersects(other.rect))
                    << where << ' ' << t.text.toStdString() << " / " << other.text.toStdString();
            }
        }
    }
}

// The vertical rules a text sits between: its cell's.
bool betweenRules(const Page& p, const PageText& t)
{
    // ruleAt looks for a vertical line at x, with both ends within Slack, that spans the text's
    // full height.
    const auto ruleAt = [&](qreal x) {
        return std::any_of(p.lines.begin(), p.lines.end(), [&](const QLineF& l) {
            return qAbs(l.x1() - x) < Slack && qAbs(l.x2() - x) < Slack && l.y1() <= t.rect.top() + Slack &&
                   l.y2() >= t.rect.bottom() - Slack;
        });
    };
    // Rules are sought 1 mm outside each edge, so a text must be inset by that padding from its
    // cell borders. For example, a text with its left edge at 20 needs a rule at x 19.
    return ruleAt(t.rect.left() - 1) && ruleAt(t.rect.right() + 1);
}

// The largest amounts a table carries print on one line in their columns: a table of amounts widens
// them and the names beside them wrap.
TEST(NothingCutOff, tablesWidenTheirAmountColumnsForTheLargestAmounts)
{
    // The five table layouts whose right-aligned amount columns are checked here.
    for (const char16_t* name : {u"TFdycggl1", u"TFdycgfx1", u"TFdykcfx1", u"TFdykctj1", u"TFdyxstj3"}) {
        const std::string where = QString::fromUtf16(name).toStdString();
        PrintLayout& l = layout(QString::fromUtf16(name));
        l.reset();
        const LayoutDef& d = l.definition();
        QStringList fields, row;
        for (const ColumnDef& c : d.columns) {
            fields << c.field;
            // Right columns get Largest, centred ones a document-number-like code and left ones a
            // long name, so the amounts compete for width with text that must wrap.
            row << (c.align == CellAlign::Right    ? Largest
                    : c.align == CellAlign::Centre ? s(u"CGD20261212001")
                                                   : s(u"上海好运来食品有限公司出品特级番茄酱"));
        }
        // Two identical rows, which must still produce a single page.
        l.bind(std::make_shared<TableRows>(fields, QList<QStringList>{row, row}));
        // Every column with a summary slot also gets Largest as its total.
        for (const ColumnDef& c : d.columns)
            if (!c.total.isEmpty())
                l.setText(c.total, Largest);
        l.setText(s(u"QRLdw"), s(u"好运超市报表"));
        const PrintDocument doc = l.produce();
        ASSERT_EQ(doc.pages.size(), 1) << where;
        const Page& p = doc.pages.first();
        expectWhole(p, where);
        for (int i = 0; i < d.columns.size(); ++i) {
            if (d.columns[i].align != CellAlign::Right)
                continue;
            // Column i's cells print under slot QRD(i+1); its total prints under the column's
            // total slot name.
            QList<PageText> amounts = p.slotTexts(QStringLiteral("QRD%1").arg(i + 1));
            if (!d.columns[i].total.isEmpty())
                amounts += p.slotTexts(d.columns[i].total);
            for (const PageText& t : amounts) {
                EXPECT_EQ(t.text, Largest) << where;
                EXPECT_EQ(t.lines(), QStringList{Largest}) << where;
                // Amounts keep the 10-point font instead of shrinking to fit.
                EXPECT_EQ(t.font.pointSize, 10) << where;
                EXPECT_TRUE(betweenRules(p, t)) << where << " column " << i + 1;
            }
        }
    }
}

// The longest capitals a voucher prints, refund mark included, print whole: the line wraps inside its
// ruled row, which grows to hold it.
TEST(NothingCutOff, vouchersWrapTheLongestCapitalsInsideTheirRow)
{
    // The capitals expected for the total amount set below.
    const QString capitals = s(u"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分");

    DocumentVoucherData d;
    d.date = s(u"2026-12-12");
    d.number = s(u"XSD20261212001");
    d.party = s(u"张三");
    // Negative figures make the capitals carry the refund mark.
    d.totalQuantity = s(u"-1");
    d.totalAmount = s(u"-9999999999999.99");
    d.receivable = d.totalAmount;
    d.received = s(u"0");
    d.lines =
        std::make_shared<TableRows>(QStringList{s(u"ppgg"), s(u"dw"), s(u"sl"), s(u"jg"), s(u"je")},
                                    QList<QStringList>{{s(u"可乐"), s(u"瓶"), s(u"-1"), Largest, Largest}});
    // Only the first page of the produced sales voucher is examined.
    const Page sale = fillDocumentVoucher(DocumentVoucherKind::Sales, Shop, d).produce().pages.first();
    expectWhole(sale, "TFdyxsd1");
    const PageText total = sale.slotTexts(s(u"QRLdx")).first();
    EXPECT_EQ(total.text, s(u"合计:(大写)") + capitals + s(u"(退)"));
    // The capitals must wrap onto several lines rather than shrink.
    EXPECT_GT(total.lines().size(), 1);
    EXPECT_EQ(total.font.pointSize, 10);
    EXPECT_TRUE(betweenRules(sale, total));
    EXPECT_EQ(sale.slotText(s(u"QRLqk2")), s(u"(大写)") + capitals + s(u"(退)"));
    EXPECT_EQ(sale.slotText(s(u"QRD5")), Largest);
    // The last text ends above 83 mm, which is the 93 mm voucher page less a 10 mm bottom margin.
    EXPECT_LE(sale.texts.last().rect.bottom(), 93 - 10 + Slack);

    // Aggregate-initialised in field order; the fourth value is the amount.
    MoneyVoucherData m{
        s(u"2026-12-01"), s(u"张三"), s(u"SKD20261201003"), s(u"-9999999999999.99"), s(u"退货"),
        s(u"李四"),       s(u"王五")};
    const Page receipt = fillMoneyVoucher(MoneyVoucherKind::Receipt, Shop, m).produce().pages.first();
    expectWhole(receipt, "TFdyfkd1");
    const PageText words = receipt.slotTexts(s(u"QRLdx")).first();
    EXPECT_EQ(words.text, s(u"大写:") + capitals + s(u"(退)"));
    EXPECT_TRUE(betweenRules(receipt, words));
    // The figure amount prints as given, behind the currency prefix.
    EXPECT_EQ(receipt.slotText(s(u"QRLje2")), s(u"￥:-9999999999999.99"));
    EXPECT_LE(receipt.slotTexts(s(u"QRLzd2")).first().rect.bottom(), 93 - 10 + Slack);
}

// Whatever a print is handed, every layout prints every text whole.
TEST(NothingCutOff, everyLayoutPrintsLongTextsWhole)
{
    // Appended to every slot and put in every left cell, so each layout has to wrap it.
    const QString longText = s(u"上海市浦东新区张江高科技园区碧波路690号好运来食品有限公司 Tel 021-12345678");
    for (const QString& name : printLayouts().names()) {
        PrintLayout& l = layout(name);
        l.reset();
        const LayoutDef& def = l.definition();
        for (const QString& slot : def.textSlots())
            l.setText(slot, l.text(slot) + longText);
        QStringList fields, row;
        for (const ColumnDef& c : def.columns) {
            fields << c.field;
            // Left columns get the long text; centred and right ones get Largest.
            row << (c.align == CellAlign::Left ? longText : Largest);
        }
        // Thirty rows, so most table layouts span several pages and every page is checked.
        l.bind(std::make_shared<TableRows>(fields, QList<QStringList>(30, row)));
        for (const Page& p : l.produce().pages)
            expectWhole(p, name.toStdString());
    }
}

} // namespace
