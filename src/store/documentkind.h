#pragma once

#include <QString>

/// The four kinds of trading document. Each is a header row and line rows joined by the number; retail
/// and wholesale share the sales tables and differ only in the prefix of their numbers.
enum class DocKind { Retail, Wholesale, Purchase, Movement };

/// What tells the kinds apart, as data.
struct DocumentKind
{
    DocKind kind;
    QString prefix;      ///< "XSD", "PFD", "CGD", "YDD"
    QString headerTable; ///< "xsglz", "cgglz", "rkglz"
    QString lineTable;   ///< "xsglc", "cgglc", "rkglc"
    QString titleNew;    ///< window title while writing a new document
    QString titleChange; ///< window title while changing a taken-up held document
    QString dataGuard;   ///< the entry screen's data-open guard text
    /// Whether the header table holds another kind too, so the daily sequence is counted by prefix.
    bool sharesHeaderTable;
    QString pickerMode;  ///< the product picker's marker: "tjxs", "tjpf", "tjcg", "tjrk"
    QString offerPrice;  ///< the product column a new line's price comes from: `xjls`, `xjpf`, `jj`, `kcjg`
    QString detailTable; ///< where posting copies the lines: "xsfx", "cgfx", "rkfx"
    QString moneyTable;  ///< receipts "skfx" or payments "fkfx" carrying the number; empty for movements
    QString moneyRemark; ///< `bz` of the money row a posting writes: "零售业务", "批发业务", "采购业务"
    /// Whether lines carry the cost price, cost amount and margin (sales).
    bool hasCost() const { return kind == DocKind::Retail || kind == DocKind::Wholesale; }
    /// Whether money goes out to the party (purchases) rather than coming in from it (sales).
    bool paysOut() const { return kind == DocKind::Purchase; }
    /// The header's party column: customer `kh`, supplier `ghs`, movement reason `lx`.
    QString partyColumn() const
    {
        return kind == DocKind::Purchase   ? QStringLiteral("ghs")
               : kind == DocKind::Movement ? QStringLiteral("lx")
                                           : QStringLiteral("kh");
    }
    /// The header's amount due (`yse` receivable, `yfe` payable) and amount settled (`sse`, `sfe`).
    QString dueColumn() const { return paysOut() ? QStringLiteral("yfe") : QStringLiteral("yse"); }
    QString settledColumn() const { return paysOut() ? QStringLiteral("sfe") : QStringLiteral("sse"); }
    /// Where the focus goes when a line is added without a product: the code on the purchase screen
    /// (type it again), the product name on the others.
    QString noProductField() const
    {
        return kind == DocKind::Purchase ? QStringLiteral("txm") : QStringLiteral("ppgg");
    }

    /// The names of the shared views on the two tables (AQxsz1 / AQxsc1, AQcgz1 / AQcgc1, AQrkz1 /
    /// AQrkc1), which the screens' registry of shared views holds. The lists and their browse windows show
    /// lines through the shared line view; an entry screen's working set has one of its own (WorkingLines).
    QString headerView() const;
    QString lineView() const;
};

const DocumentKind& documentKind(DocKind kind);

/// Working-line marks of the line tables.
namespace marks {
inline QString pendingAdd()
{
    return QStringLiteral("dz");
}
inline QString saved()
{
    return QStringLiteral("yz");
}
inline QString pendingDelete()
{
    return QStringLiteral("ds");
}
} // namespace marks

/// Audit marks of headers, receipts and payments.
namespace audit {
inline QString audited()
{
    return QStringLiteral("已审核");
}
inline QString notAudited()
{
    return QStringLiteral("未审核");
}
} // namespace audit
