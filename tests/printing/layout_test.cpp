/*
 * Tests the print layout registry and the functions that fill its layouts. The registry holds
 * twenty named layouts in a fixed order, and layout(name) hands back that layout's single
 * instance, so tests call reset() or a fill function before producing. The fill functions set slot
 * texts and bind rows; produce() then lays out a PrintDocument whose pages are searched by slot
 * name (slotText, slotTexts) or by whole text (hasText). QRL slots hold captions and labels, QRDn
 * holds the nth column's cells and eN holds the summary totals. The tests cover slot contents,
 * fonts and alignment, amounts in capitals, pagination with repeated headers and page numbers, and
 * margins.
 */
#include "db/errors.h"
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

// Shop details handed to every fill function; its name prefixes the titles and its other two
// fields print as footer lines.
const ShopPrintInfo Shop{s(u"好运超市"), s(u"谢谢惠顾"), s(u"电话 12345")};

// Makes n voucher lines with fields name, unit, quantity, price and amount, keyed as the document
// voucher columns expect. Names are numbered from 1 so order can be checked.
std::shared_ptr<const RowSource> voucherLines(int n = 2)
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows << QStringList{s(u"可乐%1").arg(i + 1), s(u"瓶"), s(u"2"), s(u"3.5"), s(u"7")};
    return std::make_shared<TableRows>(QStringList{s(u"ppgg"), s(u"dw"), s(u"sl"), s(u"jg"), s(u"je")}, rows);
}

// A fully filled sales voucher. Only the total, receivable and received figures vary, so the debt
// and refund cases can be driven from them.
DocumentVoucherData sale(const QString& total, const QString& receivable, const QString& received)
{
    DocumentVoucherData d;
    d.date = s(u"2026-12-12");
    d.number = s(u"XSD20261212001");
    d.party = s(u"张三");
    d.handler = s(u"李四");
    d.remark = s(u"送货上门");
    d.totalQuantity = s(u"4");
    d.totalAmount = total;
    d.receivable = receivable;
    d.received = received;
    d.operatorName = s(u"系统管理员");
    d.lines = voucherLines();
    return d;
}

// Every text of a print, across its pages.
QStringList allTexts(const PrintDocument& doc, const QString& slot)
{
    QStringList out;
    for (const Page& p : doc.pages)
        for (const PageText& t : p.slotTexts(slot))
            out << t.text;
    return out;
}

// The names come back in creation order. Creating the layouts a second time returns the same
// registry. An unknown layout name throws invalid_argument, and so does a slot the layout does not
// define.
TEST(PrintLayouts, twentyLayoutsInStartUpOrderMadeOnce)
{
    const QStringList expected{s(u"TFdysp1"),   s(u"TFdyghs1"),  s(u"TFdycggl1"), s(u"TFdycgd1"),
                               s(u"TFdycgfx1"), s(u"TFdycghz1"), s(u"TFdyxsd1"),  s(u"TFdyxstj3"),
                               s(u"TFdyrkd1"),  s(u"TFdykcfx1"), s(u"TFdykcfx2"), s(u"TFdykctj1"),
                               s(u"TFdyyffx1"), s(u"TFdyfkfx1"), s(u"TFdyszfx1"), s(u"TFdysztj1"),
                               s(u"TFdyrkgl1"), s(u"TFdyyg1"),   s(u"TFdyfkd1"),  s(u"TFdyszd1")};
    EXPECT_EQ(createPrintLayouts().names(), expected);
    EXPECT_EQ(&createPrintLayouts(), &printLayouts());
    EXPECT_EQ(&layout(s(u"TFdyxsd1")), &printLayouts().layout(s(u"TFdyxsd1")));
    EXPECT_THROW(layout(s(u"TFdyxxx1")), std::invalid_argument);
    EXPECT_THROW(layout(s(u"TFdyxsd1")).setText(s(u"QRLnope"), s(u"x")), std::invalid_argument);
}

TEST(PrintLayouts, pageDesigns)
{
    for (const QString& name : printLayouts().names()) {
        const PageDesign d = layout(name).definition().design;
        // The five vouchers print on 241 by 93 mm paper, the stock statistics layout on landscape
        // A4, and every other layout on portrait A4.
        const bool voucher = name == u"TFdyxsd1" || name == u"TFdycgd1" || name == u"TFdyrkd1" ||
                             name == u"TFdyfkd1" || name == u"TFdyszd1";
        const QSizeF size = layout(name).produce().pages.first().size;
        if (voucher)
            EXPECT_EQ(size, QSizeF(241, 93)) << name.toStdString();
        else if (name == u"TFdykctj1")
            EXPECT_EQ(size, QSizeF(297, 210)) << name.toStdString();
        else
            EXPECT_EQ(size, QSizeF(210, 297)) << name.toStdString();
        // The definition's voucher design flag must agree with the name list above.
        EXPECT_EQ(d == PageDesign::Voucher, voucher);
    }
}

