#pragma once

#include <QString>

/// How the pinyin conversion treats characters it cannot spell.
struct PinyinOptions
{
    /// A character without a reading gives "?" instead of nothing.
    bool replaceUnread = false;
    /// Signs and blanks that are neither letters nor digits are kept instead of dropped.
    bool keepOthers = true;
};

/// The upper-case pinyin initials of a text, read the way the shop's GBK code page sees it:
/// Chinese characters give the first letter of their reading (中国 -> "ZG"), read as the word they stand in
/// wants where that differs from the character alone (银行卡 -> "YHK", 行走 -> "XZ"; the longest listed
/// word at a position first), ASCII letters are upper-cased,
/// digits and (with keepOthers) other single-byte signs pass unchanged, full-width signs become their
/// half-width form without changing case (ａ -> "a"), numbered-list signs give their number (① -> "1",
/// Ⅻ -> "12") and Greek letters their Latin spelling (Θ -> "TH"). Characters with no reading, including
/// those outside GBK, give "?" or nothing as the options say. The result is cut to maxLength characters.
///
/// Throws ConversionError if the system offers no GBK converter.
QString pinyinInitials(const QString& text, PinyinOptions options, int maxLength);

/// The product code proposed for a product name: initials, characters without a reading dropped, other
/// characters kept, at most 255 characters.
QString pinyinInitials(const QString& name);
