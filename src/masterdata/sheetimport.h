#pragma once

#include "app/spreadsheet.h"
#include "store/refusal.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Connection;

/// One kind of master data that can be loaded from a workbook: the dialog's keyword and caption, the
/// template beside the program, the table and its columns under their sheet headings.
struct ImportMode
{
    QString keyword;      ///< "ghs", "kh", "yg", "sp"
    QString caption;      ///< "导入厂商资料"
    QString templateName; ///< "厂商资料.xls", in the folder importTemplateFolder()
    QString table;        ///< "ghs"
    QString listSql;      ///< "select * from ghs": the caller's list after an import
    QStringList headings; ///< the sheet headings, in the order of columns
    QStringList columns;
    QStringList amountColumns;   ///< read as money
    QStringList requiredColumns; ///< a row with one of these empty is skipped
    /// Products: a row whose name, code and unit are already in the table or earlier in the sheet is
    /// skipped. Parties: a row whose name was in the table before the import is left out.
    QStringList keyColumns;
    bool productRepeatsCounted = false;
};

namespace sheetimport {

/// The four modes: suppliers, customers, employees, products.
const QVector<ImportMode>& modes();
/// The mode of a keyword, or nullptr.
const ImportMode* mode(const QString& keyword);
/// "数据导入模版": the folder of the templates beside the program.
QString templateFolder();
/// The full path of a mode's template.
QString templatePath(const ImportMode& m);

struct Outcome
{
    int inserted = 0;
    int skippedEmpty = 0;   ///< rows with a required cell empty
    int skippedRepeats = 0; ///< products already there
};

/// Inserts the rows of the sheet into the mode's table in one transaction: everything or nothing. The
/// sheet must be named "Sheet1" with every heading of the mode in row 1 (in any order, others ignored);
/// rows with every cell empty are passed over. Refuses with "批量导入失败!" and why, inserting nothing.
Checked<Outcome> importSheet(Connection& c, const ImportMode& m, const SheetText& sheet);
/// Reads the first sheet of the file and imports it.
Checked<Outcome> importFile(Connection& c, const ImportMode& m, const QString& path);

/// "批量导入成功!", with the rows skipped and why.
QString successText(const Outcome& o);
/// "批量导入失败!"
QString failureText();

} // namespace sheetimport
