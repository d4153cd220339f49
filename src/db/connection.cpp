/*
 * Keeps one named Qt SQL connection whose engine-specific statements come from a Dialect. open()
 * accepts a file only after checking that it exists, that it carries the application mark, that
 * the password in klv_meta matches, and that every schema table and column is present; it then
 * lets the dialect prepare the connection and adds missing indexes. Reads go through select(),
 * which either takes the dialect's fast path or copies a QSqlQuery into a ResultSet, or through
 * PreparedRead objects cached per SQL text. Writes nest through begin/commit/rollback, with
 * m_depth counting levels and savepoints standing for the inner ones; Transaction wraps this so a
 * write is rolled back unless it is committed. createDatabase builds and seeds a new file, and
 * amounts::add rewrites stored amounts by delta inside one transaction.
 */
#include "db/connection.h"

#include "db/errors.h"
#include "db/queryobject.h"
#include "db/resultset.h"
#include "db/schema.h"
#include "db/sqlfailure.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVector>
#include <stdexcept>

namespace {

// Runs one statement with no results; a failure goes to sqlfailure::raise as a write failure.
void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        sqlfailure::raise(sqlfailure::Action::Write, q.lastError());
}

// Amount columns get "default 0" so new rows start at zero. Any kind other than Key, Amount and
// Integer becomes text.
QString sqlType(const Dialect& dialect, schema::Kind k)
{
    switch (k) {
    case schema::Kind::Key:
        return dialect.keyType();
    case schema::Kind::Amount:
        return QStringLiteral("numeric default 0");
    case schema::Kind::Integer:
        return QStringLiteral("integer");
    default:
        return QStringLiteral("text");
    }
}

} // namespace

// --- Connection ---

Connection::Connection(QObject* parent) : Connection(dialects::sqlite(), parent) {}

// The UUID suffix gives each Connection its own name in QSqlDatabase's global registry, so several
// instances never share a connection.
Connection::Connection(const Dialect& dialect, QObject* parent)
    : QObject(parent), m_dialect(&dialect),
      m_name(QStringLiteral("ADOC1-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    setObjectName(QStringLiteral("ADOC1"));
}

Connection::~Connection()
{
    sqlfailure::unwatchFile(this);
    // The inner block lets the QSqlDatabase handle go out of scope before removeDatabase, which Qt
    // expects. beforeClose runs only when no write is in progress, and the prepared statements are
    // cleared before their connection closes.
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen() && m_depth == 0)
                m_dialect->beforeClose(db);
            m_prepared.clear();
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

void Connection::open()
{
    // Closing first means a reopen starts from a clean state: pending writes are rolled back and
    // the statement cache is empty.
    close();
    const QString lost = QStringLiteral("数据库文件丢失：%1").arg(m_path);
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile())
        throw DatabaseError(lost);
    if (!QSqlDatabase::contains(m_name))
        QSqlDatabase::addDatabase(m_dialect->driverName(), m_name);
    QSqlDatabase db = database();
    db.setDatabaseName(m_path);
    db.setConnectOptions(m_dialect->connectOptions(m_readOnly));
    if (!db.open())
        throw DatabaseError(lost + u'\n' + db.lastError().text());
    try {
        // Another program writing the file for longer than the busy timeout is not a lost database.
        const auto reading = [&](const auto& read) {
            try {
                return read();
            } catch (const DatabaseBusy&) {
                throw;
            } catch (const DatabaseError& e) {
                throw DatabaseError(lost + u'\n' + (e.detail().isEmpty() ? e.text() : e.detail()));
            }
        };
        const Dialect& d = *m_dialect;
        int mark = 0;
        // A mark that cannot be read for any reason other than a busy file leaves mark at 0, which
        // then fails the check below as not this software's database.
        try {
            mark = d.mark(db);
        } catch (const DatabaseBusy& e) {
            throw DatabaseBusy(QStringLiteral("数据库正被其他程序使用：%1").arg(m_path), e.detail());
        } catch (const DatabaseError&) {
        }
        if (mark != ApplicationId)
            throw DatabaseError(lost + QStringLiteral("\n不是本软件的数据库"));
        {
            QSqlQuery q(db);
            // A read failure caused by a busy file is reported as busy. Any other failure, a
            // missing row or a different value is reported as a password mismatch.
            const bool read = q.exec(QStringLiteral("select v from klv_meta where k='password'"));
            if (!read && sqlfailure::isBusy(q.lastError()))
                throw DatabaseBusy(QStringLiteral("数据库正被其他程序使用：%1").arg(m_path),
                                   q.lastError().text());
            if (!read || !q.next() || q.value(0).toString() != password())
                throw DatabaseError(lost + QStringLiteral("\n数据库密码不符"));
        }
        const QStringList present = reading([&] { return d.tableNames(db); });
        for (const QString& t : schema::tableNames())
            if (!present.contains(t))
                throw DatabaseError(lost + QStringLiteral("\n缺少数据表 ") + t);
        // A column missing is as bad as a table missing: the screens would fail on it one by one.
        for (const schema::Table& t : schema::tables()) {
            const QStringList columns = reading([&] { return d.columnNames(db, t.name); });
            // The schema's column name is lowered before the lookup, so it is matched against the
            // names columnNames returns in lower case.
            for (const schema::Column& c : t.columns)
                if (!columns.contains(c.name.toLower()))
                    throw DatabaseError(lost + QStringLiteral("\n缺少字段 %1.%2").arg(t.name, c.name));
        }
        d.prepare(db);
        // Indexes are only added when the dialect did not open the file read-only and the file
        // itself is writable.
        if (!d.openedReadOnly(db) && QFileInfo(m_path).isWritable())
            addMissingIndexes(db);
        sqlfailure::watchFile(this, m_path);
    } catch (...) {
        db.close();
        throw;
    }
    // Reached only when every check passed; a new connection starts with no write open.
    m_depth = 0;
}

