#include "app/ui/startup.h"

#include "app/appinfo.h"
#include "app/databasefile.h"
#include "app/datamodule.h"
#include "app/paths.h"
#include "app/ui/prompt.h"
#include "app/ui/textguard.h"
#include "app/ui/tfdl1.h"
#include "app/ui/tfmain1.h"
#include "app/ui/tfqd1.h"
#include "printing/printlayouts.h"
#include "store/errors.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QThread>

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
        } else {
            o.error = QStringLiteral("不认识的参数：") + a;
        }
    }
    return o;
}

bool startDataModule()
{
    delete DM1;
    // A compaction or restore killed part-way leaves its working copy, as large as the database.
    databasefile::removeLeftovers(databasePath());
    auto* dm = new TDM1(databasePath());
    try {
        dm->connectDatabase();
        return true;
    } catch (const CommandError&) {
        delete dm;
        prompt().message(nullptr, QStringLiteral("错误"), databaseLostText(), Prompt::Icon::Critical,
                         Prompt::Buttons::Ok);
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

int startProgram(const StartOptions& options)
{
    QTextStream err(stderr);
    if (!options.error.isEmpty()) {
        err << options.error << Qt::endl
            << "kelvara [--data-dir DIR] [--create-database DIR] [--no-splash]" << Qt::endl;
        return 2;
    }
    if (!options.createDir.isEmpty()) {
        QDir().mkpath(options.createDir);
        const QString path = QDir(options.createDir).filePath(databaseFileName());
        try {
            Connection::createDatabase(path);
        } catch (const CommandError& e) {
            err << e.text() << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << "已建立新的数据库：" << path << Qt::endl;
        return 0;
    }
    setDataFolder(options.dataDir);
    installTypedTextGuard();
    QApplication::setApplicationName(productTitle());
    QApplication::setApplicationDisplayName(productTitle());
    QApplication::setWindowIcon(programIcon());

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
    const int status = QApplication::exec();
    shutdownProgram();
    return status;
}
