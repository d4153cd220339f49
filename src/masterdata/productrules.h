#pragma once

#include "db/money.h"
#include "store/conditions.h"

#include <QString>
#include <optional>

class QueryObject;
struct Session;

/// A product as the product dialog holds it: texts as typed, the seven numbers in their fields' text.
struct ProductEntry
{
    QString lb;
    QString ppgg;
    QString txm;
    QString dw;
    QString jj = QStringLiteral("0");
    QString xjpf = QStringLiteral("0");
    QString xjls = QStringLiteral("0");
    QString slt = QStringLiteral("0");
    QString jet = QStringLiteral("0");
    QString kcsl = QStringLiteral("0");
    QString kcjg = QStringLiteral("0");
    QString ms;
    QString bz;
};

/// The stock amount of a product: quantity × unit price, kept in the amount form (two decimals).
Money stockAmount(Money kcsl, Money kcjg);

/// Whether a product with this name, code and unit (compared trimmed, letter case ignored) is already on
/// file. The same name and code in another unit is another product.
bool productExists(const Session& session, const QString& ppgg, const QString& txm, const QString& dw);

/// Appends a product row to q and stores it: texts trimmed, numbers as typed, `kcje` from the stock rule.
/// Throws ConversionError, before anything is written, when a number is not one.
void appendProduct(QueryObject& q, const ProductEntry& e);
/// Writes the product into the current row of q and stores it, as appendProduct does; only the columns
/// that differ from the row are sent, and `kcje` only when the stock quantity or unit price changed.
void changeProduct(QueryObject& q, const ProductEntry& e);

/// The root of the product list's category tree.
inline QString allCategories()
{
    return QStringLiteral("全部类别");
}
/// Lists the products of a category in q by name; the root of the tree lists every product.
void listProducts(QueryObject& q, const QString& category = allCategories());
/// Lists by name the products whose name, code or category contains text (the product picker's search).
void searchProducts(QueryObject& q, const QString& text);
/// The end of the range of codes that begin with prefix (codes from prefix up to, not including, the end),
/// or none for an empty prefix or one whose last character has no simple successor.
std::optional<QString> codePrefixEnd(const QString& prefix);
/// Lists by name, through the code index, the products whose code begins with prefix (letter case as
/// typed), when there are some and no more than most; otherwise leaves q as it is and returns false.
/// These rows are among those searchProducts finds for the same text: the picker shows them at once,
/// before its search has run over the whole table.
bool listProductsByCodePrefix(QueryObject& q, const QString& prefix, int most);

/// The conditions of the product query: substrings of category, code and name, and the stock state.
struct ProductFilter
{
    enum class Stock { All, Positive, Zero, Negative };
    QString lb;
    QString txm;
    QString ppgg;
    Stock stock = Stock::All;
};

/// The product query's conditions: "商品类别" `Edit1`, "商品编码" `Edit2`, "商品名称" `Edit3` (substrings
/// of `lb`, `txm`, `ppgg`) and "库存数量" `ComboBox1` ("全部", "库存＞0", "库存＝0", "库存＜0").
const QVector<Condition>& productConditions();
/// A filter as the product query's condition values.
ConditionValues productConditionValues(const ProductFilter& f);

/// Adds the condition lines of a filter to a statement on `sp` (every field a substring match; an
/// empty field matches every row that holds a value in that column).
void addProductFilter(QueryObject& q, const ProductFilter& f);
/// Lists in q by name the products a filter matches (the product query's "查询").
void listProductsMatching(QueryObject& q, const ProductFilter& f);
/// The stock quantity and amount summed over the products a filter matches, as q reads them (empty sums
/// where nothing matches; q is left on the sums).
struct StockSums
{
    QVariant quantity;
    QVariant amount;
};
StockSums sumStockMatching(QueryObject& q, const ProductFilter& f);

/// Sets every listed product's code to the pinyin initials of its name, from the first row to the last,
/// all stored in one transaction: every listed row or, on a failure, none (the list is then read again).
/// Rows not in the list are not touched. Returns the number of rows written.
int generatePinyinCodes(QueryObject& q);