void Connection::close()
{
    if (!isOpen())
        return;
    // aboutToClose is emitted while the connection is still open. An unfinished write is rolled
    // back, and the statement cache is cleared before db.close().
    emit aboutToClose();
    QSqlDatabase db = database();
    if (m_depth > 0)
        db.rollback();
    m_depth = 0;
    m_prepared.clear();
    db.close();
    sqlfailure::unwatchFile(this);
}

PreparedRead& Connection::prepared(const QString& sql)
{
    ensureOpen();
    // operator[] creates an empty slot for a new SQL text. If construction fails the slot is
    // erased, so a later call retries instead of handing back a null entry. The returned reference
    // lives until close() clears the cache.
    std::unique_ptr<PreparedRead>& p = m_prepared[sql];
    if (!p) {
        try {
            p = std::make_unique<PreparedRead>(*m_dialect, database(), sql);
        } catch (...) {
            m_prepared.erase(sql);
            throw;
        }
    }
    return *p;
}

PreparedRead::PreparedRead(const Dialect& dialect, QSqlDatabase db, const QString& sql)
{
    // The dialect's own prepared select is used when it offers one; otherwise a forward-only
    // QSqlQuery is used.
    m_engine = dialect.prepareSelect(db, sql);
    if (m_engine)
        return;
    m_query = std::make_unique<QSqlQuery>(db);
    m_query->setForwardOnly(true);
    if (!m_query->prepare(sql))
        sqlfailure::raise(sqlfailure::Action::Read, m_query->lastError());
}

PreparedRead::~PreparedRead() = default;

void PreparedRead::run(const QVariantList& values)
{
    if (m_engine) {
        m_engine->run(values);
        return;
    }
    // Values are bound by position, 0 to n-1, in list order.
    for (int i = 0; i < values.size(); ++i)
        m_query->bindValue(i, values[i]);
    if (!m_query->exec())
        sqlfailure::raise(sqlfailure::Action::Read, m_query->lastError());
}

bool PreparedRead::next()
{
    if (m_engine)
        return m_engine->next();
    if (m_query->next())
        return true;
    // A false from next() with a valid error is a failed read, not the end of the rows.
    if (m_query->lastError().isValid())
        sqlfailure::raise(sqlfailure::Action::Read, m_query->lastError());
    return false;
}

QVariant PreparedRead::value(int column) const
{
    return m_engine ? m_engine->value(column) : m_query->value(column);
}

void PreparedRead::finish()
{
    if (m_engine)
        m_engine->finish();
    else
        m_query->finish();
}

