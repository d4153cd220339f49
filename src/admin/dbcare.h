#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class Connection;

/// Keeping the database file: backup, restore, compaction and clearing. The file operations never leave
/// the database half-written: a copy or a rebuild goes to a file beside the target first and replaces the
/// target by a rename only once it is complete.
namespace dbcare {

/// What file care needs of the program's data: the connection, let go while the file is copied or
/// replaced and opened again afterwards, and the views of cleared tables opened again on them. The
/// screens' data module is one.
class DataHolder
{
public:
    virtual ~DataHolder() = default;
    virtual Connection& connection() = 0;
    /// Closes every view and the connection.
    virtual void closeConnection() = 0;
    /// Opens the connection again with what it shows from the start.
    virtual void reopenConnection() = 0;
    /// The table was cleared: the view of the name shows its rows ("select* from " + table) again.
    virtual void showCleared(const QString& view, const QString& table) = 0;
};

/// The backup folder "数据备份库" in the data folder.
QString backupFolder();
/// Creates the backup folder when it is missing (readable by the user only); false when it cannot be made.
bool ensureBackupFolder();
/// The proposed backup file: backup folder + "KLV" + yyyymmdd + ".bak".
QString proposedBackupFile(const QDate& day);
/// A name chosen in the save dialog: used as chosen when it holds ".bak" anywhere, else ".bak" is added.
QString withBackupSuffix(const QString& chosen);

/// How the copy routine writes one block: the system's write() unless a WriteStepScope is alive. Like
/// write() it returns the number of bytes written, fewer or -1 (errno set) when the disk is full.
using WriteStep = std::function<qint64(int fd, const char* data, qint64 size)>;

/// Puts another write step in place while it lives (tests act out a full disk with it).
class WriteStepScope
{
public:
    explicit WriteStepScope(WriteStep step);
    ~WriteStepScope();
    WriteStepScope(const WriteStepScope&) = delete;
    WriteStepScope& operator=(const WriteStepScope&) = delete;

private:
    WriteStep m_previous;
};

/// Every file operation below that fails says why in why (when given), in Chinese words a user can act on:
/// "磁盘已满", "文件夹是只读的", "数据库文件已损坏".

/// Copies source into a new file at copy (a leftover there is replaced), readable by the user only: every
/// write's count is checked, the copy is flushed to disk and its size compared with the source's. Any
/// failure removes the copy and gives false.
bool copyFile(const QString& source, const QString& copy, QString* why = nullptr);
/// Copies source over target: into target + ".part", which must pass databasefile::isSound() and takes the
/// mode and owner of the target it replaces, then renamed over it. On failure the target is as it was and
/// the ".part" file is gone. A new target stays readable by the user only.
bool copyReplacing(const QString& source, const QString& target, QString* why = nullptr);
/// Gives file the permission bits and, where the process may, the owner and group of like.
bool takeModeAndOwner(const QString& like, const QString& file);
/// Renames from over to (replacing it in one step) after flushing from to disk, then flushes the folder.
bool renameReplacing(const QString& from, const QString& to);

/// Backs the database up to target: closes the connection, copies, opens the connection again. An earlier
/// file at target is replaced only by a complete, checked copy.
bool backup(DataHolder& dm, const QString& target, QString* why = nullptr);

/// Where a restore keeps the database it replaced (the last one only): database path + ".before-restore".
QString safetyCopyPath(const QString& databasePath);

enum class RestoreResult { Restored, NotADatabase, CopyFailed };
/// Restores the database from a backup file. A file that is not a sound database of this program is
/// refused before anything is touched. The backup is copied beside the database and checked again; only
/// then is the database kept as the safety copy and replaced, keeping its mode and owner. The connection is
/// closed while copying and opened again afterwards.
RestoreResult restore(DataHolder& dm, const QString& backupFile, QString* why = nullptr);

using ReplaceStep = std::function<bool(const QString& from, const QString& to)>;
/// Compacts the database file at path: removes a leftover working copy, rebuilds into it, checks the
/// rebuilt file, gives it the mode and owner of path and only then replaces path with it. Any failure
/// leaves path untouched and removes the working copy it made. The connection must be closed.
bool compactFile(const QString& path, const ReplaceStep& replace = renameReplacing, QString* why = nullptr);
/// Compaction of the data module's database: closes the connection, compacts, opens it again.
bool compact(DataHolder& dm, QString* why = nullptr);

/// The message of a failed backup, restore or compaction: its sentence ("数据库备份失败！") and the reason.
QString failureText(const QString& sentence, const QString& why);

/// The newest backup files in the backup folder ("KLV20261212.bak（2026-12-12 18:30）"), newest first, at
/// most count of them.
QStringList newestBackups(int count = 5);
/// What start-up says of a damaged database: that it is damaged, the damage in the engine's words, and the
/// backups there are to restore from.
QString damagedDatabaseText(const QString& detail);

enum class Area { BaseData, Purchases, Sales, Stock, Finance };
struct AreaInfo
{
    Area area;
    QString caption;
    /// The tables the box empties (sp: stock columns zeroed instead when the box is Stock).
    QStringList tables;
};
const QVector<AreaInfo>& areas();

/// Clears the chosen areas, in box order, in one transaction; the views of the cleared tables are then
/// left open on them. "系统管理员" and its permissions, and the shop information, always stay.
void clear(DataHolder& dm, const QVector<Area>& chosen);

} // namespace dbcare
