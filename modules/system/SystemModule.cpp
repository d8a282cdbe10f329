/*
 * Fills the program's registries with the windows and routines for operators, rights, approval and
 * system settings. A form class is entered under a text code by its meta object, while a window
 * that needs arguments is entered as a routine that builds, prepares and shows it when called.
 * Routines that need a data module take it from their owner widget through dataModuleOf at the
 * time of the call, so the registration itself opens nothing. registerSystemModule is the single
 * entry point and ends by installing the product's function configuration.
 */
#include "modules/system/SystemModule.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/TProductFunctionConfig.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/CallFormRegistry.h"
#include "modules/system/approval/TPopeExamineForm.h"
#include "modules/system/approval/dialogs/ApproverDialogs.h"
#include "modules/system/approval/audit/TTAS030_AuditExamForm.h"
#include "modules/system/approval/TTAS034Form.h"
#include "modules/system/approval/desk/TFullExamViewForm.h"
#include "modules/system/config/TBaseDataInitForm.h"
#include "modules/system/config/TBillKindSettingsDlg.h"
#include "modules/system/config/TTAS030_01_TotalFrm.h"
#include "modules/system/config/TTAS030_01FrmEX.h"
#include "modules/system/config/TDataDictionaryForm.h"
#include "modules/system/config/TFunConfigForm.h"
#include "modules/system/config/TInAdvanceDataFrm.h"
#include "modules/system/config/TBillFunConfigFrm.h"
#include "modules/system/config/TObjectFunFrm.h"
#include "modules/system/config/TTAS030_01_TotalFrm.h"
#include "modules/system/config/TTAF314Form.h"
#include "modules/system/config/TTAS022Form.h"
#include "modules/system/config/TTAS030_02Form.h"
#include "modules/system/config/TTAS060Form.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/system/config/TTAS065Form.h"
#include "modules/system/config/TUnTreadDepotFrm.h"
#include "modules/system/operators/TTAQ005Form.h"
#include "modules/system/rights/OperatorChooser.h"
#include "modules/system/rights/TApplyPopeViewFrm.h"
#include "modules/system/rights/TPopeManagerfrm.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"
#include "modules/system/rights/TTAQ005_1Form.h"

