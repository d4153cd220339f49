#pragma once

#include "ui/childform.h"
#include "ui/shell.h"

#include <QWidget>

/// The window a menu entry's screen opens in: the main window, which hands itself to each screen of the
/// registry it opens. Screens opened from other screens reach its child windows through
/// shell::childWindows().
class ScreenHost
{
public:
    virtual ~ScreenHost() = default;
    /// The child windows, at most one per screen class.
    virtual ChildWindows& childWindows() = 0;
    /// The owner of the modal dialogs a menu entry opens.
    virtual QWidget* hostWidget() = 0;
};

/// Opens a screen as a child window of the main window (one at a time, the open one brought forward), or on
/// its own without one.
template <class T> T* openChildForm()
{
    if (ChildWindows* windows = shell::childWindows())
        return windows->open<T>();
    auto* w = new T();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}
