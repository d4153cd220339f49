/*
 * Judges whether a database file is damaged by reading it through the engine's own read-only
 * handle. checkHeader reads the first 100 bytes and checks the signature, the page size and the
 * file length. checkAtStart runs checkHeader, then reads the schema, then runs a quick_check: of
 * the whole file, or only of the schema when the file is larger than wholeLimit. checkTables then
 * checks each table on its own and stops early once the stop flag is set. Each Result says whether
 * damage was found, whether the check was complete, and what was found.
 */
#include "db/dbcheck.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

namespace dbcheck {

namespace {

// Passed to quick_check(N), so the engine stops once it has listed this many problems.
constexpr int MaxProblems = 5;

Result damaged(const QString& detail)
{
    // Damage is always a complete answer: nothing later can make it better.
    return {true, true, detail};
}

/// A read-only handle of the engine on a file, closed when it goes out of scope.
class Reader
{
public:
    explicit Reader(const QString& path)
    {
        // On failure the engine may still hand back a handle that carries the message; without
        // one, only the code's text is available.
        const int rc =
            sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK)
            m_error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        else
            sqlite3_busy_timeout(m_db, 5000);
    }
    // A handle that failed to open is still closed here.
    ~Reader() { sqlite3_close_v2(m_db); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    QString error() const { return m_error; }
    sqlite3* handle() const { return m_db; }

    /// Runs a statement and gives every row's first column; a failure ends the list with the engine's text.
    QStringList rows(const QByteArray& sql, bool* failed = nullptr)
    {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        // A prepare or step failure leaves rc as an error code, and the engine's message becomes
        // the last entry of the list.
        if (rc != SQLITE_DONE && rc != SQLITE_OK)
            out << QString::fromUtf8(sqlite3_errmsg(m_db));
        if (failed)
            *failed = rc != SQLITE_DONE && rc != SQLITE_OK;
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

/// The answer of quick_check: "ok" alone, or the problems it lists.
Result judge(const QStringList& answer)
{
    if (answer == QStringList{QStringLiteral("ok")})
        return {};
    return damaged(answer.isEmpty() ? QStringLiteral("quick_check 没有结果") : answer.join(u'\n'));
}

quint32 bigEndian(const unsigned char* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

} // namespace

Result checkHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return damaged(QStringLiteral("无法读取数据库文件：") + f.errorString());
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return damaged(QStringLiteral("文件头不是数据库的文件头"));
    const auto* p = reinterpret_cast<const unsigned char*>(h.constData());
    // For example, raw 4096 gives 4096, and raw 1 stands for 65536. Raw 1000 fails the
    // power-of-two test, because 1000 & 999 is not 0.
    const quint32 raw = quint32(p[16]) << 8 | p[17];
    const quint32 pageSize = raw == 1 ? 65536 : raw;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return damaged(QStringLiteral("文件头的页大小不对：%1").arg(raw));
    // The page count in the header holds only when the engine that wrote it kept it (both counters agree).
    const quint32 pages = bigEndian(p + 28);
    // A header count of 0, or counters at offsets 24 and 92 that differ, skips the length test.
    // When it runs, 10 pages of 4096 bytes need at least 40960 bytes.
    if (pages > 0 && bigEndian(p + 24) == bigEndian(p + 92) && f.size() < qint64(pages) * pageSize)
        return damaged(
            QStringLiteral("文件比文件头所记的短：应有 %1 页，只有 %2 字节").arg(pages).arg(f.size()));
    return {};
}

Result checkAtStart(const QString& path, qint64 wholeLimit)
{
    Result r = checkHeader(path);
    if (r.damaged)
        return r;
    Reader db(path);
    if (!db.error().isEmpty())
        return damaged(db.error());
    // The schema is read whole before anything else can be.
    bool failed = false;
    const QStringList schema = db.rows("select count(*) from sqlite_master", &failed);
    if (failed)
        return damaged(schema.join(u'\n'));
    // A large file gets only its schema pages checked here. complete is true only when damage was
    // found, so a clean answer still calls for checkTables.
    if (QFileInfo(path).size() > wholeLimit) {
        r = judge(db.rows("pragma quick_check(sqlite_master)"));
        r.complete = r.damaged;
        return r;
    }
    return judge(db.rows(QByteArray("pragma quick_check(") + QByteArray::number(MaxProblems) + ')'));
}

Result checkTables(const QString& path, const std::atomic_bool* stop)
{
    const Result stopped{false, false, {}};
    if (stop && stop->load())
        return stopped;
    Reader db(path);
    if (!db.error().isEmpty())
        return damaged(db.error());
    if (stop) {
        // Every 10000 engine steps the handler reads the flag. A nonzero answer interrupts the
        // running statement, so a long quick_check on one table ends soon after stop is set.
        sqlite3_progress_handler(
            db.handle(), 10000,
            [](void* flag) { return static_cast<const std::atomic_bool*>(flag)->load() ? 1 : 0; },
            const_cast<std::atomic_bool*>(stop));
    }
    bool failed = false;
    const QStringList tables =
        db.rows("select name from sqlite_master where type='table' order by name", &failed);
    // An interrupted statement also comes back as failed, so stop is tested before failed;
    // otherwise the stop would be reported as damage.
    if (stop && stop->load())
        return stopped;
    if (failed)
        return damaged(tables.join(u'\n'));
    for (const QString& t : tables) {
        if (stop && stop->load())
            return stopped;
        QString quoted = t;
        // Doubling each quote keeps a table name inside its double-quoted identifier.
        quoted.replace(u'"', QStringLiteral("\"\""));
        const QStringList answer = db.rows("pragma quick_check(\"" + quoted.toUtf8() + "\")");
        if (stop && stop->load())
            return stopped;
        const Result r = judge(answer);
        // The first damaged table ends the check; the tables after it are not checked.
        if (r.damaged)
            return r;
    }
    return {};
}

} // namespace dbcheck
