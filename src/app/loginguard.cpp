/*
 * Counts wrong passwords per operator and turns the count into a wait before the next try. A
 * record is a failure count and the time of the last failure, stored in klv_meta as
 * "count;milliseconds". read prefers an in-memory copy kept when a write failed, and write drops
 * that copy once the database accepts the record. checkTry reads the record and refuses until the
 * wait has passed; recordFailure and recordSuccess read the record, change it and write it back.
 */
#include "app/loginguard.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "store/clock.h"

#include <QHash>
#include <algorithm>

namespace loginguard {

namespace {

struct Record
{
    int failures = 0;
    qint64 lastFailureMs = 0;
};

QString keyOf(const QString& op)
{
    return QStringLiteral("login-failures:") + op;
}

/// Where a database that cannot be written keeps the records for the run, by file and operator.
QHash<QString, Record>& unsaved()
{
    static QHash<QString, Record> records;
    return records;
}

// Joins the database path and the operator with a newline, so records of different database files
// do not mix in memory.
QString memoryKey(Connection& c, const QString& op)
{
    return c.databasePath() + u'\n' + op;
}

Record read(Connection& c, const QString& op)
{
    // A record kept in memory wins over the stored one, since it holds what the database could not
    // take.
    const auto kept = unsaved().constFind(memoryKey(c, op));
    if (kept != unsaved().constEnd())
        return *kept;
    Record r;
    try {
        Statement s(c, QStringLiteral("select v from klv_meta where k=?"));
        s.run({keyOf(op)});
        if (s.next()) {
            const QStringList parts = s.value(0).toString().split(u';');
            // A negative stored count reads as zero, and a missing part reads as zero.
            r.failures = std::max(0, parts.value(0).toInt());
            r.lastFailureMs = parts.value(1).toLongLong();
        }
    } catch (const CommandError&) {
        // Unreadable, the count starts afresh; the password check itself reports the database.
    }
    return r;
}

void write(Connection& c, const QString& op, const Record& r)
{
    try {
        // A zero count deletes the row instead of storing "0;...", so a success leaves no key
        // behind.
        if (r.failures == 0) {
            Statement(c, QStringLiteral("delete from klv_meta where k=?")).run({keyOf(op)});
        } else {
            Statement(c, QStringLiteral("insert or replace into klv_meta (k, v) values (?, ?)"))
                .run({keyOf(op), QStringLiteral("%1;%2").arg(r.failures).arg(r.lastFailureMs)});
        }
        // Once the database has taken the record, the memory copy is dropped so later reads see
        // the stored one.
        unsaved().remove(memoryKey(c, op));
    } catch (const CommandError&) {
        unsaved().insert(memoryKey(c, op), r);
    }
}

qint64 nowMs()
{
    return Clock::now().toMSecsSinceEpoch();
}

} // namespace

int waitAfter(int failures)
{
    if (failures < FreeTries)
        return 0;
    // Worked: 5 failures wait 5 s, 6 wait 10 s and 7 wait 20 s. From 11 failures on, the shift
    // stops at 6, and 5<<6=320 is capped to 300.
    const int doublings = std::min(failures - FreeTries, 6);
    return std::min(5 << doublings, 300);
}

std::optional<Refusal> checkTry(Connection& c, const QString& op)
{
    const Record r = read(c, op);
    const qint64 waitMs = qint64(waitAfter(r.failures)) * 1000;
    if (waitMs == 0)
        return std::nullopt;
    // A clock set back never makes the wait longer than it was.
    const qint64 passed = std::max<qint64>(0, nowMs() - r.lastFailureMs);
    if (passed >= waitMs)
        return std::nullopt;
    // The seconds are rounded up, so 4001 ms left shows as (4001+999)/1000 = 5 seconds.
    const qint64 seconds = (waitMs - passed + 999) / 1000;
    return Refusal::asNotice(
        QStringLiteral("密码连续输错 %1 次，请 %2 秒后再试！").arg(r.failures).arg(seconds));
}

void recordFailure(Connection& c, const QString& op)
{
    Record r = read(c, op);
    // recordFailure does not check the wait itself; each call adds one and restarts the wait from
    // now.
    ++r.failures;
    r.lastFailureMs = nowMs();
    write(c, op, r);
}

int recordSuccess(Connection& c, const QString& op)
{
    const Record r = read(c, op);
    // The record is written only when there were failures, so a clean login costs no database
    // write.
    if (r.failures > 0)
        write(c, op, Record{});
    return r.failures;
}

QString failuresText(int failures)
{
    return failures > 0 ? QStringLiteral("登录失败 %1 次").arg(failures) : QString();
}

} // namespace loginguard
