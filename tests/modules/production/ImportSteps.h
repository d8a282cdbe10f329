#pragma once
// How the production tests run an import dialog as its user does: shown with
// its first condition pop-up confirmed, the typed condition queried, then
// the user's own steps.

#include "framework/forms/query/TvqQueryDialog.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace orvia::testing {

// The condition pop-up the dialog shows next is confirmed.
inline void confirmPopup(TvqQueryDialog& dlg)
{
    QTimer::singleShot(0, &dlg, [&dlg] {
        if (TvqDialog* popup = dlg.ConditionPopup()) popup->setModalResult(mrOk);
    });
}

// The query run again with the condition typed.
inline void query(TvqQueryDialog& dlg)
{
    confirmPopup(dlg);
    dlg.ActionQuery->trigger();
}

// Runs a dialog as the user would: shown (its first condition pop-up confirmed), then the user's steps.
template <class Dialog>
std::function<int(Dialog&)> asUser(std::function<void(Dialog&)> steps)
{
    return [steps](Dialog& dlg) {
        dlg.setModalResult(mrNone);
        confirmPopup(dlg);
        dlg.show();
        QApplication::processEvents();
        steps(dlg);
        const int result = dlg.ModalResult();
        dlg.hide();
        return result;
    };
}

} // namespace orvia::testing
