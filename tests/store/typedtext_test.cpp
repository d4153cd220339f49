/*
 * Checks that typedText drops lone surrogates and control characters while keeping pairs, spaces
 * and other text. It also checks that makeTyped does the same in place, moves the cursor back by
 * the characters dropped before it, and returns whether any were dropped.
 */
#include "store/typedtext.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedTextTest, DropsLoneSurrogatesAndControlCharactersAndKeepsTheRest)
{
    const QChar high(0xD83D), low(0xDC78);
    struct Case
    {
        QString pasted;
        QString kept;
        int cursor;
        int keptCursor;
    } cases[] = {
        // The character after a lone high surrogate is kept, not swallowed into a pair.
        {u"s"_qs + high + u"x"_qs, u"sx"_qs, 3, 2},
        {u"a"_qs + high + low + u"b"_qs, u"a"_qs + high + low + u"b"_qs, 4, 4},
        {low + u"ab"_qs + high, u"ab"_qs, 4, 2},
        {QString(high) + high + low, QString(high) + low, 1, 0},
        {u"密码\t1\r\n2\u007f3\u00854"_qs, u"密码1234"_qs, 11, 6},
        {u"商品 名称"_qs, u"商品 名称"_qs, 2, 2},
    };
    // Each case is copied because makeTyped changes pasted and cursor.
    for (Case c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        const QString expected = c.kept;
        EXPECT_EQ(typedText(c.pasted), expected);
        const bool dropped = c.pasted != expected;
        EXPECT_EQ(makeTyped(c.pasted, c.cursor), dropped);
        EXPECT_EQ(c.pasted, expected);
        EXPECT_EQ(c.cursor, c.keptCursor);
    }
}

} // namespace
