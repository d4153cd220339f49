/*
 * Checks document numbers made of a kind's three-letter prefix, today's date as yyyyMMdd and a
 * three-digit daily sequence. numbering::next reads the kind's header table through the session
 * and adds one to the greatest sequence among rows with that prefix and today's kdrq.
 * numbering::following derives the next number from one already shown, without reading any table.
 * Each test pins today with a FixedClock and compares answer() strings.
 */
#include "store/clock.h"
#include "store/numbering.h"
#include "testutil/dbfixture.h"

namespace {

// A number, or the refusal's kind and text, so that a comparison shows which one came back.
QString answer(const Checked<QString>& c)
{
    // A Checked is true when it holds a number; otherwise the refusal's warning flag picks the
    // prefix, so a warning and a plain notice with the same message still compare unequal.
    if (c)
        return *c;
    return (c.refusal().warning ? QStringLiteral("警告:") : QStringLiteral("提示:")) + c.refusal().message;
}

const QString limitWarning = QStringLiteral("警告:每天录入不可超过999单！");

class Numbering : public DbFixture
{
protected:
    // Writes kdrq and rq with the same date and shbj with a fixed text. The table name goes in
    // through arg because a bound value cannot name a table, and only fixed names are passed.
    void header(const QString& table, const QString& dh, const QString& kdrq)
    {
        exec(QStringLiteral("insert into %1 (dh, kdrq, rq, shbj) values (?, ?, ?, ?)").arg(table),
             {dh, kdrq, kdrq, QStringLiteral("未审核")});
    }
    const DocumentKind& retail = documentKind(DocKind::Retail);
    const DocumentKind& wholesale = documentKind(DocKind::Wholesale);
};

TEST_F(Numbering, FirstOfTheDayForEveryKind)
{
    FixedClock clock(QDate(2026, 5, 12));
    const std::pair<DocKind, const char*> cases[] = {
        {DocKind::Retail, "XSD20260512001"},
        {DocKind::Wholesale, "PFD20260512001"},
        {DocKind::Purchase, "CGD20260512001"},
        {DocKind::Movement, "YDD20260512001"},
    };
    for (const auto& [k, expected] : cases)
        EXPECT_EQ(answer(numbering::next(session, documentKind(k))), QString::fromLatin1(expected));
}

TEST_F(Numbering, ContinuesAfterTheDaysGreatestNumber)
{
    FixedClock clock(QDate(2026, 5, 12));
    // Each pair is the day's greatest sequence and the one expected next, covering carries such as
    // 009 to 010 and 099 to 100, and the last allowed step, 998 to 999.
    const std::pair<const char*, const char*> cases[] = {
        {"001", "002"}, {"008", "009"}, {"009", "010"}, {"099", "100"}, {"998", "999"},
    };
    for (const auto& [last, expected] : cases) {
        exec(QStringLiteral("delete from xsglz"));
        // Inserted out of order: the greatest number counts, not the last written.
        header(QStringLiteral("xsglz"), QStringLiteral("XSD20260512") + QString::fromLatin1(last),
               QStringLiteral("2026-05-12"));
        header(QStringLiteral("xsglz"), QStringLiteral("XSD20260512000"), QStringLiteral("2026-05-12"));
        EXPECT_EQ(answer(numbering::next(session, retail)),
                  QStringLiteral("XSD20260512") + QString::fromLatin1(expected))
            << last;
    }
}

TEST_F(Numbering, TheDaysLimitIsRefusedWithAWarning)
{
    FixedClock clock(QDate(2026, 5, 12));
    // 999 is the largest three-digit sequence, so next refuses rather than compose a longer
    // number.
    header(QStringLiteral("cgglz"), QStringLiteral("CGD20260512999"), QStringLiteral("2026-05-12"));
    EXPECT_EQ(answer(numbering::next(session, documentKind(DocKind::Purchase))), limitWarning);
}

TEST_F(Numbering, RetailAndWholesaleCountApartInTheirSharedTable)
{
    FixedClock clock(QDate(2026, 5, 12));
    for (const char* n : {"001", "002", "003"})
        header(QStringLiteral("xsglz"), QStringLiteral("XSD20260512") + QString::fromLatin1(n),
               QStringLiteral("2026-05-12"));
    // Retail and wholesale both keep headers in xsglz; the prefix separates them, so three XSD
    // rows leave PFD at 001.
    EXPECT_EQ(answer(numbering::next(session, wholesale)), QStringLiteral("PFD20260512001"));
    header(QStringLiteral("xsglz"), QStringLiteral("PFD20260512001"), QStringLiteral("2026-05-12"));
    // Likewise the PFD row does not count for retail: its greatest is 003, giving 004.
    EXPECT_EQ(answer(numbering::next(session, retail)), QStringLiteral("XSD20260512004"));
    EXPECT_EQ(answer(numbering::next(session, wholesale)), QStringLiteral("PFD20260512002"));
}

TEST_F(Numbering, OnlyDocumentsMadeTodayCount)
{
    FixedClock clock(QDate(2026, 5, 12));
    // Made yesterday, even if settled today or dated today: today's sequence is untouched.
    header(QStringLiteral("rkglz"), QStringLiteral("YDD20260511007"), QStringLiteral("2026-05-11"));
    exec(QStringLiteral("update rkglz set rq='2026-05-12', shbj='已审核'"));
    EXPECT_EQ(answer(numbering::next(session, documentKind(DocKind::Movement))),
              QStringLiteral("YDD20260512001"));
}

TEST_F(Numbering, FollowingNumberComesFromTheScreensOwnNumber)
{
    FixedClock clock(QDate(2026, 5, 12));
    // following takes no session: 009 from the given number plus one gives 010 under today's date.
    EXPECT_EQ(answer(numbering::following(retail, QStringLiteral("XSD20260512009"))),
              QStringLiteral("XSD20260512010"));
    // Left open over midnight: the new day's date, the sequence carried on.
    clock.set(QDate(2026, 5, 13));
    EXPECT_EQ(answer(numbering::following(retail, QStringLiteral("XSD20260512005"))),
              QStringLiteral("XSD20260513006"));
    // The limit holds for following as well, with the same refusal as next.
    EXPECT_EQ(answer(numbering::following(retail, QStringLiteral("XSD20260513999"))), limitWarning);
}

TEST_F(Numbering, AfterMidnightTheFullRuleSeesDocumentsSavedAfterMidnight)
{
    // A document numbered yesterday but first written after midnight has today's making date.
    FixedClock clock(QDate(2026, 5, 13));
    header(QStringLiteral("xsglz"), QStringLiteral("XSD20260512005"), QStringLiteral("2026-05-13"));
    // next counts the row by its kdrq of the 13th and reads its sequence 005 despite the 0512
    // inside the number, so the result is 006, not 001.
    EXPECT_EQ(answer(numbering::next(session, retail)), QStringLiteral("XSD20260513006"));
}

TEST(NumberingRule, SequenceDigitsAndComposition)
{
    // sequenceOf reads the trailing three digits as an int: 042 gives 42.
    EXPECT_EQ(numbering::sequenceOf(QStringLiteral("XSD20260512042")), 42);
    EXPECT_THROW(numbering::sequenceOf(QStringLiteral("XSD2026")), ConversionError);
    // compose pads the sequence to three digits, 7 to 007, after the date as yyyyMMdd.
    EXPECT_EQ(numbering::compose(QStringLiteral("CGD"), QDate(2026, 1, 2), 7),
              QStringLiteral("CGD20260102007"));
    // after yields no number once the sequence has reached 999.
    EXPECT_EQ(numbering::after(QStringLiteral("CGD"), QDate(2026, 1, 2), 999), std::nullopt);
}

} // namespace
