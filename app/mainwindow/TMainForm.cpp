#include "app/mainwindow/TMainForm.h"

#include "app/mainwindow/TFOptionForm.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Settings.h"
#include "platform/ui/Action.h"

namespace orvia {

TMainForm::TMainForm(TDM& dm, QWidget* parent) : TvqMainForm(dm, parent)
{
    TimerStartUp.setInterval(2000);
    TimerStartUp.setSingleShot(true);
    connect(&TimerStartUp, &QTimer::timeout, this, [this] { OpenStartPages(); });
    TimerStartUp.start();
}

void TMainForm::OpenStartPages()
{
    // The other pages name desks of modules this program does not hold: their
    // choice opens nothing.
    if (!Settings::instance().value(DefaultPagesKey(), u"DyOperate", false).toBool()) return;
    if (TAction* desk = WindowActions()->findAction(QStringLiteral("actShowBillForm"))) desk->Execute();
}

const QMetaObject* TMainForm::GetSpecialFormClass(const QString& code)
{
    // The cost, stock-refresh, open-amount and depreciation runs ("P1", "P2",
    // "P3", "TCC010_4", "TCD006_2") are dialogs of modules this program does
    // not hold yet; every other code opens through the form registry.
    (void)code;
    return nullptr;
}

void TMainForm::RegisterMainForms()
{
    // The employee module registers both forms under codes of their own.
    const TBillClassEntry* chosen =
        FindBillClassEntry(IsCfgProjStarted(QStringLiteral("Vozu_DevevOzo")) ? u"TAF074Ex" : u"TAF074_ERP");
    if (!chosen) return;
    // Replacing an entry may move the registry's entries: the chosen class is read once.
    const auto formClass = chosen->formClass;
    for (const char* code : {"TAF074", "TAF074_All", "VAF120_YG", "TAF074_2", "TAF074_Un", "TAF074_2_QUERY"})
        ReplaceBillClass(QString::fromLatin1(code), formClass);
}

} // namespace orvia
