// What a new user meets first: the language, the captions, the focus, the first start and the installed
// program.
#include "admin/ui/tftjyh1.h"
#include "app/appinfo.h"
#include "app/paths.h"
#include "app/ui/startup.h"
#include "app/ui/tfdaohang1.h"
#include "app/ui/tfdl1.h"
#include "app/ui/tflikai1.h"
#include "db/schema.h"
#include "db/sqlfailure.h"
#include "printing/ui/tfntoc1.h"
#include "testutil/ui/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// --- language ---

TEST(DesktopLanguage, QtsOwnDialogsSpeakChinese)
{
    // Loads the translations, then builds Qt's own file dialog, not the native one, so its buttons
    // and labels can be read.
    ASSERT_TRUE(loadChineseTranslations());
    QFileDialog dialog(nullptr, QStringLiteral("打开"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    const QString save = box->button(QDialogButtonBox::Save)->text();
    EXPECT_TRUE(save.contains(QStringLiteral("保存"))) << save.toStdString();
    const QString cancel = box->button(QDialogButtonBox::Cancel)->text();
    EXPECT_TRUE(cancel.contains(QStringLiteral("取消"))) << cancel.toStdString();
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.join(u'|').contains(QStringLiteral("文件名"))) << labels.join(u'|').toStdString();
}

/// Runs a program without any display and returns its exit status, standard output and error.
struct ProgramRun
{
    int status = -1;
    QString out;
    QString err;
};
ProgramRun runWithoutDisplay(const QString& program, const QStringList& args,
                             const QStringList& extraEnv = {})
{
    // Drops DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, so the child process has no display to
    // connect to.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // Each extra entry is split at its first '=': the name before it, and everything after it as
    // the value.
    for (const QString& kv : extraEnv)
        env.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun r;
    // A run that takes longer than 60 seconds, or that crashes, leaves the status at -1.
    if (!p.waitForFinished(60000))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST(DesktopLanguage, HelpAndVersionPrintInTheTerminalWithoutADisplay)
{
    const QString program = QString::fromUtf8(KELVARA_PROGRAM);
    // --help and -h both print usage to standard output, starting with 用法：kelvara and mentioning
    // --data-dir.
    for (const QString& flag : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const ProgramRun help = runWithoutDisplay(program, {flag});
        EXPECT_EQ(help.status, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("用法：kelvara"))) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("--data-dir"))) << help.out.toStdString();
    }
    const ProgramRun version = runWithoutDisplay(program, {QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    // --version prints the product title, a space and the program version.
    EXPECT_EQ(version.out.trimmed(), productTitle() + u' ' + programVersion());

    const ProgramRun wrong = runWithoutDisplay(program, {QStringLiteral("--colour")});
    // An unknown option exits with status 2 and names the option on standard error.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("不认识的参数：--colour"))) << wrong.err.toStdString();
}

// --- database errors ---

class DatabaseErrorTest : public ScreenFixture
{
};

TEST_F(DatabaseErrorTest, ReasonsAreNamedInChineseWithTheEnginesTextAsDetail)
{
    struct Case
    {
        const char* code;
        sqlfailure::Action action;
        const char16_t* text;
    };
    const Case cases[] = {
        {"8", sqlfailure::Action::Write, u"数据库写入失败：数据库文件是只读的"},
        {"1032", sqlfailure::Action::Write, u"数据库写入失败：数据库文件是只读的"}, // an extended code
        {"5", sqlfailure::Action::Read, u"数据库读取失败：数据库正被其他程序使用"},
        {"13", sqlfailure::Action::Write, u"数据库写入失败：磁盘已满"},
        {"19", sqlfailure::Action::Write, u"数据库写入失败：数据与已有的记录冲突"},
        {"26", sqlfailure::Action::Open, u"数据库打开失败：数据库文件已损坏"},
        {"", sqlfailure::Action::Read, u"数据库读取失败。"},
    };
    // The engine's text goes into detail, and the code chooses the reason; 1032 is 4 × 256 + 8,
    // and it gets the same reason as 8. An empty code gives the plain text for the action, ending
    // in a full stop.
    for (const Case& c : cases) {
        const QSqlError e(QStringLiteral("driver words"), QStringLiteral("engine words"),
                          QSqlError::StatementError, QString::fromLatin1(c.code));
        const DatabaseError d = sqlfailure::error(c.action, e);
        EXPECT_EQ(d.text(), QString::fromUtf16(c.text)) << c.code;
        EXPECT_EQ(d.detail(), QStringLiteral("engine words")) << c.code;
    }
}

TEST_F(DatabaseErrorTest, AFailedStatementShowsWhatFailedNotTheStatement)
{
    DM1->AQ1->setSql(QStringLiteral("select nosuchcolumn from sp"));
    // runCommand shows the error and returns false instead of passing the exception on.
    EXPECT_FALSE(runCommand(nullptr, [] { DM1->AQ1->open(); }));
    ASSERT_EQ(prompts->messages.size(), 1u);
    const auto m = prompts->last();
    EXPECT_EQ(m.caption, QStringLiteral("错误"));
    // The reason comes first, then the detail with the engine's words, which name the missing
    // column; the statement text itself is left out.
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("数据库读取失败：数据库无法执行这条命令\n\n详细信息：")))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QStringLiteral("nosuchcolumn")))
        << m.text.toStdString(); // the engine's words
    EXPECT_FALSE(m.text.contains(QStringLiteral("select"))) << m.text.toStdString();
}

