#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QSqlDatabase;
class ResultSet;
struct sqlite3;
struct sqlite3_stmt;

/// What the data module does through SQLite's own C interface, beside Qt's driver, on the driver's
/// handle: reading a whole result at the engine's speed, the exact money sum and the order of names. Only the
/// connection (datamodule.cpp) uses it; any other driver goes through Qt alone.
namespace sqliteengine {

/// The SQLite handle under a connection of Qt's SQLite driver; null for any other driver or when closed.
sqlite3* handleOf(const QSqlDatabase& db);

/// Replaces `sum(x)` on the connection by the exact sum: every value is read into the money type (four
/// decimals, ties to even) and added exactly. It answers as `sum()` does: NULL when no value is
/// non-NULL, an integer when every value is one, else a real (the double nearest the exact total). A
/// total that overflows (the 64-bit integers, or the money type) answers ±infinity rather than failing
/// the statement, so a list or report with such a total still opens. It works as a window function too.
/// Throws DatabaseError.
void registerExactSum(sqlite3* db);

/// Puts the shop's order of names on the connection as the collation "zh" (app/nameorder.h): "order by
/// ppgg collate zh" lists Chinese names by pinyin. Texts the collation holds equal (which differ only in
/// what it ignores) keep the order of their bytes, as a title click sorts them. Throws DatabaseError.
void registerNameCollation(sqlite3* db);

/// Runs a statement with its values bound in order and packs every row. Values are bound as Qt's SQLite
/// driver binds them, and the columns are named as it names them, so the result is the one the Qt path
/// gives. The totals of the columns named in totalled are kept as the rows are packed
/// (ResultSet::keepTotals). Throws DatabaseError.
std::unique_ptr<ResultSet> select(sqlite3* db, const QString& sql, const QVariantList& values,
                                  const QStringList& totalled = {});

/// A selection prepared once and run again and again with new values, its rows read one at a time
/// straight from the engine (no result is packed): a lookup of a row or two per keystroke. Values are
/// bound and read as select() binds and reads them. The statement is finalised when this goes, which
/// must be before its connection closes. Throws DatabaseError.
class PreparedSelect
{
public:
    PreparedSelect(sqlite3* db, const QString& sql);
    ~PreparedSelect();
    PreparedSelect(const PreparedSelect&) = delete;
    PreparedSelect& operator=(const PreparedSelect&) = delete;

    /// Starts the selection again with these values.
    void run(const QVariantList& values);
    /// Steps to the next row; false after the last.
    bool next();
    /// A column of the current row.
    QVariant value(int column) const;
    /// Ends the reading, so that the statement holds no read open on the file.
    void finish();

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

/// Whether the main database of the connection is open read-only.
bool isReadOnly(sqlite3* db);

} // namespace sqliteengine