TEST(SalesVoucher, debtLineOnlyWhenReceivableDiffersFromReceived)
{
    PrintLayout& l =
        fillDocumentVoucher(DocumentVoucherKind::Sales, Shop, sale(s(u"100"), s(u"100"), s(u"60")));
    Page p = l.produce().pages.first();
    // Receivable 100 less received 60 leaves 40. That amount is written in capitals in QRLqk2,
    // with its caption in QRLqk1.
    EXPECT_EQ(l.text(s(u"QRLqk1")), s(u"欠款:"));
    EXPECT_EQ(l.text(s(u"QRLqk2")), s(u"(大写)肆拾圆整"));
    EXPECT_TRUE(p.hasText(s(u"欠款:")));
    EXPECT_TRUE(p.hasText(s(u"(大写)肆拾圆整")));
    EXPECT_TRUE(p.hasText(s(u"应收:￥100")));
    EXPECT_TRUE(p.hasText(s(u"实收:￥60")));

    // Paid in full: neither the caption nor the slot, even right after a print with a debt.
    l = fillDocumentVoucher(DocumentVoucherKind::Sales, Shop, sale(s(u"100"), s(u"100"), s(u"100.00")));
    p = l.produce().pages.first();
    EXPECT_EQ(l.text(s(u"QRLqk1")), QString());
    EXPECT_EQ(l.text(s(u"QRLqk2")), QString());
    EXPECT_FALSE(p.hasText(s(u"欠款:")));
    EXPECT_TRUE(p.slotTexts(s(u"QRLqk2")).isEmpty());

    // More received than receivable: the difference is owed back.
    l = fillDocumentVoucher(DocumentVoucherKind::Sales, Shop, sale(s(u"100"), s(u"100"), s(u"120.5")));
    // Received 120.5 less receivable 100 gives 20.5 owed back, which is marked as a refund.
    EXPECT_EQ(l.text(s(u"QRLqk2")), s(u"(大写)贰拾圆伍角整(退)"));
}

TEST(SalesVoucher, fillsEverySlot)
{
    const PrintDocument doc = fillDocumentVoucher(DocumentVoucherKind::Sales, Shop,
                                                  sale(s(u"1234.56"), s(u"1234.56"), s(u"1234.56")))
                                  .produce();
    ASSERT_EQ(doc.pages.size(), 1);
    const Page& p = doc.pages.first();
    // The document title is the preview caption, not the voucher title.
    EXPECT_EQ(doc.title, s(u"打印预览"));
    // Voucher titles are the shop name followed by the kind's name.
    EXPECT_EQ(p.slotText(s(u"QRLdw")), s(u"好运超市销售单"));
    EXPECT_EQ(p.slotText(s(u"QRLkh2")), s(u"客户:张三"));
    EXPECT_EQ(p.slotText(s(u"QRLbz2")), s(u"备注:送货上门"));
    EXPECT_EQ(p.slotText(s(u"QRLdh2")), s(u"单号:XSD20261212001"));
    EXPECT_EQ(p.slotText(s(u"QRLrq2")), s(u"日期:2026-12-12"));
    // 1234.56 written in capitals behind the total caption.
    EXPECT_EQ(p.slotText(s(u"QRLdx")), s(u"合计:(大写)壹仟贰佰叁拾肆圆伍角陆分"));
    EXPECT_EQ(p.slotText(s(u"e1")), s(u"4"));
    // The total amount gains a currency sign; the quantity total does not.
    EXPECT_EQ(p.slotText(s(u"e2")), s(u"￥1234.56"));
    EXPECT_EQ(p.slotText(s(u"QRLjsr2")), s(u"经办:李四"));
    EXPECT_EQ(p.slotText(s(u"xx1")), s(u"谢谢惠顾"));
    EXPECT_EQ(p.slotText(s(u"xx2")), s(u"电话 12345"));
    EXPECT_TRUE(p.hasText(s(u"客户签收:")));
    for (const char16_t* caption : {u"商品名称", u"单位", u"数  量", u"单  价", u"金  额"})
        EXPECT_TRUE(p.hasText(QString::fromUtf16(caption))) << QString::fromUtf16(caption).toStdString();
    // Column 1 cells collected across all pages: one per line, in row order.
    EXPECT_EQ(allTexts(doc, s(u"QRD1")), (QStringList{s(u"可乐1"), s(u"可乐2")}));

    // The title in the bold sans face, the lines in the serif face; text left, unit centred, figures right.
    const PageText title = p.slotTexts(s(u"QRLdw")).first();
    // FontSpec compares family, point size and bold together.
    EXPECT_EQ(title.font, (FontSpec{s(u"黑体"), 14, true}));
    EXPECT_EQ(title.align & Qt::AlignHCenter, int(Qt::AlignHCenter));
    // The requested family names map to the installed Noto CJK families.
    EXPECT_EQ(FontSpec::installedFamily(s(u"黑体")), s(u"Noto Sans CJK SC"));
    EXPECT_EQ(FontSpec::installedFamily(s(u"宋体")), s(u"Noto Serif CJK SC"));
    const PageText name = p.slotTexts(s(u"QRD1")).first();
    EXPECT_EQ(name.font, (FontSpec{s(u"宋体"), 10, false}));
    EXPECT_EQ(name.align, int(Qt::AlignLeft));
    EXPECT_EQ(p.slotTexts(s(u"QRD2")).first().align, int(Qt::AlignHCenter));
    for (const char16_t* figure : {u"QRD3", u"QRD4", u"QRD5"})
        EXPECT_EQ(p.slotTexts(QString::fromUtf16(figure)).first().align, int(Qt::AlignRight));
    // Figures print as handed over, not reformatted.
    EXPECT_EQ(p.slotText(s(u"QRD4")), s(u"3.5"));
}

