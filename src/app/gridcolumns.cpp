/*
 * Builds the row rules that mark grid rows red by reading one money field of the row through
 * Money. Each rule captures the field name by value, so it outlives the caller's string.
 */
#include "app/gridcolumns.h"

#include "db/money.h"

namespace rowrules {

RowRule negative(const QString& field)
{
    return [field](const QueryObject& q, int row) {
        return Money::fromVariant(q.valueAt(row, q.fieldIndex(field))).isNegative();
    };
}

RowRule atOrBelowZero(const QString& field)
{
    return [field](const QueryObject& q, int row) {
        // This rule compares the raw value, so a zero amount counts as well as a negative one.
        return Money::fromVariant(q.valueAt(row, q.fieldIndex(field))).raw() <= 0;
    };
}

RowRule nonZero(const QString& field)
{
    return [field](const QueryObject& q, int row) {
        return !Money::fromVariant(q.valueAt(row, q.fieldIndex(field))).isZero();
    };
}

} // namespace rowrules
