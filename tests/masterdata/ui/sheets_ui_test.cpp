/*
 * Tests the spreadsheet import and export commands of the list and report screens. They run
 * through a main-window fixture whose prompts object supplies queued file choices and dialog
 * handlers, records message boxes and shell opens, and can make the shell open fail. supplierSheet
 * writes a real workbook into the fixture's folder; the import test then drives the TFdr1 dialog
 * through a queued handler. The export test reads the written workbook back. Files and dialog
 * handlers must be queued before run is called, because run consumes them as its dialogs appear.
 */
#include "app/paths.h"
#include "app/spreadsheet.h"
#include "masterdata/sheetimport.h"
#include "masterdata/ui/partylist.h"
#include "masterdata/ui/tfdr1.h"
#include "masterdata/ui/tfsp1.h"
#include "purchasing/ui/tfcggl1.h"
#include "sales/ui/salesreportscreens.h"
#include "sales/ui/tfxsgl1.h"
#include "testutil/ui/mainwindowfixture.h"
#include "ui/dbgrid.h"
#include "ui/listscreen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

// Turns a UTF-16 literal into a QString, so Chinese headings and SQL can be written inline.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class SheetScreens : public MainWindowFixture
{
protected:
    /// A supplier sheet: the headings and the names given.
    QString supplierSheet(const QString& name, const QStringList& names,
                          const QString& nameHeading = s(u"名称"))
    {
        // Only the first heading can be changed by the caller, so passing another nameHeading
        // gives a sheet whose columns the importer rejects.
        spreadsheet::SheetTable t;
        t.titles = QStringList{nameHeading,    s(u"联系人"),   s(u"联系电话"), s(u"传真号码"), s(u"联系地址"),
                               s(u"邮政编码"), s(u"开户银行"), s(u"银行帐号"), s(u"备注")};
        for (const QString& n : names)
            t.rows.append(QStringList{n, s(u"王")});
        const QString path = dir.filePath(name);
        // An empty string from writeXlsx means the write succeeded; on failure the check is
        // reported, but the path is still returned.
        EXPECT_EQ(spreadsheet::writeXlsx(path, t), QString());
        return path;
    }
};

TEST_F(SheetScreens, TheSupplierListImportsThroughTheDialogAndCountsItsRowsAgain)
{
    // This supplier also appears in the good sheet, which tests how a name already in the table is
    // handled.
    exec(s(u"insert into ghs(mc) values('老供应商')"));
    TFghs1 list;
    const QString good = supplierSheet(s(u"好.xlsx"), {s(u"甲"), s(u"乙"), s(u"老供应商")});
    const QString bad = supplierSheet(s(u"坏.xlsx"), {s(u"丙")}, s(u"厂商"));

    // The next file dialog returns the queued file. The queued lambda receives the next modal
    // dialog, and its return value becomes that dialog's result.
    prompts->files = {good};
    prompts->dialogs.push_back([&](QDialog* d) {
        auto* dialog = qobject_cast<TFdr1*>(d);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), s(u"导入厂商资料"));
        EXPECT_EQ(QDir::fromNativeSeparators(dialog->Edit1->text()),
                  QDir(readOnlyFolder()).filePath(s(u"数据导入模版/厂商资料.xls")));
        EXPECT_TRUE(dialog->Edit1->isReadOnly());
        EXPECT_EQ(dialog->SpeedButton1->toolTip(), s(u"打开模版"));
        // The template button hands the template path in Edit1 to the shell opener, and
        // prompts->opened records it.
        dialog->SpeedButton1->click();
        EXPECT_EQ(prompts->opened, QStringList{QDir::fromNativeSeparators(dialog->Edit1->text())});

        // The import button with nothing chosen; then Enter in the empty field opens the file dialog,
        // and Enter again imports.
        dialog->importButton->click();
        EXPECT_EQ(prompts->last().text, s(u"导入源文件不可为空！"));
        EXPECT_EQ(prompts->last().caption, s(u"提示"));
        // The first Enter, with Edit2 empty, takes the queued file from prompts->files; the second
        // Enter, now with a path, runs the import.
        QTest::keyClick(dialog->Edit2, Qt::Key_Return);
        EXPECT_EQ(QDir::fromNativeSeparators(dialog->Edit2->text()), good);
        QTest::keyClick(dialog->Edit2, Qt::Key_Return);
        EXPECT_EQ(prompts->last().text, s(u"批量导入成功!"));
        return dialog->result();
    });
    list.run(s(u"导入"));
    // 3 = one existing row plus three sheet rows, less the duplicate name that is not inserted
    // again.
    EXPECT_EQ(count(s(u"ghs")), 3);
    EXPECT_EQ(list.query()->rowCount(), 3);
    // The list re-queries after the import, so both the model and the count label show the new
    // total.
    EXPECT_EQ(list.countLabel()->text(), s(u"记录数：3"));

    // Wrong headings: the failure, the dialog stays open, nothing inserted.
    prompts->dialogs.push_back([&](QDialog* d) {
        auto* dialog = static_cast<TFdr1*>(d);
        dialog->Edit2->setText(bad);
        dialog->importButton->click();
        EXPECT_TRUE(prompts->last().text.startsWith(s(u"批量导入失败!")));
        EXPECT_EQ(prompts->last().caption, s(u"警告"));
        // A result of 0 shows the failure left the dialog unaccepted, so the user can pick another
        // file.
        EXPECT_EQ(dialog->result(), 0);
        dialog->cancelButton->click();
        return dialog->result();
    });
    list.run(s(u"导入"));
    EXPECT_EQ(count(s(u"ghs")), 3);
    // The empty queue shows the second dialog really appeared and its handler was consumed.
    EXPECT_TRUE(prompts->dialogs.empty());

    // The list must be open first.
    list.query()->close();
    prompts->clear();
    list.run(s(u"导入"));
    EXPECT_EQ(prompts->last().text, s(u"数据表未打开，请先查询！"));
    EXPECT_EQ(prompts->last().caption, s(u"警告"));
}