TEST(DocumentVouchers, negativeTotalIsARefundOrAnOutgoingMovement)
{
    // For each kind: its expected title, party slot and prefix, and capitals. Sales and purchase
    // mark a negative total as a refund; movement marks it as outgoing.
    const struct
    {
        DocumentVoucherKind kind;
        const char16_t* title;
        const char16_t* partySlot;
        const char16_t* party;
        const char16_t* capitals;
    } cases[] = {
        {DocumentVoucherKind::Sales, u"好运超市销售单", u"QRLkh2", u"客户:张三", u"(大写)叁拾伍圆伍角整(退)"},
        {DocumentVoucherKind::Purchase, u"好运超市采购单", u"QRLghs2", u"厂商:张三",
         u"(大写)叁拾伍圆伍角整(退)"},
        {DocumentVoucherKind::Movement, u"好运超市库存异动单", u"QRLlx2", u"异动:张三",
         u"(大写)叁拾伍圆伍角整(出)"},
    };
    for (const auto& c : cases) {
        const Page p =
            fillDocumentVoucher(c.kind, Shop, sale(s(u"-35.5"), s(u"-35.5"), s(u"-35.5"))).produce().pages[0];
        SCOPED_TRACE(QString::fromUtf16(c.title).toStdString());
        EXPECT_EQ(p.slotText(s(u"QRLdw")), QString::fromUtf16(c.title));
        EXPECT_EQ(p.slotText(QString::fromUtf16(c.partySlot)), QString::fromUtf16(c.party));
        EXPECT_EQ(p.slotText(s(u"QRLdx")), s(u"合计:") + QString::fromUtf16(c.capitals));
        // The figure total keeps its minus sign.
        EXPECT_EQ(p.slotText(s(u"e2")), s(u"￥-35.5"));
    }
}

TEST(DocumentVouchers, purchaseAndMovementCarryTheMakerInsteadOfMoneyLines)
{
    for (DocumentVoucherKind kind : {DocumentVoucherKind::Purchase, DocumentVoucherKind::Movement}) {
        // Receivable and received are left empty; these kinds print no money lines either way.
        const Page p =
            fillDocumentVoucher(kind, Shop, sale(s(u"10"), QString(), QString())).produce().pages[0];
        EXPECT_EQ(p.slotText(s(u"QRLjsr2")), s(u"经办:李四"));
        EXPECT_EQ(p.slotText(s(u"QRLzd2")), s(u"制单:系统管理员"));
        // Every text's start is checked, so a caption followed by its value also counts as
        // present.
        for (const char16_t* absent : {u"应收:", u"实收:", u"欠款:", u"客户签收:", u"谢谢惠顾"})
            for (const PageText& t : p.texts)
                EXPECT_FALSE(t.text.startsWith(QString::fromUtf16(absent))) << t.text.toStdString();
    }
}

TEST(DocumentVouchers, manyLinesRepeatTheColumnHeaderButNotTheTitle)
{
    // 25 lines, enough to overflow one voucher page.
    DocumentVoucherData d = sale(s(u"70"), s(u"70"), s(u"70"));
    d.lines = voucherLines(25);
    const PrintDocument doc = fillDocumentVoucher(DocumentVoucherKind::Sales, Shop, d).produce();
    ASSERT_GT(doc.pages.size(), 1);
    EXPECT_EQ(allTexts(doc, s(u"QRD1")).size(), 25);
    // The title prints once, while the first column caption prints on every page.
    EXPECT_EQ(allTexts(doc, s(u"QRLdw")).size(), 1);
    EXPECT_EQ(allTexts(doc, s(u"QRL1")).size(), doc.pages.size());
    EXPECT_EQ(allTexts(doc, s(u"QRLdx")).size(), 1);
    // The total in capitals prints only with the last page's totals, so it is absent from the
    // first page.
    EXPECT_FALSE(doc.pages.first().slotTexts(s(u"QRLdx")).size());
    EXPECT_TRUE(doc.pages.last().hasText(s(u"谢谢惠顾")));
    for (const Page& p : doc.pages)
        EXPECT_FALSE(p.plainText().contains(u'（')); // vouchers carry no page number
}