TEST_F(DatabaseErrorTest, AReadOnlyDatabaseIsToldOnceAfterLoginAndRefusesWritesInWords)
{
    // With the database writable, nothing is shown.
    warnIfReadOnly();
    EXPECT_TRUE(prompts->messages.empty());

    DM1->ADOC1->close();
    // The database is reopened read-only on the next use, and the check then warns exactly once.
    DM1->ADOC1->setReadOnly(true);
    warnIfReadOnly();
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->last().caption, QStringLiteral("警告"));
    EXPECT_EQ(prompts->last().icon, Prompt::Icon::Warning);
    EXPECT_EQ(prompts->last().text, QStringLiteral("数据库文件是只读的，所做的更改将无法保存！"));

    prompts->clear();
    EXPECT_FALSE(runCommand(nullptr, [this] {
        exec(QStringLiteral("insert into lb (lb) values (?)"), {QStringLiteral("饮料")});
    }));
    ASSERT_EQ(prompts->messages.size(), 1u);
    // A refused write is told in words as read-only, with the engine's detail and without the
    // statement.
    EXPECT_TRUE(
        prompts->last().text.startsWith(QStringLiteral("数据库写入失败：数据库文件是只读的\n\n详细信息：")))
        << prompts->last().text.toStdString();
    EXPECT_FALSE(prompts->last().text.contains(QStringLiteral("insert")))
        << prompts->last().text.toStdString();
    // Reading goes on as before.
    EXPECT_EQ(count(QStringLiteral("yhsz")), 1);
}

// --- captions, focus and the small things of the first screens ---

class FirstScreensTest : public MainWindowFixture
{
};

TEST_F(FirstScreensTest, CaptionsAreExactlyTheirOwn)
{
    // With the display name equal to the application name, the window system appends nothing, so
    // each caption stays exactly its own.
    setUpApplication();
    // A display name would be appended to every caption by the window system.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains(productTitle()));
    EXPECT_EQ(mainWindow->windowTitle(), productTitle() + QStringLiteral("［使用单位：我的店铺］"));
    TFdl1 login;
    EXPECT_EQ(login.windowTitle(), QStringLiteral("登录系统"));
    notice(nullptr, QStringLiteral("好"));
    EXPECT_EQ(prompts->last().caption, QStringLiteral("提示"));
}

TEST_F(FirstScreensTest, ACapitalsWindowOpensWithTheFocusInItsFigures)
{
    mainWindow->show();
    mainWindow->activateWindow();
    // The main window has to be active, or no widget could hold the application's focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    press(QStringLiteral("金额大小写转换"));
    auto* tool = mainWindow->childWindows().find<TFntoc1>();
    ASSERT_NE(tool, nullptr);
    // The new tool's focus must be in Edit1 both inside its window and for the whole application.
    EXPECT_EQ(tool->focusWidget(), tool->Edit1);
    EXPECT_EQ(QApplication::focusWidget(), tool->Edit1);
    // Typed digits land in the figures.
    tool->Edit1->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12.5"));
    EXPECT_EQ(tool->Edit1->text(), QStringLiteral("12.5"));
}

