#pragma once
// The configuration windows end with a new login: the function states and
// switches are read once per run. They ask the main window for it through its
// published re-login action, wherever the window was opened from.

#include <functional>

class QWidget;

namespace orvia {
class TvqRootForm;
}

namespace orvia::modules::system {

// Leaving after a change: asks "退出将重新登录系统。\n\r是否退出？"; Yes runs
// the re-login and answers true, No answers false (the window stays).
bool ConfirmLeavingForNewLogin(TvqRootForm& form, const std::function<void()>& reLogin);

// Runs the main window's "ActReLoadSystem"; false when no main window offers it.
bool RunMainWindowReLogin(const QWidget& from);

} // namespace orvia::modules::system
