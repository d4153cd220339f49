#pragma once

#include "db/money.h"
#include "store/documentkind.h"

#include <QString>
#include <QVariantMap>
#include <QVector>

class Connection;

/// Rows a test starts from, written as the program holds them: products by code, name and unit with the
/// columns the test cares about, and documents as a header with its lines, totals worked out from them.
namespace seed {

/// Stores a product row and returns its id. More columns by name; amounts as text ("1.15").
qint64 product(Connection& c, const QString& txm, const QString& ppgg, const QString& dw,
               const QVariantMap& more = {});

/// A document of any kind: "已审核" unless held(), made on its date unless madeOn(), its quantity and
/// amount totals those of its lines unless set(). Lines are saved ('yz') unless marked otherwise.
class Document
{
public:
    Document(DocKind kind, const QString& dh, const QString& rq);

    /// The customer, supplier or movement reason.
    Document& party(const QString& name);
    Document& handler(const QString& jsr);
    Document& held();
    Document& madeOn(const QString& kdrq);
    /// Rounding-off, amount due and amount settled; the debt is due − settled.
    Document& money(const char* yhe, const char* due, const char* settled);
    /// Any header column by name (overrides what the builder worked out).
    Document& set(const QString& column, const QVariant& value);
    /// A line: amount = quantity × price; on a sale the cost price, cost amount and margin.
    Document& line(const QString& txm, const QString& ppgg, const QString& dw, const char* sl, const char* jg,
                   const char* cbjg = "0", const QString& bj = QStringLiteral("yz"));

    /// The header and lines.
    void store(Connection& c) const;
    /// The header and lines, and as a settle leaves them: a detail row for every line and, when money was
    /// settled, the receipt or payment with the kind's remark.
    void storePosted(Connection& c) const;

private:
    struct Line
    {
        QString txm, ppgg, dw, bj;
        Money sl, jg, cbjg;
    };
    const DocumentKind& m_kind;
    QString m_dh;
    QString m_rq;
    QVariantMap m_header;
    QVector<Line> m_lines;
    Money m_settled;
};

} // namespace seed
