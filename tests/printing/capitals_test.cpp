/*
 * Table-driven tests of amountInCapitals, which writes a Money amount in Chinese capital numerals
 * with 圆, 角 and 分 units. Each Case pairs an amount string, parsed with Money::Widest, with the
 * expected text. PrintTo makes gtest name each case by its amount. A last test fixes the largest
 * amount accepted and the ConversionError raised beyond it.
 */
#include "db/errors.h"
#include "printing/capitals.h"
#include "testutil/qtprint.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char16_t* amount;
    const char16_t* text;
};

// gtest finds this overload and prints the amount, not the raw pointers, in case names and
// failures.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.amount).toStdString();
}

class CapitalsTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(CapitalsTable, convertsAmount)
{
    const Case c = GetParam();
    // The rounding cases match rounding half to even: 0.005 gives 零, while 2.675 gives 贰圆陆角捌分.
    EXPECT_EQ(amountInCapitals(Money::parse(QString::fromUtf16(c.amount), Money::Widest)),
              QString::fromUtf16(c.text))
        << QString::fromUtf16(c.amount).toStdString();
}

// The cases show the rules: 整 ends any amount without 分, and 零 marks skipped places, as in 1.05 →
// 壹圆零伍分 and 101 → 壹佰零壹圆整. Zero alone is 零 with no unit.
INSTANTIATE_TEST_SUITE_P(
    WorkedAmounts, CapitalsTable,
    ::testing::Values(Case{u"0", u"零"}, Case{u"0.01", u"壹分"}, Case{u"0.05", u"伍分"},
                      Case{u"0.50", u"伍角整"}, Case{u"0.55", u"伍角伍分"}, Case{u"1", u"壹圆整"},
                      Case{u"1.05", u"壹圆零伍分"}, Case{u"1.50", u"壹圆伍角整"},
                      Case{u"3.07", u"叁圆零柒分"}, Case{u"10", u"壹拾圆整"}, Case{u"10.01", u"壹拾圆零壹分"},
                      Case{u"12.30", u"壹拾贰圆叁角整"}, Case{u"101", u"壹佰零壹圆整"},
                      Case{u"110", u"壹佰壹拾圆整"}, Case{u"1001", u"壹仟零壹圆整"},
                      Case{u"1010", u"壹仟零壹拾圆整"}, Case{u"1234.56", u"壹仟贰佰叁拾肆圆伍角陆分"},
                      Case{u"10000", u"壹万圆整"}, Case{u"10001", u"壹万零壹圆整"},
                      Case{u"100000", u"壹拾万圆整"}, Case{u"100010", u"壹拾万零壹拾圆整"},
                      Case{u"105000", u"壹拾万伍仟圆整"}, Case{u"1000100", u"壹佰万零壹佰圆整"},
                      Case{u"100000000", u"壹亿圆整"}, Case{u"100001000", u"壹亿壹仟圆整"},
                      Case{u"1000000000000", u"壹万亿圆整"}));

// Zeros between groups, a zero 万 group under 亿, the top place, and amounts given to more than a cent.
INSTANTIATE_TEST_SUITE_P(
    GroupsAndRounding, CapitalsTable,
    ::testing::Values(Case{u"100000001", u"壹亿零壹圆整"}, Case{u"1000000000001", u"壹万亿零壹圆整"},
                      Case{u"1000100000000", u"壹万零壹亿圆整"},
                      Case{u"20304050.6", u"贰仟零叁拾万肆仟零伍拾圆陆角整"},
                      Case{u"9999999999999.99",
                           u"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
                      Case{u"0.004", u"零"}, Case{u"0.005", u"零"}, Case{u"2.675", u"贰圆陆角捌分"},
                      Case{u"-12.30", u"壹拾贰圆叁角整"}));

TEST(Capitals, refusesAmountsPastTheTopPlace)
{
    // The top place is 万亿, so 9999999999999.99 is the largest amount; one more 圆 throws.
    EXPECT_EQ(largestCapitalsAmount(), Money::parse(QStringLiteral("9999999999999.99"), Money::Widest));
    EXPECT_THROW(amountInCapitals(Money::parse(QStringLiteral("10000000000000"), Money::Widest)),
                 ConversionError);
    // 9999999999999.995 rounds up to the next place.
    EXPECT_THROW(amountInCapitals(Money::parse(QStringLiteral("9999999999999.995"), Money::Widest)),
                 ConversionError);
}

} // namespace
