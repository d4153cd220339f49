/*
 * Fills the named print layouts from what a screen hands over. Each fill takes the layout from
 * `layout()` by name and calls `reset()` before anything else. It then sets slot texts, which are
 * captions or values, and binds row sources. Amount texts are parsed into Money over its widest
 * range so that their capitals can be printed. `shopPrintInfo` supplies the heading and the sales
 * footer lines. Each fill returns the layout object itself, which the caller then previews or
 * prints.
 */
#include "printing/printfill.h"

#include "db/statement.h"
#include "printing/capitals.h"
#include "printing/printlayouts.h"

#include <stdexcept>

// Only the first row of `danwei` is read, and its three columns map in order to mcdy, bz3 and bz4.
ShopPrintInfo shopPrintInfo(Connection& c)
{
    Statement st(c, QStringLiteral("select mcdy, bz3, bz4 from danwei limit 1"));
    st.run();
    // With no row every field is empty, so a print's heading is the layout's suffix alone, such as
    // "销售单".
    if (!st.next())
        return {};
    ShopPrintInfo info{st.value(0).toString(), st.value(1).toString(), st.value(2).toString()};
    st.finish();
    return info;
}

// The figures a voucher shows are printed and put into capitals, never stored: they are read over the
// money type's whole range (Money::Widest), so capitals reach their top place.

QString capitalsText(const QString& prefix, Money amount, const QString& negativeSuffix)
{
    // The suffix follows only a negative amount: prefix "(大写)", amount -12 and suffix "(退)" give
    // "(大写)" + capitals of 12 + "(退)".
    return prefix + amountInCapitals(amount) + (amount.isNegative() ? negativeSuffix : QString());
}

PrintLayout& fillDocumentVoucher(DocumentVoucherKind kind, const ShopPrintInfo& shop,
                                 const DocumentVoucherData& d)
{
    const auto s = [](const char16_t* t) { return QString::fromUtf16(t); };
    // Sales and purchase vouchers mark a negative total "(退)"; the movement case replaces it with
    // "(出)".
    QString name, suffix, partySlot, negative = s(u"(退)");
    switch (kind) {
    case DocumentVoucherKind::Sales:
        name = s(u"TFdyxsd1"), suffix = s(u"销售单"), partySlot = s(u"QRLkh2");
        break;
    case DocumentVoucherKind::Purchase:
        name = s(u"TFdycgd1"), suffix = s(u"采购单"), partySlot = s(u"QRLghs2");
        break;
    case DocumentVoucherKind::Movement:
        name = s(u"TFdyrkd1"), suffix = s(u"库存异动单"), partySlot = s(u"QRLlx2"), negative = s(u"(出)");
        break;
    }
    const Money total = Money::parse(d.totalAmount, Money::Widest);

    PrintLayout& l = layout(name);
    // Reset comes before any setText or bind, so texts from an earlier fill of the same layout
    // never carry over.
    l.reset();
    l.setText(s(u"QRLdw"), shop.mcdy + suffix);
    l.bind(d.lines);
    // The line source's columns are bound in this order to the data slots `QRD1`..`QRD5`.
    l.bindFields({s(u"ppgg"), s(u"dw"), s(u"sl"), s(u"jg"), s(u"je")});
    l.setText(s(u"e1"), d.totalQuantity);
    l.setText(s(u"e2"), s(u"￥") + d.totalAmount);
    l.setText(s(u"QRLdx"), capitalsText(s(u"(大写)"), total, negative));
    l.setText(partySlot, d.party);
    l.setText(s(u"QRLdh2"), d.number);
    l.setText(s(u"QRLrq2"), d.date);
    l.setText(s(u"QRLbz2"), d.remark);
    l.setText(s(u"QRLjsr2"), d.handler);
    if (kind == DocumentVoucherKind::Sales) {
        // Debt is receivable minus received: 100 receivable and 80 received give 20 in plain
        // capitals, while 120 received gives -20 and prints with "(退)".
        const Money debt =
            Money::parse(d.receivable, Money::Widest) - Money::parse(d.received, Money::Widest);
        l.setText(s(u"QRLys2"), s(u"￥") + d.receivable);
        l.setText(s(u"QRLss2"), s(u"￥") + d.received);
        // The debt prints only in capitals, and only when something is owed either way.
        l.setText(s(u"QRLqk1"), debt.isZero() ? QString() : s(u"欠款:"));
        l.setText(s(u"QRLqk2"), debt.isZero() ? QString() : capitalsText(s(u"(大写)"), debt, s(u"(退)")));
        l.setText(s(u"xx1"), shop.bz3);
        l.setText(s(u"xx2"), shop.bz4);
    } else {
        // Purchase and movement vouchers print the operator in this slot and leave the sales
        // footer slots xx1 and xx2 empty.
        l.setText(s(u"QRLzd2"), d.operatorName);
    }
    return l;
}

