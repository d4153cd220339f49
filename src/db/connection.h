#pragma once

#include "db/dialect.h"
#include "db/money.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <memory>

class QSqlQuery;
class ResultSet;

/// A selection the connection prepared once (Connection::prepared) and runs again with new values; rows are
/// read one at a time. Throws DatabaseError.
class PreparedRead
{
public:
    PreparedRead(const Dialect& dialect, QSqlDatabase db, const QString& sql);
    ~PreparedRead();
    PreparedRead(const PreparedRead&) = delete;
    PreparedRead& operator=(const PreparedRead&) = delete;

    /// Binds the values in order and runs.
    void run(const QVariantList& values);
    bool next();
    QVariant value(int column) const;
    /// Ends the reading; run() may come again.
    void finish();

private:
    std::unique_ptr<Dialect::Prepared> m_engine; ///< through the engine's own interface
    std::unique_ptr<QSqlQuery> m_query;          ///< through the driver
};

/// The database connection `ADOC1`. It opens the file, checks that it is this program's database with the
/// right password and every table, and turns the statements the screens write (in the Access dialect they
/// were first written in) into what the engine runs. What the engine does its own way is its dialect's.
///
/// `sum()` on this connection is the exact money sum (see sqliteengine.h), so every total a statement asks
/// for is exact to four decimals; results are read through the engine's own interface where the dialect
/// has one.
class Connection : public QObject
{
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    Connection(const Dialect& dialect, QObject* parent);
    /// Lets go of the file; an open connection first lets the engine refresh its planning statistics.
    ~Connection() override;

    void setDatabasePath(const QString& path) { m_path = path; }
    QString databasePath() const { return m_path; }
    /// Opens the file for reading only from the next open on (a look at a file that must stay unchanged).
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    /// True when nothing can be stored: the engine refuses a write on the file, or its folder
    /// cannot take the journal a write needs. Opens the connection when it is closed.
    bool isReadOnly();

    /// Opens the database file; throws DatabaseError when it is missing, foreign, has another password
    /// or lacks a table. A writable file gets the indexes it lacks (its rows stay as they are).
    void open();
    /// The document numbers the file holds more than once (an old file, written before numbers were kept
    /// unique): those kinds' numbers are not yet protected by the database. Empty on a sound file.
    QStringList duplicateNumbers() const { return m_duplicateNumbers; }
    /// The warning that names them ("数据库中有重复的单号：…").
    static QString duplicateNumbersText(const QStringList& numbers);
    /// Closes the connection. Every query object is closed first (the data module listens to aboutToClose).
    void close();
    bool isOpen() const;
    /// Opens the connection again when it was closed (the next use of a query object does this).
    void ensureOpen();

    QSqlDatabase database() const;
    /// What the engine under this connection does its own way.
    const Dialect& dialect() const { return *m_dialect; }

    /// How select() reads: through the engine's own interface where the driver allows it, or through
    /// the driver's rows (any other driver; tests compare the two).
    enum class Reading { Fastest, ThroughDriver };
    /// Runs a statement with its values bound in order and keeps its whole result, with the totals of the
    /// columns named in totalled (ResultSet::keepTotals). Throws DatabaseError.
    std::unique_ptr<ResultSet> select(const QString& sql, const QVariantList& values,
                                      Reading reading = Reading::Fastest, const QStringList& totalled = {});

    /// The selection of this statement text, prepared on the first use and kept until the connection
    /// closes: what runs on every keystroke. Opens the connection when it is closed. Throws DatabaseError.
    PreparedRead& prepared(const QString& sql);

    /// Rewrites Access dialect pieces the engine lacks ("isnull(x)" becomes "(x) is null").
    static QString translate(const QString& sql);

    /// The file's identity and password as stored in every database this program makes.
    static constexpr int ApplicationId = 0x4B4C5644; // "KLVD"
    static QString password() { return QStringLiteral("t3Nh5uDl"); }

    /// Makes a fresh installation database at path: every table, the administrator "系统管理员" with its
    /// permissions and one shop-information row. Throws DatabaseError; never overwrites an existing file.
    static void createDatabase(const QString& path, const Dialect& dialect = dialects::sqlite());

    // Transactions nest through savepoints; see Transaction.
    void begin();
    void commit();
    void rollback();

signals:
    void aboutToClose();

private:
    void addMissingIndexes(QSqlDatabase& db);
    static QStringList repeatedNumbers(QSqlDatabase& db, const QString& headerTable);
    /// Finalised before the engine lets go of the file.
    std::map<QString, std::unique_ptr<PreparedRead>> m_prepared;
    const Dialect* m_dialect;
    QStringList m_duplicateNumbers;
    QString m_path;
    QString m_name;
    int m_depth = 0;
    bool m_readOnly = false;
};

/// A posting, reversal or deletion runs inside one of these: everything is stored, or nothing.
class Transaction
{
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_c;
    bool m_done = false;
};

/// Stored amounts. Money that is stored is computed in `Money` and written as its exact value; no statement
/// that writes does money arithmetic ("qk=qk-0.1" leaves -2.78e-17 behind on a debt of 0.3, and the
/// document stays on every "qk<>0" list). A statement that compares a stored amount with zero compares
/// the amount rounded to four decimals. Postings, receipts and payments go through these.
namespace amounts {

/// A change to one amount column: the value added (negative to take away).
struct Change
{
    QString column;
    Money delta;
};

/// Adds the changes to the amounts of every row of table where keyColumn equals key: each row's amounts
/// are read, summed in Money and written back exact, in one transaction (a savepoint inside the caller's).
/// A column that is not an amount of the table is refused with DatabaseError. Returns the rows changed.
int add(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key,
        const QVector<Change>& changes);

/// The condition comparing a stored amount with zero: zeroTest("qk", "<>") gives "round(qk,4)<>0".
/// op is one of = <> < <= > >=; anything else is a fault of the caller (std::invalid_argument).
QString zeroTest(const QString& column, const QString& op);

} // namespace amounts
