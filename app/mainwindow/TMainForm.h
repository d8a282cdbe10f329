#pragma once
// The program's main window: the framework's main window with what is
// particular to this program: the objects whose menu entries open a dialog
// instead of a module form, the employee forms, and the start pages the
// options chose, opened two seconds after start-up.

#include "app/mainwindow/TvqMainForm.h"

#include <QTimer>

namespace orvia {

class TMainForm : public TvqMainForm {
    Q_OBJECT
public:
    explicit TMainForm(TDM& dm, QWidget* parent = nullptr);

    const QMetaObject* GetSpecialFormClass(const QString& code) override;

    // Runs once, 2 s after the window is made.
    QTimer TimerStartUp;
    // Of the pages the options offer ("工作事务", "审批", "消息", "文档", "便签"),
    // the approval desk is the one this program holds: it opens when chosen.
    void OpenStartPages();

protected:
    // The employee codes open the simplified employee form when the account
    // set's configuration project "Vozu_DevevOzo" is started, else the full
    // one; asked again at each login.
    void RegisterMainForms() override;
};

} // namespace orvia
