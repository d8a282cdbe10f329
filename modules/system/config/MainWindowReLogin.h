#pragma once
// The configuration windows end with a new login: the function states and
// switches are read once per run. They ask the main window for it through its
// published re-login action, wherever the window was opened from.

class QWidget;

namespace orvia::modules::system {

// Runs the main window's "ActReLoadSystem"; false when no main window offers it.
bool RunMainWindowReLogin(const QWidget& from);

} // namespace orvia::modules::system
