#include "app/ui/textguard.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// Widgets need an application object; tests run under the offscreen platform.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Test databases are throw-away: keep them in memory-backed storage when there is some, so that the
    // many small commits of a test don't each wait for the disk.
    if (qgetenv("TMPDIR").isEmpty() && QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        QDir().mkpath(QStringLiteral("/dev/shm/kelvara-tests"));
        qputenv("TMPDIR", "/dev/shm/kelvara-tests");
    }
    QApplication app(argc, argv);
    // Every line edit keeps only typable text, as in the program.
    installTypedTextGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
