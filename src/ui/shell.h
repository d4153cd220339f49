#pragma once

#include "store/session.h"

class ChildWindows;

/// What the screens ask of the program around them, without knowing its main window: the session of the
/// logged-in operator and the child windows screens open in. The main window announces both; without one
/// (screens tested alone) screens open as windows of their own and work in a session on the data module's
/// connection with no operator.
namespace shell {

/// The session screens work in.
Session session();
/// Set by the main window at login; an empty session (no connection) brings back the one without login.
void setSession(const Session& s);

/// The main window's child windows, or nullptr when there is no main window.
ChildWindows* childWindows();
void setChildWindows(ChildWindows* windows);

} // namespace shell
