#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

class QueryObject;

/// The purchase-sales-stock statistics: per product code, name and unit as written on the posted lines,
/// the purchase (`cgfx`), sales (`xsfx`) and movement (`rkfx`) quantities and amounts of a period, and the
/// balance they leave, `ysl` = `cgsl` − `xssl` + `rksl` and `yje` = `cgje` − `xsje` + `rkje`. There is no
/// opening balance and the products' own stock is not read: a product with no lines in the period is not
/// listed. Every figure is an exact sum.
namespace stockstatistics {

using Range = std::optional<std::pair<QDate, QDate>>;

/// The status bar's note on how the balance is made.
QString balanceNote(); // "结存＝采购－销售＋异动"

/// Opens the statistics in q, ordered by code, name and unit: the lines whose name or code contains
/// codeOrName (taken literally as text, an empty text takes every line with a name or a code), dated within
/// range when one is given.
void compute(QueryObject& q, const QString& codeOrName, const Range& range);

} // namespace stockstatistics
