/*
 * Pins down Money, a fixed-point number held as a raw 64-bit count of ten-thousandths (raw 123456
 * is 12.3456). It covers parsing and its two text forms, ties-to-even rounding and the storable
 * bound. It also covers ConversionError on bad or overflowing input and reading database variants.
 * The numerictext helpers are tested too: they evaluate field arithmetic and turn an overflow into
 * the refusal text or a Refusal notice for a column.
 */
#include "db/errors.h"
#include "db/money.h"
#include "store/numerictext.h"
#include "testutil/qtprint.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    const char* in;
    const char* amount;
    const char* total;
};

TEST(Money, ParsesAndFormatsBothForms)
{
    // toAmount rounds to two decimals with ties to even (2.665→2.66, 2.675→2.68, 1.015→1.02).
    // toTotal keeps up to four decimals and drops trailing zeros (12.50→12.5). Blanks are trimmed,
    // a leading dot is accepted, and -0.005 becomes 0.00 with no sign.
    const TextCase cases[] = {
        {"2.665", "2.66", "2.665"}, {"2.675", "2.68", "2.675"},  {"1.005", "1.00", "1.005"},
        {"1.015", "1.02", "1.015"}, {"3.525", "3.52", "3.525"},  {"4.5", "4.50", "4.5"},
        {"3", "3.00", "3"},         {"-0.25", "-0.25", "-0.25"}, {"12.50", "12.50", "12.5"},
        {" 7 ", "7.00", "7"},       {".5", "0.50", "0.5"},       {"-0.005", "0.00", "-0.005"},
        {"0", "0.00", "0"},
    };
    for (const auto& c : cases) {
        Money m = Money::parse(QString::fromUtf8(c.in));
        EXPECT_EQ(m.toAmount(), QString::fromUtf8(c.amount)) << c.in;
        EXPECT_EQ(m.toTotal(), QString::fromUtf8(c.total)) << c.in;
    }
}

TEST(Money, TextRoundsToFourDecimalsTiesToEven)
{
    // Half a raw unit rounds to the even neighbour: 0.00005→0 and 0.00015→2; anything above half
    // rounds up, and negatives mirror positives.
    EXPECT_EQ(Money::parse(QStringLiteral("0.00005")).raw(), 0);
    EXPECT_EQ(Money::parse(QStringLiteral("0.00015")).raw(), 2);
    EXPECT_EQ(Money::parse(QStringLiteral("0.000051")).raw(), 1);
    EXPECT_EQ(Money::parse(QStringLiteral("-0.00015")).raw(), -2);
}

TEST(Money, RefusesTextThatIsNotANumber)
{
    // Empty text, a lone minus, exponents and full-width digits all throw rather than read as
    // zero.
    for (const char* bad : {"", "-", "abc", "1.2.3", "1e5", "12a", "--1", "１２"})
        EXPECT_THROW(Money::parse(QString::fromUtf8(bad)), ConversionError) << bad;
}

