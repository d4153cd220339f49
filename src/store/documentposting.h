#pragma once

#include "store/refusal.h"
#include "store/workinglines.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

class Connection;

/// What every kind of document does alike when it is held, settled, reversed or deleted: find its header
/// again by number, refuse a document another screen changed, run the command as one transaction, and
/// announce the changed document afterwards (DocumentChanges). The postings of each kind add only their own
/// tables.
namespace documentposting {

/// The refusals of a command whose document changed under it.
QString documentGone();     // "本单据已被删除！"
QString documentAudited();  // "本单据已审核，不能再修改！"
QString numberTaken();      // "单号已被使用，请重新开单！"
QString alreadyUnaudited(); // "本单据已经反审！"

/// A header as stored: its row and its audit mark.
struct StoredHeader
{
    qint64 rowid = 0;
    QString shbj;
};
/// The first header of the number in the header table, or nothing.
std::optional<StoredHeader> storedHeader(Connection& c, const QString& headerTable, const QString& dh);

/// Hold or settle: in one transaction on the working set's connection, the stored header is checked against
/// the working set's state (a new document's number unused; a taken-up one still there and "未审核"), then
/// write(rowid of the stored header, 0 for a new one) writes the header and posts, then the pending lines
/// are stored; the document is announced as saved. On a failure everything is rolled back, the working set
/// is selected again and the error goes on.
std::optional<Refusal> save(WorkingLines& w, const QString& headerTable, const QString& dh,
                            const std::function<void(qint64 rowid)>& write);
/// A header's columns as hold and settle write them, by name (the number and the making date aside).
using HeaderFields = QVector<std::pair<QString, QVariant>>;
/// Writes the working set's header: appended with its number and today's making date for a new document,
/// else the stored row `rowid` rewritten, its number and making date kept.
void writeHeader(const WorkingLines& w, qint64 rowid, const QString& dh, const HeaderFields& fields);

/// The lines a settle posts: the pending adds of a new document, every line not pending delete of a
/// taken-up one.
QString postedLines(WorkingLines::State state);

/// Unaudit: in one transaction, refuses a document gone or already "未审核", else reverse(rowid) takes
/// the postings back; then the document is announced as unaudited.
std::optional<Refusal> unaudit(Connection& c, const DocumentKind& kind, const QString& dh,
                               const std::function<void(qint64 rowid)>& reverse);
/// Delete: in one transaction, refuses a document gone, else remove(rowid) deletes its rows; then the
/// document is announced as deleted.
std::optional<Refusal> remove(Connection& c, const DocumentKind& kind, const QString& dh,
                              const std::function<void(qint64 rowid)>& remove);

/// The kind of a sales number: wholesale by its prefix, else retail.
const DocumentKind& salesKindOf(const QString& dh);

} // namespace documentposting
