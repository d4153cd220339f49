#include "app/ui/startup.h"

#include "admin/dbcare.h"
#include "app/appinfo.h"
#include "app/datamodule.h"
#include "app/paths.h"
#include "app/ui/tfdl1.h"
#include "app/ui/tfmain1.h"
#include "app/ui/tfqd1.h"
#include "db/databasefile.h"
#include "db/databaselock.h"
#include "db/dbcheck.h"
#include "db/errors.h"
#include "printing/printlayouts.h"
#include "store/workinglines.h"
#include "ui/progressdialog.h"
#include "ui/prompt.h"
#include "ui/textguard.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QTranslator>
#include <atomic>

StartOptions parseArguments(const QStringList& args)
{
    StartOptions o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if ((a == QStringLiteral("--data-dir") || a == QStringLiteral("--create-database")) &&
            i + 1 < args.size()) {
            (a == QStringLiteral("--data-dir") ? o.dataDir : o.createDir) = args[++i];
        } else if (a == QStringLiteral("--no-splash")) {
            o.splash = false;
        } else if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            o.help = true;
        } else if (a == QStringLiteral("--version")) {
            o.version = true;
        } else if (a == QStringLiteral("--paths")) {
            o.paths = true;
        } else {
            o.error = QStringLiteral("不认识的参数：") + a;
        }
    }
    return o;
}

bool runsWithoutDisplay(const StartOptions& o)
{
    return o.help || o.version || o.paths || !o.createDir.isEmpty() || !o.error.isEmpty();
}

QString usageText()
{
    return QStringLiteral("用法：kelvara [选项]\n"
                          "%1：小商店的进货、销售、库存记账软件。\n"
                          "\n"
                          "选项：\n"
                          "  --data-dir 文件夹         数据库和“数据备份库”所在的文件夹\n"
                          "  --create-database 文件夹  在该文件夹建立一个新的数据库，然后退出\n"
                          "  --no-splash               启动时不显示启动画面\n"
                          "  --paths                   显示程序使用的文件夹，然后退出\n"
                          "  --version                 显示版本，然后退出\n"
                          "  -h, --help                显示本说明，然后退出\n")
        .arg(productTitle());
}

bool loadChineseTranslations()
{
    const QString name = QStringLiteral("qtbase_zh_CN");
    if (QCoreApplication::instance()->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(name);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

bool offerNewDatabase()
{
    const QString path = databasePath();
    if (QFileInfo::exists(path))
        return true;
    if (!confirmYesNo(nullptr, QStringLiteral("数据文件夹“%1”里还没有数据库，要建立一个新的数据库吗？")
                                   .arg(QDir::toNativeSeparators(dataFolder()))))
        return false;
    makePrivateFolder(dataFolder());
    try {
        Connection::createDatabase(path);
        return true;
    } catch (const CommandError& e) {
        errorBox(nullptr, QStringLiteral("无法建立数据库。"), e.detail().isEmpty() ? e.text() : e.detail());
        return false;
    }
}

void warnIfReadOnly()
{
    bool readOnly = false;
    try {
        readOnly = DM1->ADOC1->isReadOnly();
    } catch (const CommandError&) {
        return; // the first command that needs the database reports it
    }
    if (readOnly)
        warn(Fmain1, QStringLiteral("数据库文件是只读的，所做的更改将无法保存！"));
}

namespace {

/// The background check of a large file's tables. It belongs to the main window: when the program ends
/// first, the check stops at the next step and is waited for.
class TableCheck : public QThread
{
public:
    TableCheck(const QString& path, QObject* parent) : QThread(parent), m_path(path) {}
    ~TableCheck() override
    {
        m_stop = true;
        wait();
    }
    dbcheck::Result result() const { return m_result; }

protected:
    void run() override { m_result = dbcheck::checkTables(m_path, &m_stop); }

private:
    QString m_path;
    std::atomic_bool m_stop = false;
    dbcheck::Result m_result;
};

void sayDamaged(const dbcheck::Result& r)
{
    errorBox(Fmain1, dbcare::damagedDatabaseText(r.detail));
}

void showInUse()
{
    prompt().message(nullptr, QStringLiteral("错误"), databaselock::inUseText(), Prompt::Icon::Critical,
                     Prompt::Buttons::Ok);
}

} // namespace

void checkDatabaseAtStart(qint64 wholeLimit)
{
    const QString path = DM1->ADOC1->databasePath();
    const dbcheck::Result r = dbcheck::checkAtStart(path, wholeLimit);
    if (r.damaged) {
        sayDamaged(r);
        return;
    }
    if (r.complete || !Fmain1)
        return;
    auto* check = new TableCheck(path, Fmain1);
    QObject::connect(check, &QThread::finished, Fmain1, [check] {
        const dbcheck::Result tables = check->result();
        check->deleteLater();
        if (tables.damaged)
            sayDamaged(tables);
    });
    check->start(QThread::LowPriority);
}

void checkDatabaseAtStart()
{
    checkDatabaseAtStart(dbcheck::WholeCheckLimit);
}

namespace {

/// Whether the file begins as every database file of the engine does.
bool isDatabaseFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArrayLiteral("SQLite format 3\0");
}

} // namespace

bool startDataModule()
{
    delete DM1;
    // One copy of the program per database: a second one would discard or post the first one's lines.
    // Nothing else is touched before the lock is held (the leftovers below may be the other copy's work).
    if (databaselock::acquire(databasePath()) == databaselock::Result::InUse) {
        showInUse();
        return false;
    }
    // A compaction or restore killed part-way leaves its working copy, as large as the database.
    databasefile::removeLeftovers(databasePath());
    auto* dm = new TDM1(databasePath());
    try {
        dm->connectDatabase();
        // Lines a program that ended abruptly was working on: no screen of this copy is open yet, and the
        // lock keeps any other copy out.
        if (!dm->ADOC1->isReadOnly())
            WorkingLines::clearLeftovers(*dm->ADOC1);
        // An old file holding a number twice opens as it is, and says so.
        if (const QStringList twice = dm->ADOC1->duplicateNumbers(); !twice.isEmpty())
            prompt().message(nullptr, QStringLiteral("警告"), Connection::duplicateNumbersText(twice),
                             Prompt::Icon::Warning, Prompt::Buttons::Ok);
        return true;
    } catch (const DatabaseBusy&) {
        // Another program holds the file (the engine waited some seconds for it): the database is there.
        delete dm;
        showInUse();
        return false;
    } catch (const CommandError&) {
        delete dm;
        // A database file that is there but damaged is said as such, with the backups to restore from: the
        // advice to copy the program again is for a file that is missing or no database at all.
        const dbcheck::Result check =
            isDatabaseFile(databasePath()) ? dbcheck::checkAtStart(databasePath()) : dbcheck::Result();
        prompt().message(nullptr, QStringLiteral("错误"),
                         check.damaged ? dbcare::damagedDatabaseText(check.detail) : databaseLostText(),
                         Prompt::Icon::Critical, Prompt::Buttons::Ok);
        return false;
    }
}

bool startMainWindow()
{
    delete Fmain1;
    auto* w = new TFmain1();
    try {
        w->refreshCaption();
        return true;
    } catch (const CommandError&) {
        delete w;
        prompt().message(nullptr, QStringLiteral("错误"), databaseLostText(), Prompt::Icon::Critical,
                         Prompt::Buttons::Ok);
        return false;
    }
}

void shutdownProgram()
{
    delete Fmain1;
    delete DM1;
}

namespace {

/// The program's icon: a "K" on the colours of the navigation chart's banner.
QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, size, size);
        g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
        g.setColorAt(1, QColor(0x5b, 0x9b, 0xd5));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(size * 3 / 4);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("K"));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

