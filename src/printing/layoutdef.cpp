/*
 * Defines every printed layout in one static list, built on first use. Table layouts are lists of
 * columns on A4 pages. Voucher layouts place form items by row, either at a fraction of the width
 * or under line columns. The column helpers fix each kind's alignment (text left, centred, numbers
 * right) and a width weight. A non-empty `total` names the slot that carries that column's total.
 * `textSlots` and `dataSlots` derive from a layout the slot names it expects to be filled.
 */
#include "printing/layoutdef.h"

namespace {

using A = CellAlign;

// An empty `total` means the column has no total slot; `textSlots` skips it.
ColumnDef text(const char16_t* caption, const char16_t* field, qreal weight = 2, const char16_t* total = u"")
{
    return {QString::fromUtf16(caption), QString::fromUtf16(field), A::Left, weight,
            QString::fromUtf16(total)};
}
// Centred columns never carry a total.
ColumnDef centred(const char16_t* caption, const char16_t* field, qreal weight = 1.2)
{
    return {QString::fromUtf16(caption), QString::fromUtf16(field), A::Centre, weight, {}};
}
// Here the total comes before the weight, unlike in `text`, so a column that needs only a
// different weight passes `u""` as its total, as in `number(u"单  价", u"jg", u"", 1.6)`.
ColumnDef number(const char16_t* caption, const char16_t* field, const char16_t* total = u"",
                 qreal weight = 1.4)
{
    return {QString::fromUtf16(caption), QString::fromUtf16(field), A::Right, weight,
            QString::fromUtf16(total)};
}
// Shorthands for columns every table uses the same way.
ColumnDef date()
{
    return centred(u"日期", u"rq", 1.4);
}
ColumnDef docNumber()
{
    return centred(u"单号", u"dh", 2);
}
ColumnDef code()
{
    return text(u"编码", u"txm", 1.6);
}
ColumnDef name()
{
    return text(u"商品名称", u"ppgg", 3);
}
ColumnDef unit()
{
    return centred(u"单位", u"dw", 0.8);
}

// `x` and `w` are parts of the width. In every layout here, the items of one row stay within 0 to
// 1, for example 0 + 0.6 and 0.6 + 0.4.
FormItem at(int row, const char16_t* caption, const char16_t* slot, qreal x, qreal w, A align = A::Left)
{
    FormItem f;
    f.row = row;
    f.caption = QString::fromUtf16(caption);
    f.slot = QString::fromUtf16(slot);
    f.x = x;
    f.w = w;
    f.align = align;
    return f;
}
// Places an item by line column index and span instead of `x` and `w`. In `documentVoucher`, `e1`
// at column 2 sits under 数量 and `e2` at column 4 under 金额, while 合计 spans columns 0 and 1.
FormItem under(int row, const char16_t* caption, const char16_t* slot, int col, int span, A align)
{
    FormItem f;
    f.row = row;
    f.caption = QString::fromUtf16(caption);
    f.slot = QString::fromUtf16(slot);
    f.col = col;
    f.span = span;
    f.align = align;
    return f;
}

// With `summary` false, `totalCaption` keeps its default. This is used for the product, supplier
// and staff lists, whose columns carry no totals.
LayoutDef table(const char16_t* name, QList<ColumnDef> columns, bool summary = true)
{
    LayoutDef d;
    d.name = QString::fromUtf16(name);
    d.design = PageDesign::A4Portrait;
    d.columns = std::move(columns);
    if (summary)
        d.totalCaption = QStringLiteral("总计");
    return d;
}

// The sales, purchase and movement vouchers: party and remark at the left of the title band, number and
// date at the right; the five line columns; the totals row ruled like the lines.
LayoutDef documentVoucher(const char16_t* name, const char16_t* partyCaption, const char16_t* partySlot)
{
    // A voucher prints its title band once and has no page numbers.
    LayoutDef d;
    d.name = QString::fromUtf16(name);
    d.design = PageDesign::Voucher;
    d.titleOnEveryPage = false;
    d.pageNumbers = false;
    d.columns = {text(u"商品名称", u"ppgg", 4), centred(u"单位", u"dw", 1.2),
                 number(u"数  量", u"sl", u"", 1.4), number(u"单  价", u"jg", u"", 1.6),
                 number(u"金  额", u"je", u"", 1.8)};
    // Rows 1 and 2 of the title band are split into a left part from 0 to 0.6 and a right part
    // from 0.6 to 1.
    d.titleItems = {at(1, partyCaption, partySlot, 0, 0.6), at(1, u"单号:", u"QRLdh2", 0.6, 0.4),
                    at(2, u"备注:", u"QRLbz2", 0, 0.6), at(2, u"日期:", u"QRLrq2", 0.6, 0.4)};
    d.summaryItems = {under(1, u"合计:", u"QRLdx", 0, 2, A::Left), under(1, u"", u"e1", 2, 1, A::Right),
                      under(1, u"", u"e2", 4, 1, A::Right)};
    // Only summary row 1, the totals, is ruled. The rows that `salesVoucher` and `stockVoucher`
    // add below it are not.
    d.ruledSummaryRows = {1};
    return d;
}

LayoutDef salesVoucher()
{
    LayoutDef d = documentVoucher(u"TFdyxsd1", u"客户:", u"QRLkh2");
    // Rows 2 to 4 of the sales summary hold the debt, receivable and received amounts, the handler
    // and a space for the customer's signature.
    d.summaryItems += {at(2, u"", u"QRLqk1", 0, 0.08),
                       at(2, u"", u"QRLqk2", 0.08, 0.42),
                       at(2, u"应收:", u"QRLys2", 0.5, 0.25),
                       at(2, u"实收:", u"QRLss2", 0.75, 0.25),
                       at(3, u"", u"xx1", 0, 0.5),
                       at(3, u"经办:", u"QRLjsr2", 0.5, 0.25),
                       at(3, u"客户签收:", u"", 0.75, 0.25),
                       at(4, u"", u"xx2", 0, 1)};
    return d;
}

LayoutDef stockVoucher(const char16_t* name, const char16_t* partyCaption, const char16_t* partySlot)
{
    LayoutDef d = documentVoucher(name, partyCaption, partySlot);
    // The two signatures take the right half of summary row 2, from 0.5 to 1; the left half stays
    // empty.
    d.summaryItems += {at(2, u"经办:", u"QRLjsr2", 0.5, 0.25), at(2, u"制单:", u"QRLzd2", 0.75, 0.25)};
    return d;
}

// The receipt/payment and income/expense vouchers: one band laid out as a ruled form with rows tall
// enough to write in, the signatures below it after a blank row.
LayoutDef moneyVoucher(const char16_t* name, QList<FormItem> rows)
{
    LayoutDef d;
    d.name = QString::fromUtf16(name);
    d.design = PageDesign::Voucher;
    d.titleOnEveryPage = false;
    d.pageNumbers = false;
    d.titleRowHeight = 8;
    d.titleItems = {at(1, u"日期:", u"QRLrq2", 0.65, 0.35, A::Right)};
    // The callers' rows use title rows 2 to 5, which are exactly the ruled rows below. Row 6 is
    // left blank, and the signatures take row 7.
    d.titleItems += rows;
    d.titleItems += {at(7, u"经办:", u"QRLjsr2", 0, 0.33), at(7, u"制单:", u"QRLzd2", 0.33, 0.34),
                     at(7, u"审核:", u"", 0.67, 0.33)};
    d.ruledTitleRows = {2, 3, 4, 5};
    return d;
}

LayoutDef comprehensiveStatistics()
{
    LayoutDef d;
    d.name = QStringLiteral("TFdysztj1");
    d.design = PageDesign::A4Portrait;
    d.pageNumbers = false;
    // Rows 1 to 8 and row 10 are used, so row 9 stays blank above the print date. Only rows 2 to 8
    // are ruled.
    d.titleItems = {at(1, u"", u"QRLtjrq", 0, 1),
                    at(2, u"", u"QRLcgsl", 0, 0.5),
                    at(2, u"", u"QRLcgje", 0.5, 0.5),
                    at(3, u"", u"QRLxssl", 0, 0.5),
                    at(3, u"", u"QRLxsje", 0.5, 0.5),
                    at(4, u"", u"QRLrksl", 0, 0.5),
                    at(4, u"", u"QRLrkje", 0.5, 0.5),
                    at(5, u"", u"QRLkcsl", 0, 0.5),
                    at(5, u"", u"QRLkcje", 0.5, 0.5),
                    at(6, u"", u"QRLyf", 0, 0.34),
                    at(6, u"", u"QRLsf", 0.34, 0.33),
                    at(6, u"", u"QRLqk1", 0.67, 0.33),
                    at(7, u"", u"QRLys", 0, 0.34),
                    at(7, u"", u"QRLss", 0.34, 0.33),
                    at(7, u"", u"QRLqk2", 0.67, 0.33),
                    at(8, u"", u"QRLfk", 0, 0.34),
                    at(8, u"", u"QRLsk", 0.34, 0.33),
                    at(8, u"", u"QRLsz", 0.67, 0.33),
                    at(10, u"打印日期：", u"QRLdyrq", 0.5, 0.5, A::Right)};
    d.ruledTitleRows = {2, 3, 4, 5, 6, 7, 8};
    // This is the same slot name as the row-10 item above, so the print date fills that item.
    d.printDateSlot = QStringLiteral("QRLdyrq");
    return d;
}

QList<LayoutDef> build()
{
    QList<LayoutDef> all;
    all << table(u"TFdysp1",
                 {text(u"类别", u"lb", 1.4), code(), name(), unit(), number(u"批发单价", u"xjpf"),
                  number(u"零售单价", u"xjls")},
                 false);
    all << table(u"TFdyghs1",
                 {text(u"名称", u"mc", 3), text(u"联系人", u"lxr", 1.2), text(u"电话", u"lxdh", 1.6),
                  text(u"地址", u"lxdz", 3.5)},
                 false);
    all << table(u"TFdycggl1",
                 {date(), docNumber(), text(u"厂商", u"ghs", 2.4), number(u"合计数量", u"hjsl", u"e1"),
                  number(u"合计金额", u"hjje", u"e2"), number(u"欠款", u"qk", u"e3")});
    all << stockVoucher(u"TFdycgd1", u"厂商:", u"QRLghs2");
    all << table(u"TFdycgfx1", {date(), code(), name(), unit(), number(u"数量", u"sl", u"e1"),
                                number(u"单价", u"jg"), number(u"金额", u"je", u"e2")});
    all << table(u"TFdycghz1",
                 {code(), name(), unit(), number(u"数量", u"zsl", u"e1"), number(u"金额", u"zje", u"e2")});
    all << salesVoucher();
    all << table(u"TFdyxstj3", {text(u"员工", u"yuangong", 2), number(u"销售提成额", u"sltc", u"e1"),
                                number(u"金额提成额", u"jetc", u"e2"), number(u"总提成额", u"ztc", u"e3")});
    all << stockVoucher(u"TFdyrkd1", u"异动:", u"QRLlx2");
    all << table(u"TFdykcfx1", {code(), name(), unit(), number(u"库存数量", u"kcsl", u"e1"),
                                number(u"库存单价", u"kcjg"), number(u"库存金额", u"kcje", u"e2")});
    all << table(u"TFdykcfx2", {code(), name(), unit(), number(u"库存数量", u"kcsl", u"e1"),
                                number(u"批发单价", u"xjpf"), number(u"零售单价", u"xjls")});
    all << table(u"TFdykctj1", {name(), unit(), number(u"采购数量", u"cgsl"), number(u"采购金额", u"cgje"),
                                number(u"销售数量", u"xssl"), number(u"销售金额", u"xsje"),
                                number(u"变动数量", u"rksl"), number(u"变动金额", u"rkje"),
                                number(u"结存数量", u"ysl", u"e1"), number(u"结存金额", u"yje", u"e2")});
    // `last()` is the table just appended: its ten columns print on a landscape page with a
    // spaced-out total caption.
    all.last().design = PageDesign::A4Landscape;
    all.last().totalCaption = QStringLiteral("总　　计");
    all << table(u"TFdyyffx1", {date(), docNumber(), text(u"厂商", u"ghs", 2.4), number(u"应付额", u"yfe"),
                                number(u"实付额", u"sfe"), number(u"欠款", u"qk", u"e1")});
    all << table(u"TFdyfkfx1", {date(), docNumber(), text(u"厂商", u"ghs", 2.4),
                                number(u"付款金额", u"je", u"e1"), text(u"经办人", u"jsr", 1.2)});
    all << table(u"TFdyszfx1",
                 {date(), text(u"类别", u"lb", 1), text(u"项目", u"xm", 2), number(u"收入额", u"se", u"e1"),
                  number(u"支出额", u"ze", u"e2"), text(u"经办人", u"jsr", 1.2)});
    all << comprehensiveStatistics();
    all << table(u"TFdyrkgl1",
                 {date(), docNumber(), text(u"异动原因", u"lx", 1.6), number(u"合计数量", u"hjsl", u"e1"),
                  number(u"合计金额", u"hjje", u"e2"), text(u"经办人", u"jsr", 1.2)});
    all << table(u"TFdyyg1",
                 {text(u"姓名", u"xm", 1.5), text(u"性别", u"xb", 0.8), text(u"电话", u"dh", 1.8),
                  text(u"住址", u"dz", 4)},
                 false);
    // An item with a caption and an empty slot prints fixed text, such as 帐单编号. An item with an
    // empty caption and a slot prints only the data.
    all << moneyVoucher(u"TFdyfkd1", {at(2, u"", u"QRLmc1", 0, 0.2), at(2, u"", u"QRLmc2", 0.2, 0.8),
                                      at(3, u"帐单编号", u"", 0, 0.2), at(3, u"", u"QRLdh2", 0.2, 0.8),
                                      at(4, u"", u"QRLje1", 0, 0.2), at(4, u"", u"QRLdx", 0.2, 0.5),
                                      at(4, u"", u"QRLje2", 0.7, 0.3, A::Right),
                                      at(5, u"备注说明", u"", 0, 0.2), at(5, u"", u"QRLbz2", 0.2, 0.8)});
    all << moneyVoucher(u"TFdyszd1", {at(2, u"收支项目", u"", 0, 0.2), at(2, u"", u"QRLxm2", 0.2, 0.8),
                                      at(3, u"收支类别", u"", 0, 0.2), at(3, u"", u"QRLlb2", 0.2, 0.8),
                                      at(4, u"收支金额", u"", 0, 0.2), at(4, u"", u"QRLdx", 0.2, 0.5),
                                      at(4, u"", u"QRLje2", 0.7, 0.3, A::Right),
                                      at(5, u"备注说明", u"", 0, 0.2), at(5, u"", u"QRLbz2", 0.2, 0.8)});
    return all;
}

} // namespace

