/*
 * QueryObject builds a statement from text lines, positional values and named values, opens it
 * into a ResultSet through Connection::select, and keeps a current row with begin and end flags
 * over it. A result of a single-table "select *" gets the table's row key as a hidden last column,
 * and post, deleteCurrent, refreshCurrent and storedRow find stored rows by that column. Edits
 * gather in m_pending while the state is Edit or Insert; moving to another row, appending or
 * refreshing posts them first, and post writes only the changed columns and then reads the stored
 * row back into the result. A statement ending in "order by <column> collate zh" is read without
 * that clause and sorted in memory, and totals come from one sum() over the opened statement until
 * the rows in memory change.
 */
#include "db/queryobject.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/resultset.h"
#include "db/schema.h"
#include "db/sqlfailure.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Alias of the hidden row-key column; fieldNames drops it when it is last, and fieldIndex answers
// -1 for it, so callers never see it as a field.
const QString kRowKey = QStringLiteral("__rowkey__");

// A single-table "select * from T ..." result can be written back through its rows; the hidden row key
// is added as the last column.
QString editableTable(const QString& sql)
{
    // Captures the table and whatever follows it: "select * from goods where id=1" gives "goods"
    // and " where id=1".
    static const QRegularExpression head(
        QStringLiteral("^\\s*select\\s*\\*\\s*from\\s+([A-Za-z_][A-Za-z0-9_]*)\\b(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // A rest that starts with a comma (a second table in the from list) or holds join, union,
    // group by or having cannot be written back through its rows.
    static const QRegularExpression several(QStringLiteral("^\\s*,|\\b(join|union|group\\s+by|having)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(sql);
    if (!m.hasMatch() || several.match(m.captured(2)).hasMatch())
        return {};
    return m.captured(1);
}

// Replaces ":name" placeholders (outside quoted text) by "?" and lays out every value in order.
QString resolvePlaceholders(const QString& sql, const QVariantList& positional,
                            const QList<QPair<QString, QVariant>>& named, QVariantList* out)
{
    // Text in single or double quotes is copied whole, so a "?" or ":x" inside a literal is not
    // taken as a placeholder; an unclosed quote copies the rest of the text.
    QString res;
    res.reserve(sql.size());
    int next = 0;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n && sql[j] != c)
                ++j;
            res += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'?') {
            if (next >= positional.size())
                throw DatabaseError(QStringLiteral("语句的参数不足：%1").arg(sql));
            // Values go into out in the order their marks appear, so positional and named values
            // can interleave: "a=? and b=:x" with [1] and x=2 gives "a=? and b=?" with [1, 2].
            out->append(positional[next++]);
            res += c;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            bool found = false;
            // The first pair with that name gives the value; a name used twice takes the same
            // value twice.
            for (const auto& [k, v] : named)
                if (k == name) {
                    out->append(v);
                    found = true;
                    break;
                }
            if (!found)
                throw DatabaseError(QStringLiteral("参数 :%1 没有值").arg(name));
            res += u'?';
            // The loop's ++i then lands on the first character after the name.
            i = j - 1;
        } else {
            res += c;
        }
    }
    // Every positional value must be used; one left over means the text and the values disagree.
    if (next != positional.size())
        throw DatabaseError(QStringLiteral("语句的参数多于占位符：%1").arg(sql));
    return res;
}

// Returns the executed query, so callers can read numRowsAffected, lastInsertId or the rows; a
// failure to prepare or run is handed to sqlfailure::raise with the given action.
QSqlQuery prepareAndRun(Connection* conn, const QString& sql, const QVariantList& values, bool forwardOnly,
                        sqlfailure::Action action = sqlfailure::Action::Write)
{
    conn->ensureOpen();
    QSqlQuery q(conn->database());
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(sql))
        sqlfailure::raise(action, q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        sqlfailure::raise(action, q.lastError());
    return q;
}

// A statement whose last clause is "order by <column> collate zh": the statement without it and the column.
// Such a statement is read in the table's order and its rows put in the order of names afterwards
// (ResultSet::sortBy), by the places the process keeps for names, rather than by the engine calling the
// collator at every step of its sort: the same order, in a fraction of the time.
std::optional<std::pair<QString, QString>> splitNameOrder(const QString& sql)
{
    // Anchored at the end: "select * from goods order by name collate zh" splits into "select *
    // from goods " and "name".
    static const QRegularExpression tail(
        QStringLiteral("\\border\\s+by\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+collate\\s+zh\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = tail.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    // Only the outermost statement's order: not one inside brackets or quotes.
    int depth = 0;
    QChar quote;
    // Only the text before the clause is scanned; an open quote or unbalanced bracket there means
    // the clause is not the outermost order, and the statement is left whole for the engine.
    for (qsizetype i = 0; i < m.capturedStart(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        }
    }
    if (depth != 0 || !quote.isNull())
        return std::nullopt;
    return std::make_pair(sql.left(m.capturedStart()), m.captured(1));
}

// Whether writing value over stored would leave the column as it is. Amounts compare as money (the row
// holds 10.0 where the command writes "10"); a null differs from an empty text.
bool sameStoredValue(schema::Kind kind, const QVariant& value, const QVariant& stored)
{
    // Two nulls match and a null never matches a value, so writing "" over null still counts as a
    // change.
    if (value.isNull() || stored.isNull())
        return value.isNull() && stored.isNull();
    // A value that does not convert to Money falls through to the text comparison below.
    if (kind == schema::Kind::Amount) {
        try {
            return Money::fromVariant(value) == Money::fromVariant(stored);
        } catch (const ConversionError&) {
        }
    }
    // Compares as text, so 10 and "10" match in any column that is not an amount.
    return value.toString() == stored.toString();
}

} // namespace

// The connection owns the object as its QObject parent; a default statement becomes its first
// line.
QueryObject::QueryObject(Connection* connection, const QString& name, const QString& defaultSql)
    : QObject(connection), m_conn(connection), m_defaultSql(defaultSql)
{
    setObjectName(name);
    if (!defaultSql.isEmpty())
        m_sql << defaultSql;
}

QueryObject::~QueryObject() = default;

void QueryObject::clearSql()
{
    m_sql.clear();
    m_values.clear();
    m_named.clear();
}

void QueryObject::addLine(const QString& line, const QVariantList& values)
{
    m_sql << line;
    for (const QVariant& v : values)
        m_values << (v.typeId() == qMetaTypeId<Money>() ? toParam(v.value<Money>()) : v);
}

void QueryObject::bind(const QString& name, const QVariant& value)
{
    // A name bound before keeps its position and gets the new value; a new name is appended.
    for (auto& [k, v] : m_named)
        if (k == name) {
            v = value;
            return;
        }
    m_named.append({name, value.typeId() == qMetaTypeId<Money>() ? toParam(value.value<Money>()) : value});
}

void QueryObject::setSql(const QString& text)
{
    clearSql();
    m_sql << text;
}

void QueryObject::openTable(const QString& table)
{
    setSql(QStringLiteral("select * from ") + table);
    open();
}

void QueryObject::openNoRowsOf(const QString& table)
{
    // No row has a negative id, so this opens the table's columns with no rows; the result stays
    // editable, ready for append.
    setSql(QStringLiteral("select * from ") + table + QStringLiteral(" where id<0"));
    open();
}

QVariant QueryObject::toParam(Money m)
{
    // As decimal text the engine stores the nearest number to the exact value; within the bound that
    // number reads back as the value itself. Beyond it the command is refused (ConversionError).
    return m.storable().toTotal();
}

QString QueryObject::baseTable() const
{
    return m_table;
}

void QueryObject::open()
{
    close();
    // Lines are joined with newlines before Connection::translate, and editableTable reads the
    // joined text, not the translated one.
    const QString text = m_sql.join(u'\n');
    QString sql = Connection::translate(text);
    // The open result belongs to the statement it was opened with, whatever is put into the object later.
    const QString table = editableTable(text);
    if (!table.isEmpty()) {
        static const QRegularExpression head(QStringLiteral("^\\s*select\\s*\\*"),
                                             QRegularExpression::CaseInsensitiveOption);
        // Turns the head into "select *, <row key> as __rowkey__ ", putting the hidden key after
        // every column of the table.
        sql.replace(head,
                    QStringLiteral("select *, %1 as %2 ").arg(m_conn->dialect().rowKey(table), kRowKey));
    }
    QVariantList values;
    // Placeholders are resolved after the row key is inserted, so quotes and marks are scanned in
    // the text that runs.
    sql = resolvePlaceholders(sql, m_values, m_named, &values);
    const auto byName = splitNameOrder(sql);
    // With a name order the statement runs without its order clause; the rows are sorted in memory
    // below.
    m_result =
        m_conn->select(byName ? byName->first : sql, values, Connection::Reading::Fastest, m_keptTotals);
    if (byName) {
        const QStringList& names = m_result->names();
        const auto column = std::find_if(names.begin(), names.end(), [&](const QString& n) {
            return n.compare(byName->second, Qt::CaseInsensitive) == 0;
        });
        // The sort is done in memory only when exactly one result column has that name, ignoring
        // case; none or several send the whole statement back to the engine.
        if (column != names.end() && std::count_if(names.begin(), names.end(), [&](const QString& n) {
                                         return n.compare(byName->second, Qt::CaseInsensitive) == 0;
                                     }) == 1)
            m_result->sortBy(int(column - names.begin()), false, -1, true);
        else // ordered by something the result does not show: the engine sorts
            m_result = m_conn->select(sql, values, Connection::Reading::Fastest, m_keptTotals);
    }
    // The text that total wraps in its sum(), stored without the collate clause, together with the
    // values bound to it.
    m_openedSql = byName ? byName->first : sql;
    m_openedValues = values;
    m_rowsChanged = false;
    m_table = table;
    m_state = State::Browse;
    m_pending.clear();
    m_sort.clear();
    emit reset();
    // Leaves the object at the first row, or at -1 with both flags set when there are no rows.
    first();
}

// Runs the statement without opening it: the open result, current row and pending edits stay as
// they are, and the answer is the count of rows affected.
int QueryObject::execute()
{
    QVariantList values;
    const QString sql =
        resolvePlaceholders(Connection::translate(m_sql.join(u'\n')), m_values, m_named, &values);
    QSqlQuery q = prepareAndRun(m_conn, sql, values, true);
    return q.numRowsAffected();
}

void QueryObject::close()
{
    // Nothing to do, and no reset signal, when no result is open.
    if (!m_result)
        return;
    m_result.reset();
    m_table.clear();
    m_state = State::Browse;
    m_pending.clear();
    m_sort.clear();
    m_row = -1;
    m_bof = m_eof = true;
    emit reset();
}

void QueryObject::reopen()
{
    open();
}

int QueryObject::rowCount() const
{
    return m_result ? m_result->rowCount() : 0;
}

void QueryObject::requireOpen(const char* what) const
{
    if (!m_result)
        throw DatabaseError(
            QStringLiteral("%1：数据集未打开（%2）").arg(objectName(), QString::fromLatin1(what)));
}

void QueryObject::requireRow() const
{
    requireOpen("row");
    if (m_row < 0 || m_row >= rowCount())
        throw DatabaseError(QStringLiteral("%1：没有当前记录").arg(objectName()));
}

void QueryObject::setRow(int row)
{
    // Pending edits are posted before the row changes, so they go to the row they were made on.
    if (m_state != State::Browse)
        post();
    const int old = m_row;
    m_row = row;
    if (old != m_row)
        emit currentChanged(m_row);
}

void QueryObject::first()
{
    requireOpen("first");
    m_bof = true;
    // For an empty result both flags are set and the row is -1.
    m_eof = rowCount() == 0;
    setRow(rowCount() ? 0 : -1);
}

void QueryObject::last()
{
    requireOpen("last");
    m_eof = true;
    m_bof = rowCount() == 0;
    // Empty result: rowCount() - 1 makes the row -1.
    setRow(rowCount() - 1);
}

void QueryObject::next()
{
    requireOpen("next");
    m_bof = false;
    // At the last row next only raises the end flag: with three rows at row 2, next leaves the row
    // at 2 and sets m_eof.
    if (m_row + 1 >= rowCount()) {
        m_eof = true;
        return;
    }
    m_eof = false;
    setRow(m_row + 1);
}

void QueryObject::prior()
{
    requireOpen("prior");
    m_eof = false;
    // At the first row, or with none, prior only raises the begin flag.
    if (m_row <= 0) {
        m_bof = true;
        return;
    }
    m_bof = false;
    setRow(m_row - 1);
}

void QueryObject::moveTo(int row)
{
    requireOpen("moveTo");
    // A row out of range is ignored, leaving the row and flags as they were.
    if (row < 0 || row >= rowCount())
        return;
    m_bof = m_eof = false;
    setRow(row);
}

QStringList QueryObject::fieldNames() const
{
    if (!m_result)
        return {};
    QStringList names = m_result->names();
    if (!names.isEmpty() && names.last() == kRowKey)
        names.removeLast();
    return names;
}

int QueryObject::fieldIndex(const QString& name) const
{
    if (!m_result)
        return -1;
    const QStringList& names = m_result->names();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return names[i] == kRowKey ? -1 : i;
    return -1;
}

QVariant QueryObject::value(const QString& field) const
{
    requireOpen("value");
    const int col = fieldIndex(field);
    if (col < 0)
        throw DatabaseError(QStringLiteral("%1：找不到字段 %2").arg(objectName(), field));
    // During an edit a pending value wins over the stored one; in Insert a field not yet set reads
    // as null, with no current row needed.
    if (m_state != State::Browse) {
        for (auto it = m_pending.constBegin(); it != m_pending.constEnd(); ++it)
            if (it.key().compare(field, Qt::CaseInsensitive) == 0)
                return it.value();
        if (m_state == State::Insert)
            return {};
    }
    requireRow();
    return m_result->value(m_row, col);
}

QString QueryObject::displayText(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Doubles are amounts as stored, shown through Money::cellText; a null shows as empty text.
    if (v.typeId() == QMetaType::Double)
        return Money::cellText(v);
    return v.toString();
}

QString QueryObject::text(const QString& field) const
{
    return displayText(value(field));
}

Money QueryObject::money(const QString& field) const
{
    return Money::fromVariant(value(field));
}

QDate QueryObject::date(const QString& field) const
{
    const QString t = text(field);
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    // An empty field gives an invalid QDate without an error; any other text must read as
    // yyyy-MM-dd.
    if (!d.isValid() && !t.isEmpty())
        throw ConversionError(QStringLiteral("“%1”不是有效的日期！").arg(t));
    return d;
}

qint64 QueryObject::integer(const QString& field) const
{
    const QVariant v = value(field);
    // A double is rounded to the nearest whole number: 2.6 gives 3.
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

Money QueryObject::total(const QString& field) const
{
    requireOpen("total");
    const int col = fieldIndex(field);
    if (col < 0)
        throw DatabaseError(QStringLiteral("%1：找不到字段 %2").arg(objectName(), field));
    // The sum() is asked only while the rows match the statement that was opened; once a row is
    // posted, refreshed, dropped or overwritten, the rows are added up instead.
    if (!m_result->keepsTotal(col) && !m_rowsChanged) {
        // The statement adds the column up with the exact sum(). Its answer is a double, exact while the
        // total stays well inside 2^53 ten-thousandths; a larger one is left to the rows below.
        const QString name = m_result->names()[col];
        const auto sum =
            m_conn->select(QStringLiteral("select sum(\"%1\") from (%2)")
                               .arg(QString(name).replace(u'"', QStringLiteral("\"\"")), m_openedSql),
                           m_openedValues);
        const QVariant v = sum->rowCount() == 1 ? sum->value(0, 0) : QVariant();
        constexpr double Exact = double(int64_t(1) << 50) / double(Money::Scale);
        // A non-double answer, such as an integer sum, is taken as it stands; a double at or
        // beyond the bound, or an answer Money cannot take, is not kept.
        if (v.typeId() != QMetaType::Double || std::fabs(v.toDouble()) < Exact)
            if (const std::optional<Money> t = Money::attempt([&] { return Money::fromVariant(v); }))
                m_result->keepTotal(col, *t);
    }
    if (m_result->keepsTotal(col))
        if (const std::optional<Money> t = m_result->keptTotal(col))
            return *t;
    // A total beyond what the kept one holds (an overflow, a value that is no number) is formed as the rows
    // add up, so it fails as they do.
    Money sum;
    for (int r = 0; r < rowCount(); ++r)
        sum += Money::fromVariant(m_result->value(r, col));
    return sum;
}

void QueryObject::keepTotals(const QStringList& fields)
{
    // Names are kept once each, ignoring case; the list is handed to select on each later open.
    for (const QString& f : fields)
        if (!f.isEmpty() && !m_keptTotals.contains(f, Qt::CaseInsensitive))
            m_keptTotals << f;
}

int64_t QueryObject::rowsReadForTotals() const
{
    return m_result ? m_result->rowsReadForTotals() : 0;
}

QVariant QueryObject::valueAt(int row, int column) const
{
    // Any row or column out of range gives a null value instead of an error; pending edits are not
    // seen here.
    if (!m_result || row < 0 || row >= rowCount() || column < 0 || column >= m_result->columnCount())
        return {};
    return m_result->value(row, column);
}

QString QueryObject::textAt(int row, int column) const
{
    return displayText(valueAt(row, column));
}

void QueryObject::append()
{
    requireOpen("append");
    // An earlier edit is posted first; the current row stays where it is while the new row is
    // filled.
    if (m_state != State::Browse)
        post();
    if (baseTable().isEmpty())
        throw DatabaseError(QStringLiteral("%1：这个结果不能添加记录").arg(objectName()));
    m_state = State::Insert;
    m_pending.clear();
}

void QueryObject::edit()
{
    requireRow();
    // During an insert edit keeps the Insert state, so setValue goes on filling the new row.
    if (m_state == State::Insert)
        return;
    if (baseTable().isEmpty())
        throw DatabaseError(QStringLiteral("%1：这个结果不能修改").arg(objectName()));
    m_state = State::Edit;
}

void QueryObject::setValue(const QString& field, const QVariant& v)
{
    requireOpen("setValue");
    // Setting a field while browsing starts an edit of the current row, which must exist.
    if (m_state == State::Browse)
        edit();
    const int col = fieldIndex(field);
    if (col < 0)
        throw DatabaseError(QStringLiteral("%1：找不到字段 %2").arg(objectName(), field));
    // The pending map is keyed by the result's spelling of the name, so one field set twice with
    // different case keeps one entry.
    const QString name = m_result->names()[col];
    const schema::Table* t = schema::table(baseTable());
    QVariant stored = v;
    if (v.typeId() == qMetaTypeId<Money>()) {
        stored = toParam(v.value<Money>());
    } else if (t && t->kindOf(name) == schema::Kind::Amount && !v.isNull()) {
        // An amount column takes numbers only; text is converted here so that bad text is refused.
        if (v.typeId() == QMetaType::QString)
            stored = toParam(Money::parse(v.toString()));
    }
    m_pending.insert(name, stored);
}

void QueryObject::setMoney(const QString& field, Money value)
{
    setValue(field, QVariant::fromValue(value));
}

void QueryObject::post()
{
    if (m_state == State::Browse)
        return;
    const QString table = baseTable();
    const State state = m_state;
    // State and edits are taken and cleared before any SQL runs, so a failed write leaves the
    // object browsing with those edits gone.
    const QVariantMap pending = m_pending;
    m_state = State::Browse;
    m_pending.clear();
    qint64 key = 0;
    if (state == State::Insert) {
        QStringList cols, marks;
        QVariantList values;
        for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        // Columns come in the map's key order; a row with nothing set is inserted with its default
        // values.
        const QString sql = cols.isEmpty() ? QStringLiteral("insert into %1 default values").arg(table)
                                           : QStringLiteral("insert into %1 (%2) values (%3)")
                                                 .arg(table, cols.join(u','), marks.join(u','));
        QSqlQuery q = prepareAndRun(m_conn, sql, values, true);
        key = q.lastInsertId().toLongLong();
    } else {
        // The hidden row key is the last column of an editable result.
        const int keyCol = m_result->columnCount() - 1;
        key = m_result->value(m_row, keyCol).toLongLong();
        // Only what this command changed is sent: a column written back as it was read could undo what
        // another command stored since.
        const schema::Table* t = schema::table(table);
        QStringList sets;
        QVariantList values;
        for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
            const schema::Kind kind = t ? t->kindOf(it.key()) : schema::Kind::Text;
            if (sameStoredValue(kind, it.value(), m_result->value(m_row, fieldIndex(it.key()))))
                continue;
            sets << it.key() + QStringLiteral("=?");
            values << it.value();
        }
        // When nothing differs no update is sent, but the row is still read back below.
        if (!sets.isEmpty()) {
            values << key;
            prepareAndRun(m_conn,
                          QStringLiteral("update %1 set %2 where %3=?")
                              .arg(table, sets.join(u','), m_conn->dialect().rowKey(table)),
                          values, true);
        }
    }
    // Read the stored row back, so that keys and converted values show as the database holds them.
    const QVariantList row = storedRow(key);
    // A row that cannot be read back leaves the result as it was.
    if (row.isEmpty())
        return;
    m_rowsChanged = true;
    if (state == State::Insert) {
        // A new row goes at the end of the result, whatever order the rows were sorted in.
        m_result->appendRow(row);
        m_row = rowCount() - 1;
        m_bof = m_eof = false;
        emit reset();
        emit currentChanged(m_row);
    } else {
        m_result->replaceRow(m_row, row);
        emit rowChanged(m_row);
    }
}

QVariantList QueryObject::storedRow(qint64 key) const
{
    // The same "select *" with the same alias as open, so the row has every column of the result,
    // hidden key included.
    const QString rowKey = m_conn->dialect().rowKey(baseTable());
    QSqlQuery q = prepareAndRun(
        m_conn, QStringLiteral("select *, %1 as %2 from %3 where %1=?").arg(rowKey, kRowKey, baseTable()),
        {key}, true, sqlfailure::Action::Read);
    if (!q.next())
        return {};
    QVariantList row;
    const QSqlRecord rec = q.record();
    // The stored row's columns in the order of the result (which came from the same "select *").
    for (const QString& n : m_result->names())
        row << q.value(rec.indexOf(n));
    return row;
}

bool QueryObject::refreshCurrent()
{
    requireRow();
    if (m_state != State::Browse)
        post();
    // A result with no base table cannot be read back and counts as current.
    if (baseTable().isEmpty())
        return true;
    const QVariantList row = storedRow(m_result->value(m_row, m_result->columnCount() - 1).toLongLong());
    m_rowsChanged = true;
    // The row is gone from the table: it is dropped from the result and the answer is false.
    if (row.isEmpty()) {
        dropCurrentFromResult();
        return false;
    }
    m_result->replaceRow(m_row, row);
    emit rowChanged(m_row);
    return true;
}

bool QueryObject::appendStored(qint64 id)
{
    requireOpen("appendStored");
    if (m_state != State::Browse)
        post();
    // The table's key is its row key, so the stored row reads as every listed row does.
    const QVariantList row = storedRow(id);
    if (row.isEmpty())
        return false;
    m_result->appendRow(row);
    m_row = rowCount() - 1;
    m_bof = m_eof = false;
    emit reset();
    emit currentChanged(m_row);
    return true;
}

// Removing the last row moves the current row to the new last one; removing the only row leaves -1
// with both flags set.
void QueryObject::dropCurrentFromResult()
{
    m_rowsChanged = true;
    m_result->removeRow(m_row);
    if (m_row >= rowCount())
        m_row = rowCount() - 1;
    m_eof = rowCount() == 0;
    m_bof = rowCount() == 0;
    emit reset();
    emit currentChanged(m_row);
}

void QueryObject::cancel()
{
    // Nothing is written before post, so dropping the pending values restores the row as read.
    m_state = State::Browse;
    m_pending.clear();
}

void QueryObject::overwriteListed(const QStringList& fields, qint64 value)
{
    requireOpen("overwriteListed");
    // Pending edits are discarded, and every field is checked before any row changes.
    cancel();
    std::vector<int> columns;
    for (const QString& f : fields) {
        const int c = fieldIndex(f);
        if (c < 0)
            throw DatabaseError(QStringLiteral("%1：没有字段 %2").arg(objectName(), f));
        columns.push_back(c);
    }
    m_rowsChanged = true;
    // Only the rows in memory change; nothing is written to the database.
    for (int r = 0; r < rowCount(); ++r)
        m_result->setInteger(r, columns, value);
    emit reset();
    if (m_row >= 0)
        emit currentChanged(m_row);
}

void QueryObject::deleteCurrent()
{
    requireRow();
    // Pending edits are discarded, not posted, before the row is deleted.
    cancel();
    const QString table = baseTable();
    if (table.isEmpty())
        throw DatabaseError(QStringLiteral("%1：这个结果不能删除记录").arg(objectName()));
    const qint64 key = m_result->value(m_row, m_result->columnCount() - 1).toLongLong();
    prepareAndRun(m_conn,
                  QStringLiteral("delete from %1 where %2=?").arg(table, m_conn->dialect().rowKey(table)),
                  {key}, true);
    dropCurrentFromResult();
}

void QueryObject::setSort(const QString& sortText)
{
    requireOpen("sort");
    // "name desc" sorts descending by name; any other second word, or none, sorts ascending, and
    // empty text does nothing.
    const QStringList parts = sortText.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    const int col = fieldIndex(parts[0]);
    if (col < 0)
        throw DatabaseError(QStringLiteral("%1：找不到字段 %2").arg(objectName(), parts[0]));
    const bool desc = parts.size() > 1 && parts[1].compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
    // sortBy answers the new index of the current row, so the same record stays current after the
    // sort.
    const int newRow = m_result->sortBy(col, desc, m_row);
    m_sort = parts[0] + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    m_row = rowCount() ? std::max(newRow, 0) : -1;
    emit reset();
    emit currentChanged(m_row);
}
