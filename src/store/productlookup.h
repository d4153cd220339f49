#pragma once

#include "db/money.h"

#include <QString>
#include <optional>

class Connection;

/// A product row found by its code, as every screen that takes a typed code reads it: the row's key,
/// code, name, unit, stock and unit price, and one price column of the caller's choice.
struct ProductByCode
{
    qint64 id = 0;
    QString txm;
    QString ppgg;
    QString dw;
    Money price; ///< the column asked for (the kind's offered price)
    Money kcjg;
    Money kcsl;
};

/// The one lookup of a product by code: exactly one product row with that code, or none (no row, or the
/// code kept in several units, which only a picker can tell apart). The statement is prepared once on the
/// connection and reads the row or two by the code index straight into the answer; no query object that
/// a screen shows is touched, so a product list or picker keeps what it shows.
namespace productlookup {

struct Match
{
    std::optional<ProductByCode> product;
    bool several = false; ///< more than one row has the code
};

/// priceColumn is a product price column: `xjls`, `xjpf`, `jj` or `kcjg`.
Match byCode(Connection& c, const QString& txm, const QString& priceColumn = QStringLiteral("jj"));

/// The lookup's statement, for a look at its plan.
QString statement(const QString& priceColumn);

} // namespace productlookup
