#pragma once

#include "printing/printfill.h"
#include "sales/salesposting.h"
#include "store/documentkind.h"
#include "store/money.h"
#include "store/refusal.h"
#include "store/workinglines.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class QueryObject;
class RowSource;

/// The rules of the retail and wholesale entry screens, so that a screen only wires its widgets: each
/// answers with a value or the refusal the screen shows (message, field to focus, notice or warning).
namespace salesentry {

/// The header fields of a document entry screen as it shows them. A purchase screen puts its supplier,
/// amount payable and amount paid where a sales screen has its customer, receivable and received amount.
struct Fields
{
    QString dh;
    QDate rq;
    QString jsr;
    QString kh; ///< the party: customer or supplier
    QString bz;
    QString hjsl; ///< total quantity, total form
    QString hjje; ///< total amount, total form
    QString yhe;  ///< rounding-off
    QString yse;  ///< receivable (payable)
    QString sse;  ///< received (paid)
};

enum class Command { Settle, Hold, Print };

// --- money fields ---

/// The receivable after the total or the rounding-off changed: total − rounding-off in the total form
/// (the received amount then follows it). While the rounding-off is only "-" the receivable is the
/// total as shown; texts not yet numbers count as 0.
QString receivableText(const QString& total, const QString& roundingOff);

/// The money fields normalised as a command starts: each rounding-off, receivable and received text by
/// the numeric field rule; one that is still not a number is refused, naming it ("抹零额不是有效的数值！").
Checked<Fields> normalised(const Fields& f);
/// The same with the kind's names: "应付额不是有效的数值！" and "实付额…" on a purchase screen.
Checked<Fields> normalised(const DocumentKind& kind, const Fields& f);

/// The sign and bound checks of rounding-off and received against the total, in the screen's order. A
/// receipt document (total > 0) needs 0 ≤ rounding-off ≤ total and 0 ≤ received ≤ receivable, a refund
/// document (total < 0) total ≤ rounding-off ≤ 0 and receivable ≤ received ≤ 0, a total of 0 both 0.
std::optional<Refusal> checkAmounts(Money total, Money roundingOff, Money receivable, Money received,
                                    Command command);
/// The same rule in the kind's words: a purchase is a payment document ("付款单据") with the amount payable
/// and the amount paid ("应付额", "实付额").
std::optional<Refusal> checkAmounts(const DocumentKind& kind, Money total, Money roundingOff, Money due,
                                    Money settled, Command command);

/// Every check before hold or settle, in order: the data-open guard, the money fields normalised, handler,
/// party ("客户不可为空！" or "厂商不可为空！"), lines, the amounts. The answer is the fields as they are
/// written (normalised, party, handler and remark trimmed).
Checked<Fields> checkHeader(WorkingLines& lines, const Fields& f, Command command);

/// Every check before hold or settle, in order: the data-open guard, the money fields normalised, handler,
/// customer, lines, the amounts. The answer is the header to write (zhidan: the logged-in operator).
Checked<SalesHeader> checkSave(WorkingLines& lines, const Fields& f, Command command, const QString& zhidan);

/// The print checks (guard, lines, amounts) and what the sales voucher `TFdyxsd1` is filled with.
Checked<DocumentVoucherData> voucher(WorkingLines& lines, const Fields& f);

// --- lines ---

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
/// (no row, or the code kept in several units). It runs through `AQsp1` (an open product picker then
/// shows that product), by the code index.
std::optional<ProductOffer> lookupCode(const DocumentKind& kind, const QString& txm);
/// The lookup's statement, for a look at its plan.
QString lookupStatement();
/// The offer of a product result's current row (the product picker's).
ProductOffer offerOf(const DocumentKind& kind, const QueryObject& products);

/// A new line's columns: code, name, unit, quantity, price, amount = price × quantity in the amount form;
/// sales lines add cost = the cost price, cost amount in the amount form and margin = amount − cost amount.
QVariantMap lineColumns(const DocumentKind& kind, const ProductOffer& product, Money jg, Money sl);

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

} // namespace salesentry
