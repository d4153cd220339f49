#pragma once

#include "app/ui/tfmain1.h"
#include "testutil/ui/screenfixture.h"

#include <memory>

class QAction;

/// A fresh database, the main window `Fmain1` made as start-up makes it (menus, tool bar, every subsystem's
/// screens wired), and "系统管理员" logged in through the login dialog with the permissions applied. The
/// window is not shown; child windows open inside its MDI area all the same.
class MainWindowFixture : public ScreenFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs the login dialog's "确定" for a name and a typed password; true when it accepted. On success the
    /// operator's row is the current row of `AQyhsz1`, as after the real login.
    static bool login(const QString& name, const QString& password);
    /// Makes the main window again for another operator (login must succeed) and applies its permissions.
    void relogin(const QString& name, const QString& password);

    /// A main-menu entry; fails the test when there is none.
    QAction* entry(const QString& text);
    /// Presses a main-menu entry (does nothing when it is disabled, as a click would).
    void press(const QString& text);

    std::unique_ptr<TFmain1> mainWindow;
};