void showSplashForASecond(TFqd1& splash)
{
    splash.show();
    splash.repaint();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

void setUpApplication()
{
    loadChineseTranslations();
    // The application name names the data folder and the desktop entry; no display name is set, because the
    // window system would append it to every caption.
    QCoreApplication::setApplicationName(QStringLiteral("kelvara"));
    QCoreApplication::setApplicationVersion(programVersion());
    QApplication::setWindowIcon(programIcon());
    // Tool-bar pictures come from the desktop's icon theme, or from Tango when the desktop's theme has none.
    // A platform that names no icon folders (no desktop at all) still finds the system's.
    QStringList iconFolders = QIcon::themeSearchPaths();
    for (const QString& d : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!iconFolders.contains(d))
            iconFolders << d;
    QIcon::setThemeSearchPaths(iconFolders);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("Tango"));
    else
        QIcon::setFallbackThemeName(QStringLiteral("Tango"));
}

int startProgram(const StartOptions& options)
{
    QTextStream err(stderr);
    QTextStream out(stdout);
    if (!options.error.isEmpty()) {
        err << options.error << Qt::endl << Qt::endl << usageText();
        return 2;
    }
    if (options.help) {
        out << usageText();
        return 0;
    }
    if (options.version) {
        out << productTitle() << ' ' << programVersion() << Qt::endl;
        return 0;
    }
    if (options.paths) {
        setDataFolder(options.dataDir);
        out << "数据文件夹：" << QDir::toNativeSeparators(dataFolder()) << Qt::endl
            << "数据库：" << QDir::toNativeSeparators(databasePath()) << Qt::endl
            << "只读文件：" << QDir::toNativeSeparators(readOnlyFolder()) << Qt::endl;
        return 0;
    }
    if (!options.createDir.isEmpty()) {
        makePrivateFolder(options.createDir);
        const QString path = QDir(options.createDir).filePath(databaseFileName());
        try {
            Connection::createDatabase(path);
        } catch (const CommandError& e) {
            err << errorBoxText(e.text(), e.detail()) << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << "已建立新的数据库：" << path << Qt::endl;
        return 0;
    }
    setDataFolder(options.dataDir);
    installTypedTextGuard();
    setProgressDisplay(std::make_unique<ProgressDialogDisplay>());
    setUpApplication();
    // An installed program starts without a database the first time and offers to make one (declining
    // leaves none, so the database-lost message follows); a copied program folder brings its own.
    if (installedLayout())
        offerNewDatabase();

    std::unique_ptr<TFqd1> splash;
    if (options.splash) {
        splash = std::make_unique<TFqd1>();
        showSplashForASecond(*splash);
    }
    if (!startDataModule())
        return 1;
    if (!startMainWindow()) {
        shutdownProgram();
        return 1;
    }
    Fmain1->showNavigationChart();
    createPrintLayouts();
    splash.reset();
    {
        // Cancelling the login, or an operator list that cannot be read, ends the program.
        TFdl1 login;
        if (!login.loaded() || prompt().exec(&login) != QDialog::Accepted) {
            shutdownProgram();
            return 0;
        }
    }
    // Without a window manager (a bare X server) the maximised state is not applied: fill the screen first.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        Fmain1->setGeometry(screen->availableGeometry());
    Fmain1->showMaximized();
    warnIfReadOnly();
    checkDatabaseAtStart();
    const int status = QApplication::exec();
    shutdownProgram();
    return status;
}
