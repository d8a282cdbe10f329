#include "app/mainwindow/TMainForm.h"

namespace orvia {

TMainForm::TMainForm(TDM& dm, QWidget* parent) : TvqMainForm(dm, parent) {}

const QMetaObject* TMainForm::GetSpecialFormClass(const QString& code)
{
    // The cost, stock-refresh, open-amount and depreciation runs ("P1", "P2",
    // "P3", "TCC010_4", "TCD006_2") are dialogs of modules this program does
    // not hold yet; every other code opens through the form registry.
    (void)code;
    return nullptr;
}

} // namespace orvia
