#pragma once

#include "ui/childform.h"

#include <QWidget>

/// The window the screens open in. The main window is the one host of a run; the screens reach it through
/// screenHost() and never name the main window itself. Without a host (a screen tested on its own) screens
/// open as windows of their own.
class ScreenHost
{
public:
    virtual ~ScreenHost() = default;
    /// The child windows, at most one per screen class.
    virtual ChildWindows& childWindows() = 0;
    /// The owner of the modal dialogs a menu entry opens.
    virtual QWidget* hostWidget() = 0;
};

/// The host of the run, or nullptr while there is none.
ScreenHost* screenHost();
/// Set by the main window as it is made; nullptr as it goes.
void setScreenHost(ScreenHost* host);

/// Opens a screen as a child window of the host (one at a time, the open one brought forward), or on its own
/// without a host.
template <class T> T* openChildForm()
{
    if (ScreenHost* host = screenHost())
        return host->childWindows().open<T>();
    auto* w = new T();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}
