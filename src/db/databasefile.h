#pragma once

#include <QString>

/// Work on a database file as a whole, through a connection of its own (never the data module's): the
/// checks and the rebuild that backup, restore and compaction need.
namespace databasefile {

/// True when the file at path is a database of this program: its mark, its password, every table and
/// every column. A file that is not a database at all, or another program's, gives false (with the reason
/// in why).
bool isProgramDatabase(const QString& path, QString* why = nullptr);

/// True when SQLite's quick_check finds every page of the file at path in order (a file whose schema
/// reads but whose table pages are damaged gives false).
bool passesQuickCheck(const QString& path, QString* why = nullptr);

/// Both checks: a database of this program whose pages are whole. Nothing replaces the database, or an
/// earlier backup, without passing this.
bool isSound(const QString& path, QString* why = nullptr);

/// Writes a compacted copy of the database at source into target, which must not exist yet; it is made
/// readable by its user only. The copy keeps the program's mark and password. Throws DatabaseError ("数据库
/// 压缩失败：" and the reason, in Chinese) and leaves no target behind.
void compactInto(const QString& source, const QString& target);

/// The file beside the database that a compaction or a restore builds before it replaces the database:
/// database path + ".tmp".
QString workingCopyPath(const QString& databasePath);

/// Removes what a compaction or restore killed part-way leaves beside the database: the working copy and
/// its journal, and nothing else (never the database's own journal, never the safety copy of a restore).
void removeLeftovers(const QString& databasePath);

} // namespace databasefile
