/*
 * Tests the login guard's wait schedule on its own, then its per-operator failure count on a live
 * connection, with a FixedClock set in place so that waits are measured on a clock the test moves.
 * The count survives closing and reopening the connection and is cleared by recordSuccess; a
 * read-only connection still counts and clears failures.
 */
#include "app/loginguard.h"
#include "store/clock.h"
#include "testutil/dbfixture.h"

namespace {

using LoginGuardTest = DbFixture;

const QString admin = QStringLiteral("系统管理员");

// Four failures cost nothing, the fifth waits 5 s and each further one doubles the wait, so 7
// gives 20 and 10 gives 160; from 11 on the doubled wait (320) is held at 300.
TEST(LoginGuardWait, FiveWrongPasswordsAreFreeThenEachWaitsLonger)
{
    const struct
    {
        int failures;
        int seconds;
    } cases[] = {{0, 0}, {4, 0}, {5, 5}, {6, 10}, {7, 20}, {10, 160}, {11, 300}, {1000, 300}};
    for (const auto& c : cases)
        EXPECT_EQ(loginguard::waitAfter(c.failures), c.seconds) << c.failures;
}

TEST_F(LoginGuardTest, TheWaitRunsOnTheClockAndTheCountHoldsUntilTheNextSuccess)
{
    const QDateTime start(QDate(2026, 12, 13), QTime(8, 0));
    FixedClock clock(start);
    Connection& c = *DM1->ADOC1;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(loginguard::checkTry(c, admin), std::nullopt) << i;
        loginguard::recordFailure(c, admin);
    }
    EXPECT_EQ(loginguard::checkTry(c, admin)->message, u"密码连续输错 5 次，请 5 秒后再试！"_qs);
    // At 4.5 s into a 5 s wait, the 0.5 s left is shown as 1 second.
    clock.set(start.addMSecs(4500));
    EXPECT_EQ(loginguard::checkTry(c, admin)->message, u"密码连续输错 5 次，请 1 秒后再试！"_qs);
    // Another operator has a count of its own.
    EXPECT_EQ(loginguard::checkTry(c, u"张三"_qs), std::nullopt);
    clock.set(start.addSecs(5));
    EXPECT_EQ(loginguard::checkTry(c, admin), std::nullopt);
    loginguard::recordFailure(c, admin);
    EXPECT_EQ(loginguard::checkTry(c, admin)->message, u"密码连续输错 6 次，请 10 秒后再试！"_qs);

    // The count is kept with the books: it holds across a new start.
    dm->closeConnection();
    dm->reopenConnection();
    EXPECT_EQ(loginguard::checkTry(c, admin)->message, u"密码连续输错 6 次，请 10 秒后再试！"_qs);
    clock.set(start.addSecs(15));
    // recordSuccess answers the count it clears, so a second success in a row answers 0.
    EXPECT_EQ(loginguard::recordSuccess(c, admin), 6);
    EXPECT_EQ(loginguard::checkTry(c, admin), std::nullopt);
    EXPECT_EQ(loginguard::recordSuccess(c, admin), 0);
    EXPECT_EQ(loginguard::failuresText(6), u"登录失败 6 次"_qs);
    EXPECT_EQ(loginguard::failuresText(0), QString());
}

TEST_F(LoginGuardTest, ABookThatCannotBeWrittenCountsForTheRun)
{
    FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    Connection readOnly;
    readOnly.setDatabasePath(dbPath);
    readOnly.setReadOnly(true);
    readOnly.open();
    for (int i = 0; i < 5; ++i)
        loginguard::recordFailure(readOnly, admin);
    EXPECT_NE(loginguard::checkTry(readOnly, admin), std::nullopt);
    EXPECT_EQ(loginguard::recordSuccess(readOnly, admin), 5);
    EXPECT_EQ(loginguard::checkTry(readOnly, admin), std::nullopt);
}

} // namespace
