/*
 * Checks that the help entry, once the administrator's permissions are applied, opens a TFntoc1
 * window in the MDI area, and that a second trigger leaves just that one window.
 */
#include "app/ui/tfmain1.h"
#include "printing/ui/tfntoc1.h"
#include "testutil/ui/screenfixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class PrintingMenu : public ScreenFixture
{
};

TEST_F(PrintingMenu, helpEntryOpensOneCapitalsTool)
{
    TFmain1 w;
    w.applyPermissions(QStringLiteral("系统管理员"));
    QAction* entry = w.entry(QStringLiteral("金额大小写转换"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    entry->trigger();
    ASSERT_NE(w.childWindows().find<TFntoc1>(), nullptr);
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w.mdiArea()->subWindowList().first()->windowTitle(), QStringLiteral("人民币大小写转换"));
}

} // namespace
