/*
 * Tests that the main window's menu and the screen registries match both ways: every menu entry
 * resolves to a screen, and every registered entry appears in the menu. It also checks that each
 * subsystem entry whose screen name starts with "TF" opens that screen, either as a child window
 * or as a modal dialog of that object name. Finally it checks that ScreenRegistry refuses a
 * duplicate menu entry or an entry without an opener. The fixture supplies the main window, entry
 * lookup and the prompts queue that answers modal dialogs.
 */
#include "testutil/ui/mainwindowfixture.h"
#include "ui/screenregistry.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

namespace {

class ScreenRegistryTest : public MainWindowFixture
{
protected:
    /// Every entry of the menu bar as the user sees it: the menus' entries and the top-level ones.
    QStringList menuEntries() const
    {
        QStringList out;
        // A top-level action without a menu is an entry in its own right; inside menus, separators
        // carry no text to match and are skipped.
        for (QAction* top : mainWindow->menuBar()->actions()) {
            if (!top->menu()) {
                out << top->text();
                continue;
            }
            for (QAction* e : top->menu()->actions())
                if (!e->isSeparator())
                    out << e->text();
        }
        return out;
    }
};

} // namespace

TEST_F(ScreenRegistryTest, EveryMenuEntryHasAScreenAndEveryScreenAnEntry)
{
    const QStringList menu = menuEntries();
    // A menu bar with no entries would let both loops below pass without checking anything.
    ASSERT_FALSE(menu.isEmpty());
    QStringList withoutScreen;
    for (const QString& text : menu)
        if (!mainWindow->screenOf(text))
            withoutScreen << text;
    EXPECT_TRUE(withoutScreen.isEmpty()) << withoutScreen.join(u' ').toStdString();

    QStringList withoutEntry;
    const ScreenRegistry& subsystems = screenRegistry();
    // Both the shared subsystem registry and the window's own entries must point at a real menu
    // entry; any name missing from the menu is collected so the failure lists them all.
    for (const ScreenRegistry* r : {&subsystems, &mainWindow->ownEntries()})
        for (const ScreenEntry& e : r->entries())
            if (!menu.contains(e.menuEntry))
                withoutEntry << e.menuEntry;
    EXPECT_TRUE(withoutEntry.isEmpty()) << withoutEntry.join(u' ').toStdString();
}

TEST_F(ScreenRegistryTest, EachSubsystemEntryOpensTheScreenItNames)
{
    // A screen is a child window of its class, or a modal dialog of its object name; the desk tools
    // ("计算器", the help documents) hand their program or file to the desktop.
    ASSERT_FALSE(screenRegistry().entries().isEmpty());
    QStringList dialogs;
    for (const ScreenEntry& e : screenRegistry().entries()) {
        // Only screens named with "TF" are windows or dialogs that can be found by name; entries
        // that hand work to the desktop are skipped.
        if (!e.screenName.startsWith(u"TF"))
            continue;
        SCOPED_TRACE(e.menuEntry.toStdString());
        // The triggered entry may open a modal dialog; this handler records its object name and
        // rejects it so the loop can go on. Clearing the handlers after each entry keeps a
        // leftover one from answering the next entry's dialog.
        prompts->dialogs.push_back([&dialogs](QDialog* d) {
            dialogs << d->objectName();
            return int(QDialog::Rejected);
        });
        QAction* a = entry(e.menuEntry);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        // The entry passes if its screen is now a child window of that name, or if a dialog of
        // that name was shown.
        const bool child = mainWindow->childWindows().find(e.screenName) != nullptr;
        EXPECT_TRUE(child || dialogs.contains(e.screenName)) << e.screenName.toStdString();
        prompts->dialogs.clear();
    }
    // No entry may have raised a message box along the way.
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join(u'\n').toStdString();
}

TEST(ScreenRegistry, AnEntryIsRegisteredOnceAndOpensSomething)
{
    ScreenRegistry r;
    r.add({QStringLiteral("商品资料"), QStringLiteral("TFsp1"), [](ScreenHost&) {}});
    EXPECT_THROW(r.add({QStringLiteral("商品资料"), QStringLiteral("TFsp9"), [](ScreenHost&) {}}),
                 std::logic_error);
    // An entry with an empty opener is refused, and the refused add leaves nothing behind: find
    // returns null for it.
    EXPECT_THROW(r.add({QStringLiteral("厂商资料"), QStringLiteral("TFghs1"), {}}), std::logic_error);
    EXPECT_EQ(r.find(QStringLiteral("商品资料"))->screenName, QStringLiteral("TFsp1"));
    EXPECT_EQ(r.find(QStringLiteral("厂商资料")), nullptr);
    // With no browser registered for purchase documents, openBrowser throws std::logic_error
    // instead of doing nothing.
    EXPECT_THROW(r.openBrowser(DocKind::Purchase), std::logic_error);
}