TEST(MoneyVouchers, receiptPaymentAndIncomeExpense)
{
    // Aggregate fields in order; the fourth is the amount and the last is the maker shown in
    // QRLzd2.
    MoneyVoucherData m{s(u"2026-12-01"), s(u"张三"), s(u"XSD20261201003"), s(u"-20"), s(u"退货"),
                       s(u"李四"),       s(u"王五")};
    Page p = fillMoneyVoucher(MoneyVoucherKind::Receipt, Shop, m).produce().pages[0];
    EXPECT_EQ(p.slotText(s(u"QRLdw")), s(u"好运超市收款单"));
    EXPECT_EQ(p.slotText(s(u"QRLmc1")), s(u"客户名称"));
    EXPECT_EQ(p.slotText(s(u"QRLje1")), s(u"收款金额"));
    // A negative amount gives capitals with the refund mark, while the figure keeps its sign
    // behind a "￥:" prefix.
    EXPECT_EQ(p.slotText(s(u"QRLdx")), s(u"大写:贰拾圆整(退)"));
    EXPECT_EQ(p.slotText(s(u"QRLje2")), s(u"￥:-20"));
    EXPECT_EQ(p.slotText(s(u"QRLrq2")), s(u"日期:2026-12-01"));
    EXPECT_EQ(p.slotText(s(u"QRLzd2")), s(u"制单:王五"));
    for (const char16_t* fixed : {u"帐单编号", u"备注说明", u"审核:"})
        EXPECT_TRUE(p.hasText(QString::fromUtf16(fixed)));

    // Payment reuses the data with a positive amount, so the capitals carry no mark.
    m.amount = s(u"300");
    p = fillMoneyVoucher(MoneyVoucherKind::Payment, Shop, m).produce().pages[0];
    EXPECT_EQ(p.slotText(s(u"QRLdw")), s(u"好运超市付款单"));
    EXPECT_EQ(p.slotText(s(u"QRLmc1")), s(u"厂商名称"));
    EXPECT_EQ(p.slotText(s(u"QRLje1")), s(u"付款金额"));
    EXPECT_EQ(p.slotText(s(u"QRLdx")), s(u"大写:叁佰圆整"));

    IncomeExpenseVoucherData e{s(u"2026-12-02"), s(u"房租"), s(u"支出"), s(u"1500.00"),
                               QString(),        s(u"李四"), s(u"王五")};
    p = fillIncomeExpenseVoucher(Shop, e).produce().pages[0];
    // This title has a space between the shop name and the kind, unlike the other vouchers.
    EXPECT_EQ(p.slotText(s(u"QRLdw")), s(u"好运超市 其他收支单"));
    EXPECT_EQ(p.slotText(s(u"QRLxm2")), s(u"房租"));
    EXPECT_EQ(p.slotText(s(u"QRLlb2")), s(u"支出"));
    EXPECT_EQ(p.slotText(s(u"QRLdx")), s(u"大写:壹仟伍佰圆整"));
    EXPECT_EQ(p.slotText(s(u"QRLje2")), s(u"￥:1500.00"));
    EXPECT_TRUE(p.hasText(s(u"收支项目")));
}

// Seven-field detail rows with numbered names, so the order across pages can be checked.
std::shared_ptr<const RowSource> detailRows(int n)
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows << QStringList{s(u"2026-12-01"), s(u"690%1").arg(i), s(u"商品%1").arg(i + 1), s(u"个"), s(u"1"),
                            s(u"2.5"),        s(u"2.5")};
    return std::make_shared<TableRows>(
        QStringList{s(u"rq"), s(u"txm"), s(u"ppgg"), s(u"dw"), s(u"sl"), s(u"jg"), s(u"je")}, rows);
}

