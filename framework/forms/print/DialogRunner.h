#pragma once
// Runs a dialog of the print designer modally, or, while a runner is set
// (tests), shows it and lets the runner answer in place of the user.

#include <QDialog>
#include <functional>

namespace orvia {

template <class Dialog> int RunDialog(Dialog& dialog, const std::function<int(Dialog&)>& runner)
{
    if (!runner) return dialog.exec();
    dialog.show();
    const int result = runner(dialog);
    dialog.hide();
    return result;
}

} // namespace orvia
