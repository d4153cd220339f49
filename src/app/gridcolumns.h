#pragma once

#include "db/queryobject.h"

#include <QString>
#include <functional>

/// One column of a grid: the field it shows, its title, width and whether it is visible.
struct GridColumn
{
    QString field;
    QString title;
    int width = 80;
    bool visible = true;
    /// How a number shows: as the database holds it (shortest form) or in the amount form "0.00".
    enum class Form { Plain, Amount } form = Form::Plain;
    /// A total column stands out with the tint behind its cells.
    bool tinted = false;
};

/// A column with the tint of total columns.
inline GridColumn tinted(GridColumn c)
{
    c.tinted = true;
    return c;
}

/// Decides, for one row of the query object, whether the row is drawn in red.
using RowRule = std::function<bool(const QueryObject& q, int row)>;

namespace rowrules {
/// Red when the numeric field is below zero (a return quantity, an expense).
RowRule negative(const QString& field);
/// Red when the numeric field is at or below zero (stock).
RowRule atOrBelowZero(const QString& field);
/// Red when the numeric field is not zero (a debt).
RowRule nonZero(const QString& field);
} // namespace rowrules