TEST(TableLayouts, manyRowsRepeatHeadersAndNumberThePages)
{
    // fillTable takes the title, the rows, an optional field list, caption overrides and the
    // totals. 120 rows give at least three pages.
    const PrintDocument doc =
        fillTable(s(u"TFdycgfx1"), Shop, {s(u"采购明细表"), detailRows(120), {}, {}, {s(u"120"), s(u"300")}})
            .produce();
    ASSERT_GE(doc.pages.size(), 3);
    for (int i = 0; i < doc.pages.size(); ++i) {
        const Page& p = doc.pages[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p.slotText(s(u"QRLdw")), s(u"好运超市采购明细表"));
        for (const char16_t* caption : {u"日期", u"编码", u"商品名称", u"单位", u"数量", u"单价", u"金额"})
            EXPECT_TRUE(p.hasText(QString::fromUtf16(caption)));
        // Page numbers print as a full-width parenthesis followed by the page number, counting
        // from 1.
        EXPECT_TRUE(p.hasText(QStringLiteral("（%1").arg(i + 1)));
        // The summary row appears only on the last page.
        EXPECT_EQ(p.hasText(s(u"总计")), i == doc.pages.size() - 1);
    }
    // Finds page 3's footer text, or an empty PageText if there is none, which then fails the
    // checks below.
    const PageText number3 = [&] {
        for (const PageText& t : doc.pages[2].texts)
            if (t.band == u"pageFooter")
                return t;
        return PageText{};
    }();
    EXPECT_EQ(number3.text, s(u"（3"));
    EXPECT_EQ(number3.font.pointSize, 9);
    EXPECT_EQ(number3.align, int(Qt::AlignRight));

    // Every row once, in order.
    const QStringList names = allTexts(doc, s(u"QRD3"));
    ASSERT_EQ(names.size(), 120);
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], s(u"商品%1").arg(i + 1));
    EXPECT_EQ(doc.pages.last().slotText(s(u"e1")), s(u"120"));
    EXPECT_EQ(doc.pages.last().slotText(s(u"e2")), s(u"300"));
}

TEST(TableLayouts, emptyTablePrintsHeadersAndSummary)
{
    // Zero rows but the six fields the layout uses, plus totals for its three summary slots.
    const PrintDocument doc =
        fillTable(s(u"TFdycggl1"), Shop,
                  {s(u"采购单据汇总表"),
                   std::make_shared<TableRows>(
                       QStringList{s(u"rq"), s(u"dh"), s(u"ghs"), s(u"hjsl"), s(u"hjje"), s(u"qk")},
                       QList<QStringList>{}),
                   {},
                   {},
                   {s(u"0"), s(u"0.00"), s(u"0")}})
            .produce();
    ASSERT_EQ(doc.pages.size(), 1);
    const Page& p = doc.pages.first();
    EXPECT_EQ(p.slotText(s(u"QRLdw")), s(u"好运超市采购单据汇总表"));
    for (const char16_t* caption : {u"日期", u"单号", u"厂商", u"合计数量", u"合计金额", u"欠款", u"总计"})
        EXPECT_TRUE(p.hasText(QString::fromUtf16(caption)));
    EXPECT_EQ(p.slotText(s(u"e2")), s(u"0.00"));
    EXPECT_EQ(p.slotText(s(u"e3")), s(u"0"));
    // No cells are printed at all.
    EXPECT_TRUE(p.slotTexts(s(u"QRD1")).isEmpty());
    EXPECT_TRUE(p.hasText(s(u"（1")));
    // The header and the summary are ruled even with nothing between them.
    EXPECT_GE(p.lines.size(), 4);

    // With no rows bound at all it prints the same frame.
    PrintLayout& unbound = layout(s(u"TFdysp1"));
    // reset() drops any rows bound by an earlier test, leaving nothing bound.
    unbound.reset();
    const Page q = unbound.produce().pages.first();
    EXPECT_TRUE(q.hasText(s(u"零售单价")));
    EXPECT_FALSE(q.hasText(s(u"总计"))); // the product list has no summary band
}

TEST(TableLayouts, sharedLayoutsTakeTheCallersCaptionsAndColumns)
{
    // Receivables rows use the kh, yse and sse keys, which differ from the payables fields the
    // shared layout uses by default.
    auto rows =
        std::make_shared<TableRows>(QStringList{s(u"rq"), s(u"dh"), s(u"kh"), s(u"yse"), s(u"sse"), s(u"qk")},
                                    QList<QStringList>{{s(u"2026-12-01"), s(u"XSD20261201001"), s(u"张三"),
                                                        s(u"100"), s(u"60"), s(u"40")}});
    // The third element maps the six columns to these fields, and the fourth replaces the captions
    // of columns 3 to 5.
    Page p = fillTable(s(u"TFdyyffx1"), Shop,
                       {s(u"应收明细表"),
                        rows,
                        {s(u"rq"), s(u"dh"), s(u"kh"), s(u"yse"), s(u"sse"), s(u"qk")},
                        {{s(u"QRL3"), s(u"客户")}, {s(u"QRL4"), s(u"应收额")}, {s(u"QRL5"), s(u"实收额")}},
                        {s(u"40")}})
                 .produce()
                 .pages[0];
    EXPECT_EQ(p.slotText(s(u"QRL3")), s(u"客户"));
    EXPECT_EQ(p.slotText(s(u"QRL4")), s(u"应收额"));
    EXPECT_EQ(p.slotText(s(u"QRD3")), s(u"张三"));
    EXPECT_EQ(p.slotText(s(u"e1")), s(u"40"));

    // The payables print that follows shows the layout's own captions again.
    auto payables = std::make_shared<TableRows>(
        QStringList{s(u"rq"), s(u"dh"), s(u"ghs"), s(u"yfe"), s(u"sfe"), s(u"qk")}, QList<QStringList>{});
    // Nothing set by the receivables fill carries over: with no overrides, the layout's own
    // captions print again.
    p = fillTable(s(u"TFdyyffx1"), Shop, {s(u"应付明细表"), payables, {}, {}, {s(u"0")}}).produce().pages[0];
    EXPECT_EQ(p.slotText(s(u"QRL3")), s(u"厂商"));
    EXPECT_EQ(p.slotText(s(u"QRL4")), s(u"应付额"));
    EXPECT_EQ(p.slotText(s(u"QRL5")), s(u"实付额"));

    // A column the rows lack is reported instead of printing blanks.
    EXPECT_THROW(fillTable(s(u"TFdyyffx1"), Shop, {s(u"应收明细表"), rows, {}, {}, {}}).produce(),
                 CommandError);
}

