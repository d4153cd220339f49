/*
 * Builds user-facing errors from the engine's failures and tracks, for each open connection, which
 * file on disk it opened. watchFile records the file's device and inode in a mutex-guarded map
 * keyed by the holder. error first asks replacedFileText whether any recorded path now names
 * another file or none, and that message outranks whatever the result code says; otherwise reason
 * maps the primary code to a sentence. raise then picks the exception type from the same code.
 */
#include "db/sqlfailure.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

// Extended codes carry the primary code in the low byte, so 2067 & 0xff is 19, Constraint. A code
// that is not a number gives -1, which no case matches, so reason returns empty.
int primaryCode(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

/// A file as the system knows it: the same path names another file once this changes.
struct FileIdentity
{
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
};

enum class Fate { InPlace, Replaced, Deleted };

// Any stat failure counts as Deleted, including one caused by lost permission. A path that now
// resolves to another device or inode, as after a file is renamed over it, counts as Replaced.
Fate fateOf(const FileIdentity& f)
{
    struct stat st;
    if (::stat(QFile::encodeName(f.path).constData(), &st) != 0)
        return Fate::Deleted;
    return st.st_dev == f.device && st.st_ino == f.inode ? Fate::InPlace : Fate::Replaced;
}

struct Watched
{
    QMutex mutex;
    QHash<const void*, FileIdentity> files;
};

Watched& watched()
{
    static Watched w;
    return w;
}

} // namespace

void watchFile(const void* holder, const QString& path)
{
    struct stat st;
    Watched& w = watched();
    QMutexLocker lock(&w.mutex);
    // When the file cannot be stated, the holder's old entry is dropped rather than kept, so a
    // stale identity cannot later report Replaced.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        w.files.insert(holder, {path, st.st_dev, st.st_ino});
    else
        w.files.remove(holder);
}

void unwatchFile(const void* holder)
{
    Watched& w = watched();
    QMutexLocker lock(&w.mutex);
    w.files.remove(holder);
}

QString replacedFileText()
{
    Watched& w = watched();
    QMutexLocker lock(&w.mutex);
    // Every watched file is stated under the lock on each call. The first file not in place
    // decides the message, and when several are out of place, hash order picks which one.
    for (const FileIdentity& f : std::as_const(w.files)) {
        switch (fateOf(f)) {
        case Fate::InPlace:
            break;
        case Fate::Replaced:
            return QStringLiteral("数据库文件已被替换（另一个窗口恢复或压缩了数据库，或被手工替换），"
                                  "请重新启动本软件！");
        case Fate::Deleted:
            return QStringLiteral("数据库文件已被删除或改名，请重新启动本软件！");
        }
    }
    return {};
}

QString fileReason(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("磁盘已满");
    case EROFS:
        return QStringLiteral("文件夹是只读的");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入该文件夹的权限");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹或文件不存在");
    case EIO:
        return QStringLiteral("读写磁盘时出错");
    // Any other errno keeps the system's own wording inside the parentheses.
    default:
        return QStringLiteral("文件操作失败（%1）").arg(QString::fromLocal8Bit(std::strerror(err)));
    }
}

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
    // Codes not listed, and -1, give an empty reason, and error then ends the sentence right after
    // what failed.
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
    // The engine's text is preferred as the detail; the driver's text stands in when the engine
    // gave none.
    const QString detail = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    // Any failure on a file that is no longer the one opened has that as its cause, whatever the engine
    // calls it: nothing but a new start helps.
    const QString replaced = replacedFileText();
    if (!replaced.isEmpty())
        return DatabaseError(replaced, detail.trimmed());
    const QString why = reason(e);
    return DatabaseError(why.isEmpty() ? what + QStringLiteral("。") : what + QStringLiteral("：") + why,
                         detail.trimmed());
}

void raise(Action action, const QSqlError& e)
{
    const DatabaseError d = error(action, e);
    // Busy and replaced can occur together, in which case the replaced sentence still travels
    // inside a DatabaseBusy.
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
