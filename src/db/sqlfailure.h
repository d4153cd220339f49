#pragma once

#include "db/errors.h"

class QSqlError;

/// Turns what the database engine reported into an error the user can read: a Chinese sentence that says
/// what failed and why ("数据库写入失败：数据库文件是只读的"), with the engine's own text kept as the detail.
namespace sqlfailure {

enum class Action { Read, Write, Open };

/// The reason in plain words for the engine's result code ("数据库文件是只读的"); empty when the code says
/// nothing a user could act on.
QString reason(const QSqlError& error);

/// The error to throw for a failed statement or connection.
DatabaseError error(Action action, const QSqlError& error);

/// Throws that error: a DatabaseBusy when another connection held the database for longer than the busy
/// timeout, a DatabaseError otherwise.
[[noreturn]] void raise(Action action, const QSqlError& error);

/// True when the engine refused a write because the database file cannot be written.
bool isReadOnly(const QSqlError& error);

/// The reason in plain words for a failed file operation of the system (errno): "磁盘已满", "文件夹是只读的".
QString fileReason(int errnoValue);

/// Remembers which file an open connection holds (the file at path as it is now), so that a failure can be
/// told for what it is when the file was replaced or deleted under the program: the engine then refuses
/// every write as if the file were read-only. holder is the connection; a second call replaces its file.
void watchFile(const void* holder, const QString& path);
/// Forgets the holder's file (its connection closed).
void unwatchFile(const void* holder);
/// The sentence for a watched file that is no longer the one opened ("数据库文件已被替换……"); empty while
/// every watched file is still in place.
QString replacedFileText();
/// True when another connection held the database for longer than the busy timeout.
bool isBusy(const QSqlError& error);

} // namespace sqlfailure
