#pragma once

#include "db/money.h"
#include "store/documentkind.h"
#include "store/refusal.h"
#include "store/workinglines.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

class Connection;
class QueryObject;

/// The rules every document entry screen shares, whatever its kind: the header fields as shown, the
/// product code lookup, adding, choosing, deleting and totalling lines. A kind's own checks (the money
/// side of sales and purchases, the reason of a movement) sit with the kind.
namespace documententry {

/// The header fields of a document entry screen as it shows them. The party is the customer (sales), the
/// supplier (purchases) or the movement reason; a movement has no money fields (they stay "0").
struct Fields
{
    QString dh;
    QDate rq;
    QString jsr;
    QString party;
    QString bz;
    QString hjsl;    ///< total quantity, total form
    QString hjje;    ///< total amount, total form
    QString yhe;     ///< rounding-off
    QString due;     ///< receivable / payable
    QString settled; ///< received / paid
};

enum class Command { Settle, Hold, Print };

/// The data-open guard of the kind's entry screen over its working set (closed with the connection).
std::optional<Refusal> guard(WorkingLines& lines);
/// The working set selected again if another screen replaced it, and its number of lines.
int shownLines(WorkingLines& lines);
/// Before a header is written: "数值超出范围！" when its total quantity or amount (sums of lines that are
/// each within the bound) is beyond it, or when the footer shows an overflowed total.
std::optional<Refusal> checkTotals(const Fields& fields);

/// What a new line takes from a product row: code, name, unit, the kind's offered price, the cost price
/// (`kcjg`) and the stock shown beside the quantity.
struct ProductOffer
{
    QString txm;
    QString ppgg;
    QString dw;
    Money price;
    Money cost;
    Money kcsl;
};

/// The code lookup of every change of the code field: exactly one product row with that code, or none
/// (no row, or the code kept in several units), by the code index. The statement is prepared once on the
/// connection and reads the row or two straight into the offer; no shared query object is touched, so a
/// product list or picker keeps what it shows.
struct CodeMatch
{
    std::optional<ProductOffer> offer;
    bool several = false; ///< more than one row has the code: it is taken only through the product picker
};
CodeMatch matchCode(Connection& c, const DocumentKind& kind, const QString& txm);
inline std::optional<ProductOffer> lookupCode(Connection& c, const DocumentKind& kind, const QString& txm)
{
    return matchCode(c, kind, txm).offer;
}
/// The lookup's statement, for a look at its plan.
QString lookupStatement(const DocumentKind& kind);
/// The product picker's rows of a code that several rows share: every row with that code, by name.
void listCodeRows(QueryObject& products, const QString& txm);
/// The offer of a product result's current row (the product picker's).
ProductOffer offerOf(const DocumentKind& kind, const QueryObject& products);

/// A new line's columns: code, name, unit, quantity, price, amount = price × quantity in the amount form;
/// sales lines add cost = the cost price, cost amount in the amount form and margin = amount − cost amount.
/// "数值超出范围！" (on the quantity) when a value to store is beyond the bound.
Checked<QVariantMap> lineColumns(const DocumentKind& kind, const ProductOffer& product, Money jg, Money sl);

/// Add a line ("F10", Enter in quantity or price): price and quantity texts are normalised (the answer
/// holds them as they should now show); no product gives "商品不可为空！", quantity 0 "数量不可为零！";
/// otherwise the line is appended to the working set as a pending add.
struct LineTexts
{
    QString jg;
    QString sl;
};
Checked<LineTexts> addLine(WorkingLines& lines, const std::optional<ProductOffer>& product, const QString& jg,
                           const QString& sl);

/// The product picker's choice: one line of quantity 1 at the kind's price, never merged with another;
/// "没有商品可选择！" when the list is empty.
std::optional<Refusal> chooseProduct(WorkingLines& lines, const QueryObject& products);

/// The totals of the screen's own lines, selected again first when another screen (retail and wholesale
/// share the line object) put its rows into it; shown in the total form.
WorkingLines::Totals totals(WorkingLines& lines);

/// Before the delete confirmation: "没有明细可删除！" when no line is shown; a warning to choose again when
/// another screen had put its rows into the shared line object (the screen's own lines are shown again).
std::optional<Refusal> checkDeleteLine(WorkingLines& lines);
/// After the confirmation: the current line goes by the working-line protocol (the same checks again:
/// when another screen replaced the shown rows meanwhile, the working set is shown again and refused).
std::optional<Refusal> deleteLine(WorkingLines& lines);

} // namespace documententry
