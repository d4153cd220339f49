#include "admin/desktools.h"
#include "admin/ui/desktoolsui.h"
#include "admin/ui/tfzhaoling1.h"
#include "app/paths.h"
#include "store/ui/numericedit.h"
#include "testutil/ui/mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class ChangeTool : public ScreenFixture
{
protected:
    void type(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    TFzhaoling1 tool;
};

TEST_F(ChangeTool, dueAndTenderedGiveTheChangeAsTyped)
{
    type(tool.Edit1, s(u"87.5"));
    type(tool.Edit2, s(u"100"));
    EXPECT_EQ(tool.Edit3->text(), s(u"12.50"));
    type(tool.Edit2, s(u"80"));
    EXPECT_EQ(tool.Edit3->text(), s(u"-7.50"));
    // Clearing the due field shows 0 there and the tendered amount as the change.
    tool.Edit1->selectAll();
    QTest::keyClick(tool.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(tool.Edit1->text(), s(u"0"));
    EXPECT_EQ(tool.Edit3->text(), s(u"80.00"));
    // Letters and a second point or minus are not taken; the minus after the digits makes the due amount
    // no number, so the change of "1.25" does not stay.
    type(tool.Edit1, s(u"1a.2.5"));
    EXPECT_EQ(tool.Edit1->text(), s(u"1.25"));
    EXPECT_EQ(tool.Edit3->text(), s(u"78.75"));
    QTest::keyClicks(tool.Edit1, s(u"-."));
    EXPECT_EQ(tool.Edit1->text(), s(u"1.25-"));
    EXPECT_EQ(tool.Edit3->text(), QString());
}

TEST_F(ChangeTool, entriesBeyondTheBoundShowTheRefusalAndLeaveNoStaleChange)
{
    const QString refused = s(u"数值超出范围！");
    type(tool.Edit1, s(u"87.5"));
    type(tool.Edit2, s(u"100"));
    EXPECT_EQ(tool.Edit3->text(), s(u"12.50"));
    // Key by key the due amount passes the bound: the change follows at every step, never stays 12.50.
    type(tool.Edit1, s(u"-922337203685477"));
    EXPECT_EQ(tool.Edit3->text(), refused);
    type(tool.Edit2, s(u"922337203685477"));
    EXPECT_EQ(tool.Edit3->text(), refused);
    type(tool.Edit1, s(u"5"));
    EXPECT_EQ(tool.Edit3->text(), refused);
    type(tool.Edit2, s(u"99999999999"));
    EXPECT_EQ(tool.Edit3->text(), s(u"99999999994.00"));
    type(tool.Edit1, s(u"-2"));
    EXPECT_EQ(tool.Edit3->text(), refused); // the change itself is beyond the bound
    // A due amount that is not a number yet clears the change.
    type(tool.Edit1, s(u"3-"));
    EXPECT_EQ(tool.Edit3->text(), QString());
    EXPECT_TRUE(prompts->messages.empty()) << prompts->texts().join(u'|').toStdString();
}

class DeskTools : public ScreenFixture
{
};

TEST_F(DeskTools, theCalculatorIsStartedOrItsAbsenceSaid)
{
    QTemporaryDir folder;
    openCalculator(nullptr, {folder.path()});
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->last().text.startsWith(s(u"没有找到计算器程序！")));
    EXPECT_TRUE(prompts->opened.isEmpty());

    const QString calc = folder.filePath(QStringLiteral("galculator"));
    QFile f(calc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    prompts->clear();
    openCalculator(nullptr, {folder.path()});
    EXPECT_EQ(prompts->opened, QStringList{calc});
    EXPECT_TRUE(prompts->messages.empty());

    prompts->shellOpenResult = false;
    openCalculator(nullptr, {folder.path()});
    EXPECT_EQ(prompts->last().text, s(u"无法启动计算器程序“%1”！").arg(calc));
}

TEST_F(DeskTools, aHelpDocumentIsOpenedFromTheReadOnlyFolderOrReportedMissing)
{
    openHelpDocument(nullptr, s(u"没有这份说明.html"));
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->last().text.startsWith(s(u"找不到帮助文件“没有这份说明.html”！")));
    EXPECT_TRUE(prompts->opened.isEmpty());

    QTemporaryFile doc(QDir(readOnlyFolder()).filePath(QStringLiteral("helpXXXXXX.txt")));
    ASSERT_TRUE(doc.open());
    const QString name = QFileInfo(doc.fileName()).fileName();
    prompts->clear();
    openHelpDocument(nullptr, name);
    EXPECT_EQ(prompts->opened, QStringList{desktools::helpDocumentPath(name)});
    EXPECT_TRUE(prompts->messages.empty());
}

class HelpMenu : public MainWindowFixture
{
};

TEST_F(HelpMenu, theEntriesOpenTheChangeToolOnceAndTheTwoDocuments)
{
    press(s(u"找零钱工具"));
    press(s(u"找零钱工具"));
    int tools = 0;
    for (QMdiSubWindow* w : mainWindow->mdiArea()->subWindowList())
        tools += qobject_cast<TFzhaoling1*>(w->widget()) != nullptr;
    EXPECT_EQ(tools, 1);

    // Whether the documents are installed beside the tests or not, each entry answers for its own file.
    for (const QString& file : {desktools::manualFileName(), desktools::questionsFileName()}) {
        prompts->clear();
        prompts->opened.clear();
        press(file == desktools::manualFileName() ? s(u"操作说明") : s(u"常见问题"));
        const bool opened = prompts->opened == QStringList{desktools::helpDocumentPath(file)};
        const bool missing = prompts->messages.size() == 1 && prompts->last().text.contains(file);
        EXPECT_TRUE(opened != missing) << file.toStdString();
    }
}

} // namespace
