#pragma once

#include <QString>

/// What every column of the database means: its Chinese title, as a grid shows it when a screen gives the
/// column no title of its own, and one line on what it holds. Kept beside the schema, one entry for each
/// column of each table; a test holds the two together.
namespace glossary {

struct Entry
{
    QString title;
    QString meaning;
};

/// The entry of a table's column (names in any letter case); nothing when the table has no such column.
const Entry* of(const QString& table, const QString& column);

/// The title of a column wherever it appears: the column's title in the first table that has it (in the
/// schema's order), or the name itself for a column no table has (a computed column of a statement).
QString titleOf(const QString& column);

} // namespace glossary