TEST(TableLayouts, stockStatisticsIsLandscapeWithItsOwnTotalCaption)
{
    // Null rows print the frame with no cells.
    const Page p =
        fillTable(s(u"TFdykctj1"), Shop, {s(u"商品进销存统计表"), nullptr, {}, {}, {s(u"5"), s(u"50")}})
            .produce()
            .pages[0];
    EXPECT_GT(p.size.width(), p.size.height());
    // This layout's total caption contains full-width spaces.
    EXPECT_TRUE(p.hasText(s(u"总　　计")));
    EXPECT_TRUE(p.hasText(s(u"结存金额")));
    EXPECT_EQ(p.slotText(s(u"e2")), s(u"50"));
}

TEST(ComprehensiveStatistics, periodFiguresAndPrintDate)
{
    StatisticsPrintData d;
    // Seventeen figures, 0 to 16, fill the statistics slots in order: the first is the purchase
    // quantity and the last is the other income and expense.
    for (int i = 0; i < 17; ++i)
        d.figures << QString::number(i);
    d.ranged = true;
    d.from = s(u"2026-11-12");
    d.to = s(u"2026-12-12");
    PrintLayout& l = fillComprehensiveStatistics(Shop, d);
    // A fixed print date replaces today's date.
    l.setPrintDate(QDate(2026, 12, 12));
    Page p = l.produce().pages[0];
    EXPECT_EQ(p.slotText(s(u"QRLdw")), s(u"好运超市进销存财综合统计表"));
    EXPECT_EQ(p.slotText(s(u"QRLtjrq")), s(u"统计日期：2026-11-12至2026-12-12"));
    EXPECT_EQ(p.slotText(s(u"QRLcgsl")), s(u"采购数量：0"));
    EXPECT_EQ(p.slotText(s(u"QRLsz")), s(u"其他收支：16"));
    EXPECT_EQ(p.slotText(s(u"QRLdyrq")), s(u"打印日期：2026-12-12"));

    // Unranged data prints no period line. Refilling without setPrintDate prints today's date, so
    // the fill replaces the date set above.
    d.ranged = false;
    p = fillComprehensiveStatistics(Shop, d).produce().pages[0];
    EXPECT_TRUE(p.slotTexts(s(u"QRLtjrq")).isEmpty());
    EXPECT_EQ(p.slotText(s(u"QRLdyrq")), s(u"打印日期：") + QDate::currentDate().toString(u"yyyy-MM-dd"));
    // Data with no figures is rejected.
    EXPECT_THROW(fillComprehensiveStatistics(Shop, StatisticsPrintData{}), std::invalid_argument);
}

