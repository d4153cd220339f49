#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class TDM1;

/// Keeping the database file: backup, restore, compaction and clearing. The file operations never leave
/// the database half-written: a copy or a rebuild goes to a file beside the target first and replaces the
/// target by a rename only once it is complete.
namespace dbcare {

/// The backup folder "数据备份库" in the data folder.
QString backupFolder();
/// Creates the backup folder when it is missing; false when it cannot be made.
bool ensureBackupFolder();
/// The proposed backup file: backup folder + "KLV" + yyyymmdd + ".bak".
QString proposedBackupFile(const QDate& day);
/// A name chosen in the save dialog: used as chosen when it holds ".bak" anywhere, else ".bak" is added.
QString withBackupSuffix(const QString& chosen);

/// Copies source over target: into a temporary file beside the target, flushed to disk, then renamed over
/// it. On failure the target is as it was and the temporary file is gone.
bool copyReplacing(const QString& source, const QString& target, QString* error = nullptr);
/// Renames from over to (replacing it in one step) after flushing from to disk.
bool renameReplacing(const QString& from, const QString& to);

/// Backs the database up to target: closes the connection, copies, opens the connection again.
bool backup(TDM1& dm, const QString& target);

enum class RestoreResult { Restored, NotADatabase, CopyFailed };
/// Restores the database from a backup file. A file that is not a database of this program is refused
/// before anything is touched. The connection is closed while copying and opened again afterwards.
RestoreResult restore(TDM1& dm, const QString& backupFile);

using ReplaceStep = std::function<bool(const QString& from, const QString& to)>;
/// Compacts the database file at path: removes a leftover path + ".tmp", rebuilds into path + ".tmp",
/// checks the rebuilt file and only then replaces path with it. Any failure leaves path untouched and
/// removes the ".tmp" file it made. The connection must be closed.
bool compactFile(const QString& path, const ReplaceStep& replace = renameReplacing);
/// Compaction of the data module's database: closes the connection, compacts, opens it again.
bool compact(TDM1& dm);

/// The five clearing boxes, in their order.
enum class Area { BaseData, Purchases, Sales, Stock, Finance };
struct AreaInfo
{
    Area area;
    QString caption;
    /// The tables the box empties (sp: stock columns zeroed instead when the box is Stock).
    QStringList tables;
};
const QVector<AreaInfo>& areas();

/// Clears the chosen areas, in box order, in one transaction; the query objects of the cleared tables are
/// left open on them. "系统管理员" and its permissions, and the shop information, always stay.
void clear(TDM1& dm, const QVector<Area>& chosen);

} // namespace dbcare