std::unique_ptr<ResultSet> Connection::select(const QString& sql, const QVariantList& values, Reading reading,
                                              const QStringList& totalled)
{
    ensureOpen();
    QSqlDatabase db = database();
    // Only Reading::Fastest tries the dialect's path, and a null result from it falls back to the
    // generic query below.
    if (reading == Reading::Fastest)
        if (std::unique_ptr<ResultSet> fast = m_dialect->select(db, sql, values, totalled))
            return fast;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        sqlfailure::raise(sqlfailure::Action::Read, q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        sqlfailure::raise(sqlfailure::Action::Read, q.lastError());
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    auto result = std::make_unique<ResultSet>(names);
    result->keepTotals(totalled);
    const int n = rec.count();
    // One row buffer is reused for every row; appendRow reads the n values from its pointer.
    QVector<QVariant> row(n);
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        result->appendRow(row.constData());
    }
    if (q.lastError().isValid())
        sqlfailure::raise(sqlfailure::Action::Read, q.lastError());
    return result;
}

// Example: "create unique index ix on t(dh)" becomes "create unique index if not exists ix on
// t(dh)". A failure that is not a unique clash stops the pass at once, and the plain number
// indexes are then left in place. A table whose unique index clashed keeps its plain index, and
// its repeated numbers are collected.
void Connection::addMissingIndexes(QSqlDatabase& db)
{
    // An index only speeds statements up; a file that cannot take one (a read-only folder) is used as it is.
    // A unique number index is refused on a file that already holds a number twice (written before numbers
    // were kept unique): the file is used as it is, and the numbers are named (duplicateNumbers()).
    m_duplicateNumbers.clear();
    QSet<QString> withoutUnique;
    static const QRegularExpression head(QStringLiteral("^create (unique )?index "));
    for (const QString& statement : schema::indexStatements()) {
        const QRegularExpressionMatch m = head.match(statement);
        QString ix = statement;
        ix.insert(int(m.capturedLength()), QStringLiteral("if not exists "));
        QSqlQuery q(db);
        if (q.exec(ix))
            continue;
        if (!m.captured(1).isEmpty() && m_dialect->isUniqueClash(q.lastError())) {
            for (const QString& t : schema::documentHeaderTables())
                if (statement.contains(u' ' + schema::numberIndexOf(t) + u' ')) {
                    m_duplicateNumbers += repeatedNumbers(db, t);
                    withoutUnique.insert(t);
                }
            continue;
        }
        return;
    }
    // The plain number index an older file has goes once the unique one stands in for it.
    for (const QString& t : schema::documentHeaderTables()) {
        if (withoutUnique.contains(t))
            continue;
        QSqlQuery q(db);
        q.exec(QStringLiteral("drop index if exists %1").arg(schema::plainNumberIndexOf(t)));
    }
}

// Names at most 10 numbers. For example, 12 repeated numbers show the first ten joined by "、",
// followed by " 等 12 个".
QString Connection::duplicateNumbersText(const QStringList& numbers)
{
    constexpr int Shown = 10;
    QString list = numbers.mid(0, Shown).join(QStringLiteral("、"));
    if (numbers.size() > Shown)
        list += QStringLiteral(" 等 %1 个").arg(numbers.size());
    return QStringLiteral("数据库中有重复的单号：%1\n请核对这些单据，删除多余的一张后重新启动本软件。")
        .arg(list);
}

// Returns the dh values that occur more than once, in order. A failed query gives an empty list.
QStringList Connection::repeatedNumbers(QSqlDatabase& db, const QString& headerTable)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QStringList out;
    if (!q.exec(
            QStringLiteral("select dh from %1 group by dh having count(*)>1 order by dh").arg(headerTable)))
        return out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void Connection::ensureOpen()
{
    if (!isOpen())
        open();
}

// Gives false during a write, and true when the folder cannot be written. Otherwise it probes with
// a delete that matches no row.
bool Connection::isReadOnly()
{
    ensureOpen();
    if (m_depth > 0)
        return false; // a write is under way
    if (!QFileInfo(QFileInfo(m_path).absolutePath()).isWritable())
        return true;
    // A write that touches no row: the engine still refuses it on a file it cannot write, and changes
    // nothing on one it can.
    QSqlQuery q(database());
    return !q.exec(QStringLiteral("delete from klv_meta where 0")) && sqlfailure::isReadOnly(q.lastError());
}

