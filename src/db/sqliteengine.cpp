#include "db/sqliteengine.h"

#include "db/errors.h"
#include "db/money.h"
#include "db/nameorder.h"
#include "db/resultset.h"
#include "db/sqlfailure.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>
#include <QVarLengthArray>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace sqliteengine {

sqlite3* handleOf(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

bool isReadOnly(sqlite3* db)
{
    return sqlite3_db_readonly(db, "main") == 1;
}

// --- the exact sum ---

namespace {

struct SumState
{
    int64_t count;    // non-NULL values
    int64_t integers; // the sum while every value is an integer, as sum() keeps it
    int64_t raw;      // the money total in ten-thousandths
    bool onlyIntegers;
    bool integerOverflow;
    bool moneyOverflow;
    bool started;
    bool overflowNegative; // the direction of the first overflow
};

SumState* stateOf(sqlite3_context* ctx, bool create)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(SumState)) : 0));
    if (s && !s->started) {
        s->started = true;
        s->onlyIntegers = true;
    }
    return s;
}

// Adds (sign 1) or takes away (sign -1, a row leaving a window frame) one value.
void apply(sqlite3_context* ctx, sqlite3_value* v, int sign)
{
    const int type = sqlite3_value_numeric_type(v);
    if (type == SQLITE_NULL)
        return;
    SumState* s = stateOf(ctx, true);
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    s->count += sign;
    const auto overflow = [s](bool& flag, bool negative) {
        if (!s->integerOverflow && !s->moneyOverflow)
            s->overflowNegative = negative;
        flag = true;
    };
    int64_t units;
    if (type == SQLITE_INTEGER) {
        const int64_t i = sqlite3_value_int64(v);
        if (sign > 0 ? __builtin_add_overflow(s->integers, i, &s->integers)
                     : __builtin_sub_overflow(s->integers, i, &s->integers))
            overflow(s->integerOverflow, (i < 0) == (sign > 0));
        if (__builtin_mul_overflow(i, Money::Scale, &units)) {
            overflow(s->moneyOverflow, (i < 0) == (sign > 0));
            return;
        }
    } else {
        // Text that is no number counts as nothing, as sum() has it.
        s->onlyIntegers = false;
        const double d = sqlite3_value_double(v);
        const double scaled = std::nearbyint(d * double(Money::Scale));
        if (!(std::fabs(scaled) < 9223372036854775808.0)) {
            overflow(s->moneyOverflow, (d < 0) == (sign > 0));
            return;
        }
        units = int64_t(scaled);
    }
    if (sign > 0 ? __builtin_add_overflow(s->raw, units, &s->raw)
                 : __builtin_sub_overflow(s->raw, units, &s->raw))
        overflow(s->moneyOverflow, (units < 0) == (sign > 0));
}

void step(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    apply(ctx, argv[0], 1);
}

void inverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    apply(ctx, argv[0], -1);
}

void answer(sqlite3_context* ctx)
{
    const SumState* s = stateOf(ctx, false);
    if (!s || s->count == 0) {
        sqlite3_result_null(ctx);
    } else if (s->onlyIntegers ? s->integerOverflow : s->moneyOverflow) {
        // An infinity, which the money type refuses to read: the cell or footer shows the overflow and a
        // command that needs the total refuses, while the rest of the result stays readable.
        sqlite3_result_double(ctx, s->overflowNegative ? -HUGE_VAL : HUGE_VAL);
    } else if (s->onlyIntegers) {
        sqlite3_result_int64(ctx, s->integers);
    } else {
        // The quotient of two exact doubles is the double nearest the exact total.
        sqlite3_result_double(ctx, double(s->raw) / double(Money::Scale));
    }
}

} // namespace