// Starts with `QRLdw`, then adds `QRL<i+1>` for each column, each followed by the column's total
// slot if it has one. For TFdycgfx1 this gives QRLdw, QRL1 to QRL5, e1, QRL6, QRL7, e2. Title and
// summary slots follow; empty ones and ones already listed are skipped, so the `e1` and `e2` of a
// voucher's summary appear only once.
QStringList LayoutDef::textSlots() const
{
    QStringList names{QStringLiteral("QRLdw")};
    for (int i = 0; i < columns.size(); ++i) {
        names << QStringLiteral("QRL%1").arg(i + 1);
        if (!columns[i].total.isEmpty())
            names << columns[i].total;
    }
    for (const QList<FormItem>* items : {&titleItems, &summaryItems})
        for (const FormItem& f : *items)
            if (!f.slot.isEmpty() && !names.contains(f.slot))
                names << f.slot;
    return names;
}

// Gives one `QRD<i+1>` name per column, with no total slots.
QStringList LayoutDef::dataSlots() const
{
    QStringList names;
    for (int i = 0; i < columns.size(); ++i)
        names << QStringLiteral("QRD%1").arg(i + 1);
    return names;
}

// The list is built by the first call only; every later call returns the same list.
const QList<LayoutDef>& layoutDefinitions()
{
    static const QList<LayoutDef> all = build();
    return all;
}
