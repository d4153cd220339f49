/*
 * Exports a list screen's grid to an .xlsx file. The rows are copied first, then a save name is
 * asked for. A progress dialog appears only for large tables, and the finished file is opened with
 * the desktop's program.
 */
#include "ui/sheetexport.h"

#include "app/spreadsheet.h"
#include "store/clock.h"
#include "ui/dbgrid.h"
#include "ui/listscreen.h"
#include "ui/prompt.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QStandardPaths>

namespace {

// Below this many rows the file is written before anyone could read a progress dialog.
constexpr int kRowsWithProgress = 5000;

} // namespace

void exportGrid(ListScreen& screen)
{
    // A snapshot of the query's rows in the grid's columns, so relisting or closing the screen
    // later does not touch the file being written.
    const spreadsheet::SheetTable table =
        spreadsheet::tableOf(*screen.query(), screen.grid()->queryModel()->columns());

    const QString proposed =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(screen.spec().title + Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                      QStringLiteral(".xlsx"));
    QString path = prompt().saveFileName(&screen, QStringLiteral("导出"), proposed,
                                         QStringLiteral("Excel 工作簿(*.xlsx)"));
    if (path.isEmpty())
        return;
    // The chosen name may lack the extension; it is appended so the workbook always ends in .xlsx.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");

    // Left empty for tables of up to kRowsWithProgress rows, so writeXlsx then gets no callback.
    std::function<bool(int, int)> progress;
    std::unique_ptr<QProgressDialog> dialog;
    if (table.rows.size() > kRowsWithProgress) {
        dialog = std::make_unique<QProgressDialog>(QStringLiteral("正在导出..."), QStringLiteral("取消"), 0,
                                                   int(table.rows.size()), &screen);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(500);
        // processEvents lets the cancel button be pressed during the write; returning false tells
        // the writer to stop.
        progress = [&dialog](int done, int) {
            dialog->setValue(done);
            QApplication::processEvents();
            return !dialog->wasCanceled();
        };
    }
    const QString failure = spreadsheet::writeXlsx(path, table, progress);
    // Read before the dialog is destroyed; a cancelled export shows no message at all.
    const bool cancelled = dialog && dialog->wasCanceled();
    dialog.reset();
    if (cancelled)
        return;
    if (!failure.isEmpty()) {
        notice(&screen, QStringLiteral("数据导出失败！\n\n") + failure);
        return;
    }
    // Without a spreadsheet program the file is still there: say where.
    if (!prompt().shellOpen(path))
        notice(&screen, QStringLiteral("数据已导出到 %1，但本机没有可以打开它的电子表格程序。")
                            .arg(QDir::toNativeSeparators(path)));
}

ListCommand exportCommand()
{
    return ListCommand{QStringLiteral("导出"), exportGrid, true};
}
