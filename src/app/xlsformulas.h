#pragma once

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QVariant>

/// The formula cells of an ".xls" (Excel 97-2003) workbook's first sheet, read from the file itself.
///
/// FreeXL leaves formula cells out (they read as empty), so a column of amounts worked out by formulas
/// would import as zeros. This reader walks the workbook's compound file and the first worksheet's
/// records and gives, for each formula cell, the result the file keeps from the last calculation: a
/// number, a text or a truth value, or nothing for an error value (#DIV/0!, #REF!...) and for the empty
/// text that writers which never calculate keep for every formula.
///
/// The file is untrusted: every offset and length is checked, every chain is bounded, and a file it
/// cannot make sense of gives no cells (FreeXL then judges the file as before).
namespace xlsformulas {

/// (row, column) from 0 -> the kept result: a double, a QString or a bool; invalid when unknown.
using FormulaCells = QHash<QPair<int, int>, QVariant>;

FormulaCells firstSheetFormulas(const QByteArray& file);

} // namespace xlsformulas