namespace orvia::modules::system {

namespace {

// Finds the data module a window opened from `owner` works on, so that it shares the connection
// context of the form it was called from. The nearest form that has a module wins: a button on a
// form without one, itself inside a form with one, gets the outer form's module.
TvqDM* dataModuleOf(QWidget* owner)
{
    // The walk starts at the owner itself, so a form may pass itself. A null owner skips the loop
    // and goes straight to the shared instance.
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) return form->DataModule();
    // Reached when no form in the parent chain has a module, so callers need not pass a form.
    return TvqDM::Instance();
}

// The rights view of the objects, modal and freed afterwards.
void showRightsView(QWidget* owner, const QString& objectNos, bool ofMainWindow)
{
    // The view lives on the stack, so everything it needs is set before ShowModal; it is destroyed
    // when the function returns.
    TTAQ005_1Form view(owner);
    // A widget with a parent is otherwise embedded in it; the dialog flag makes this one a window
    // of its own.
    view.setWindowFlags(Qt::Dialog);
    view.setDataModule(dataModuleOf(owner));
    view.ShowObjectNos = objectNos;
    // The main window's rights query leaves 操作设置 to the super user.
    view.SetPopeForSuperUserOnly = ofMainWindow;
    view.ShowModal();
}

// The bill input form's windows for its own object and kind.
void registerBillFormWindows()
{
    // The result of ShowFor is passed back to the caller. This window gets no parent: the owner
    // serves only to find the data module.
    TVQMethodRegist::RegisterMethod<bool(QWidget*, const QString&, bool)>(
        QString::fromUtf16(BillSettingsRoutineName), [](QWidget* owner, const QString& kind, bool editable) {
            TTAS030_01_TotalFrm window;
            window.setDataModule(dataModuleOf(owner));
            return window.ShowFor(kind, editable);
        });
    // The routine takes the kind before the object number, CreateForObject the other way round, so
    // keep the swap when changing either side. The data module goes in at creation instead of
    // through a setter.
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&, int)>(
        QString::fromUtf16(BillFunConfigRoutineName), [](QWidget* owner, const QString& kind, int objectNo) {
            TBillFunConfigFrm::CreateForObject(owner, dataModuleOf(owner), objectNo, kind)->ShowModal();
        });
    TVQMethodRegist::RegisterMethod<void(QWidget*, int)>(QString::fromUtf16(ObjectFunConfigRoutineName), [](QWidget* owner, int objectNo) {
        TObjectFunFrm::CreateForObject(owner, dataModuleOf(owner), objectNo)->ShowModal();
    });
    // The form's own static function builds and shows the window here, so the routine adds only
    // the data module to the arguments it was given.
    TVQMethodRegist::RegisterMethod<void(QWidget*, int, const QString&)>(
        QString::fromUtf16(AuditRightsRoutineName), [](QWidget* owner, int objectNo, const QString& handleNos) {
            TTAQ005_1Form::ShowAuditRights(owner, dataModuleOf(owner), objectNo, handleNos);
        });
    // Opens the approval set-up through ShowFlowReadOnly for one kind. The same class is also
    // registered under two form codes in registerSystemModule, so a change to the form reaches
    // this way in as well.
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&)>(
        QString::fromUtf16(ApprovalFlowSetupRoutineName), [](QWidget* owner, const QString& kind) {
            TPopeExamineForm window;
            window.setWindowFlags(Qt::Dialog);
            window.setDataModule(dataModuleOf(owner));
            window.ShowFlowReadOnly(kind);
        });
    // The object is opened before ShowModal, because the window is modal and nothing after that
    // call runs until it closes. The data module is set first so that OpenForObject has it.
    TVQMethodRegist::RegisterMethod<void(QWidget*, int)>(QString::fromUtf16(ObjectPopeFormRoutineName),
                                                         [](QWidget* owner, int objectNo) {
                                                             TTAQ001_PopeForm window;
                                                             window.setWindowFlags(Qt::Dialog);
                                                             window.setDataModule(dataModuleOf(owner));
                                                             window.OpenForObject(objectNo);
                                                             window.ShowModal();
                                                         });
}

} // namespace

