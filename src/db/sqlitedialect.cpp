#include "db/dialect.h"

#include "db/errors.h"
#include "db/resultset.h"
#include "db/schema.h"
#include "db/sqlfailure.h"
#include "db/sqliteengine.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QSqlQuery ran(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    // Forward-only avoids caching rows, so the returned query can only be read front to back with
    // next().
    q.setForwardOnly(true);
    if (!q.exec(sql))
        sqlfailure::raise(sqlfailure::Action::Read, q.lastError());
    return q;
}

QStringList firstColumn(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q = ran(db, sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Forwards each call to a PreparedSelect, whose constructor throws when the statement will not
// prepare. The expected order is run to reset and bind, next until false, value for the current
// row, and finish to reset.
class PreparedOnEngine : public Dialect::Prepared
{
public:
    PreparedOnEngine(sqlite3* h, const QString& sql) : m_select(h, sql) {}
    void run(const QVariantList& values) override { m_select.run(values); }
    bool next() override { return m_select.next(); }
    QVariant value(int column) const override { return m_select.value(column); }
    void finish() override { m_select.finish(); }

private:
    sqliteengine::PreparedSelect m_select;
};

class SqliteDialect final : public Dialect
{
public:
    QString driverName() const override { return QStringLiteral("QSQLITE"); }

    QString connectOptions(bool readOnly) const override
    {
        // A write blocked longer than the 5000 ms timeout fails with Busy, which sqlfailure::raise
        // throws as DatabaseBusy.
        return readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY")
                        : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    }

    // O_EXCL makes the call fail when the path already exists, so an existing file is never
    // truncated or reused. The thrown error carries the path and the system's reason.
    void createFile(const QString& path) const override
    {
        // The engine takes an empty file as a new database and makes its journal with the file's mode:
        // the books are the user's alone.
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            throw DatabaseError(QStringLiteral("无法建立数据库文件：%1").arg(path),
                                QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
    }

    QString markStatement(int applicationId) const override
    {
        return QStringLiteral("pragma application_id=%1").arg(applicationId);
    }

    int mark(QSqlDatabase& db) const override
    {
        QSqlQuery q = ran(db, QStringLiteral("pragma application_id"));
        return q.next() ? q.value(0).toInt() : 0;
    }

    QStringList tableNames(QSqlDatabase& db) const override
    {
        // Names come back lowered for comparison against schema. The list also holds the engine's
        // own sqlite_sequence once any table uses autoincrement.
        return firstColumn(db, QStringLiteral("select lower(name) from sqlite_master where type='table'"));
    }

    QStringList columnNames(QSqlDatabase& db, const QString& table) const override
    {
        return firstColumn(db, QStringLiteral("select lower(name) from pragma_table_info('%1')").arg(table));
    }

    bool openedReadOnly(QSqlDatabase& db) const override
    {
        sqlite3* h = sqliteengine::handleOf(db);
        return h && sqliteengine::isReadOnly(h);
    }

    void prepare(QSqlDatabase& db) const override
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("pragma foreign_keys=off")))
            sqlfailure::raise(sqlfailure::Action::Write, q.lastError());
        // With no handle the registrations are skipped without error, and the connection keeps the
        // built-in sum.
        if (sqlite3* h = sqliteengine::handleOf(db)) {
            sqliteengine::registerExactSum(h);
            sqliteengine::registerNameCollation(h);
        }
    }

    void beforeClose(QSqlDatabase& db) const override
    {
        // The program is done with the file: the engine refreshes the statistics it plans with, where what
        // the program asked showed they need it.
        QSqlQuery q(db);
        // The result is not checked, so a failure here does not stop the close.
        q.exec(QStringLiteral("pragma optimize"));
    }

    // Immediate takes the write lock at begin, so a writer waiting on another connection meets the
    // busy timeout there, before any of its statements run.
    QString beginWriting() const override { return QStringLiteral("begin immediate"); }

    QString keyType() const override { return QStringLiteral("integer primary key autoincrement"); }

    QString rowKey(const QString& table) const override
    {
        // sp gives id, while zu, which has no Key column, and any unknown name give rowid.
        if (const schema::Table* t = schema::table(table))
            for (const schema::Column& c : t->columns)
                if (c.kind == schema::Kind::Key)
                    return c.name;
        // The tables without a key column (operators, permissions, the recipes, the shop's row, the
        // report tables): the engine's own row number.
        return QStringLiteral("rowid");
    }

    bool isUniqueClash(const QSqlError& error) const override
    {
        bool ok = false;
        const int code = error.nativeErrorCode().toInt(&ok);
        constexpr int Constraint = 19;
        constexpr int ConstraintUnique = 2067;
        // 2067 is the unique-constraint extended code. Another constraint code, such as 1299 (1299
        // & 0xff = 19), counts only when the message names a unique failure.
        if (!ok || (code & 0xff) != Constraint)
            return false;
        return code == ConstraintUnique ||
               error.databaseText().contains(QStringLiteral("UNIQUE constraint failed"), Qt::CaseInsensitive);
    }

    std::unique_ptr<ResultSet> select(QSqlDatabase& db, const QString& sql, const QVariantList& values,
                                      const QStringList& totalled) const override
    {
        sqlite3* h = sqliteengine::handleOf(db);
        // Returns nullptr when the handle is unavailable, so callers must test for it.
        return h ? sqliteengine::select(h, sql, values, totalled) : nullptr;
    }

    std::unique_ptr<Prepared> prepareSelect(QSqlDatabase& db, const QString& sql) const override
    {
        sqlite3* h = sqliteengine::handleOf(db);
        return h ? std::make_unique<PreparedOnEngine>(h, sql) : nullptr;
    }
};

} // namespace

namespace dialects {

const Dialect& sqlite()
{
    static const SqliteDialect d;
    return d;
}

} // namespace dialects
