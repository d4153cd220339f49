#pragma once

#include "db/money.h"
#include "store/documentkind.h"
#include "store/refusal.h"
#include "store/stockbook.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class Connection;
struct Session;
class StockBook;
class WorkingLines;

/// A sales document's header as hold and settle write it: the screen's fields after their checks.
struct SalesHeader
{
    QString dh;
    QDate rq;
    QString kh;
    QString jsr;
    QString bz;
    QString zhidan; ///< the logged-in operator
    Money hjsl;
    Money hjje;
    Money yhe;
    Money yse;
    Money sse;
    /// The debt: receivable − received.
    Money qk() const { return yse - sse; }
};

/// A stored sales line, as posting reads it.
struct SalesLine
{
    ProductKey product;
    Money sl;
    Money jg;
    Money je;
    Money cbjg;
    Money cbje;
    Money maoli;
};

/// Saving, posting, unauditing and deleting retail and wholesale documents.
///
/// The kind's side of the one document posting (store/documentposting.h): each command is one transaction;
/// a command acting on a document another screen deleted or settled is refused and writes nothing; a new
/// document whose number was stored elsewhere meanwhile takes the next free one.
namespace salesposting {

/// The refusals of a command whose document changed under it.
QString documentGone();     // "本单据已被删除！"
QString documentAudited();  // "本单据已审核，不能再修改！"
QString numberTaken();      // "单号已被使用，请重新开单！"
QString alreadyUnaudited(); // "本单据已经反审！"

/// Settle ("结单"): the header written as "已审核" with its debt (appended for a new document, rewritten
/// for a taken-up one), the shown lines posted, the pending adds saved and in the change state the
/// pending deletes dropped. The caller then moves on to the next document.
std::optional<Refusal> settle(WorkingLines& lines, const SalesHeader& header);
/// Hold ("挂单"): the same with "未审核" and nothing posted.
std::optional<Refusal> hold(WorkingLines& lines, const SalesHeader& header);

/// Posting alone, inside the caller's transaction: each line copied to the sales details with its cost
/// and margin and taken out of stock at the unchanged unit price, then the amount received (when not 0)
/// recorded as a receipt with the kind's remark ("零售业务", "批发业务").
void post(const DocumentKind& kind, const SalesHeader& header, const QVector<SalesLine>& lines,
          StockBook& stock);

/// Unaudit ("反审") of an audited document: every line of it, whatever its mark, back into stock; its
/// details and every receipt with its number removed; the header "未审核" with its amounts as they are.
/// The document is then announced as unaudited (screens showing its details and receipts refresh).
std::optional<Refusal> unaudit(const Session& session, const QString& dh);
/// Delete ("删除") of a document in either state: its lines, details and header. Stock and receipts are
/// left as they are (an audited document is unaudited first to take its posting back).
std::optional<Refusal> remove(const Session& session, const QString& dh);

/// The lines of a document: all of them, or only those with the given condition on `bj`
/// ("bj='dz'", "bj<>'ds'"), in the order they were added.
QVector<SalesLine> linesOf(Connection& c, const QString& dh, const QString& markCondition = QString());

} // namespace salesposting
