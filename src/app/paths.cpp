#include "app/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& folder()
{
    static QString f;
    return f;
}
} // namespace

QString dataFolder()
{
    if (folder().isEmpty())
        return QCoreApplication::applicationDirPath();
    return folder();
}

void setDataFolder(const QString& dir)
{
    folder() = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
}

QString databaseFileName()
{
    return QStringLiteral("KLVData1.mdb");
}

QString databasePath()
{
    return QDir(dataFolder()).filePath(databaseFileName());
}
