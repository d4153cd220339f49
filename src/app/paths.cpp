/*
 * Decides where the program reads and writes its files. An installed layout is detected by the
 * share folder, found by resolving KELVARA_SHARE_FROM_BIN against the executable's folder. A data
 * folder set through setDataFolder overrides the choice, and databasePath places the database file
 * in whichever data folder applies.
 */
#include "app/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

#ifndef KELVARA_SHARE_FROM_BIN
// Gives the share folder's place relative to the executable's folder, unless the build defines it;
// bin/../share/kelvara cleans to share/kelvara beside bin.
#define KELVARA_SHARE_FROM_BIN "../share/kelvara"
#endif

namespace {
QString& folder()
{
    static QString f;
    return f;
}

QString installedShareFolder()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(KELVARA_SHARE_FROM_BIN)));
}
} // namespace

bool installedLayout()
{
    return QFileInfo(installedShareFolder()).isDir();
}

QString dataFolder()
{
    if (!folder().isEmpty())
        return folder();
    if (installedLayout())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("kelvara"));
    return QCoreApplication::applicationDirPath();
}

void setDataFolder(const QString& dir)
{
    // The folder is stored as an absolute path, so a relative --data-dir keeps naming the same
    // folder if the working directory changes; an empty one clears the override.
    folder() = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
}

QString readOnlyFolder()
{
    return installedLayout() ? installedShareFolder() : QCoreApplication::applicationDirPath();
}

QString databaseFileName()
{
    return QStringLiteral("KLVData1.mdb");
}

QString databasePath()
{
    return QDir(dataFolder()).filePath(databaseFileName());
}

bool makePrivateFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The missing folders, outermost last, are made from the outside in.
    QStringList missing;
    // Walks up from the absolute path to the first folder that exists, prepending each missing
    // one. For a/b/c with only a existing, missing becomes a/b then a/b/c.
    for (QString at = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(at);
         at = QFileInfo(at).path())
        missing.prepend(at);
    for (const QString& folder : std::as_const(missing))
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    // The final check catches a path that exists as a file rather than a folder.
    return QFileInfo(path).isDir();
}
