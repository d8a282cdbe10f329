#include "modules/system/config/MainWindowReLogin.h"

#include "framework/forms/TvqRootForm.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QWidget>

namespace orvia::modules::system {

namespace {

TAction* reLoginAction(const QWidget* window)
{
    return window ? window->findChild<TAction*>(QStringLiteral("ActReLoadSystem")) : nullptr;
}

} // namespace

bool RunMainWindowReLogin(const QWidget& from)
{
    // A window opened as a tab or with the main window as owner finds it
    // above itself; one opened without owner looks at the top-level windows.
    TAction* action = nullptr;
    for (const QWidget* w = &from; w && !action; w = w->parentWidget()) action = reLoginAction(w);
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (int i = 0; i < windows.size() && !action; ++i) action = reLoginAction(windows.at(i));
    if (!action) return false;
    action->Execute();
    return true;
}

bool ConfirmLeavingForNewLogin(TvqRootForm& form, const std::function<void()>& reLogin)
{
    if (form.MessageBox(&form, QStringLiteral("退出将重新登录系统。\n\r是否退出？"), captionHint(), MB_YESNO | MB_ICONINFORMATION) !=
        IDYES)
        return false;
    if (reLogin) reLogin();
    return true;
}

} // namespace orvia::modules::system
