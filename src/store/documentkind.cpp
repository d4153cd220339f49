/*
 * Holds the four kinds in one static table, built on first use and indexed by the enum's value, so
 * each kind's strings are made once and returned by reference. The views are chosen by switch, and
 * retail and wholesale share the sales views.
 */
#include "store/documentkind.h"

#include "store/guards.h"

namespace {

// Turns the UTF-16 literals into strings and derives both window titles from one name, e.g. 零售出库单
// gives 新增零售出库单 and 修改零售出库单.
DocumentKind make(DocKind k, const char16_t* prefix, const char16_t* header, const char16_t* lines,
                  const QString& name, const QString& guard, bool shared, const char16_t* mode,
                  const char16_t* price, const char16_t* details, const char16_t* money,
                  const QString& remark)
{
    return DocumentKind{k,
                        QString::fromUtf16(prefix),
                        QString::fromUtf16(header),
                        QString::fromUtf16(lines),
                        QStringLiteral("新增") + name,
                        QStringLiteral("修改") + name,
                        guard,
                        shared,
                        QString::fromUtf16(mode),
                        QString::fromUtf16(price),
                        QString::fromUtf16(details),
                        QString::fromUtf16(money),
                        remark};
}

} // namespace

const DocumentKind& documentKind(DocKind kind)
{
    // The rows must stay in the enum's order, since the lookup indexes by int(kind). Retail and
    // wholesale differ only in prefix, name, picker mode, price column and remark. Movement has an
    // empty money table and remark.
    static const DocumentKind kinds[] = {
        make(DocKind::Retail, u"XSD", u"xsglz", u"xsglc", QStringLiteral("零售出库单"),
             guards::salesDataNotOpen(), true, u"tjxs", u"xjls", u"xsfx", u"skfx",
             QStringLiteral("零售业务")),
        make(DocKind::Wholesale, u"PFD", u"xsglz", u"xsglc", QStringLiteral("批发出库单"),
             guards::salesDataNotOpen(), true, u"tjpf", u"xjpf", u"xsfx", u"skfx",
             QStringLiteral("批发业务")),
        make(DocKind::Purchase, u"CGD", u"cgglz", u"cgglc", QStringLiteral("采购入库单"),
             guards::purchaseDataNotOpen(), false, u"tjcg", u"jj", u"cgfx", u"fkfx",
             QStringLiteral("采购业务")),
        make(DocKind::Movement, u"YDD", u"rkglz", u"rkglc", QStringLiteral("库存异动单"),
             guards::movementDataNotOpen(), false, u"tjrk", u"kcjg", u"rkfx", u"", QString()),
    };
    return kinds[int(kind)];
}

QString DocumentKind::headerView() const
{
    switch (kind) {
    case DocKind::Retail:
    case DocKind::Wholesale:
        return QStringLiteral("AQxsz1");
    case DocKind::Purchase:
        return QStringLiteral("AQcgz1");
    case DocKind::Movement:
        return QStringLiteral("AQrkz1");
    }
    // Reached only for a value outside the four enumerators, and it then gives an empty name.
    return QString();
}

QString DocumentKind::lineView() const
{
    switch (kind) {
    case DocKind::Retail:
    case DocKind::Wholesale:
        return QStringLiteral("AQxsc1");
    case DocKind::Purchase:
        return QStringLiteral("AQcgc1");
    case DocKind::Movement:
        return QStringLiteral("AQrkc1");
    }
    return QString();
}