// Nothing any layout prints falls outside its page's margins, however many rows it carries.
TEST(PrintLayouts, everythingStaysInsideTheMargins)
{
    for (const QString& name : printLayouts().names()) {
        PrintLayout& l = layout(name);
        l.reset();
        const LayoutDef& def = l.definition();
        // Empty slots get a one-character sample so every slot prints something.
        for (const QString& slot : def.textSlots())
            l.setText(slot, l.text(slot).isEmpty() ? s(u"样") : l.text(slot));
        QStringList fields;
        // 45 rows with one value per column, enough for every table layout to run onto several
        // pages.
        QList<QStringList> rows(45);
        for (const ColumnDef& c : def.columns) {
            fields << c.field;
            for (QStringList& r : rows)
                r << s(u"值");
        }
        l.bind(std::make_shared<TableRows>(fields, rows));
        const PrintDocument doc = l.produce();
        const bool voucher = def.design == PageDesign::Voucher;
        // Voucher margins are 10 mm left, none at the top, 40 mm right and 10 mm bottom; other
        // pages keep 10 mm on every side. The printable area is then widened by 0.01 mm for
        // rounding.
        const QMarginsF m = voucher ? QMarginsF(10, 0, 40, 10) : QMarginsF(10, 10, 10, 10);
        for (const Page& p : doc.pages) {
            const QRectF printable =
                QRectF(QPointF(0, 0), p.size).marginsRemoved(m).adjusted(-0.01, -0.01, 0.01, 0.01);
            for (const PageText& t : p.texts)
                EXPECT_TRUE(printable.contains(t.rect)) << name.toStdString() << ' ' << t.text.toStdString();
            for (const QLineF& ln : p.lines)
                EXPECT_TRUE(printable.contains(ln.p1()) && printable.contains(ln.p2())) << name.toStdString();
        }
        // All 45 rows print somewhere across the pages.
        if (!def.columns.isEmpty()) {
            EXPECT_EQ(allTexts(doc, s(u"QRD1")).size(), 45) << name.toStdString();
        }
    }
}

} // namespace