TEST_F(FirstScreensTest, TheNavigationChartKeepsItsSize)
{
    mainWindow->showNavigationChart();
    auto* chart = mainWindow->childWindows().find<TFdaohang1>();
    ASSERT_NE(chart, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(chart->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The chart's subwindow can be minimised but not maximised, and its minimum and maximum sizes
    // are equal, so it stays at 710 × 468.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_EQ(chart->size(), QSize(710, 468));
}

TEST_F(FirstScreensTest, PasswordEntriesShowAsterisks)
{
    TFdl1 login;
    TFlikai1 lock(QStringLiteral("系统管理员"));
    TFtjyh1 mine;
    mine.prepareChangeMyPassword(QStringLiteral("系统管理员"));
    // Each of the four entries shows one asterisk per character, "a1 b" as "****", while text()
    // keeps the blank.
    for (QLineEdit* e : {login.Edit1, lock.Edit2, mine.Edit2, mine.Edit3}) {
        e->setText(QStringLiteral("a1 b"));
        EXPECT_EQ(e->displayText(), QStringLiteral("****"));
        EXPECT_EQ(e->text(), QStringLiteral("a1 b"));
    }
}

TEST_F(FirstScreensTest, ToolButtonsShowAPictureAboveTheirCaption)
{
    setUpApplication();
    // Logs in again as the administrator before the tool buttons are looked up.
    relogin(schema::administratorName(), schema::defaultAdministratorPassword());
    for (const QString& caption :
         {QStringLiteral("厂商"), QStringLiteral("客户"), QStringLiteral("商品"), QStringLiteral("采购"),
          QStringLiteral("批发"), QStringLiteral("零售"), QStringLiteral("库存")}) {
        // Each of the seven buttons is found by its caption and shows a non-empty icon above that
        // caption.
        QToolButton* b = mainWindow->toolButton(caption);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), caption);
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(b->icon().isNull()) << caption.toStdString();
    }
}

// --- first start and the installed program ---

class FirstStartTest : public ::testing::Test
{
protected:
    // A data folder below a nested path with Chinese names that does not exist yet.
    void SetUp() override { setDataFolder(dir.filePath(QStringLiteral("用户数据/kelvara"))); }
    void TearDown() override
    {
        shutdownProgram();
        setDataFolder(QString());
    }
    QTemporaryDir dir;
    PromptScope prompts;
};

TEST_F(FirstStartTest, WithoutADatabaseTheProgramOffersToMakeOne)
{
    // The queued Yes answers the offer to create a database.
    prompts->answers.push_back(Prompt::Answer::Yes);
    EXPECT_TRUE(offerNewDatabase());
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->last().buttons, Prompt::Buttons::YesNo);
    // The question offers Yes and No and names the data folder with native separators.
    EXPECT_TRUE(prompts->last().text.contains(QDir::toNativeSeparators(dataFolder())));
    EXPECT_TRUE(QFile::exists(databasePath()));
    EXPECT_TRUE(startDataModule());
    // Once there, it is not offered again.
    prompts->clear();
    // With the database now there, the offer returns true without asking again.
    EXPECT_TRUE(offerNewDatabase());
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(FirstStartTest, DecliningLeavesTheDatabaseLost)
{
    prompts->answers.push_back(Prompt::Answer::No);
    // Declining creates no file, and start-up then reports the database as lost.
    EXPECT_FALSE(offerNewDatabase());
    EXPECT_FALSE(QFile::exists(databasePath()));
    EXPECT_FALSE(startDataModule());
    EXPECT_EQ(prompts->last().caption, QStringLiteral("错误"));
    EXPECT_EQ(prompts->last().text, databaseLostText());
}

