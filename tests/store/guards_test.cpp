/*
 * Checks that guards::requireOpen returns the given refusal while any listed query is closed, and
 * returns nothing once every one is open.
 */
#include "db/queryobject.h"
#include "store/guards.h"
#include "testutil/dbfixture.h"

namespace {

class Guards : public DbFixture
{
};

TEST_F(Guards, ClosedDataIsRefusedWithTheScreensWarning)
{
    // A set result means refused.
    const auto closed = guards::requireOpen({DM1->AQxsz1, DM1->AQxsc1}, guards::salesDataNotOpen());
    ASSERT_TRUE(closed);
    EXPECT_EQ(*closed, Refusal::asWarning(QStringLiteral("销售数据未打开，关闭窗口后重新打开！")));

    DM1->AQxsz1->open();
    // Opening only one of the two still refuses; both must be open.
    EXPECT_TRUE(guards::requireOpen({DM1->AQxsz1, DM1->AQxsc1}, guards::salesDataNotOpen()));
    DM1->AQxsc1->open();
    EXPECT_FALSE(guards::requireOpen({DM1->AQxsz1, DM1->AQxsc1}, guards::salesDataNotOpen()));
}

} // namespace
