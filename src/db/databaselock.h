#pragma once

#include <QString>

/// One copy of the program per database: a lock file beside the database (database path + ".lock"), held
/// with flock for as long as the process lives. A second copy on the same file, in another window or on
/// another computer sharing the folder, finds it taken. Several tills need a shop server; until then one
/// copy works on one database file.
namespace databaselock {

enum class Result {
    Held,        ///< this process holds the lock (now or from before)
    InUse,       ///< another process holds it
    Unavailable, ///< the lock file cannot be made (a read-only folder, no folder): nothing can be locked
};

/// The lock file of the database at databasePath.
QString lockPath(const QString& databasePath);

/// Takes the lock of the database at databasePath, or keeps it when this process already holds it. Taking
/// the lock of another database lets go of the one held before (a process works on one database).
Result acquire(const QString& databasePath);

/// Lets go of the lock held by this process, if any (tests; the end of the process does it too).
void release();

/// The message a second copy shows before it ends.
QString inUseText();

} // namespace databaselock