// A database that is there but whose schema page is damaged cannot be opened: that is said, not that the
// file is lost.
TEST_F(FirstStartTest, ADamagedDatabaseIsSaidAsDamagedNotLost)
{
    prompts->answers.push_back(Prompt::Answer::Yes);
    ASSERT_TRUE(offerNewDatabase());
    {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(100)); // the schema's page, after the file header
        // 400 bytes of 0xFF overwrite the start of the first page just created.
        f.write(QByteArray(400, '\xff'));
    }
    prompts->clear();
    EXPECT_FALSE(startDataModule());
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->last().caption, QStringLiteral("错误"));
    // Start-up fails with one message that begins with 数据库文件已损坏！ instead of the lost-database
    // text.
    EXPECT_TRUE(prompts->last().text.startsWith(QStringLiteral("数据库文件已损坏！")))
        << qPrintable(prompts->last().text);
}

/// The data folder, the database and the read-only folder as `kelvara --paths` prints them.
QStringList printedPaths(const ProgramRun& r)
{
    QStringList out;
    // Each non-empty line contributes what follows its first full-width colon.
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts))
        out << line.section(u'：', 1);
    return out;
}

TEST(InstalledProgram, InstallsIntoAPrefixAndFindsItsFilesThere)
{
    QTemporaryDir prefix;
    QProcess install;
    // Installs the build through cmake into a temporary prefix, allowing up to 120 seconds.
    install.start(QString::fromUtf8(KELVARA_CMAKE),
                  {QStringLiteral("--install"), QString::fromUtf8(KELVARA_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QDir root(prefix.path());
    const QString program = root.filePath(QStringLiteral("bin/kelvara"));
    // The prefix must hold the executable, the share folder, the scalable icon and a desktop entry
    // with the four expected lines.
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("share/kelvara"))).isDir());
    EXPECT_TRUE(
        QFile::exists(root.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/kelvara.svg"))));
    QFile desktop(root.filePath(QStringLiteral("share/applications/kelvara.desktop")));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QStringList entry = QString::fromUtf8(desktop.readAll()).split(u'\n');
    for (const QString& line : {QStringLiteral("Name=Kelvara进销存"), QStringLiteral("Exec=kelvara"),
                                QStringLiteral("Icon=kelvara"), QStringLiteral("Type=Application")})
        EXPECT_TRUE(entry.contains(line)) << line.toStdString();

    // The installed program keeps its data in the user's data folder and reads its own files from share.
    const QString xdg = root.filePath(QStringLiteral("home/.local/share"));
    // XDG_DATA_HOME is pointed into the prefix; the installed program prints its data folder and
    // database under it, and its read-only folder in share/kelvara.
    const ProgramRun installed =
        runWithoutDisplay(program, {QStringLiteral("--paths")}, {QStringLiteral("XDG_DATA_HOME=") + xdg});
    ASSERT_EQ(installed.status, 0) << installed.err.toStdString();
    EXPECT_EQ(printedPaths(installed),
              QStringList({QDir(xdg).filePath(QStringLiteral("kelvara")),
                           QDir(xdg).filePath(QStringLiteral("kelvara/KLVData1.mdb")),
                           root.filePath(QStringLiteral("share/kelvara"))}));
    // --data-dir still chooses the data folder.
    const QString own = root.filePath(QStringLiteral("账本"));
    // --data-dir replaces only the first printed path; the read-only folder stays share/kelvara.
    const ProgramRun chosen =
        runWithoutDisplay(program, {QStringLiteral("--data-dir"), own, QStringLiteral("--paths")},
                          {QStringLiteral("XDG_DATA_HOME=") + xdg});
    ASSERT_EQ(chosen.status, 0);
    EXPECT_EQ(printedPaths(chosen).value(0), own);
    EXPECT_EQ(printedPaths(chosen).value(2), root.filePath(QStringLiteral("share/kelvara")));

    // The program in the build folder keeps everything beside itself.
    const ProgramRun built =
        runWithoutDisplay(QString::fromUtf8(KELVARA_PROGRAM), {QStringLiteral("--paths")},
                          {QStringLiteral("XDG_DATA_HOME=") + xdg});
    // The program run from the build folder prints that folder both as its data folder and as its
    // read-only folder, ignoring XDG_DATA_HOME.
    const QString buildDir = QFileInfo(QString::fromUtf8(KELVARA_PROGRAM)).absolutePath();
    EXPECT_EQ(printedPaths(built).value(0), buildDir);
    EXPECT_EQ(printedPaths(built).value(2), buildDir);
}

} // namespace
