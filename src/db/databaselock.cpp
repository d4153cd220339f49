#include "db/databaselock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace databaselock {

namespace {

struct Held
{
    QString path; // the lock file, as made absolute
    int fd = -1;
};

Held& held()
{
    static Held h;
    return h;
}

} // namespace

QString lockPath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".lock");
}

Result acquire(const QString& databasePath)
{
    const QString path = QFileInfo(lockPath(databasePath)).absoluteFilePath();
    Held& h = held();
    if (h.fd >= 0 && h.path == path)
        return Result::Held;
    release();
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Result::Unavailable;
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::InUse : Result::Unavailable;
    }
    h.path = path;
    h.fd = fd;
    return Result::Held;
}

void release()
{
    Held& h = held();
    if (h.fd < 0)
        return;
    // Closing the only descriptor of the file lets go of its lock. The file stays: removing it could let
    // a copy starting now lock a file that the next one no longer finds.
    ::close(h.fd);
    h.fd = -1;
    h.path.clear();
}

QString inUseText()
{
    return QStringLiteral("本数据库已经在另一个窗口或另一台电脑上打开，不能同时使用！");
}

} // namespace databaselock