TEST_F(SheetScreens, ExportWritesTheListAndOpensIt)
{
    // The phone values test text handling: the leading zeros of '00123' must survive, and ' 010 '
    // must come out trimmed.
    exec(s(u"insert into kh(mc, lxdh) values('张三', '00123'), ('李四', ' 010 ')"));
    TFkh1 list;
    const QString path = dir.filePath(s(u"客户.xlsx"));
    prompts->files = {path};
    list.run(s(u"导出"));
    ASSERT_EQ(prompts->opened, QStringList{path});
    auto sheet = spreadsheet::readFirstSheet(path);
    ASSERT_TRUE(sheet.ok());
    // Three rows are the heading row plus the two customers.
    ASSERT_EQ(sheet->rows.size(), 3);
    const QVector<GridColumn> columns = list.grid()->queryModel()->columns();
    // The headings must match the grid's column titles in grid order, so the data cells are
    // located by the column whose field is lxdh.
    for (int c = 0; c < columns.size(); ++c) {
        EXPECT_EQ(sheet->rows[0].value(c), columns[c].title);
        if (columns[c].field == u"lxdh") {
            EXPECT_EQ(sheet->rows[1].value(c), s(u"00123"));
            EXPECT_EQ(sheet->rows[2].value(c), s(u"010"));
        }
    }

    // No program to open it: the file is there and a box says where.
    prompts->shellOpenResult = false;
    prompts->files = {path};
    list.run(s(u"导出"));
    EXPECT_TRUE(prompts->last().text.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(QFile::exists(path));

    // Cancelled file dialog: nothing written.
    prompts->clear();
    // The queue was cleared, so the file dialog yields nothing, and export stops without writing
    // or showing a message.
    list.run(s(u"导出"));
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(SheetScreens, EveryListAndReportExportsAfterItsOwnOpenCheck)
{
    // With its query closed, each screen's export must show the notOpenWarning from that screen's
    // own spec and open nothing.
    std::vector<std::unique_ptr<ListScreen>> screens;
    screens.push_back(std::make_unique<TFsp1>());
    screens.push_back(std::make_unique<TFghs1>());
    screens.push_back(std::make_unique<TFkh1>());
    screens.push_back(std::make_unique<TFyg1>());
    screens.push_back(std::make_unique<TFxsgl1>());
    screens.push_back(std::make_unique<TFcggl1>());
    screens.push_back(std::make_unique<TFxsfx1>());
    screens.push_back(std::make_unique<TFxshz1>());
    screens.push_back(std::make_unique<TFxstj3>());
    for (auto& screen : screens) {
        // The object name is streamed into each assertion to show which screen failed.
        const std::string name = screen->objectName().toStdString();
        ASSERT_NE(screen->button(s(u"导出")), nullptr) << name;
        screen->query()->close();
        prompts->clear();
        screen->run(s(u"导出"));
        EXPECT_EQ(prompts->last().text, screen->spec().notOpenWarning) << name;
        EXPECT_TRUE(prompts->opened.isEmpty()) << name;
    }
}

} // namespace
