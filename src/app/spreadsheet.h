#pragma once

#include "app/gridcolumns.h"
#include "store/refusal.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

/// The first sheet of a workbook as text: its name and its rows from row 1, each cell as the text it
/// shows (numbers in their shortest form, dates as "yyyy-MM-dd", empty cells as ""). Rows are as long as
/// their last filled cell.
struct SheetText
{
    QString name;
    QVector<QStringList> rows;

    /// A cell whose value cannot be known: a number that is not one ("NaN", "INF"), a formula the file
    /// keeps no result for. Its text in rows is empty; the reader of the sheet refuses it where it matters.
    struct UnreadableCell
    {
        int row = 0;
        int column = 0;
        QString why;
    };
    QVector<UnreadableCell> unreadable;
};

namespace spreadsheet {

/// The most rows and columns a sheet may have to be read at all; a larger one is refused rather than
/// read into memory.
constexpr int kMaxRows = 200000;
constexpr int kMaxColumns = 256;
/// The most an ".xlsx" may unpack to, all its parts together: far above any sheet of kMaxRows rows of
/// ordinary cells, far below what a zip made to explode gives.
constexpr qint64 kMaxUnpackedBytes = qint64(128) << 20;

/// Reads the first sheet of an ".xls" (Excel 97-2003) or ".xlsx" workbook, chosen by the file's first
/// bytes; an ".xls" is read in a child process, so a file that upsets FreeXL cannot harm the program.
/// A file that cannot be read (missing, truncated, another format, too large, a zip whose parts
/// unpack beyond kMaxUnpackedBytes) is refused with a warning that says so. An ".xlsx" sheet is read as it
/// is unpacked, so memory holds its cells, never the whole unpacked part.
Checked<SheetText> readFirstSheet(const QString& path);

/// The cells of one sheet to write: titles in row 1 at their columns (an empty title leaves its column
/// empty), then one row per record.
struct SheetTable
{
    QStringList titles;
    QVector<QStringList> rows;
};

/// Writes the table as the only sheet "Sheet1" of a new ".xlsx" workbook at path, every used column
/// formatted as text and every cell written as text. The file appears whole or not at all: it is written
/// beside path under a passing name and moved into place at the end. progress(done, total) is asked
/// every few hundred rows; returning false stops the writing and leaves no file. Returns an empty text
/// on success, else what went wrong.
QString writeXlsx(const QString& path, const SheetTable& table,
                  const std::function<bool(int, int)>& progress = {});

/// What a grid shows, as a sheet: each visible column's title at the column's grid position (a hidden
/// column leaves its sheet column empty) and the result's rows in their order, each cell the text the
/// grid shows with its blanks trimmed. A copy: the result may change afterwards without touching it.
SheetTable tableOf(const QueryObject& q, const QVector<GridColumn>& columns);

} // namespace spreadsheet
