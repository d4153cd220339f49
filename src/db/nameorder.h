#pragma once

#include <QCollator>

#include <cstdint>
#include <string_view>
#include <vector>

/// The order in which the shop reads names: Chinese by pinyin (阿 北 张 中), as the zh_CN collation has it
/// (Qt's collator, backed by ICU), digits before Chinese and Latin letters after it. Statements that list
/// rows by a name say "collate zh" (sqliteengine::registerNameCollation puts that order on every
/// connection), and a title click on a column of Chinese texts sorts the same way (ResultSet::sortBy).
namespace nameorder {

/// The collation's name in statements: "order by ppgg collate zh".
inline constexpr char CollationName[] = "zh";

/// A collator of that order. Like any QCollator it serves one thread at a time.
QCollator collator();

/// The places of UTF-8 texts in that order, for sorting by them: a text placed lower sorts first, and texts
/// the collation holds equal are placed in the order of their bytes, as "collate zh" lists them. Every text
/// placed so far keeps its place among the others for the life of the process (a text's collation key never
/// changes), so a text costs its collation key once: the product picker puts a hundred thousand names in
/// order on a keystroke by their places alone. One Places at a time holds the order (a lock); a text's id
/// stays as long as the process, its place only until texts are added.
class Places
{
public:
    static constexpr uint32_t None = UINT32_MAX;
    Places();
    ~Places();
    Places(const Places&) = delete;
    Places& operator=(const Places&) = delete;

    /// The text's id; None when it has no place yet.
    uint32_t find(std::string_view text) const;
    /// Gives the texts that have none a place among the others.
    void add(const std::vector<std::string_view>& texts);
    uint32_t place(uint32_t id) const;
};

} // namespace nameorder
