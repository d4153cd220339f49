#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QSqlDatabase;
class QSqlError;
class ResultSet;

/// What one database engine does its own way, behind the one interface the connection carries: how a file
/// is reached and made, how the program's identity and tables are read, what a fresh connection needs
/// (functions, collation, settings), the fast read path, and how a row is named when its table has no
/// key column. Everything else the program writes is plain SQL on Qt's driver.
class Dialect
{
public:
    virtual ~Dialect() = default;

    /// Qt's driver for the engine.
    virtual QString driverName() const = 0;
    /// The driver's options for a connection (waiting for another writer, reading only).
    virtual QString connectOptions(bool readOnly) const = 0;

    // --- the file ---
    /// Makes an empty database file the user alone may read. Throws DatabaseError.
    virtual void createFile(const QString& path) const = 0;
    /// Marks a new database as this program's: run on it before anything else is written.
    virtual QString markStatement(int applicationId) const = 0;
    /// The program's mark on the open database; 0 when it has none.
    virtual int mark(QSqlDatabase& db) const = 0;
    /// The names of the tables of the open database, in lower case. Throws DatabaseError.
    virtual QStringList tableNames(QSqlDatabase& db) const = 0;
    /// The names of the columns of a table, in lower case. Throws DatabaseError.
    virtual QStringList columnNames(QSqlDatabase& db, const QString& table) const = 0;
    /// True when the engine opened the file for reading only.
    virtual bool openedReadOnly(QSqlDatabase& db) const = 0;

    // --- the connection ---
    /// Readies a connection just opened: settings, the exact money sum, the shop's order of names.
    virtual void prepare(QSqlDatabase& db) const = 0;
    /// What the connection does before it lets go of the file it used.
    virtual void beforeClose(QSqlDatabase& db) const = 0;
    /// The statement that starts a writing transaction, taking the write lock at once.
    virtual QString beginWriting() const = 0;
    /// The column type of a key numbered by the database.
    virtual QString keyType() const = 0;

    /// How a statement names one row of a table: `id` on a table with a key; what the engine offers on
    /// the few tables without one.
    virtual QString rowKey(const QString& table) const = 0;

    /// True when a write was refused because a unique index already holds its value.
    virtual bool isUniqueClash(const QSqlError& error) const = 0;

    // --- reading at the engine's speed ---
    /// Runs a selection and keeps its whole result through the engine's own interface; null when the
    /// connection cannot be read that way (the caller reads through the driver). The totals of the columns
    /// named in totalled are kept as the rows are read (ResultSet::keepTotals). Throws DatabaseError.
    virtual std::unique_ptr<ResultSet> select(QSqlDatabase& db, const QString& sql, const QVariantList& values,
                                              const QStringList& totalled) const = 0;

    /// A selection prepared once and read row by row through the engine's own interface.
    class Prepared
    {
    public:
        virtual ~Prepared() = default;
        virtual void run(const QVariantList& values) = 0;
        virtual bool next() = 0;
        virtual QVariant value(int column) const = 0;
        virtual void finish() = 0;
    };
    /// Null when the connection cannot be read that way. Throws DatabaseError.
    virtual std::unique_ptr<Prepared> prepareSelect(QSqlDatabase& db, const QString& sql) const = 0;
};

namespace dialects {
/// SQLite, the engine of a shop's own database file.
const Dialect& sqlite();
} // namespace dialects
