#include "app/queryobject.h"
#include "store/guards.h"
#include "testutil/dbfixture.h"

namespace {

class Guards : public DbFixture
{
};

TEST_F(Guards, ClosedDataIsRefusedWithTheScreensWarning)
{
    EXPECT_FALSE(guards::requireOpen(nullptr, {DM1->AQxsz1, DM1->AQxsc1}, guards::salesDataNotOpen()));
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->last().caption, QStringLiteral("警告"));
    EXPECT_EQ(prompts->last().icon, Prompt::Icon::Warning);
    EXPECT_EQ(prompts->last().text, QStringLiteral("销售数据未打开，关闭窗口后重新打开！"));

    DM1->AQxsz1->open();
    EXPECT_FALSE(guards::requireOpen(nullptr, {DM1->AQxsz1, DM1->AQxsc1}, guards::salesDataNotOpen()));
    DM1->AQxsc1->open();
    EXPECT_TRUE(guards::requireOpen(nullptr, {DM1->AQxsz1, DM1->AQxsc1}, guards::salesDataNotOpen()));
    EXPECT_EQ(prompts->messages.size(), 2u);
}

} // namespace