namespace {

// Each table layout as the printed table reads: its columns as caption:field with the alignment
// (< left, | centred, > right) and the summary slot under it, and its page design.
struct TableCase
{
    // Name of the layout to check.
    const char16_t* layout;
    // The expected describe() string.
    const char16_t* columns;
    // The expected summary caption, empty for layouts without a summary.
    const char16_t* totalCaption;
    // Defaults to portrait A4, which most cases use.
    PageDesign design = PageDesign::A4Portrait;
};

// For each column, joins its caption from QRLn, the field bound to QRDn, the alignment mark and,
// when the column is totalled, "=" plus its total slot; columns are separated by single spaces.
// For example, "数量:sl>=e1".
QString describe(const LayoutDef& d, const PrintLayout& l)
{
    QStringList cols;
    for (int i = 0; i < d.columns.size(); ++i) {
        const ColumnDef& c = d.columns[i];
        const char16_t* a = c.align == CellAlign::Left ? u"<" : c.align == CellAlign::Centre ? u"|" : u">";
        QString col = l.text(QStringLiteral("QRL%1").arg(i + 1)) + u':' +
                      l.boundField(QStringLiteral("QRD%1").arg(i + 1)) + QString::fromUtf16(a);
        if (!c.total.isEmpty())
            col += u'=' + c.total;
        cols << col;
    }
    return cols.join(u' ');
}

TEST(TableLayouts, columnsCaptionsAlignmentAndTotals)
{
    const TableCase cases[] = {
        {u"TFdycgfx1", u"日期:rq| 编码:txm< 商品名称:ppgg< 单位:dw| 数量:sl>=e1 单价:jg> 金额:je>=e2",
         u"总计"},
        {u"TFdycggl1", u"日期:rq| 单号:dh| 厂商:ghs< 合计数量:hjsl>=e1 合计金额:hjje>=e2 欠款:qk>=e3",
         u"总计"},
        {u"TFdycghz1", u"编码:txm< 商品名称:ppgg< 单位:dw| 数量:zsl>=e1 金额:zje>=e2", u"总计"},
        {u"TFdyrkgl1", u"日期:rq| 单号:dh| 异动原因:lx< 合计数量:hjsl>=e1 合计金额:hjje>=e2 经办人:jsr<",
         u"总计"},
        {u"TFdyyffx1", u"日期:rq| 单号:dh| 厂商:ghs< 应付额:yfe> 实付额:sfe> 欠款:qk>=e1", u"总计"},
        {u"TFdyfkfx1", u"日期:rq| 单号:dh| 厂商:ghs< 付款金额:je>=e1 经办人:jsr<", u"总计"},
        {u"TFdyszfx1", u"日期:rq| 类别:lb< 项目:xm< 收入额:se>=e1 支出额:ze>=e2 经办人:jsr<", u"总计"},
        {u"TFdykcfx1",
         u"编码:txm< 商品名称:ppgg< 单位:dw| 库存数量:kcsl>=e1 库存单价:kcjg> 库存金额:kcje>=e2", u"总计"},
        {u"TFdykcfx2", u"编码:txm< 商品名称:ppgg< 单位:dw| 库存数量:kcsl>=e1 批发单价:xjpf> 零售单价:xjls>",
         u"总计"},
        {u"TFdykctj1",
         u"商品名称:ppgg< 单位:dw| 采购数量:cgsl> 采购金额:cgje> 销售数量:xssl> 销售金额:xsje> "
         u"变动数量:rksl> "
         u"变动金额:rkje> 结存数量:ysl>=e1 结存金额:yje>=e2",
         u"总　　计", PageDesign::A4Landscape},
        {u"TFdyxstj3", u"员工:yuangong< 销售提成额:sltc>=e1 金额提成额:jetc>=e2 总提成额:ztc>=e3", u"总计"},
        {u"TFdysp1", u"类别:lb< 编码:txm< 商品名称:ppgg< 单位:dw| 批发单价:xjpf> 零售单价:xjls>", u""},
        {u"TFdyghs1", u"名称:mc< 联系人:lxr< 电话:lxdh< 地址:lxdz<", u""},
        {u"TFdyyg1", u"姓名:xm< 性别:xb< 电话:dh< 住址:dz<", u""},
    };
    // Each layout is reset first, so captions or fields left over from other tests do not affect
    // describe().
    for (const TableCase& c : cases) {
        const QString name = QString::fromUtf16(c.layout);
        SCOPED_TRACE(name.toStdString());
        PrintLayout& l = layout(name);
        l.reset();
        const LayoutDef& d = l.definition();
        EXPECT_EQ(describe(d, l), QString::fromUtf16(c.columns));
        EXPECT_EQ(d.totalCaption, QString::fromUtf16(c.totalCaption));
        EXPECT_EQ(d.design, c.design);
        // Every table layout repeats its title and numbers its pages.
        EXPECT_TRUE(d.titleOnEveryPage);
        EXPECT_TRUE(d.pageNumbers);

        // The printed page carries the same: captions in the header, the total caption in the first
        // column of the summary row, and nothing else in that row but the totals.
        l.setText(QStringLiteral("QRLdw"), s(u"店") + name);
        const Page p = l.produce().pages.first();
        for (int i = 0; i < d.columns.size(); ++i)
            EXPECT_EQ(p.slotText(QStringLiteral("QRL%1").arg(i + 1)), d.columns[i].caption);
        QStringList summary;
        for (const PageText& t : p.texts)
            if (t.band == u"summary")
                summary << t.text;
        // After reset no totals are set, so the summary row holds only the total caption, or
        // nothing when the layout has none.
        EXPECT_EQ(summary, d.totalCaption.isEmpty() ? QStringList() : QStringList{d.totalCaption});
    }
}

// Vouchers print their title once and carry no page number; the document vouchers share their five
// line columns.
TEST(VoucherLayouts, documentVouchersShareTheirLineColumns)
{
    // The three document vouchers.
    for (const char16_t* name : {u"TFdyxsd1", u"TFdycgd1", u"TFdyrkd1"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        PrintLayout& l = layout(QString::fromUtf16(name));
        l.reset();
        EXPECT_EQ(describe(l.definition(), l),
                  s(u"商品名称:ppgg< 单位:dw| 数  量:sl> 单  价:jg> 金  额:je>"));
        EXPECT_FALSE(l.definition().titleOnEveryPage);
        EXPECT_FALSE(l.definition().pageNumbers);
    }
    // Money and income-expense vouchers have no columns and no summary band.
    for (const char16_t* name : {u"TFdyfkd1", u"TFdyszd1"}) {
        const LayoutDef& d = layout(QString::fromUtf16(name)).definition();
        EXPECT_TRUE(d.columns.isEmpty());
        EXPECT_FALSE(d.hasSummary());
        EXPECT_EQ(d.design, PageDesign::Voucher);
    }
}

// The money voucher's rows go top to bottom: date, the four labelled rows, then the signatures.
TEST(MoneyVouchers, signaturesSitBelowTheFourRows)
{
    MoneyVoucherData m{s(u"2026-12-01"), s(u"张三"), s(u"XSD20261201003"), s(u"5"), s(u"备注"),
                       s(u"李四"),       s(u"王五")};
    const Page p = fillMoneyVoucher(MoneyVoucherKind::Payment, Shop, m).produce().pages[0];
    // Top edge of a slot's first printed text.
    const auto top = [&](const char16_t* slot) {
        return p.slotTexts(QString::fromUtf16(slot)).first().rect.top();
    };
    EXPECT_LT(top(u"QRLdw"), top(u"QRLrq2"));
    EXPECT_LT(top(u"QRLrq2"), top(u"QRLmc2"));
    EXPECT_LT(top(u"QRLmc2"), top(u"QRLdh2"));
    EXPECT_LT(top(u"QRLdh2"), top(u"QRLdx"));
    EXPECT_LT(top(u"QRLdx"), top(u"QRLbz2"));
    EXPECT_LT(top(u"QRLbz2"), top(u"QRLjsr2"));
    // Handler and maker share one row.
    EXPECT_EQ(top(u"QRLjsr2"), top(u"QRLzd2"));
    // The signature row ends within the 10 mm bottom margin of the 93 mm voucher page.
    EXPECT_LE(p.slotTexts(s(u"QRLzd2")).first().rect.bottom(), 93 - 10);
}

} // namespace
