#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

/// What every test program sets before its application object exists: the offscreen platform unless
/// another was asked for, and throw-away databases in memory-backed storage when there is some, so that the
/// many small commits of a test don't each wait for the disk.
inline void prepareTestEnvironment()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("TMPDIR").isEmpty() && QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        QDir().mkpath(QStringLiteral("/dev/shm/kelvara-tests"));
        qputenv("TMPDIR", "/dev/shm/kelvara-tests");
    }
}
