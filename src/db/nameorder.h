#pragma once

#include <QCollator>

/// The order in which the shop reads names: Chinese by pinyin (阿 北 张 中), as the zh_CN collation has it
/// (Qt's collator, backed by ICU), digits before Chinese and Latin letters after it. Statements that list
/// rows by a name say "collate zh" (sqliteengine::registerNameCollation puts that order on every
/// connection), and a title click on a column of Chinese texts sorts the same way (ResultSet::sortBy).
namespace nameorder {

/// The collation's name in statements: "order by ppgg collate zh".
inline constexpr char CollationName[] = "zh";

/// A collator of that order. Like any QCollator it serves one thread at a time.
QCollator collator();

} // namespace nameorder