void registerExactSum(sqlite3* db)
{
    const int rc = sqlite3_create_window_function(db, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                  step, answer, answer, inverse, nullptr);
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// --- the order of names ---

namespace {

/// A text of the engine as UTF-16, in a buffer that holds names of everyday length without allocating.
using Utf16Buffer = QVarLengthArray<QChar, 128>;

// Decoded inline: a sort of a hundred thousand names compares two million pairs, and Qt's decoder, set up
// for each text, cost more than the collation itself. A byte that starts no whole sequence reads as U+FFFD.
QStringView toUtf16(const void* utf8, int size, Utf16Buffer& buffer)
{
    // UTF-16 never takes more units than UTF-8 takes bytes.
    buffer.resize(qMax(size, 1));
    const auto* p = static_cast<const unsigned char*>(utf8);
    const unsigned char* const end = p + size;
    QChar* out = buffer.data();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            *out++ = QChar(char16_t(c));
            p += 1;
        } else if ((c & 0xE0) == 0xC0 && end - p >= 2) {
            *out++ = QChar(char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
        } else if ((c & 0xF0) == 0xE0 && end - p >= 3) {
            *out++ = QChar(char16_t(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
            p += 3;
        } else if ((c & 0xF8) == 0xF0 && end - p >= 4) {
            const char32_t u =
                ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            *out++ = QChar(QChar::highSurrogate(u));
            *out++ = QChar(QChar::lowSurrogate(u));
            p += 4;
        } else {
            *out++ = QChar::ReplacementCharacter;
            p += 1;
        }
    }
    return QStringView(buffer.data(), out - buffer.data());
}

int compareNames(void* collator, int sizeA, const void* a, int sizeB, const void* b)
{
    Utf16Buffer bufferA, bufferB;
    const int c = static_cast<const QCollator*>(collator)->compare(toUtf16(a, sizeA, bufferA),
                                                                   toUtf16(b, sizeB, bufferB));
    if (c)
        return c;
    const int common = qMin(sizeA, sizeB);
    const int bytes = common ? std::memcmp(a, b, size_t(common)) : 0;
    return bytes ? bytes : sizeA - sizeB;
}

void dropCollator(void* collator)
{
    delete static_cast<QCollator*>(collator);
}

} // namespace

void registerNameCollation(sqlite3* db)
{
    // One collator per connection: a connection serves one thread, and a QCollator may not serve two.
    auto* collator = new QCollator(nameorder::collator());
    // The engine drops the collator with the connection, but not when the registration fails.
    if (sqlite3_create_collation_v2(db, nameorder::CollationName, SQLITE_UTF8, collator, compareNames,
                                    dropCollator) != SQLITE_OK) {
        delete collator;
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

// --- reading a whole result ---

namespace {

struct Statement
{
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The error in words, as the driver would report it: the engine's message and its extended code.
[[noreturn]] void fail(sqlite3* db)
{
    sqlfailure::raise(sqlfailure::Action::Read,
                      QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError,
                                QString::number(sqlite3_extended_errcode(db))));
}

// A value is NULL for the driver when it is null or a null text, bytes, date or time.
bool isNullValue(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    default:
        return false;
    }
}

int bindValue(sqlite3_stmt* stmt, int i, const QVariant& v)
{
    if (isNullValue(v))
        return sqlite3_bind_null(stmt, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(stmt, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, i, v.toDouble());
    case QMetaType::QDateTime:
        return sqlite3_bind_text64(stmt, i, v.toDateTime().toString(Qt::ISODateWithMs).toUtf8().constData(),
                                   sqlite3_uint64(-1), SQLITE_TRANSIENT, SQLITE_UTF8);
    case QMetaType::QTime:
        return sqlite3_bind_text64(stmt, i, v.toTime().toString(u"hh:mm:ss.zzz").toUtf8().constData(),
                                   sqlite3_uint64(-1), SQLITE_TRANSIENT, SQLITE_UTF8);
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text64(stmt, i, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

} // namespace

std::unique_ptr<ResultSet> select(sqlite3* db, const QString& sql, const QVariantList& values,
                                  const QStringList& totalled)
{
    Statement st;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st.stmt, &tail) != SQLITE_OK)
        fail(db);
    if (!st.stmt) // nothing but blanks or a comment
        return std::make_unique<ResultSet>(QStringList{});
    if (sqlite3_bind_parameter_count(st.stmt) != int(values.size()))
        throw DatabaseError(QStringLiteral("数据库读取失败：语句的参数个数不符。"), sql);
    for (int i = 0; i < values.size(); ++i)
        if (bindValue(st.stmt, i + 1, values[i]) != SQLITE_OK)
            fail(db);

    const int n = sqlite3_column_count(st.stmt);
    QStringList names;
    for (int c = 0; c < n; ++c) {
        // Named as the driver names them: no quotes, and no table before a dot.
        QString name = QString::fromUtf8(sqlite3_column_name(st.stmt, c)).remove(u'"');
        const qsizetype dot = name.lastIndexOf(u'.');
        names << (dot < 0 ? name : name.mid(dot + 1));
    }
    auto result = std::make_unique<ResultSet>(names);
    result->keepTotals(totalled);
    std::vector<ResultSet::Cell> cells(static_cast<size_t>(n));
    while (true) {
        const int rc = sqlite3_step(st.stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(db);
        for (int c = 0; c < n; ++c) {
            ResultSet::Cell& cell = cells[size_t(c)];
            switch (sqlite3_column_type(st.stmt, c)) {
            case SQLITE_INTEGER:
                cell.type = ResultSet::Cell::Type::Integer;
                cell.integer = sqlite3_column_int64(st.stmt, c);
                break;
            case SQLITE_FLOAT:
                cell.type = ResultSet::Cell::Type::Real;
                cell.real = sqlite3_column_double(st.stmt, c);
                break;
            case SQLITE_TEXT:
                cell.type = ResultSet::Cell::Type::Text;
                cell.data = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, c));
                cell.size = uint32_t(sqlite3_column_bytes(st.stmt, c));
                break;
            case SQLITE_BLOB:
                cell.type = ResultSet::Cell::Type::Blob;
                cell.data = static_cast<const char*>(sqlite3_column_blob(st.stmt, c));
                cell.size = uint32_t(sqlite3_column_bytes(st.stmt, c));
                break;
            default:
                cell.type = ResultSet::Cell::Type::Null;
                break;
            }
        }
        result->appendCells(cells.data());
    }
    return result;
}

// --- a selection prepared once ---

PreparedSelect::PreparedSelect(sqlite3* db, const QString& sql) : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                           nullptr) != SQLITE_OK)
        fail(db);
    if (!m_stmt)
        throw DatabaseError(QStringLiteral("数据库读取失败：语句为空。"), sql);
}

PreparedSelect::~PreparedSelect()
{
    sqlite3_finalize(m_stmt);
}

void PreparedSelect::run(const QVariantList& values)
{
    sqlite3_reset(m_stmt);
    if (sqlite3_bind_parameter_count(m_stmt) != int(values.size()))
        throw DatabaseError(QStringLiteral("数据库读取失败：语句的参数个数不符。"),
                            QString::fromUtf8(sqlite3_sql(m_stmt)));
    for (int i = 0; i < values.size(); ++i)
        if (bindValue(m_stmt, i + 1, values[i]) != SQLITE_OK)
            fail(m_db);
}

bool PreparedSelect::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(m_stmt);
    fail(m_db);
}

QVariant PreparedSelect::value(int column) const
{
    // As a packed result decodes its cells.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    default:
        return {};
    }
}

void PreparedSelect::finish()
{
    sqlite3_reset(m_stmt);
}

} // namespace sqliteengine
