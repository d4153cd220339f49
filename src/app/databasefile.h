#pragma once

#include <QString>

/// Work on a database file as a whole, through a connection of its own (never the data module's): the
/// checks and the rebuild that backup, restore and compaction need.
namespace databasefile {

/// True when the file at path is a database of this program: its mark, its password and every table.
/// A file that is not a database at all, or another program's, gives false (with the reason in why).
bool isProgramDatabase(const QString& path, QString* why = nullptr);

/// Writes a compacted copy of the database at source into target, which must not exist yet. The copy keeps
/// the program's mark and password. Throws DatabaseError.
void compactInto(const QString& source, const QString& target);

} // namespace databasefile
