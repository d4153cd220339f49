/*
 * Parses a compact text description of every table into Table and Column values once, on first
 * use, and answers lookups against that single unchanging list. build does the parsing and tables
 * caches its result in a function-local static. table, tableNames and isAmountColumn all read that
 * cached list, so the pointers and references they hand out stay valid for the life of the
 * program. The remaining functions return fixed values: the permission list, the built-in
 * operator, the index statements and the names of the document number indexes, which numberIndexOf
 * and indexStatements must spell alike.
 */
#include "db/schema.h"

#include <QSet>

namespace schema {

namespace {

// One line a table: "name: column:kind column:kind ...". Kinds: k key, t text, a amount, d date, f flag,
// i integer.
const char* const kTableText[] = {
    "sp: id:k lb:t txm:t ppgg:t dw:t jj:a xjpf:a xjls:a kcsl:a kcjg:a kcje:a slt:a jet:a ms:t bz:t",
    "lb: id:k lb:t",
    "dw: id:k dw:t",
    "ghs: id:k mc:t lxr:t lxdh:t lxcz:t lxdz:t yb:t yhmc:t yhzh:t bz:t",
    "kh: id:k mc:t lxr:t lxdh:t lxcz:t lxdz:t yb:t yhmc:t yhzh:t bz:t",
    "yg: id:k xm:t xb:f zw:t bm:t dh:t dz:t jbgz:a sfz:t bz:t",
    "szxm: id:k lb:f xm:t",
    "rklx: id:k lx:t",
    "yhsz: yhmc:t yhmm:t",
    "quanxian: yh:t qx:f",
    "danwei: mczc:t mcdy:t lxr:t dh:t cz:t dz:t bz1:t bz2:t bz3:t bz4:t",
    "xsglz: id:k dh:t rq:d kdrq:d kh:t jsr:t hjsl:a hjje:a yhe:a yse:a sse:a qk:a shbj:f bz:t zhidan:t",
    "xsglc: id:k dh:t bj:f txm:t ppgg:t dw:t sl:a jg:a je:a cbjg:a cbje:a maoli:a",
    "cgglz: id:k dh:t rq:d kdrq:d ghs:t jsr:t hjsl:a hjje:a yhe:a yfe:a sfe:a qk:a shbj:f bz:t zhidan:t",
    "cgglc: id:k dh:t bj:f txm:t ppgg:t dw:t sl:a jg:a je:a",
    "rkglz: id:k dh:t rq:d kdrq:d lx:t jsr:t hjsl:a hjje:a shbj:f bz:t zhidan:t",
    "rkglc: id:k dh:t bj:f txm:t ppgg:t dw:t sl:a jg:a je:a",
    "xsfx: id:k dh:t rq:d kh:t jsr:t txm:t ppgg:t dw:t sl:a jg:a je:a cbjg:a cbje:a maoli:a",
    "cgfx: id:k dh:t rq:d ghs:t jsr:t txm:t ppgg:t dw:t sl:a jg:a je:a",
    "rkfx: id:k dh:t rq:d lx:t jsr:t txm:t ppgg:t dw:t sl:a jg:a je:a",
    "skfx: id:k dh:t rq:d kh:t je:a jsr:t bz:t shbj:f",
    "fkfx: id:k dh:t rq:d ghs:t je:a jsr:t bz:t shbj:f",
    "szfx: id:k rq:d lb:f xm:t se:a ze:a jsr:t bz:t",
    "zu: spid1:i spid2:i xs:a sl:a",
    "chai: spid1:i spid2:i xs:a sl:a",
    "xshz: fenzu:t txm:t ppgg:t dw:t zsl:a zje:a zcb:a zmaoli:a",
    "cghz: fenzu:t txm:t ppgg:t dw:t zsl:a zje:a",
    "rkhz: fenzu:t txm:t ppgg:t dw:t zsl:a zje:a",
    "kctj: txm:t ppgg:t dw:t cgsl:a cgje:a xssl:a xsje:a rksl:a rkje:a ysl:a yje:a",
    "xstj3: yuangong:t sltc:a jetc:a ztc:a",
};

// Any letter other than k, a, d, f or i yields Text, so both 't' and a mistyped letter land there
// without complaint.
Kind kindFromLetter(QChar c)
{
    switch (c.unicode()) {
    case 'k':
        return Kind::Key;
    case 'a':
        return Kind::Amount;
    case 'd':
        return Kind::Date;
    case 'f':
        return Kind::Flag;
    case 'i':
        return Kind::Integer;
    default:
        return Kind::Text;
    }
}

// Each line splits at its first colon into the table name and a space-separated list of
// name:letter pairs. For "lb: id:k lb:t" the colon sits at 2, so the name is "lb", and the rest
// gives id as Key and lb as Text. Every pair must be written as name:letter with the letter
// present, because the kind is taken from the first character after the pair's colon.
QVector<Table> build()
{
    QVector<Table> out;
    for (const char* line : kTableText) {
        const QString s = QString::fromLatin1(line);
        const int colon = int(s.indexOf(u':'));
        Table t;
        t.name = s.left(colon);
        // SkipEmptyParts drops the blank left after the colon and any doubled space, so a line's
        // spacing never adds empty columns.
        for (const QString& part : s.mid(colon + 1).split(u' ', Qt::SkipEmptyParts)) {
            const auto pieces = part.split(u':');
            t.columns.append({pieces[0], kindFromLetter(pieces[1][0])});
        }
        out.append(t);
    }
    return out;
}

} // namespace

bool Table::hasColumn(const QString& c) const
{
    for (const auto& col : columns)
        if (col.name.compare(c, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// An unknown column also returns Text, so Text alone does not prove the column exists; ask
// hasColumn when that matters.
Kind Table::kindOf(const QString& c) const
{
    for (const auto& col : columns)
        if (col.name.compare(c, Qt::CaseInsensitive) == 0)
            return col.kind;
    return Kind::Text;
}

const QVector<Table>& tables()
{
    // The list is built on the first call and kept for the program's life, and C++ runs this
    // initialization once even when threads race to it. table() hands out pointers into this list.
    static const QVector<Table> all = build();
    return all;
}

// The match ignores case, like the column lookups, so "XSGLZ" finds xsglz. An unknown name gives
// nullptr, which callers must test.
const Table* table(const QString& name)
{
    for (const auto& t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList tableNames()
{
    QStringList names;
    for (const auto& t : tables())
        names << t.name;
    return names;
}

bool isAmountColumn(const QString& column)
{
    // The set is gathered once from every table: a name counts if it is an amount in any one of
    // them.
    static const QSet<QString> amounts = [] {
        QSet<QString> s;
        for (const auto& t : tables())
            for (const auto& c : t.columns)
                if (c.kind == Kind::Amount)
                    s.insert(c.name);
        return s;
    }();
    // The stored names are lowercase as the table text writes them, so lowering the argument makes
    // the test ignore case: "JE" becomes "je" and is found.
    return amounts.contains(column.toLower());
}

const QStringList& permissionNames()
{
    // The list is built once. Its order is the one the main window tests, so inserting a name
    // shifts the position of every later one.
    static const QStringList names = {
        QStringLiteral("系统设置"), QStringLiteral("基本资料"), QStringLiteral("采购开单"),
        QStringLiteral("采购查询"), QStringLiteral("零售开单"), QStringLiteral("批发开单"),
        QStringLiteral("销售查询"), QStringLiteral("异动开单"), QStringLiteral("异动查询"),
        QStringLiteral("财务管理"), QStringLiteral("库存归零"), QStringLiteral("显示库存价格"),
    };
    return names;
}

QString administratorName()
{
    return QStringLiteral("系统管理员");
}

QString defaultAdministratorPassword()
{
    return QStringLiteral("888");
}

QStringList indexStatements()
{
    // A fresh list is returned on each call. The statements are plain create index with no if not
    // exists, so running one on a database that already holds an index of that name fails.
    return {
        QStringLiteral("create index ix_sp_key on sp(ppgg, txm, dw)"),
        QStringLiteral("create index ix_sp_txm on sp(txm)"),
        // The category click of the product list: found and already in name order.
        QStringLiteral("create index ix_sp_lb on sp(lb, ppgg)"),
        // The held and unaudited documents are few among the audited ones: a partial index holds only
        // them, so a statement on the audited ones never takes it.
        QStringLiteral("create index ix_xsglz_unaudited on xsglz(dh) where shbj='未审核'"),
        QStringLiteral("create index ix_cgglz_unaudited on cgglz(dh) where shbj='未审核'"),
        QStringLiteral("create index ix_rkglz_unaudited on rkglz(dh) where shbj='未审核'"),
        // The drill-down by product. The name alone: an index on name, code and unit would be taken for
        // the statistics' "group by txm,ppgg,dw" and read a million rows out of order, slower than a scan.
        QStringLiteral("create index ix_xsfx_ppgg on xsfx(ppgg)"),
        QStringLiteral("create index ix_cgfx_ppgg on cgfx(ppgg)"),
        QStringLiteral("create index ix_rkfx_ppgg on rkfx(ppgg)"),
        // A document's number is its own: the unique index is what numbering relies on.
        QStringLiteral("create unique index ux_xsglz_dh on xsglz(dh)"),
        QStringLiteral("create index ix_xsglz_kdrq on xsglz(kdrq, dh)"),
        QStringLiteral("create index ix_xsglz_rq on xsglz(rq)"),
        QStringLiteral("create index ix_xsglc_dh on xsglc(dh, bj)"),
        QStringLiteral("create index ix_xsglc_bj on xsglc(bj)"),
        // A document's number is its own: the unique index is what numbering relies on.
        QStringLiteral("create unique index ux_cgglz_dh on cgglz(dh)"),
        QStringLiteral("create index ix_cgglz_kdrq on cgglz(kdrq, dh)"),
        QStringLiteral("create index ix_cgglz_rq on cgglz(rq)"),
        QStringLiteral("create index ix_cgglc_dh on cgglc(dh, bj)"),
        QStringLiteral("create index ix_cgglc_bj on cgglc(bj)"),
        // A document's number is its own: the unique index is what numbering relies on.
        QStringLiteral("create unique index ux_rkglz_dh on rkglz(dh)"),
        QStringLiteral("create index ix_rkglz_kdrq on rkglz(kdrq, dh)"),
        QStringLiteral("create index ix_rkglz_rq on rkglz(rq)"),
        QStringLiteral("create index ix_rkglc_dh on rkglc(dh, bj)"),
        QStringLiteral("create index ix_rkglc_bj on rkglc(bj)"),
        QStringLiteral("create index ix_xsfx_dh on xsfx(dh)"),
        QStringLiteral("create index ix_xsfx_rq on xsfx(rq)"),
        QStringLiteral("create index ix_cgfx_dh on cgfx(dh)"),
        QStringLiteral("create index ix_cgfx_rq on cgfx(rq)"),
        QStringLiteral("create index ix_rkfx_dh on rkfx(dh)"),
        QStringLiteral("create index ix_rkfx_rq on rkfx(rq)"),
        QStringLiteral("create index ix_skfx_dh on skfx(dh)"),
        QStringLiteral("create index ix_skfx_rq on skfx(rq)"),
        QStringLiteral("create index ix_fkfx_dh on fkfx(dh)"),
        QStringLiteral("create index ix_fkfx_rq on fkfx(rq)"),
        QStringLiteral("create index ix_szfx_rq on szfx(rq)"),
        QStringLiteral("create index ix_quanxian_yh on quanxian(yh, qx)"),
    };
}

const QStringList& documentHeaderTables()
{
    // These are lowercase, matching the tables named in the ux_..._dh statements of
    // indexStatements.
    static const QStringList names = {QStringLiteral("xsglz"), QStringLiteral("cgglz"),
                                      QStringLiteral("rkglz")};
    return names;
}

QString numberIndexOf(const QString& headerTable)
{
    // Lowering the name turns "XSGLZ" into "ux_xsglz_dh", the very name indexStatements creates,
    // so the two must change together.
    return QStringLiteral("ux_%1_dh").arg(headerTable.toLower());
}

QString plainNumberIndexOf(const QString& headerTable)
{
    // Gives "ix_xsglz_dh" for xsglz, a name that no statement in indexStatements creates.
    return QStringLiteral("ix_%1_dh").arg(headerTable.toLower());
}

} // namespace schema