// Matching is case-insensitive and the argument is translated recursively. For example, "where
// isnull(f(x)) and a=1" becomes "where (f(x)) is null and a=1". A match preceded by a letter,
// digit or underscore, such as "myisnull(", is copied through and the scan moves on by one
// character.
QString Connection::translate(const QString& sql)
{
    // "isnull(x)" is a function in the dialect the screens write; the engine knows "x is null".
    static const QString fn = QStringLiteral("isnull(");
    QString out;
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const int at = int(sql.indexOf(fn, i, Qt::CaseInsensitive));
        const bool wordStart = at > 0 && (sql[at - 1].isLetterOrNumber() || sql[at - 1] == u'_');
        if (at < 0) {
            out += sql.mid(i);
            break;
        }
        if (wordStart) {
            out += sql.mid(i, at + 1 - i);
            i = at + 1;
            continue;
        }
        out += sql.mid(i, at - i);
        int depth = 1;
        int j = at + int(fn.size());
        const int argStart = j;
        while (j < n && depth > 0) {
            if (sql[j] == u'(')
                ++depth;
            else if (sql[j] == u')')
                --depth;
            ++j;
        }
        out += u'(' + translate(sql.mid(argStart, j - 1 - argStart)) + QStringLiteral(") is null");
        i = j;
    }
    return out;
}

void Connection::begin()
{
    ensureOpen();
    QSqlDatabase db = database();
    // First begin runs the dialect's beginWriting and a second runs "savepoint sp1"; commits then
    // run "release sp1" and finally "commit".
    run(db, m_depth == 0 ? m_dialect->beginWriting() : QStringLiteral("savepoint sp%1").arg(m_depth));
    ++m_depth;
}

void Connection::commit()
{
    if (m_depth == 0)
        return;
    --m_depth;
    QSqlDatabase db = database();
    run(db, m_depth == 0 ? QStringLiteral("commit") : QStringLiteral("release sp%1").arg(m_depth));
}

// Does nothing when no write is open or the connection is closed. An inner level rolls back to its
// savepoint and releases it, so the outer write stays open.
void Connection::rollback()
{
    if (m_depth == 0 || !isOpen())
        return;
    --m_depth;
    QSqlDatabase db = database();
    if (m_depth == 0) {
        run(db, QStringLiteral("rollback"));
    } else {
        run(db, QStringLiteral("rollback to sp%1").arg(m_depth));
        run(db, QStringLiteral("release sp%1").arg(m_depth));
    }
}

// Refuses an existing path. The mark statement runs before "begin"; everything else is created in
// one transaction and seeded with the administrator and default password, one quanxian row per
// permission name, and a danwei row naming the shop "我的店铺". A failure inside the transaction
// closes the connection, removes it and deletes the file.
void Connection::createDatabase(const QString& path, const Dialect& dialect)
{
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("数据库文件已存在：%1").arg(path));
    dialect.createFile(path);
    const QString name = QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            QFile::remove(path);
            throw DatabaseError(db.lastError().text());
        }
        try {
            run(db, dialect.markStatement(ApplicationId));
            run(db, QStringLiteral("begin"));
            run(db, QStringLiteral("create table klv_meta (k text primary key, v text)"));
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into klv_meta (k, v) values ('password', ?)"));
            q.addBindValue(password());
            if (!q.exec())
                throw DatabaseError(q.lastError().text());
            for (const auto& t : schema::tables()) {
                QStringList cols;
                for (const auto& c : t.columns)
                    cols << c.name + u' ' + sqlType(dialect, c.kind);
                run(db, QStringLiteral("create table %1 (%2)").arg(t.name, cols.join(QStringLiteral(", "))));
            }
            for (const QString& ix : schema::indexStatements())
                run(db, ix);
            q.prepare(QStringLiteral("insert into yhsz (yhmc, yhmm) values (?, ?)"));
            q.addBindValue(schema::administratorName());
            q.addBindValue(schema::defaultAdministratorPassword());
            if (!q.exec())
                throw DatabaseError(q.lastError().text());
            for (const QString& qx : schema::permissionNames()) {
                q.prepare(QStringLiteral("insert into quanxian (yh,qx) values(:yonghuming,:quanxian)"));
                q.bindValue(QStringLiteral(":yonghuming"), schema::administratorName());
                q.bindValue(QStringLiteral(":quanxian"), qx);
                if (!q.exec())
                    throw DatabaseError(q.lastError().text());
            }
            q.prepare(QStringLiteral("insert into danwei (mczc, mcdy) values (?, ?)"));
            q.addBindValue(QStringLiteral("我的店铺"));
            q.addBindValue(QStringLiteral("我的店铺"));
            if (!q.exec())
                throw DatabaseError(q.lastError().text());
            q.finish();
            run(db, QStringLiteral("commit"));
            ok = true;
        } catch (...) {
            db.close();
            QSqlDatabase::removeDatabase(name);
            QFile::remove(path);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    Q_UNUSED(ok);
}

