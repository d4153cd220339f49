#include "store/errors.h"
#include "store/money.h"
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
    EXPECT_EQ(Money::parse(QStringLiteral("0.00005")).raw(), 0);
    EXPECT_EQ(Money::parse(QStringLiteral("0.00015")).raw(), 2);
    EXPECT_EQ(Money::parse(QStringLiteral("0.000051")).raw(), 1);
    EXPECT_EQ(Money::parse(QStringLiteral("-0.00015")).raw(), -2);
}

TEST(Money, RefusesTextThatIsNotANumber)
{
    for (const char* bad : {"", "-", "abc", "1.2.3", "1e5", "12a", "--1", "１２"})
        EXPECT_THROW(Money::parse(QString::fromUtf8(bad)), ConversionError) << bad;
    EXPECT_THROW(Money::parse(QStringLiteral("922337203685478")), ConversionError);
    EXPECT_NO_THROW(Money::parse(QStringLiteral("922337203685477")));
}

TEST(Money, ProductsAndQuotientsRoundTiesToEven)
{
    auto p = [](const char* t) { return Money::parse(QString::fromUtf8(t)); };
    EXPECT_EQ((p("0.0001") * p("0.5")).raw(), 0); // 0.00005 -> 0.0000
    EXPECT_EQ((p("0.0003") * p("0.5")).raw(), 2); // 0.00015 -> 0.0002
    EXPECT_EQ((p("-0.0003") * p("0.5")).raw(), -2);
    EXPECT_EQ((p("3.3") * p("1.5")).toTotal(), QStringLiteral("4.95"));
    EXPECT_EQ((p("10") / p("3")).toTotal(), QStringLiteral("3.3333"));
    EXPECT_EQ((p("0.0001") / p("2")).raw(), 0); // tie to even
    EXPECT_EQ((p("0.0003") / p("2")).raw(), 2);
    EXPECT_EQ((p("1") / p("-8")).toTotal(), QStringLiteral("-0.125"));
    EXPECT_THROW(p("1") / p("0"), ConversionError);
}

TEST(Money, LargeValuesAreRefusedNotWrapped)
{
    Money big = Money::parse(QStringLiteral("900000000000000"));
    EXPECT_THROW(big + big, ConversionError);
    EXPECT_THROW(big * Money::fromInt(2), ConversionError);
    EXPECT_THROW(Money::fromRaw(INT64_MIN) * Money::fromInt(-1), ConversionError);
    // A product whose intermediate exceeds 64 bits but whose result fits is exact.
    EXPECT_EQ((big * Money::parse(QStringLiteral("0.0001"))).toTotal(), QStringLiteral("90000000000"));
}

TEST(Money, ReadsDatabaseValuesExactly)
{
    EXPECT_EQ(Money::fromVariant(QVariant(12.3456)).raw(), 123456);
    EXPECT_EQ(Money::fromVariant(QVariant(0.1 + 0.2)).toTotal(), QStringLiteral("0.3"));
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(5))).toTotal(), QStringLiteral("5"));
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("1.25"))).toTotal(), QStringLiteral("1.25"));
    EXPECT_EQ(Money::fromVariant(QVariant()).raw(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(QString())).raw(), 0);
    EXPECT_THROW(Money::fromVariant(QVariant(QStringLiteral("x"))), ConversionError);
    EXPECT_EQ(Money::fromVariant(QVariant(123456789.1234)).raw(), 1234567891234);
}

} // namespace
