#pragma once

#include <QString>
#include <atomic>

/// Whether a database file is whole, as start-up checks it: its header and schema at once, its pages with
/// the engine's quick_check. A large file's pages take seconds to read; its tables are checked one by one
/// in the background instead, each in a short read of its own, so that the program's writes never wait
/// for the whole file.
namespace dbcheck {

/// Files up to this size have every page checked at start-up (a fraction of a second).
constexpr qint64 WholeCheckLimit = qint64(32) << 20;

struct Result
{
    bool damaged = false;
    /// False when only the header and the schema were checked: the tables are still to be checked.
    bool complete = true;
    /// What is damaged, as the engine or the header says it; empty for a whole file.
    QString detail;
};

/// The engine's mark, a page size it knows and at least as many pages as the header counts.
Result checkHeader(const QString& path);

/// The start-up check: the header and the schema, and every page when the file is at most wholeLimit bytes.
Result checkAtStart(const QString& path, qint64 wholeLimit = WholeCheckLimit);

/// quick_check table by table (with its indexes), each in its own read. Stops, incomplete, as soon as stop
/// becomes true (the program ends).
Result checkTables(const QString& path, const std::atomic_bool* stop = nullptr);

} // namespace dbcheck
