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

/// A purchase document's header as hold and settle write it: the screen's fields after their checks.
struct PurchaseHeader
{
    QString dh;
    QDate rq;
    QString ghs;
    QString jsr;
    QString bz;
    QString zhidan; ///< the logged-in operator
    Money hjsl;
    Money hjje;
    Money yhe;
    Money yfe;
    Money sfe;
    /// The debt: payable − paid.
    Money qk() const { return yfe - sfe; }
};

/// A stored purchase line, as posting reads it.
struct PurchaseLine
{
    ProductKey product;
    Money sl;
    Money jg;
    Money je;
};

/// Saving, posting, unauditing and deleting purchase documents.
///
/// A purchase brings stock in by the moving average: quantity and amount are added and the unit price
/// follows as their quotient; the product's purchase price `jj` is left alone. The kind's side of the one
/// document posting (store/documentposting.h).
namespace purchaseposting {

/// Settle ("结单"): the header written as "已审核" with its debt (appended for a new document, rewritten
/// for a taken-up one), the shown lines posted, the pending adds saved and in the change state the
/// pending deletes dropped.
std::optional<Refusal> settle(WorkingLines& lines, const PurchaseHeader& header);
/// Hold ("挂单"): the same with "未审核" and nothing posted.
std::optional<Refusal> hold(WorkingLines& lines, const PurchaseHeader& header);

/// Posting alone, inside the caller's transaction: each line copied to the purchase details and brought
/// into stock, one by one in the given order; then the amount paid (when not 0, negative for money
/// received back) recorded as a payment "采购业务".
void post(const PurchaseHeader& header, const QVector<PurchaseLine>& lines, StockBook& stock);

/// Unaudit ("反审") of an audited document: every line of it, whatever its mark, taken out of stock again
/// (the unit price recomputed from what remains); its details and every payment with its number removed,
/// later payments too; the header "未审核" with its amounts as they are. The document is then announced as
/// unaudited (screens showing its details and payments refresh).
std::optional<Refusal> unaudit(const Session& session, const QString& dh);
/// Delete ("删除") of a document in either state: its lines, details and header. Stock and payments are
/// left as they are.
std::optional<Refusal> remove(const Session& session, const QString& dh);

/// The lines of a document: all of them, or only those with the given condition on `bj`, in the order
/// they were added.
QVector<PurchaseLine> linesOf(Connection& c, const QString& dh, const QString& markCondition = QString());

} // namespace purchaseposting