// --- Transaction ---

Transaction::Transaction(Connection& c) : m_c(c)
{
    // The write level opens as soon as the object is built.
    m_c.begin();
}

Transaction::~Transaction()
{
    // Rolls back unless commit() succeeded. Exceptions are swallowed because the destructor may
    // run while another exception unwinds.
    if (!m_done) {
        try {
            m_c.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_c.commit();
    // Set only after a successful commit, so a commit that throws still leaves the destructor to
    // roll back.
    m_done = true;
}

// --- Stored amounts ---

namespace amounts {

// Checks the table, the key column and that every changed column is an Amount before doing
// anything; empty changes then return 0. All matching rows are read, and the read is finished
// before each row is rewritten by its row key, all in one transaction. Example: a stored 10.5 with
// delta -2 is written as 8.5. Returns the number of rows changed.
int add(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key,
        const QVector<Change>& changes)
{
    const schema::Table* t = schema::table(table);
    if (!t || !t->hasColumn(keyColumn))
        throw DatabaseError(QStringLiteral("没有数据表或字段：%1.%2").arg(table, keyColumn));
    QStringList columns;
    for (const Change& ch : changes) {
        if (t->kindOf(ch.column) != schema::Kind::Amount || !t->hasColumn(ch.column))
            throw DatabaseError(QStringLiteral("%1.%2 不是金额字段").arg(table, ch.column));
        columns << ch.column;
    }
    if (changes.isEmpty())
        return 0;
    Transaction tr(c);
    QSqlDatabase db = c.database();
    QSqlQuery read(db);
    read.setForwardOnly(true);
    const QString rowKeyName = c.dialect().rowKey(table);
    const QString select = QStringLiteral("select %1, %2 from %3 where %4=?")
                               .arg(rowKeyName, columns.join(u','), table, keyColumn);
    if (!read.prepare(select))
        sqlfailure::raise(sqlfailure::Action::Read, read.lastError());
    read.addBindValue(key);
    if (!read.exec())
        sqlfailure::raise(sqlfailure::Action::Read, read.lastError());
    QList<QPair<qint64, QVector<Money>>> rows;
    while (read.next()) {
        QVector<Money> values;
        for (int i = 0; i < changes.size(); ++i)
            values << Money::fromVariant(read.value(i + 1)) + changes[i].delta;
        rows.append({read.value(0).toLongLong(), values});
    }
    read.finish();
    QStringList sets;
    for (const QString& col : std::as_const(columns))
        sets << col + QStringLiteral("=?");
    const QString update =
        QStringLiteral("update %1 set %2 where %3=?").arg(table, sets.join(u','), rowKeyName);
    for (const auto& [rowKey, values] : std::as_const(rows)) {
        QSqlQuery write(db);
        if (!write.prepare(update))
            sqlfailure::raise(sqlfailure::Action::Write, write.lastError());
        for (const Money& m : values)
            write.addBindValue(QueryObject::toParam(m));
        write.addBindValue(rowKey);
        if (!write.exec())
            sqlfailure::raise(sqlfailure::Action::Write, write.lastError());
    }
    tr.commit();
    return int(rows.size());
}

// Only the six comparison operators are accepted. For example, zeroTest("je","<>") gives
// "round(je,4)<>0", so a residue such as 0.00001 counts as zero.
QString zeroTest(const QString& column, const QString& op)
{
    static const QStringList ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                    QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
    if (!ops.contains(op))
        throw std::invalid_argument("a stored amount is compared with zero by = <> < <= > >=, not " +
                                    op.toStdString());
    return QStringLiteral("round(%1,4)%2").arg(column, op) + u'0';
}

} // namespace amounts
