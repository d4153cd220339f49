#include "admin/dbcare.h"

#include "app/paths.h"
#include "app/progress.h"
#include "db/connection.h"
#include "db/databasefile.h"
#include "db/errors.h"
#include "db/schema.h"
#include "db/sqlfailure.h"
#include "db/statement.h"
#include "store/workinglines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dbcare {

QString backupFolder()
{
    return QDir(dataFolder()).filePath(QStringLiteral("数据备份库"));
}

bool ensureBackupFolder()
{
    return makePrivateFolder(backupFolder());
}

QString proposedBackupFile(const QDate& day)
{
    return QDir(backupFolder())
        .filePath(QStringLiteral("KLV") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".bak"));
}

QString withBackupSuffix(const QString& chosen)
{
    return chosen.contains(QStringLiteral(".bak")) ? chosen : chosen + QStringLiteral(".bak");
}

namespace {

qint64 systemWrite(int fd, const char* data, qint64 size)
{
    return ::write(fd, data, size_t(size));
}

WriteStep& currentWriteStep()
{
    static WriteStep step = systemWrite;
    return step;
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

/// A file descriptor closed when it goes out of scope.
struct Fd
{
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool closeChecked()
    {
        const int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
};

/// Says why an operation failed, when the caller asked.
bool fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

/// The reason of the system call that just failed.
bool failWithErrno(QString* why)
{
    return fail(why, sqlfailure::fileReason(errno));
}

const QString& incompleteCopy()
{
    static const QString text = QStringLiteral("写入磁盘的数据不完整（磁盘可能已满）");
    return text;
}

/// A copy that does not check out: the database itself is damaged, or the copy went wrong on its way.
bool failUnsound(QString* why, const QString& source)
{
    return fail(why, databasefile::isSound(source)
                         ? QStringLiteral("复制出的文件校验不通过（读写磁盘时出错）")
                         : QStringLiteral("数据库文件已损坏"));
}

/// Writes a whole block through the write step; a step that writes nothing or fails ends the copy.
bool writeAll(int fd, const char* data, qint64 size, QString* why)
{
    while (size > 0) {
        const qint64 n = currentWriteStep()(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failWithErrno(why);
        if (n == 0 || n > size)
            return fail(why, incompleteCopy());
        data += n;
        size -= n;
    }
    return true;
}

bool syncFile(const QString& path)
{
    Fd f{::open(native(path).constData(), O_RDONLY | O_CLOEXEC)};
    return f.fd >= 0 && ::fsync(f.fd) == 0;
}

/// Flushes a folder, so that a rename or a new name in it survives a power cut.
void syncFolder(const QString& file)
{
    Fd d{::open(native(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0)
        ::fsync(d.fd);
}

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

/// Keeps the database about to be replaced as the safety copy: a second name for the same file where the
/// file system has them, else a checked copy.
bool keepSafetyCopy(const QString& databasePath, QString* why)
{
    const QString safety = safetyCopyPath(databasePath);
    if (::unlink(native(safety).constData()) != 0 && errno != ENOENT)
        return failWithErrno(why);
    if (::link(native(databasePath).constData(), native(safety).constData()) == 0)
        return true;
    return copyFile(databasePath, safety, why);
}

} // namespace

WriteStepScope::WriteStepScope(WriteStep step) : m_previous(std::move(currentWriteStep()))
{
    currentWriteStep() = std::move(step);
}

WriteStepScope::~WriteStepScope()
{
    currentWriteStep() = std::move(m_previous);
}

bool copyFile(const QString& source, const QString& copy, QString* why)
{
    if (sameFile(source, copy))
        return fail(why, QStringLiteral("不能复制到数据库文件本身"));
    Fd in{::open(native(source).constData(), O_RDONLY | O_CLOEXEC)};
    struct stat st;
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0)
        return fail(why, QStringLiteral("无法读取文件：") + sqlfailure::fileReason(errno));
    if (!S_ISREG(st.st_mode))
        return fail(why, QStringLiteral("不是一个文件"));
    if (::unlink(native(copy).constData()) != 0 && errno != ENOENT)
        return failWithErrno(why);
    // A new copy is the user's alone; a file it replaces passes its own mode on (copyReplacing).
    Fd out{::open(native(copy).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
    if (out.fd < 0)
        return failWithErrno(why);
    bool ok = true;
    qint64 copied = 0;
    std::vector<char> buffer(size_t(1) << 20);
    while (ok) {
        const ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0 || fail(why, QStringLiteral("读取文件时出错：") + sqlfailure::fileReason(errno));
            break;
        }
        ok = writeAll(out.fd, buffer.data(), n, why);
        copied += n;
    }
    // What the disk holds must be as long as the source: a write that claimed more than it wrote shows here.
    struct stat written;
    if (ok && (::fsync(out.fd) != 0 || ::fstat(out.fd, &written) != 0))
        ok = failWithErrno(why);
    if (ok && (written.st_size != st.st_size || copied != st.st_size))
        ok = fail(why, incompleteCopy());
    if (!out.closeChecked() && ok)
        ok = failWithErrno(why);
    if (!ok)
        ::unlink(native(copy).constData());
    return ok;
}

bool copyReplacing(const QString& source, const QString& target, QString* why)
{
    const QString part = target + QStringLiteral(".part");
    const bool ok = copyFile(source, part, why) &&
                    (databasefile::isSound(part) || failUnsound(why, source)) &&
                    (!QFileInfo::exists(target) || takeModeAndOwner(target, part) || failWithErrno(why)) &&
                    (renameReplacing(part, target) || failWithErrno(why));
    if (!ok)
        QFile::remove(part);
    return ok;
}

bool takeModeAndOwner(const QString& like, const QString& file)
{
    struct stat st;
    if (::stat(native(like).constData(), &st) != 0)
        return false;
    // Only a privileged process may give a file away; anyone else keeps being its owner. A file system
    // without Unix modes (a FAT memory stick) refuses both, and has nothing to keep.
    if (::chown(native(file).constData(), st.st_uid, st.st_gid) != 0 && errno != EPERM)
        return false;
    return ::chmod(native(file).constData(), st.st_mode & 07777) == 0 || errno == EPERM ||
           errno == EOPNOTSUPP;
}

bool renameReplacing(const QString& from, const QString& to)
{
    if (!syncFile(from))
        return false;
    // rename() replaces the target in one step: readers see the old file or the new one, never neither.
    if (std::rename(native(from).constData(), native(to).constData()) != 0)
        return false;
    syncFolder(to);
    return true;
}

bool backup(DataHolder& dm, const QString& target, QString* why)
{
    dm.closeConnection();
    ensureBackupFolder();
    const bool ok = copyReplacing(dm.connection().databasePath(), target, why);
    dm.reopenConnection();
    return ok;
}

QString safetyCopyPath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".before-restore");
}

RestoreResult restore(DataHolder& dm, const QString& backupFile, QString* why)
{
    // The chosen file is checked before anything is touched.
    if (!databasefile::isSound(backupFile))
        return RestoreResult::NotADatabase;
    dm.closeConnection();
    const QString path = dm.connection().databasePath();
    const QString copy = databasefile::workingCopyPath(path);
    const bool ok = copyFile(backupFile, copy, why) &&
                    (databasefile::isSound(copy) || failUnsound(why, backupFile)) &&
                    (takeModeAndOwner(path, copy) || failWithErrno(why)) && keepSafetyCopy(path, why) &&
                    (renameReplacing(copy, path) || failWithErrno(why));
    if (!ok)
        QFile::remove(copy);
    // The database file is whole in every case: the restored one, or the one that was there.
    dm.reopenConnection();
    if (ok) {
        // A backup taken while an entry screen had lines pending carries their marks; here, as at start-up,
        // no screen of the restored file is working on them.
        try {
            if (!dm.connection().isReadOnly())
                WorkingLines::clearLeftovers(dm.connection());
        } catch (const CommandError&) {
            // The next start clears them.
        }
    }
    return ok ? RestoreResult::Restored : RestoreResult::CopyFailed;
}

bool compactFile(const QString& path, const ReplaceStep& replace, QString* why)
{
    const QString tmp = databasefile::workingCopyPath(path);
    // A leftover from an interrupted compaction goes first; when it cannot, nothing else is done.
    if (QFileInfo::exists(tmp) || QFileInfo(tmp).isSymLink()) {
        if (!QFile::remove(tmp))
            return fail(why, QStringLiteral("上次压缩留下的临时文件无法删除：") + tmp);
    }
    QFile::remove(tmp + QStringLiteral("-journal"));
    try {
        databasefile::compactInto(path, tmp);
    } catch (const CommandError& e) {
        QFile::remove(tmp);
        return fail(why, e.text().section(u'：', 1));
    }
    const bool ok = (databasefile::isSound(tmp) || failUnsound(why, path)) &&
                    (takeModeAndOwner(path, tmp) || failWithErrno(why)) &&
                    (replace(tmp, path) || failWithErrno(why));
    if (!ok)
        QFile::remove(tmp);
    return ok;
}

bool compact(DataHolder& dm, QString* why)
{
    dm.closeConnection();
    const bool ok = compactFile(dm.connection().databasePath(), renameReplacing, why);
    dm.reopenConnection();
    return ok;
}

QString failureText(const QString& sentence, const QString& why)
{
    return why.isEmpty() ? sentence : sentence + QStringLiteral("\n原因：") + why + QStringLiteral("。");
}

QStringList newestBackups(int count)
{
    QFileInfoList files = QDir(backupFolder()).entryInfoList(QDir::Files, QDir::Time);
    QStringList out;
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (const QFileInfo& f : std::as_const(files)) {
        if (out.size() >= count)
            break;
        out << QStringLiteral("%1（%2）")
                   .arg(f.fileName(), chinese.toString(f.lastModified(), QStringLiteral("yyyy-MM-dd hh:mm")));
    }
    return out;
}

QString damagedDatabaseText(const QString& detail)
{
    QString text = QStringLiteral("数据库文件已损坏！有些数据可能已无法读出，备份和压缩也不能进行。\n");
    const QStringList backups = newestBackups();
    if (backups.isEmpty()) {
        text += QStringLiteral("“数据备份库”里没有备份文件。");
    } else {
        text += QStringLiteral("请用“系统 → 恢复数据库”从最近的备份恢复。“数据备份库”里最近的备份：\n");
        text += backups.join(u'\n');
    }
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n损坏情况：") + detail.section(u'\n', 0, 2);
    return text;
}

namespace {

struct Step
{
    QString query;
    QString table;
    QStringList lines;
    bool exceptAdministrator = false;
};

QVector<Step> steps(Area a)
{
    auto del = [](const char16_t* query, const char16_t* table) {
        const QString t = QString::fromUtf16(table);
        return Step{QString::fromUtf16(query), t, {QStringLiteral("delete from ") + t}};
    };
    switch (a) {
    case Area::BaseData:
        return {del(u"AQghs1", u"ghs"),
                del(u"AQkh1", u"kh"),
                del(u"AQyg1", u"yg"),
                del(u"AQsp1", u"sp"),
                del(u"AQlb1", u"lb"),
                del(u"AQdw1", u"dw"),
                {QStringLiteral("AQyhsz1"),
                 QStringLiteral("yhsz"),
                 {QStringLiteral("delete from yhsz"), QStringLiteral("where yhmc<>?")},
                 true},
                {QStringLiteral("AQquanxian1"),
                 QStringLiteral("quanxian"),
                 {QStringLiteral("delete from quanxian"), QStringLiteral("where yh<>?")},
                 true}};
    case Area::Purchases:
        return {del(u"AQcgz1", u"cgglz"), del(u"AQcgc1", u"cgglc"), del(u"AQcgfx1", u"cgfx"),
                del(u"AQcghz1", u"cghz")};
    case Area::Sales:
        return {del(u"AQxsz1", u"xsglz"), del(u"AQxsc1", u"xsglc"), del(u"AQxsfx1", u"xsfx"),
                del(u"AQxshz1", u"xshz"), del(u"AQxstj3", u"xstj3")};
    case Area::Stock:
        // Zeroing keeps each product's stock unit price.
        return {{QStringLiteral("AQkcfx1"),
                 QStringLiteral("sp"),
                 {QStringLiteral("update sp"), QStringLiteral("set kcsl=0,kcje=0")}},
                del(u"AQkctj1", u"kctj"),
                del(u"AQzu1", u"zu"),
                del(u"AQchai1", u"chai"),
                del(u"AQrkz1", u"rkglz"),
                del(u"AQrkc1", u"rkglc"),
                del(u"AQrkfx1", u"rkfx"),
                del(u"AQrkhz1", u"rkhz"),
                del(u"AQrklx1", u"rklx")};
    case Area::Finance:
        return {del(u"AQfkfx1", u"fkfx"), del(u"AQskfx1", u"skfx"), del(u"AQszxm1", u"szxm"),
                del(u"AQszfx1", u"szfx")};
    }
    return {};
}

} // namespace

const QVector<AreaInfo>& areas()
{
    static const QVector<AreaInfo> a = [] {
        const QList<QPair<Area, QString>> boxes = {
            {Area::BaseData, QStringLiteral("清除所有基本数据（厂商、客户、商品等）")},
            {Area::Purchases, QStringLiteral("清除所有采购数据（采购、退货、统计等）")},
            {Area::Sales, QStringLiteral("清除所有销售数据（销售、退货、统计等）")},
            {Area::Stock, QStringLiteral("清除所有库存数据（异动、库存、统计等）")},
            {Area::Finance, QStringLiteral("清除所有财务数据（应付、付款、收支等）")},
        };
        QVector<AreaInfo> out;
        for (const auto& [area, caption] : boxes) {
            QStringList tables;
            for (const Step& s : steps(area))
                tables << s.table;
            out.append({area, caption, tables});
        }
        return out;
    }();
    return a;
}

void clear(DataHolder& dm, const QVector<Area>& chosen)
{
    int total = 0;
    for (const AreaInfo& info : areas())
        if (chosen.contains(info.area))
            total += int(info.tables.size());
    Transaction t(dm.connection());
    Progress progress(QStringLiteral("正在清空数据..."), total);
    QVector<Step> done;
    for (const AreaInfo& info : areas()) {
        if (!chosen.contains(info.area))
            continue;
        for (const Step& s : steps(info.area)) {
            Statement(dm.connection(), s.lines.join(u' '))
                .run(s.exceptAdministrator ? QVariantList{schema::administratorName()} : QVariantList{});
            done.append(s);
            progress.step(int(done.size()));
        }
    }
    t.commit();
    for (const Step& s : std::as_const(done))
        dm.showCleared(s.query, s.table);
}

} // namespace dbcare