TEST(Money, TakesInOnlyWhatTheDatabaseStoresExactly)
{
    struct Case
    {
        const char* text;
        Money::Reading reading;
    };
    using R = Money::Reading;
    // Values up to 99999999999.9999 in magnitude read as numbers; 99999999999.99995 rounds past
    // that and is out of range. Digits followed by a letter are not a number however long.
    const Case cases[] = {
        {"99999999999.9999", R::Number},
        {"-99999999999.9999", R::Number},
        {"99999999999.99994", R::Number},
        {"99999999999.99995", R::OutOfRange}, // rounds up past the bound
        {"100000000000", R::OutOfRange},
        {"-922337203685477", R::OutOfRange},
        {"6901234567890", R::OutOfRange},
        {"99999999999999999999999999", R::OutOfRange},
        {"9999999999999999999999x", R::NotANumber},
    };
    for (const Case& c : cases) {
        Money::Reading r;
        // read reports its classification through the out parameter, while parse throws
        // ConversionError carrying 数值超出范围！ for the same text.
        Money::read(QString::fromLatin1(c.text), &r);
        EXPECT_EQ(r, c.reading) << c.text;
        if (r == R::OutOfRange) {
            try {
                Money::parse(QString::fromLatin1(c.text));
                ADD_FAILURE() << c.text;
            } catch (const ConversionError& e) {
                EXPECT_EQ(e.text(), QStringLiteral("数值超出范围！"));
            }
        }
    }
    // Every value within the bound comes back from a double as itself (the engine keeps numbers as
    // doubles); the edges and a spread of values with all four decimals in use.
    for (int64_t raw = Money::Bound; raw > 0; raw = raw * 3 / 7) {
        for (const int64_t v : {raw, -raw, raw - 1}) {
            const Money m = Money::fromRaw(v);
            EXPECT_EQ(Money::fromReal(m.toTotal().toDouble()), m) << v;
        }
    }
    // The bound is symmetric: Bound is storable, -Bound-1 is not, and storable() throws beyond it.
    EXPECT_TRUE(Money::fromRaw(Money::Bound).isStorable());
    EXPECT_FALSE(Money::fromRaw(-Money::Bound - 1).isStorable());
    EXPECT_THROW(Money::fromRaw(Money::Bound + 1).storable(), ConversionError);
}

TEST(Money, LiveFieldsShowTheRefusalAndCommandsRefuseIt)
{
    const QString refused = QStringLiteral("数值超出范围！");
    // live parses a field's text and liveText formats the result as an amount. When any step
    // overflows, liveText returns the refusal text instead; "." reads as 0.
    const auto product = [](const char* a, const char* b) {
        return numerictext::liveText([&] {
            return numerictext::live(QString::fromLatin1(a)) * numerictext::live(QString::fromLatin1(b));
        });
    };
    EXPECT_EQ(product("200", "3"), QStringLiteral("600.00"));
    EXPECT_EQ(product("200", "."), QStringLiteral("0.00"));    // not a number yet
    EXPECT_EQ(product("200", "6901234567890"), refused);       // an entry beyond the bound
    // 200 × 6901234567 = 1380246913400, above 99999999999.9999.
    EXPECT_EQ(product("200", "6901234567"), refused);          // a product beyond it
    EXPECT_EQ(product("99999999999", "99999999999"), refused); // a product beyond the type
    // checked refuses over-bound text with a notice naming the column, so the form can point at
    // the field.
    const Checked<QString> c =
        numerictext::checked(QStringLiteral("100000000000"), QStringLiteral("金额"), QStringLiteral("je"));
    ASSERT_FALSE(c.ok());
    EXPECT_EQ(c.refusal(), Refusal::asNotice(refused, QStringLiteral("je")));
    // A computed field showing the refusal refuses with it too.
    EXPECT_EQ(numerictext::checked(refused, QStringLiteral("应收额")).refusal().message, refused);
    // storable runs the callable and passes its value through when within the bound, otherwise it
    // returns a notice for the given column.
    EXPECT_EQ(*numerictext::storable([] { return Money::fromInt(5); }), Money::fromInt(5));
    EXPECT_EQ(
        numerictext::storable([] { return Money::fromInt(100000000000); }, QStringLiteral("sl")).refusal(),
        Refusal::asNotice(refused, QStringLiteral("sl")));
}

TEST(Money, ProductsAndQuotientsRoundTiesToEven)
{
    auto p = [](const char* t) { return Money::parse(QString::fromUtf8(t)); };
    // 0.0001 × 0.5 = 0.00005, an exact tie, goes to 0; 0.00015 goes up to the even 0.0002.
    EXPECT_EQ((p("0.0001") * p("0.5")).raw(), 0); // 0.00005 -> 0.0000
    EXPECT_EQ((p("0.0003") * p("0.5")).raw(), 2); // 0.00015 -> 0.0002
    EXPECT_EQ((p("-0.0003") * p("0.5")).raw(), -2);
    EXPECT_EQ((p("3.3") * p("1.5")).toTotal(), QStringLiteral("4.95"));
    // Quotients keep four decimals: 10/3 is 3.3333, and 1/-8 = -0.125 is exact.
    EXPECT_EQ((p("10") / p("3")).toTotal(), QStringLiteral("3.3333"));
    EXPECT_EQ((p("0.0001") / p("2")).raw(), 0); // tie to even
    EXPECT_EQ((p("0.0003") / p("2")).raw(), 2);
    EXPECT_EQ((p("1") / p("-8")).toTotal(), QStringLiteral("-0.125"));
    // Division by zero throws like an overflow.
    EXPECT_THROW(p("1") / p("0"), ConversionError);
}

