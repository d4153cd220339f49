/*
 * Checks a file by opening it through a fresh Connection of its own. Compacts a database with
 * SQLite's VACUUM INTO through a separately named, read-only Qt connection.
 */
#include "app/databasefile.h"

#include "app/datamodule.h"
#include "store/errors.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace databasefile {

bool isProgramDatabase(const QString& path, QString* why)
{
    if (!QFileInfo(path).isFile()) {
        if (why)
            *why = QStringLiteral("文件不存在：") + path;
        return false;
    }
    // A local connection, so the data module's connection is never touched. A failed open throws
    // CommandError, whose text becomes the reason.
    Connection c;
    c.setDatabasePath(path);
    try {
        c.open();
        c.close();
        return true;
    } catch (const CommandError& e) {
        if (why)
            *why = e.text();
        return false;
    }
}

void compactInto(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        throw DatabaseError(QStringLiteral("目标文件已存在：") + target);
    // A unique connection name, so this never reuses or replaces another Qt connection.
    const QString name = QStringLiteral("compact-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(source);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // SQLite's VACUUM INTO writes a rebuilt copy of the source to the bound file name.
            q.prepare(QStringLiteral("vacuum into ?"));
            q.addBindValue(target);
            if (!q.exec())
                error = q.lastError().text();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // The error is thrown only after the connection has been removed, so a failure leaves no named
    // connection behind.
    if (!error.isEmpty())
        throw DatabaseError(QStringLiteral("数据库压缩失败：") + error);
}

} // namespace databasefile
