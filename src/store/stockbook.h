#pragma once

#include "db/money.h"

#include <QString>
#include <memory>
#include <optional>

class Connection;

/// A product row as document lines name it: code, name and unit together.
struct ProductKey
{
    QString txm;
    QString ppgg;
    QString dw;
};

/// The three stock columns of a product row.
struct StockLevel
{
    Money kcsl; ///< quantity; may be negative
    Money kcjg; ///< unit price
    Money kcje; ///< amount
    bool operator==(const StockLevel&) const = default;
};

/// One change of a product's stock, made by one of the named rules below. Documents of every kind post
/// through these; the rule and the row created for a product that is gone are data here, so a new kind of
/// posting picks a rule instead of writing stock columns itself.
struct StockChange
{
    enum class Rule {
        /// Quantity changes, the amount is revalued at the unchanged unit price (sales, movements).
        UnitPriceKept,
        /// Quantity and amount change, the unit price follows as their quotient (purchases).
        MovingAverage,
    };

    ProductKey product;
    Rule rule = Rule::UnitPriceKept;
    Money quantity; ///< added to kcsl
    Money amount;   ///< added to kcje (MovingAverage only)

    /// The row made when no product row matches: category "未知", the key, these columns, and `jj` when a
    /// reversal makes it.
    StockLevel whenMissing;
    std::optional<Money> jjWhenMissing;

    /// A sale line: sl out at the unchanged unit price. A missing row gets the line's cost price c and
    /// the stock −sl.
    static StockChange sale(const ProductKey& p, Money sl, Money c);
    /// Unaudit of a sale line: sl back in. A missing row gets jj = kcjg = c and the stock sl.
    static StockChange saleReversal(const ProductKey& p, Money sl, Money c);
    /// A purchase line: sl and je in, moving average. A missing row gets the line's price, sl and je.
    static StockChange purchase(const ProductKey& p, Money sl, Money jg, Money je);
    /// Unaudit of a purchase line: sl and je out. A missing row gets jj = kcjg = jg, −sl and −je.
    static StockChange purchaseReversal(const ProductKey& p, Money sl, Money jg, Money je);
    /// A movement line: the signed sl added at the unchanged unit price. A missing row gets the line's
    /// price, sl and je.
    static StockChange movement(const ProductKey& p, Money sl, Money jg, Money je);
    /// Unaudit of a movement line: sl taken away. A missing row gets jj = kcjg = jg, −sl and −je.
    static StockChange movementReversal(const ProductKey& p, Money sl, Money jg, Money je);
    /// The target of a unit conversion: sl in at the unchanged unit price. A missing row gets the
    /// stock sl at unit price and amount 0.
    static StockChange conversionIn(const ProductKey& p, Money sl);
};

/// The stock book: the one place that writes a product's `kcsl`, `kcjg` and `kcje`.
///
/// A change goes to the first product row found for its code, name and unit (the lowest `id`: two rows
/// alike are served by the older one). Amounts and unit prices are kept in the amount form (whole cents,
/// ties to even); quantities are exact. Negative stock is allowed: no change is refused for want of stock.
///
/// It writes inside the caller's transaction with statements it prepares once, so a document of many
/// lines costs one lookup and one write per line. Use one per command; it must not outlive the connection.
class StockBook
{
public:
    explicit StockBook(Connection& c);
    ~StockBook();
    StockBook(const StockBook&) = delete;
    StockBook& operator=(const StockBook&) = delete;
    /// The connection it writes on (the command's).
    Connection& connection() const { return m_c; }

    /// Applies the change and returns the row's stock after it.
    StockLevel apply(const StockChange& change);
    /// The stock of the first row found for the product; nothing when there is no row.
    std::optional<StockLevel> find(const ProductKey& p);

    /// Quantity q added at the unchanged unit price to the first row of the product; nothing is written
    /// and nothing returned when there is no row (a part of a bill of materials that is gone).
    std::optional<StockLevel> adjust(const ProductKey& p, Money q);
    /// Quantity q added at the unchanged unit price to the product row with this id (the row a screen
    /// shows, even when an older row has the same code, name and unit); nothing when it is gone.
    std::optional<StockLevel> adjustRow(qint64 id, Money q);
    /// Sets the quantity and amount of the product row with this id to zero; the unit price stays.
    void zeroRow(qint64 id);

    // --- the rules on their own ---
    /// Quantity q added (negative: taken out); the amount is the unit price × the new quantity.
    static StockLevel atUnitPrice(const StockLevel& s, Money q);
    /// Quantity q and amount a added, then settled: with a quantity and an amount the unit price is their
    /// quotient; with a quantity and no amount the amount is the unit price × the quantity; with no
    /// quantity the amount is 0. The unit price survives an empty stock, and comes out negative when
    /// quantity and amount have opposite signs.
    static StockLevel movingAverage(const StockLevel& s, Money q, Money a);

private:
    void write(const StockLevel& before, const StockLevel& after, qint64 id);
    struct Statements;
    Connection& m_c;
    std::unique_ptr<Statements> m_s;
};