TEST(Money, LargeValuesAreRefusedNotWrapped)
{
    Money big = Money::fromInt(900000000000000);
    // big is raw 9e18, and doubling it passes the 64-bit maximum of about 9.22e18; INT64_MIN × -1
    // overflows the same way.
    EXPECT_THROW(big + big, ConversionError);
    EXPECT_THROW(big * Money::fromInt(2), ConversionError);
    EXPECT_THROW(Money::fromRaw(INT64_MIN) * Money::fromInt(-1), ConversionError);
    // A product whose intermediate exceeds 64 bits but whose result fits is exact.
    EXPECT_EQ((big * Money::parse(QStringLiteral("0.0001"))).toTotal(), QStringLiteral("90000000000"));
}

TEST(Money, ReadsDatabaseValuesExactly)
{
    // Doubles are rounded to four decimals on read, so 0.1+0.2 reads as 0.3 and 123456789.1234
    // stays exact. Null and empty text read as 0, and other text throws.
    EXPECT_EQ(Money::fromVariant(QVariant(12.3456)).raw(), 123456);
    EXPECT_EQ(Money::fromVariant(QVariant(0.1 + 0.2)).toTotal(), QStringLiteral("0.3"));
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(5))).toTotal(), QStringLiteral("5"));
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("1.25"))).toTotal(), QStringLiteral("1.25"));
    EXPECT_EQ(Money::fromVariant(QVariant()).raw(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(QString())).raw(), 0);
    EXPECT_THROW(Money::fromVariant(QVariant(QStringLiteral("x"))), ConversionError);
    EXPECT_EQ(Money::fromVariant(QVariant(123456789.1234)).raw(), 1234567891234);
}

TEST(Money, ValuesFromBeforeTheBoundAreReadAndUnreadableOnesShowAsOverflow)
{
    // Stored by an earlier version: read as they are (a command that stores them again refuses).
    EXPECT_EQ(Money::fromVariant(QVariant(921000000000000.0)).toTotal(), QStringLiteral("921000000000000"));
    // 922337203685477 is raw 9223372036854770000, still under the 64-bit maximum, so it reads even
    // though it is above the storable bound.
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("922337203685477"))).toTotal(),
              QStringLiteral("922337203685477"));
    // Beyond the type: refused when read, shown as "溢出" in a cell or a total.
    for (const QVariant& v : {QVariant(1e300), QVariant(-1e300), QVariant(qlonglong(1000000000000000)),
                              QVariant(QStringLiteral("1000000000000000"))}) {
        EXPECT_THROW(Money::fromVariant(v), ConversionError) << v.toString().toStdString();
        // cellText catches the read failure and shows 溢出 in place of a value; given a formatter,
        // readable values use it, as 2.50 below shows.
        EXPECT_EQ(Money::cellText(v), QStringLiteral("溢出"));
    }
    EXPECT_EQ(Money::cellText(QVariant(2.5), &Money::toAmount), QStringLiteral("2.50"));
    const Money half = Money::fromVariant(QVariant(qlonglong(500000000000000)));
    // attempt captures the overflow of half+half, raw 1e19, and totalText prints 溢出; half-half
    // stays a plain 0.
    EXPECT_EQ(Money::totalText(Money::attempt([&] { return half + half; })), QStringLiteral("溢出"));
    EXPECT_EQ(Money::totalText(Money::attempt([&] { return half - half; })), QStringLiteral("0"));
}

} // namespace
