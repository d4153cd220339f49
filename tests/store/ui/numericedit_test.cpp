/*
 * Checks NumericEdit: which keys it takes by sign, and the 0 it puts in place of empty text for
 * the next digit to replace. It also checks that pastes with other characters are taken back, and
 * normalised, which turns a lone minus into 0 and rounds past two decimals to the cent with ties
 * to even. Focus leaving and value() both apply it.
 */
#include "db/errors.h"
#include "store/ui/numericedit.h"
#include "testutil/qtprint.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TypeCase
{
    NumericEdit::Sign sign;
    const char* keys;
    const char* shown;
};

// Typed into a fresh field after its "0" is cleared away.
TEST(NumericEdit, KeyFilterTakesDigitsOneDotAndOneMinusWhenSigned)
{
    using S = NumericEdit::Sign;
    // Traced: a second dot or minus is refused, so 1.2.3 shows 1.23 and -3- shows -3. Letters,
    // spaces, commas and + are dropped, and unsigned drops the minus.
    const TypeCase cases[] = {
        {S::Signed, "12.5", "12.5"},  {S::Signed, "-3", "-3"},       {S::Signed, "-3-", "-3"},
        {S::Signed, "1.2.3", "1.23"}, {S::Signed, "a1b2+c", "12"},   {S::Signed, "1 000", "1000"},
        {S::Unsigned, "-5", "5"},     {S::Unsigned, "5.25", "5.25"}, {S::Unsigned, "1,5", "15"},
        {S::Signed, "5-", "5-"}, // a "-" is only refused when there is one already
    };
    for (const auto& c : cases) {
        NumericEdit e(c.sign);
        // Deleting the whole selection empties the field.
        e.selectAll();
        QTest::keyClick(&e, Qt::Key_Backspace);
        e.selectAll(); // the "0" that replaced the empty text
        QTest::keyClicks(&e, QString::fromLatin1(c.keys));
        EXPECT_EQ(e.text(), QString::fromLatin1(c.shown)) << c.keys;
    }
}

TEST(NumericEdit, EmptyTextBecomesZeroAtOnceAndTheNextDigitReplacesIt)
{
    NumericEdit e;
    e.setText(QStringLiteral("7"));
    // Moves the cursor to the end without selecting, so the backspace removes the 7.
    e.end(false);
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("0"));
    // The first digit replaces the 0 instead of giving 045.
    QTest::keyClicks(&e, QStringLiteral("45"));
    EXPECT_EQ(e.text(), QStringLiteral("45"));
    e.clear();
    EXPECT_EQ(e.text(), QStringLiteral("0"));
}

TEST(NumericEdit, PasteOfOtherCharactersIsTakenBack)
{
    NumericEdit e;
    e.setText(QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("3abc"));
    e.end(false);
    // The paste would add letters, so the whole of it is taken back, leaving 12 rather than 123.
    e.paste();
    EXPECT_EQ(e.text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral(".5"));
    e.paste();
    EXPECT_EQ(e.text(), QStringLiteral("12.5"));
}

TEST(NumericEdit, NormalisesLoneMinusAndMoreThanTwoDecimals)
{
    // Ties go to the even cent: 1.005 to 1.00 but 1.015 to 1.02. Shorter decimals such as 5.50
    // stay as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"-", "0"},          {" - ", "0"},           {"1.005", "1.00"},   {"1.015", "1.02"},
        {"2.665", "2.66"},   {"2.675", "2.68"},      {"-3.525", "-3.52"}, {"2.5", "2.5"},
        {"5", "5"},          {"-3", "-3"},           {"5.50", "5.50"},    {".125", "0.12"},
        {"0.12345", "0.12"}, {"1.2.345", "1.2.345"}, // not a number: left for the command to refuse
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NumericEdit::normalised(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(NumericEdit, NormalisesOnLeavingAndWhenACommandReadsIt)
{
    NumericEdit e;
    e.setText(QStringLiteral("2.675"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&e, &out);
    EXPECT_EQ(e.text(), QStringLiteral("2.68"));

    e.setText(QStringLiteral("-"));
    EXPECT_EQ(e.value(), Money());
    EXPECT_EQ(e.text(), QStringLiteral("0"));

    e.setText(QStringLiteral("1.005"));
    // The text becomes 1.00 and the value's total shows it as 1.
    EXPECT_EQ(e.value().toTotal(), QStringLiteral("1"));
    EXPECT_EQ(e.text(), QStringLiteral("1.00"));

    e.setText(QStringLiteral("5-"));
    // value throws for text that is no number, and leaves the text as typed.
    EXPECT_THROW(e.value(), ConversionError);
    EXPECT_EQ(e.text(), QStringLiteral("5-"));
}

} // namespace
