/*
 * Turns a failed database command's QSqlError into the program's own errors. primaryCode reduces
 * the driver's native code to its low byte, and reason maps that byte to a short Chinese cause.
 * error puts a heading for the action in front of the cause and keeps the engine's text as the
 * detail. raise throws that error, or DatabaseBusy when the file is busy or locked.
 */
#include "app/sqlfailure.h"

#include <QSqlError>

namespace sqlfailure {

namespace {

// The engine's primary result codes (the low byte of an extended code).
enum Code {
    Generic = 1,
    Permission = 3,
    Busy = 5,
    Locked = 6,
    NoMemory = 7,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CannotOpen = 14,
    Constraint = 19,
    Mismatch = 20,
    NotADatabase = 26,
};

int primaryCode(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    // A code that does not parse, such as an empty one, gives -1, which no case matches. Example:
    // 2067 & 0xff = 19, which is Constraint.
    return ok ? code & 0xff : -1;
}

} // namespace

QString reason(const QSqlError& e)
{
    switch (primaryCode(e)) {
    case ReadOnly:
        return QStringLiteral("数据库文件是只读的");
    case Busy:
    case Locked:
        return QStringLiteral("数据库正被其他程序使用");
    case Full:
        return QStringLiteral("磁盘已满");
    case IoError:
        return QStringLiteral("读写磁盘时出错");
    case Corrupt:
    case NotADatabase:
        return QStringLiteral("数据库文件已损坏");
    case CannotOpen:
        return QStringLiteral("无法打开数据库文件");
    case Permission:
        return QStringLiteral("没有访问数据库文件的权限");
    case NoMemory:
        return QStringLiteral("内存不足");
    case Constraint:
        return QStringLiteral("数据与已有的记录冲突");
    case Mismatch:
        return QStringLiteral("数据类型不符");
    case Generic:
        return QStringLiteral("数据库无法执行这条命令");
    default:
        return {};
    }
}

DatabaseError error(Action action, const QSqlError& e)
{
    QString what;
    switch (action) {
    case Action::Read:
        what = QStringLiteral("数据库读取失败");
        break;
    case Action::Write:
        what = QStringLiteral("数据库写入失败");
        break;
    case Action::Open:
        what = QStringLiteral("数据库打开失败");
        break;
    }
    const QString why = reason(e);
    // The engine's own message is preferred; the driver's combined text stands in when that is
    // empty.
    const QString detail = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    // With no known cause the heading ends in a full stop; a cause follows a full-width colon, as
    // in 数据库写入失败：磁盘已满.
    return DatabaseError(why.isEmpty() ? what + QStringLiteral("。") : what + QStringLiteral("：") + why,
                         detail.trimmed());
}

void raise(Action action, const QSqlError& e)
{
    const DatabaseError d = error(action, e);
    if (isBusy(e))
        throw DatabaseBusy(d.text(), d.detail());
    throw d;
}

bool isReadOnly(const QSqlError& e)
{
    return primaryCode(e) == ReadOnly;
}

bool isBusy(const QSqlError& e)
{
    const int code = primaryCode(e);
    return code == Busy || code == Locked;
}

} // namespace sqlfailure
