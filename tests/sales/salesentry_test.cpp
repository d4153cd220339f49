/*
 * Tests pure entry rules in tables: salesentry's amount checks, numerictext's handling of typed
 * amounts, and the payable text. Each case shows the value recomputed while the user types and the
 * value normalised when a command starts. checkAmounts gets the payable as total minus the amount
 * written off.
 */
#include "sales/salesentry.h"
#include "store/numerictext.h"

#include <gtest/gtest.h>

namespace {

using documententry::Command;

Money m(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

TEST(SalesEntry, AmountChecksBySignAndBound)
{
    struct Case
    {
        const char* total;
        const char* yhe;
        const char* sse;
        Command command;
        // An empty message means the amounts are accepted. Otherwise it is the text of the refusal
        // expected.
        const char* message; // empty: accepted
    };
    const Case cases[] = {
        {"100", "0.5", "99.5", Command::Settle, ""},
        {"100", "0.5", "90", Command::Settle, ""},
        {"100", "-1", "0", Command::Settle, "收款单据， 抹零额不可为负数！"},
        {"100", "-1", "0", Command::Hold, "收款单据，抹零额不可为负数！"},
        {"100", "-1", "0", Command::Print, "收款单据，抹零额不可为负数！"},
        {"100", "100.01", "0", Command::Settle, "收款单据，抹零额不可大于总金额！"},
        {"100", "100", "0", Command::Settle, ""},
        {"100", "0", "-1", Command::Settle, "收款单据，实收额不可为负数！"},
        {"100", "0.5", "99.51", Command::Settle, "收款单据，实收额不可大于应收额！"},
        {"-20", "-0.5", "-19.5", Command::Settle, ""},
        {"-20", "-0.5", "-10", Command::Settle, ""},
        {"-20", "0.5", "0", Command::Settle, "退款单据，抹零额不可为正数！"},
        {"-20", "-20.01", "0", Command::Settle, "退款单据，抹零额不可小于总金额！"},
        {"-20", "0", "1", Command::Settle, "退款单据，实收额不可为正数！"},
        {"-20", "-0.5", "-25", Command::Settle, "退款单据，实收额不可小于应收额！"},
        {"0", "0", "0", Command::Settle, ""},
        {"0", "0.01", "0", Command::Settle, "总金额为零，抹零额只可为零！"},
        {"0", "0", "-0.01", Command::Settle, "总金额为零，实收额只可为零！"},
    };
    for (const Case& c : cases) {
        // The payable is derived here as total minus write-off, which keeps it consistent with
        // each case.
        const auto r =
            salesentry::checkAmounts(m(c.total), m(c.yhe), m(c.total) - m(c.yhe), m(c.sse), c.command);
        EXPECT_EQ(r ? r->message : QString(), QString::fromUtf8(c.message))
            << c.total << " " << c.yhe << " " << c.sse;
        if (r) {
            // Every refusal in this table is an error, not a warning.
            EXPECT_FALSE(r->warning);
        }
    }
}

TEST(SalesEntry, FieldTextsWhileTypingAndAsACommandStarts)
{
    struct Case
    {
        const char* typed;
        const char* live;       // what recomputations use meanwhile
        const char* normalised; // as a command starts; empty: refused
    };
    const Case cases[] = {
        {"-", "0", "0"},
        {".", "0", ""},
        {"-.", "0", ""},
        {"", "0", "0"},
        {"2.5", "2.5", "2.5"},
        {"1.005", "1.005", "1.00"},
        {"1.015", "1.015", "1.02"},
        {"-3", "-3", "-3"},
        {"5.", "5", "5."},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(numerictext::live(typed), m(c.live)) << c.typed;
        const Checked<QString> n = numerictext::checked(typed, QStringLiteral("抹零额"));
        EXPECT_EQ(n.ok() ? *n : QString(), QString::fromLatin1(c.normalised)) << c.typed;
        if (!n) {
            EXPECT_EQ(n.refusal().message, QStringLiteral("抹零额不是有效的数值！"));
        }
    }
    EXPECT_EQ(salesentry::receivableText(QStringLiteral("100"), QStringLiteral("0.5")),
              QStringLiteral("99.5"));
    // A write-off of "-" counts as 0, so the payable stays at 100.
    EXPECT_EQ(salesentry::receivableText(QStringLiteral("100"), QStringLiteral("-")), QStringLiteral("100"));
    EXPECT_EQ(salesentry::receivableText(QStringLiteral("100"), QStringLiteral("-.")), QStringLiteral("100"));

    documententry::Fields f;
    f.yhe = QStringLiteral("-");
    f.due = QStringLiteral("1.005");
    f.settled = QStringLiteral("-.");
    // The write-off "-" and the payable "1.005" both pass the text check, so the refusal comes
    // from the paid field and names its field key, sse.
    const auto n = salesentry::normalised(f);
    ASSERT_FALSE(n.ok());
    EXPECT_EQ(n.refusal(),
              Refusal::asNotice(QStringLiteral("实收额不是有效的数值！"), QStringLiteral("sse")));
}

} // namespace
