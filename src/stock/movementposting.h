#pragma once

#include "db/money.h"
#include "store/refusal.h"
#include "store/stockbook.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class Connection;
struct Session;
class WorkingLines;

/// A movement document's header as hold and settle write it: the screen's fields after their checks.
struct MovementHeader
{
    QString dh;
    QDate rq;
    QString lx; ///< the movement reason: a label only, the sign of each line decides the direction
    QString jsr;
    QString bz;
    QString zhidan; ///< the logged-in operator
    Money hjsl;
    Money hjje;
};

/// A stored movement line, as posting reads it: the quantity is signed (above zero into stock).
struct MovementLine
{
    ProductKey product;
    Money sl;
    Money jg;
    Money je;
};

/// Saving, posting, unauditing and deleting stock movement documents.
///
/// A movement adds its signed quantity to the stock and revalues the stock at the product's unchanged unit
/// price; the line's own price and amount stay in the line and its detail row (a missing product row is
/// made from them). No money is recorded. The kind's side of the one document posting
/// (store/documentposting.h).
namespace movementposting {

/// Settle ("结单"): the header written as "已审核", the shown lines posted, the pending adds saved and in
/// the change state the pending deletes dropped.
std::optional<Refusal> settle(WorkingLines& lines, const MovementHeader& header);
/// Hold ("挂单"): the same with "未审核" and nothing posted.
std::optional<Refusal> hold(WorkingLines& lines, const MovementHeader& header);

/// Posting alone, inside the caller's transaction: each line copied to the movement details and its
/// quantity moved in or out of stock, one by one in the given order.
void post(const MovementHeader& header, const QVector<MovementLine>& lines, StockBook& stock);

/// Unaudit ("反审") of an audited document: every line of it, whatever its mark, taken back out of stock
/// at the unit price the product has now; its details removed; the header "未审核". The document is then
/// announced as unaudited (screens showing its details refresh).
std::optional<Refusal> unaudit(const Session& session, const QString& dh);
/// Delete ("删除") of a document in either state: its lines, details and header. Stock is left alone.
std::optional<Refusal> remove(const Session& session, const QString& dh);

/// The lines of a document: all of them, or only those with the given condition on `bj`, in the order
/// they were added.
QVector<MovementLine> linesOf(Connection& c, const QString& dh, const QString& markCondition = QString());

} // namespace movementposting
