/*
 * Holds one row for each column of the database in a constant table and turns it, on first use,
 * into a hash keyed by the lower-cased "table.column". of() answers lookups from that hash, and
 * titleOf() uses it to find a column's title across the schema. The hash is a function-local
 * static built by a lambda, so it is made once, on the first call of either lookup, and C++ makes
 * that construction happen only once even when threads race to it. It is never changed afterwards,
 * so the pointers of() hands out into it stay valid for the rest of the program.
 */
#include "db/glossary.h"

#include "db/schema.h"

#include <QHash>

namespace glossary {

namespace {

// One column's glossary row as written in the source: plain literals, so the whole table is
// constant data and costs nothing until entries() turns it into QStrings.
struct Row
{
    // Table name, read with QString::fromLatin1, so it must be plain ASCII; its letter case does
    // not matter because keyOf lower-cases it.
    const char* table;
    // Column name, read and case-folded like the table. The pair, not the column alone, names a
    // row, since names such as id, dh or bz recur in many tables.
    const char* column;
    // The title a grid shows, written as a UTF-16 literal so the Chinese text needs no decoding at
    // run time; QString::fromUtf16 reads it up to its terminating zero.
    const char16_t* title;
    // One line in English on what the column holds, read as UTF-8, which the Chinese words quoted
    // in some of these lines need.
    const char* meaning;
};

// One row a column, in the schema's order.
const Row kRows[] = {
    {"sp", "id", u"编号", "key used by zu and chai"},
    {"sp", "lb", u"类别", "category, one of the lb rows"},
    {"sp", "txm", u"编码",
     "product code (bar code); documents find a product by it and take it only when exactly one row has that "
     "code"},
    {"sp", "ppgg", u"商品名称", "product name"},
    {"sp", "dw", u"单位", "unit of measure, one of the dw rows"},
    {"sp", "jj", u"采购单价", "purchase unit price, offered on purchase documents"},
    {"sp", "xjpf", u"批发单价", "wholesale unit price, offered on wholesale documents"},
    {"sp", "xjls", u"零售单价", "retail unit price, offered on retail documents"},
    {"sp", "kcsl", u"库存数量", "stock quantity; may be negative; written exact by postings"},
    {"sp", "kcjg", u"库存单价", "stock unit price (cost per unit); taken as the cost price of a sale"},
    {"sp", "kcje", u"库存金额", "stock value, kcsl × kcjg"},
    {"sp", "slt", u"数量提成", "commission per unit sold"},
    {"sp", "jet", u"金额提成",
     "commission per unit of sales amount (a rate: commission = sales amount × jet)"},
    {"sp", "ms", u"商品描述", "description"},
    {"sp", "bz", u"备注", "remark"},
    {"lb", "id", u"编号", "entry order"},
    {"lb", "lb", u"类别", "product category, unique"},
    {"dw", "id", u"编号", "entry order"},
    {"dw", "dw", u"计量单位", "unit of measure, unique"},
    {"ghs", "id", u"编号", "entry order"},
    {"ghs", "mc", u"名称", "name, unique in its table"},
    {"ghs", "lxr", u"联系人", "contact person"},
    {"ghs", "lxdh", u"联系电话", "telephone"},
    {"ghs", "lxcz", u"传真号码", "fax"},
    {"ghs", "lxdz", u"联系地址", "address"},
    {"ghs", "yb", u"邮政编码", "postal code"},
    {"ghs", "yhmc", u"开户银行", "bank"},
    {"ghs", "yhzh", u"银行帐号", "bank account"},
    {"ghs", "bz", u"备注", "remark"},
    {"kh", "id", u"编号", "entry order"},
    {"kh", "mc", u"名称", "name, unique in its table"},
    {"kh", "lxr", u"联系人", "contact person"},
    {"kh", "lxdh", u"联系电话", "telephone"},
    {"kh", "lxcz", u"传真号码", "fax"},
    {"kh", "lxdz", u"联系地址", "address"},
    {"kh", "yb", u"邮政编码", "postal code"},
    {"kh", "yhmc", u"开户银行", "bank"},
    {"kh", "yhzh", u"银行帐号", "bank account"},
    {"kh", "bz", u"备注", "remark"},
    {"yg", "id", u"编号", "entry order"},
    {"yg", "xm", u"姓名", "name, unique"},
    {"yg", "xb", u"性别", "\"男\" male or \"女\" female"},
    {"yg", "zw", u"职务", "post"},
    {"yg", "bm", u"部门", "department"},
    {"yg", "dh", u"联系电话", "telephone"},
    {"yg", "dz", u"住址", "home address"},
    {"yg", "jbgz", u"基本工资", "basic wage"},
    {"yg", "sfz", u"身份证编号", "identity card number"},
    {"yg", "bz", u"备注", "remark"},
    {"szxm", "id", u"编号", "entry order"},
    {"szxm", "lb", u"类别", "\"收入\" income or \"支出\" expense"},
    {"szxm", "xm", u"收支项目", "income or expense item, unique within its kind"},
    {"rklx", "id", u"编号", "entry order"},
    {"rklx", "lx", u"异动原因", "stock movement reason, unique"},
    {"yhsz", "yhmc", u"用户名称", "operator name, unique; \"系统管理员\" always exists"},
    {"yhsz", "yhmm", u"用户密码", "the operator's password"},
    {"quanxian", "yh", u"用户名称", "the operator's yhmc"},
    {"quanxian", "qx", u"权限", "one of the twelve permission names"},
    {"danwei", "mczc", u"店铺名称", "shop name, shown in the main window caption"},
    {"danwei", "mcdy", u"打印抬头", "print heading, the first line of every printed document and table"},
    {"danwei", "lxr", u"负责人", "person in charge"},
    {"danwei", "dh", u"电话", "telephone"},
    {"danwei", "cz", u"传真", "fax"},
    {"danwei", "dz", u"地址", "address"},
    {"danwei", "bz1", u"备注1", "remark 1"},
    {"danwei", "bz2", u"备注2", "remark 2"},
    {"danwei", "bz3", u"销售单据脚注1", "first footer line of printed retail and wholesale documents"},
    {"danwei", "bz4", u"销售单据脚注2", "second footer line of printed retail and wholesale documents"},
    {"xsglz", "id", u"编号", "entry order"},
    {"xsglz", "dh", u"单号", "document number, 14 characters"},
    {"xsglz", "rq", u"销售日期", "date of the sale, chosen on the screen"},
    {"xsglz", "kdrq", u"开单日期",
     "the making date: the computer's date when the header was first written, never changed later (it drives "
     "the daily numbering)"},
    {"xsglz", "kh", u"客户", "customer name"},
    {"xsglz", "jsr", u"经办人", "handler, an employee name"},
    {"xsglz", "hjsl", u"合计数量", "total quantity of the lines"},
    {"xsglz", "hjje", u"合计金额", "total amount of the lines"},
    {"xsglz", "yhe", u"抹零额", "rounding-off amount"},
    {"xsglz", "yse", u"应收额", "amount receivable"},
    {"xsglz", "sse", u"实收额", "amount received; exact when a receipt changes it"},
    {"xsglz", "qk", u"欠款", "debt, yse − sse; written exact"},
    {"xsglz", "shbj", u"审核", "\"已审核\" audited or \"未审核\" not audited"},
    {"xsglz", "bz", u"备注", "remark"},
    {"xsglz", "zhidan", u"制单", "maker: name of the operator logged in when the document was saved"},
    {"xsglc", "id", u"编号", "line order within the document"},
    {"xsglc", "dh", u"单号", "document number"},
    {"xsglc", "bj", u"标记",
     "working mark of the line: \"dz\" added since the document was opened and not yet saved; \"yz\" saved; "
     "\"ds\" saved but marked for removal"},
    {"xsglc", "txm", u"编码", "product code"},
    {"xsglc", "ppgg", u"商品名称", "product name"},
    {"xsglc", "dw", u"单位", "unit"},
    {"xsglc", "sl", u"数量", "quantity; negative on a refund line"},
    {"xsglc", "jg", u"单价", "unit price"},
    {"xsglc", "je", u"金额", "line amount, sl × jg"},
    {"xsglc", "cbjg", u"成本价", "cost unit price: the product's kcjg when the line was entered"},
    {"xsglc", "cbje", u"成本额", "cost amount, sl × cbjg"},
    {"xsglc", "maoli", u"毛利润", "gross margin, je − cbje; written exact"},
    {"cgglz", "id", u"编号", "entry order"},
    {"cgglz", "dh", u"单号", "document number"},
    {"cgglz", "rq", u"采购日期", "date of the purchase"},
    {"cgglz", "kdrq", u"开单日期", "the making date, as in xsglz"},
    {"cgglz", "ghs", u"厂商", "supplier name"},
    {"cgglz", "jsr", u"经办人", "handler"},
    {"cgglz", "hjsl", u"合计数量", "total quantity"},
    {"cgglz", "hjje", u"合计金额", "total amount"},
    {"cgglz", "yhe", u"抹零额", "rounding-off amount"},
    {"cgglz", "yfe", u"应付额", "amount payable"},
    {"cgglz", "sfe", u"实付额", "amount paid; exact when a payment changes it"},
    {"cgglz", "qk", u"欠款", "debt, yfe − sfe; written exact"},
    {"cgglz", "shbj", u"审核", "\"已审核\" or \"未审核\""},
    {"cgglz", "bz", u"备注", "remark"},
    {"cgglz", "zhidan", u"制单", "maker"},
    {"cgglc", "id", u"编号", "line order within the document"},
    {"cgglc", "dh", u"单号", "document number"},
    {"cgglc", "bj", u"标记",
     "working mark of the line: \"dz\" added since the document was opened and not yet saved; \"yz\" saved; "
     "\"ds\" saved but marked for removal"},
    {"cgglc", "txm", u"编码", "product code"},
    {"cgglc", "ppgg", u"商品名称", "product name"},
    {"cgglc", "dw", u"单位", "unit"},
    {"cgglc", "sl", u"数量", "quantity; negative on a refund line"},
    {"cgglc", "jg", u"单价", "unit price"},
    {"cgglc", "je", u"金额", "line amount, sl × jg"},
    {"rkglz", "id", u"编号", "entry order"},
    {"rkglz", "dh", u"单号", "document number"},
    {"rkglz", "rq", u"异动日期", "date of the movement"},
    {"rkglz", "kdrq", u"开单日期", "the making date, as in xsglz"},
    {"rkglz", "lx", u"异动原因", "movement reason, one of the rklx rows"},
    {"rkglz", "jsr", u"经办人", "handler"},
    {"rkglz", "hjsl", u"合计数量", "total quantity"},
    {"rkglz", "hjje", u"合计金额", "total amount"},
    {"rkglz", "shbj", u"审核", "\"已审核\" or \"未审核\""},
    {"rkglz", "bz", u"备注", "remark"},
    {"rkglz", "zhidan", u"制单", "maker"},
    {"rkglc", "id", u"编号", "line order within the document"},
    {"rkglc", "dh", u"单号", "document number"},
    {"rkglc", "bj", u"标记",
     "working mark of the line: \"dz\" added since the document was opened and not yet saved; \"yz\" saved; "
     "\"ds\" saved but marked for removal"},
    {"rkglc", "txm", u"编码", "product code"},
    {"rkglc", "ppgg", u"商品名称", "product name"},
    {"rkglc", "dw", u"单位", "unit"},
    {"rkglc", "sl", u"数量", "quantity; above zero brings stock in, below zero takes it out"},
    {"rkglc", "jg", u"单价", "unit price"},
    {"rkglc", "je", u"金额", "line amount, sl × jg"},
    {"xsfx", "id", u"编号", "entry order"},
    {"xsfx", "dh", u"单号", "number of the posted document"},
    {"xsfx", "rq", u"日期", "the document's date"},
    {"xsfx", "kh", u"客户", "customer name"},
    {"xsfx", "jsr", u"经办人", "handler"},
    {"xsfx", "txm", u"编码", "product code"},
    {"xsfx", "ppgg", u"商品名称", "product name"},
    {"xsfx", "dw", u"单位", "unit"},
    {"xsfx", "sl", u"数量", "quantity"},
    {"xsfx", "jg", u"单价", "unit price"},
    {"xsfx", "je", u"金额", "line amount"},
    {"xsfx", "cbjg", u"成本价", "cost unit price of the line"},
    {"xsfx", "cbje", u"成本额", "cost amount"},
    {"xsfx", "maoli", u"毛利润", "gross margin"},
    {"cgfx", "id", u"编号", "entry order"},
    {"cgfx", "dh", u"单号", "number of the posted document"},
    {"cgfx", "rq", u"日期", "the document's date"},
    {"cgfx", "ghs", u"厂商", "supplier name"},
    {"cgfx", "jsr", u"经办人", "handler"},
    {"cgfx", "txm", u"编码", "product code"},
    {"cgfx", "ppgg", u"商品名称", "product name"},
    {"cgfx", "dw", u"单位", "unit"},
    {"cgfx", "sl", u"数量", "quantity"},
    {"cgfx", "jg", u"单价", "unit price"},
    {"cgfx", "je", u"金额", "line amount"},
    {"rkfx", "id", u"编号", "entry order"},
    {"rkfx", "dh", u"单号", "number of the posted document"},
    {"rkfx", "rq", u"日期", "the document's date"},
    {"rkfx", "lx", u"异动原因", "movement reason"},
    {"rkfx", "jsr", u"经办人", "handler"},
    {"rkfx", "txm", u"编码", "product code"},
    {"rkfx", "ppgg", u"商品名称", "product name"},
    {"rkfx", "dw", u"单位", "unit"},
    {"rkfx", "sl", u"数量", "quantity"},
    {"rkfx", "jg", u"单价", "unit price"},
    {"rkfx", "je", u"金额", "line amount"},
    {"skfx", "id", u"编号", "entry order"},
    {"skfx", "dh", u"单号", "number of the sales document the money is for"},
    {"skfx", "rq", u"日期", "date of the receipt"},
    {"skfx", "kh", u"客户", "customer name"},
    {"skfx", "je", u"收款金额", "amount received; below zero for a refund (\"收款＜0：销售退款\")"},
    {"skfx", "jsr", u"经办人", "handler"},
    {"skfx", "bz", u"备注", "remark"},
    {"skfx", "shbj", u"审核", "\"已审核\" or \"未审核\""},
    {"fkfx", "id", u"编号", "entry order"},
    {"fkfx", "dh", u"单号", "number of the purchase document the money is for"},
    {"fkfx", "rq", u"日期", "date of the payment"},
    {"fkfx", "ghs", u"厂商", "supplier name"},
    {"fkfx", "je", u"付款金额", "amount paid; below zero for money received back"},
    {"fkfx", "jsr", u"经办人", "handler"},
    {"fkfx", "bz", u"备注", "remark"},
    {"fkfx", "shbj", u"审核", "\"已审核\" or \"未审核\""},
    {"szfx", "id", u"编号", "entry order"},
    {"szfx", "rq", u"日期", "date"},
    {"szfx", "lb", u"类别", "\"收入\" income or \"支出\" expense"},
    {"szfx", "xm", u"项目", "item, a name chosen from szxm"},
    {"szfx", "se", u"收入额", "income amount"},
    {"szfx", "ze", u"支出额", "expense amount"},
    {"szfx", "jsr", u"经办人", "handler"},
    {"szfx", "bz", u"备注", "remark"},
    {"zu", "spid1", u"整件编号", "id of the assembled whole product in sp"},
    {"zu", "spid2", u"零件编号", "id of a part product in sp"},
    {"zu", "xs", u"组装系数", "parts needed for one whole (a non-zero whole number)"},
    {"zu", "sl", u"组装所需数量",
     "parts needed for the number of wholes being assembled, xs × that number; written exact"},
    {"chai", "spid1", u"拆分商品编号", "id of the product that is split, in sp"},
    {"chai", "spid2", u"拆分而成商品编号", "id of a resulting product in sp"},
    {"chai", "xs", u"拆分系数", "resulting units per unit split"},
    {"chai", "sl", u"拆分而成数量", "resulting units for the number being split; written exact"},
    {"xshz", "fenzu", u"分组", "group: customer or handler"},
    {"xshz", "txm", u"编码", "product code"},
    {"xshz", "ppgg", u"商品名称", "product name"},
    {"xshz", "dw", u"单位", "unit"},
    {"xshz", "zsl", u"数量", "total quantity"},
    {"xshz", "zje", u"金额", "total amount"},
    {"xshz", "zcb", u"成本额", "total cost amount"},
    {"xshz", "zmaoli", u"毛利润", "total gross margin"},
    {"cghz", "fenzu", u"分组", "group: supplier or handler"},
    {"cghz", "txm", u"编码", "product code"},
    {"cghz", "ppgg", u"商品名称", "product name"},
    {"cghz", "dw", u"单位", "unit"},
    {"cghz", "zsl", u"数量", "total quantity"},
    {"cghz", "zje", u"金额", "total amount"},
    {"rkhz", "fenzu", u"分组", "group: movement reason or handler"},
    {"rkhz", "txm", u"编码", "product code"},
    {"rkhz", "ppgg", u"商品名称", "product name"},
    {"rkhz", "dw", u"单位", "unit"},
    {"rkhz", "zsl", u"数量", "total quantity"},
    {"rkhz", "zje", u"金额", "total amount"},
    {"kctj", "txm", u"编码", "product code"},
    {"kctj", "ppgg", u"商品名称", "product name"},
    {"kctj", "dw", u"单位", "unit"},
    {"kctj", "cgsl", u"采购数量", "quantity purchased"},
    {"kctj", "cgje", u"采购金额", "amount purchased"},
    {"kctj", "xssl", u"销售数量", "quantity sold"},
    {"kctj", "xsje", u"销售金额", "amount sold"},
    {"kctj", "rksl", u"异动数量", "quantity moved"},
    {"kctj", "rkje", u"异动金额", "amount moved"},
    {"kctj", "ysl", u"结存数量", "quantity on hand at the end"},
    {"kctj", "yje", u"结存金额", "amount on hand at the end"},
    {"xstj3", "yuangong", u"员工", "employee"},
    {"xstj3", "sltc", u"销售提成额", "commission by quantity"},
    {"xstj3", "jetc", u"金额提成额", "commission by amount"},
    {"xstj3", "ztc", u"总提成额", "total commission"},
};

// Builds the lookup key from both names, lower-cased and joined by a dot, so the hash and every
// caller agree whatever case they use: keyOf("XSGLZ", "Kdrq") and keyOf("xsglz", "kdrq") both give
// "xsglz.kdrq".
QString keyOf(const QString& table, const QString& column)
{
    return table.toLower() + u'.' + column.toLower();
}

// The hash of all glossary entries, keyed by keyOf. It is built on the first call and shared by
// every later one.
const QHash<QString, Entry>& entries()
{
    static const QHash<QString, Entry> all = [] {
        // Filled locally and returned whole, so the static is bound only to a finished hash and no
        // caller ever sees it half-built.
        QHash<QString, Entry> h;
        // Each row becomes one entry. QHash::insert replaces the value of a key already present,
        // so a table and column written twice would keep only the later row.
        for (const Row& r : kRows)
            h.insert(keyOf(QString::fromLatin1(r.table), QString::fromLatin1(r.column)),
                     {QString::fromUtf16(r.title), QString::fromUtf8(r.meaning)});
        return h;
    }();
    // Returned by reference: callers read the one static hash and never get a copy of it.
    return all;
}

} // namespace

// Finds the entry with a single hash lookup on the case-folded key. The returned pointer refers
// into the static hash, so it stays valid for the life of the program; the caller must test it for
// null before using it.
const Entry* of(const QString& table, const QString& column)
{
    const auto& all = entries();
    const auto it = all.constFind(keyOf(table, column));
    // &*it is the address of the value inside the hash, not of a copy; nullptr tells the caller
    // the glossary has no such column for that table.
    return it == all.constEnd() ? nullptr : &*it;
}

// Walks the tables in the order schema::tables() gives and takes the first that both has the
// column and has a glossary entry for it. A table that has the column but no entry is passed over,
// and the search goes on. The order matters only where titles differ by table: every id here has
// the same title, but sl is 数量 on the document lines and 组装所需数量 on zu, and rq differs between
// headers, so the title of such a name depends on which table comes first.
QString titleOf(const QString& column)
{
    // Costs one hasColumn test per table until a match, plus a hash lookup for each table that has
    // the column; for a name no table has, every table is tested.
    for (const schema::Table& t : schema::tables())
        if (t.hasColumn(column))
            if (const Entry* e = of(t.name, column))
                return e->title;
    // No table had the column with an entry, so the name comes back as it is, and a computed
    // column of a statement keeps its own name as its title.
    return column;
}

} // namespace glossary
