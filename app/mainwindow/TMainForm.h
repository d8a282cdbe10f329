#pragma once
// The program's main window: the framework's main window with what is
// particular to this program: the objects whose menu entries open a dialog
// instead of a module form.

#include "app/mainwindow/TvqMainForm.h"

namespace orvia {

class TMainForm : public TvqMainForm {
    Q_OBJECT
public:
    explicit TMainForm(TDM& dm, QWidget* parent = nullptr);

    const QMetaObject* GetSpecialFormClass(const QString& code) override;

protected:
    // The employee codes open the simplified employee form when the account
    // set's configuration project "Vozu_DevevOzo" is started, else the full
    // one; asked again at each login.
    void RegisterMainForms() override;
};

} // namespace orvia
