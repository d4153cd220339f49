#pragma once

#include "db/money.h"
#include "store/refusal.h"
#include "store/stockbook.h"

#include <QString>
#include <optional>

class Connection;
class QueryObject;

/// The stock detail: the listed products of the shared stock query `AQkcfx1` with their totals, zeroing
/// the listed stock, and converting stock between two rows of one product kept in different units.
namespace stockdetail {

/// What the logged-in operator may do here (the main window's two markers).
struct Permissions
{
    bool zero = false;   ///< "库存归零"
    bool prices = false; ///< "显示库存价格"
};

/// The quantity and amount totals of a listing.
/// Each is empty when it cannot be formed (it overflows the money type); the screen then shows "溢出".
struct Totals
{
    std::optional<Money> kcsl;
    std::optional<Money> kcje;
};

/// Every product by name, with the totals of the whole table (the screen as it opens).
Totals listAll(QueryObject& q);
/// The products of a category by name; the root of the tree lists every product.
void listCategory(QueryObject& q, const QString& category);
/// The totals of the rows listed in q, added in the money type.
Totals totalsOf(const QueryObject& q);

/// The checks of a command on the listed rows, in order: the permission it needs (when it needs one),
/// the list open, the list not empty. Each refusal is a warning.
enum class Command { Zero, Convert, Split, Assemble, PrintWithPrices, PrintWithoutPrices, Export };
std::optional<Refusal> check(Command c, const Permissions& p, const QueryObject& q);

/// Sets the stock quantity and amount of every listed row to zero, all in one transaction: every listed
/// row or, on a failure, none. The unit prices and every row not listed stay. Returns the rows zeroed.
int zeroListed(Connection& c, QueryObject& q);

/// A conversion of stock from the row the dialog was opened for to a row in another unit.
struct Conversion
{
    qint64 sourceId = 0;
    Money sourceStock; ///< as the dialog shows it
    QString sourceUnit;
    ProductKey target;
    Money base;     ///< target units per one source unit
    Money quantity; ///< in the source unit
};

/// The completed total in the target unit, as the dialog shows it: quantity × base in the amount form.
Money completedTotal(Money base, Money quantity);

/// The conversion's checks, each a notice; the field is the one to focus ("Edit3", "Edit6", "Edit8",
/// "Edit9"), none when there is nothing to convert (the dialog then closes). A completed total beyond the
/// money bound is refused with "数值超出范围！" on "Edit9".
std::optional<Refusal> checkConversion(const Conversion& c);

/// Takes the quantity off the source row and adds the completed total to the first target row (made in
/// category "未知" at unit price 0 when there is none), each revalued at its own unchanged unit price, in
/// one transaction. The source may go negative. Then lists the target rows in q and returns their totals.
/// Throws when a check refuses (callers check first).
Totals convert(Connection& c, QueryObject& q, const Conversion& conversion);

} // namespace stockdetail
