/*
 * Checks whole database files and writes compacted copies of them, each time through a connection
 * opened for that call alone. isSound runs isProgramDatabase first, which opens the file as the
 * program does (mark, password, tables), and then passesQuickCheck, which has the engine walk the
 * pages read-only. compactInto uses the engine's "vacuum into" to write a fresh copy into a file
 * it has just made. workingCopyPath names the temporary file beside the database, and
 * removeLeftovers deletes that file and its journal.
 */
#include "db/databasefile.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/sqlfailure.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace databasefile {

bool isProgramDatabase(const QString& path, QString* why)
{
    if (!QFileInfo(path).isFile()) {
        if (why)
            *why = QStringLiteral("文件不存在：") + path;
        return false;
    }
    Connection c;
    c.setDatabasePath(path);
    // Any failure that open() reports as a CommandError becomes false, with the error's text in
    // why.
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

bool passesQuickCheck(const QString& path, QString* why)
{
    if (!QFileInfo(path).isFile()) {
        if (why)
            *why = QStringLiteral("文件不存在：") + path;
        return false;
    }
    // A uniquely named connection never collides with the data module's connection or with a check
    // running at the same time.
    const QString name = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QStringList problems;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A busy database is waited on for up to 5000 ms before the open or the check fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            problems << db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("pragma quick_check")))
                problems << q.lastError().text();
            while (q.next())
                problems << q.value(0).toString();
            // A failure while stepping through the rows shows only here, after the loop ends.
            if (q.lastError().isValid())
                problems << q.lastError().text();
            // A whole file answers one row, "ok".
            if (problems == QStringList{QStringLiteral("ok")})
                problems.clear();
            else if (problems.isEmpty())
                problems << QStringLiteral("quick_check 没有结果");
            q.finish();
            db.close();
        }
    }
    // The inner block has already destroyed every QSqlDatabase and QSqlQuery of this name, which
    // removeDatabase needs.
    QSqlDatabase::removeDatabase(name);
    if (why && !problems.isEmpty())
        *why = problems.join(u'\n');
    return problems.isEmpty();
}

bool isSound(const QString& path, QString* why)
{
    // The checks run in order and stop at the first failure, so why holds only that failure's
    // reason.
    return isProgramDatabase(path, why) && passesQuickCheck(path, why);
}

QString workingCopyPath(const QString& databasePath)
{
    // For example, "/data/shop.db" gives "/data/shop.db.tmp".
    return databasePath + QStringLiteral(".tmp");
}

void removeLeftovers(const QString& databasePath)
{
    const QString copy = workingCopyPath(databasePath);
    // QFileInfo::isFile follows links, so the isSymLink test is what also catches a dangling link;
    // only regular files and links are removed, never a folder of that name.
    for (const QString& f : {copy, copy + QStringLiteral("-journal")})
        if (QFileInfo(f).isFile() || QFileInfo(f).isSymLink())
            QFile::remove(f);
}

void compactInto(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        throw DatabaseError(QStringLiteral("目标文件已存在：") + target);
    // The engine writes into an empty file as into a new one: made first, it is the user's alone from the
    // start, and a folder that takes no file says so in the system's words.
    const int fd =
        ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DatabaseError(QStringLiteral("数据库压缩失败：") + sqlfailure::fileReason(errno), target);
    ::close(fd);
    // On a read-only connection the vacuum reads the source and writes only into target.
    const QString name = QStringLiteral("compact-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString reason;
    QString detail;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(source);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            reason = sqlfailure::reason(db.lastError());
            detail = db.lastError().text();
        } else {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("vacuum into ?"));
            q.addBindValue(target);
            if (!q.exec()) {
                reason = sqlfailure::reason(q.lastError());
                detail = q.lastError().text();
                // When the driver's error has no translated reason, its raw text serves as the
                // reason.
                if (reason.isEmpty())
                    reason = detail;
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // Any failure, at open or at the vacuum, leaves detail set; the half-written target is removed
    // before the throw.
    if (!detail.isEmpty()) {
        QFile::remove(target);
        throw DatabaseError(QStringLiteral("数据库压缩失败：") + (reason.isEmpty() ? detail : reason),
                            detail);
    }
}

} // namespace databasefile
