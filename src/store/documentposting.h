#pragma once

#include "db/money.h"
#include "store/documentkind.h"
#include "store/refusal.h"
#include "store/stockbook.h"
#include "store/workinglines.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

class Connection;

/// Holding, settling, unauditing and deleting a trading document of any kind: one posting, with what tells
/// the kinds apart as data (the tables and columns of its DocumentKind, and the stock rule of its lines).
/// After a command the changed document is announced (DocumentChanges), and screens showing its kind
/// refresh.
///
/// Each command is one transaction: what it writes is stored whole or not at all. A command acting on a
/// stored document finds its header by number first; when another screen deleted it or settled it, the
/// command is refused and writes nothing. A new document's number is kept unique by the database: when
/// another screen stored the same number meanwhile, the document takes the next free number (its lines
/// with it) instead. A database failure rolls everything back, the working set is selected again so the
/// screen shows the stored lines, and the error goes on to the command boundary.
namespace documentposting {

/// The refusals of a command whose document changed under it.
QString documentGone();     // "本单据已被删除！"
QString documentAudited();  // "本单据已审核，不能再修改！"
QString numberTaken();      // "单号已被使用，请重新开单！"
QString alreadyUnaudited(); // "本单据已经反审！"

/// A header as hold and settle write it, whatever the kind: the screen's fields after their checks. The
/// party is the customer `kh`, the supplier `ghs` or the movement reason `lx`; a movement has no money.
struct Header
{
    QString dh;
    QDate rq;
    QString party;
    QString jsr;
    QString bz;
    QString zhidan; ///< the logged-in operator
    Money hjsl;
    Money hjje;
    Money yhe;
    Money due;     ///< receivable `yse` or payable `yfe`
    Money settled; ///< received `sse` or paid `sfe`
    /// The debt: due − settled.
    Money qk() const { return due - settled; }
};

/// A stored line, as posting reads it; the cost columns are a sale's alone.
struct Line
{
    ProductKey product;
    Money sl;
    Money jg;
    Money je;
    Money cbjg;
    Money cbje;
    Money maoli;
};

/// How a kind's lines move stock when posted and when the posting is taken back.
struct StockRule
{
    StockChange (*post)(const Line&);
    StockChange (*reverse)(const Line&);
};
const StockRule& stockRule(DocKind kind);

/// A header as stored: its key and its audit mark.
struct StoredHeader
{
    qint64 id = 0;
    QString shbj;
};
/// The first header of the number in the header table, or nothing.
std::optional<StoredHeader> storedHeader(Connection& c, const QString& headerTable, const QString& dh);

/// Settle ("结单", settle true): the header written as "已审核" with its debt (appended for a new document,
/// rewritten for a taken-up one), the shown lines posted, the pending adds saved and in the change state
/// the pending deletes dropped. Hold ("挂单"): the same with "未审核" and nothing posted. Written on the
/// working set's connection; the number the document was stored under is the working set's afterwards.
std::optional<Refusal> save(WorkingLines& w, Header header, bool settle);

/// Posting alone, inside the caller's transaction on the stock book's connection: each line copied to the
/// kind's details (with its cost and margin on a sale) and moved in or out of stock by the kind's rule, one
/// by one in the given order; then the amount settled (when not 0) recorded as a receipt or payment with the
/// kind's remark.
void post(const DocumentKind& kind, const Header& header, const QVector<Line>& lines, StockBook& stock);

/// Unaudit ("反审") of an audited document: every line of it, whatever its mark, taken back by the kind's
/// stock rule; its details and every receipt or payment with its number removed; the header "未审核" with
/// its amounts as they are.
std::optional<Refusal> unaudit(Connection& c, const DocumentKind& kind, const QString& dh);
/// Delete ("删除") of a document in either state: its lines, details and header. Stock and money rows are
/// left as they are (an audited document is unaudited first to take its posting back).
std::optional<Refusal> remove(Connection& c, const DocumentKind& kind, const QString& dh);

/// The lines of a document: all of them, or only those with the given condition on `bj` ("bj='dz'",
/// "bj<>'ds'"), in the order they were added.
QVector<Line> linesOf(Connection& c, const DocumentKind& kind, const QString& dh,
                      const QString& markCondition = QString());

/// The lines a settle posts: the pending adds of a new document, every line not pending delete of a
/// taken-up one.
QString postedLines(WorkingLines::State state);

/// The kind of a sales number: wholesale by its prefix, else retail.
const DocumentKind& salesKindOf(const QString& dh);

} // namespace documentposting