PrintLayout& fillMoneyVoucher(MoneyVoucherKind kind, const ShopPrintInfo& shop, const MoneyVoucherData& d)
{
    // Receipts and payments share one layout; only the heading suffix and the two captions differ.
    const bool receipt = kind == MoneyVoucherKind::Receipt;
    PrintLayout& l = layout(QStringLiteral("TFdyfkd1"));
    l.reset();
    l.setText(QStringLiteral("QRLdw"),
              shop.mcdy + (receipt ? QStringLiteral("收款单") : QStringLiteral("付款单")));
    l.setText(QStringLiteral("QRLmc1"), receipt ? QStringLiteral("客户名称") : QStringLiteral("厂商名称"));
    l.setText(QStringLiteral("QRLje1"), receipt ? QStringLiteral("收款金额") : QStringLiteral("付款金额"));
    l.setText(QStringLiteral("QRLrq2"), d.date);
    l.setText(QStringLiteral("QRLmc2"), d.party);
    l.setText(QStringLiteral("QRLdh2"), d.number);
    l.setText(
        QStringLiteral("QRLdx"),
        capitalsText(QStringLiteral("大写:"), Money::parse(d.amount, Money::Widest), QStringLiteral("(退)")));
    l.setText(QStringLiteral("QRLje2"), QStringLiteral("￥:") + d.amount);
    l.setText(QStringLiteral("QRLbz2"), d.remark);
    l.setText(QStringLiteral("QRLjsr2"), d.handler);
    l.setText(QStringLiteral("QRLzd2"), d.operatorName);
    return l;
}

PrintLayout& fillIncomeExpenseVoucher(const ShopPrintInfo& shop, const IncomeExpenseVoucherData& d)
{
    const Money amount = Money::parse(d.amount, Money::Widest);
    PrintLayout& l = layout(QStringLiteral("TFdyszd1"));
    l.reset();
    l.setText(QStringLiteral("QRLdw"), shop.mcdy + QStringLiteral(" 其他收支单"));
    l.setText(QStringLiteral("QRLrq2"), d.date);
    l.setText(QStringLiteral("QRLxm2"), d.item);
    l.setText(QStringLiteral("QRLlb2"), d.kind);
    // Amounts here are never negative; should one get through, it keeps its sign in words.
    l.setText(QStringLiteral("QRLdx"),
              (amount.isNegative() ? QStringLiteral("大写:负") : QStringLiteral("大写:")) +
                  amountInCapitals(amount));
    l.setText(QStringLiteral("QRLje2"), QStringLiteral("￥:") + d.amount);
    l.setText(QStringLiteral("QRLbz2"), d.remark);
    l.setText(QStringLiteral("QRLjsr2"), d.handler);
    l.setText(QStringLiteral("QRLzd2"), d.operatorName);
    return l;
}

PrintLayout& fillTable(const QString& layoutName, const ShopPrintInfo& shop, const TablePrintData& d)
{
    PrintLayout& l = layout(layoutName);
    // A layout with no detail columns is a voucher or a form and is refused before reset, so its
    // current texts stay as they were.
    if (l.definition().columns.isEmpty())
        throw std::invalid_argument(layoutName.toStdString() + " is not a table layout");
    l.reset();
    l.setText(QStringLiteral("QRLdw"), shop.mcdy + d.titleSuffix);
    l.bind(d.rows);
    // An empty field list keeps the fields the layout itself binds to its data slots.
    if (!d.fields.isEmpty())
        l.bindFields(d.fields);
    for (const auto& [slot, caption] : d.captions)
        l.setText(slot, caption);
    // Totals fill `e1`, `e2`, … by position; total slots beyond the list's length stay empty after
    // the reset.
    for (int i = 0; i < d.totals.size(); ++i)
        l.setText(QStringLiteral("e%1").arg(i + 1), d.totals[i]);
    return l;
}

PrintLayout& fillComprehensiveStatistics(const ShopPrintInfo& shop, const StatisticsPrintData& d)
{
    // Each pair is a slot and the caption printed before its figure, in the order
    // `StatisticsPrintData::figures` uses.
    static const char16_t* const slotsAndCaptions[][2] = {
        {u"QRLcgsl", u"采购数量："}, {u"QRLcgje", u"采购金额："}, {u"QRLxssl", u"销售数量："},
        {u"QRLxsje", u"销售金额："}, {u"QRLrksl", u"异动数量："}, {u"QRLrkje", u"异动金额："},
        {u"QRLkcsl", u"库存数量："}, {u"QRLkcje", u"库存金额："}, {u"QRLyf", u"采购应付："},
        {u"QRLsf", u"采购实付："},   {u"QRLqk1", u"采购欠款："},  {u"QRLys", u"销售应收："},
        {u"QRLss", u"销售实收："},   {u"QRLqk2", u"销售欠款："},  {u"QRLfk", u"营业付款："},
        {u"QRLsk", u"营业收款："},   {u"QRLsz", u"其他收支："}};
    // The figure count must equal the table's seventeen rows; a mismatch throws before the layout
    // is reset.
    if (d.figures.size() != int(std::size(slotsAndCaptions)))
        throw std::invalid_argument("the comprehensive statistics print takes seventeen figures");
    PrintLayout& l = layout(QStringLiteral("TFdysztj1"));
    l.reset();
    l.setText(QStringLiteral("QRLdw"), shop.mcdy + QStringLiteral("进销存财综合统计表"));
    // Without a chosen range the date slot is empty, so no period prints.
    l.setText(QStringLiteral("QRLtjrq"),
              d.ranged ? QStringLiteral("统计日期：") + d.from + QStringLiteral("至") + d.to : QString());
    for (int i = 0; i < d.figures.size(); ++i)
        l.setText(QString::fromUtf16(slotsAndCaptions[i][0]),
                  QString::fromUtf16(slotsAndCaptions[i][1]) + d.figures[i]);
    return l;
}