// Enters this module's forms and routines. The codes are the keys by which other parts ask for a
// window, so changing one here cuts off the callers that still use the old text. Classes are
// handed over as static meta objects, so no form is constructed during registration.
void registerSystemModule()
{
    RegisterOperatorPicker();
    TExamineManSetForm::RegisterDefinition();
    RegisterBillClass(QStringLiteral("TAQ005"), &TTAQ005Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAQ001"), &TTAQ001_PopeForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("XTPZ"), &TFunConfigForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAS060"), &TTAS060Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAS005"), &TDataDictionaryForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("BASEDATAINIT"), &TBaseDataInitForm::staticMetaObject);
    // This code leads to TPopeManagerfrm and not to TTAQ005_1Form, despite the likeness of the
    // names. The latter is reached through the own-permission and audit-rights routines.
    RegisterBillClass(QStringLiteral("TAQ005_1"), &TPopeManagerfrm::staticMetaObject);
    // showRightsView already has the registered signature, so it goes in without a lambda; its
    // last argument tells whether the main window is asking.
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&, bool)>(QString::fromUtf16(OwnPermissionViewRoutineName),
                                                                         showRightsView);
    // The object number stays text here, unlike the int that the audit-rights and object-rights
    // routines take.
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&, const QString&)>(
        QString::fromUtf16(RightsApplicationsRoutineName),
        [](QWidget* owner, const QString& objectNo, const QString& choice) {
            OpenRightsApplicationList(owner, dataModuleOf(owner), objectNo, choice);
        });
    RegisterBillClass(QStringLiteral("TAS022"), &TTAS022Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF314"), &TTAF314Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF080"), &TTAS030_02Form::staticMetaObject);
    // The add item of the operation-type lookups opens the same window.
    RegisterBillClass(QStringLiteral("TAF080_All"), &TTAS030_02Form::staticMetaObject);
    // Here too code and class differ: TAS030_02 opens TTAS030_01FrmEX, while TTAS030_02Form
    // answers to the two TAF080 codes above.
    RegisterBillClass(QStringLiteral("TAS030_02"), &TTAS030_01FrmEX::staticMetaObject);
    // The bill-kind setting dialogs, for the bill forms and the step settings:
    // (owner, kinds as "'A','B'", editable) -> ended with 确定.
    using KindDialog = bool(QWidget*, const QString&, bool);
    // Pairs each routine name with the plain function that shows its dialog. A further dialog of
    // the same signature needs just one more pair, as the loop below registers whatever the table
    // holds.
    const std::pair<const char16_t*, bool (*)(QWidget*, const QString&, bool)> kindDialogs[] = {
        {BlKindIdentityDlgRoutineName, ShowBlKindIdentityDlg}, {BlKindAuditDlgRoutineName, ShowBlKindAuditDlg},
        {BlKindCloseDlgRoutineName, ShowBlKindCloseDlg},       {BlKindExamDlgRoutineName, ShowBlKindExamDlg},
        {BlKindAttachDlgRoutineName, ShowBlKindAttachDlg},     {BlKindPrintAdmissDlgRoutineName, ShowBlKindPrintAdmissDlg}};
    // The function pointer is wrapped explicitly in a std::function of the KindDialog signature,
    // the same signature the registration is made with.
    for (const auto& [name, show] : kindDialogs)
        TVQMethodRegist::RegisterMethod<KindDialog>(QString::fromUtf16(name), std::function<KindDialog>(show));
    // The single bill-kind window: (owner, kind, editable); it never ends with OK.
    TVQMethodRegist::RegisterMethod<KindDialog>(QStringLiteral("ShowBlKindTotalDlg"), [](QWidget* owner, const QString& kind, bool editable) {
        // In contrast to the bill settings routine, which shows the same class without a parent,
        // this one makes the owner the window's parent.
        TTAS030_01_TotalFrm w(owner);
        w.setDataModule(dataModuleOf(owner));
        return w.ShowFor(kind, editable);
    });
    // The data module must be in place before LoadSchemes is called, and the schemes for the code
    // are loaded before the modal window takes over.
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&)>(
        QString::fromUtf16(InAdvanceDataRoutineName), [](QWidget* owner, const QString& code) {
            TInAdvanceDataFrm window;
            window.setDataModule(dataModuleOf(owner));
            window.LoadSchemes(code);
            window.ShowModal();
        });
    RegisterBillClass(QStringLiteral("TAS065"), &TTAS065Form::staticMetaObject);
    // The approval set-up of one kind, opened by its bill forms.
    RegisterBillClass(QStringLiteral("TAQ001_2"), &TPopeExamineForm::staticMetaObject);
    // The same window from the menu, with the kinds taking part in approval.
    RegisterBillClass(QStringLiteral("TAS030_BillExamine"), &TPopeExamineForm::staticMetaObject);
    // The kinds' check, audit and approval steps, opened by the main window.
    RegisterBillClass(QStringLiteral("TAS030_BillAudit"), &TTAS030_AuditExamForm::staticMetaObject);
    // The approver's desk, opened by the main window's "单据审批".
    RegisterBillClass(QStringLiteral("FullExamView"), &TFullExamViewForm::staticMetaObject);
    // The operator's own approval answers, opened by the main window's "审批日志".
    RegisterBillClass(QStringLiteral("TAS034"), &TTAS034Form::staticMetaObject);
    // The depot constraint of return bills, opened by TAS065's "设置".
    RegisterCallForm(QStringLiteral("TBC001_2"), &TUnTreadDepotFrm::staticMetaObject);
    // These routines capture nothing, so they hold no reference to this function's locals and can
    // be called long after it has returned.
    registerBillFormWindows();
    // Every form hides what the product's switched-off functions would show.
    SetFunctionConfig(std::make_shared<TProductFunctionConfig>());
}

} // namespace orvia::modules::system
