/*
 * Makes the budget forms, pickers and report windows reachable by code or key, so that callers
 * need not know their classes. registerBudgetModule is the entry point and calls the local
 * helpers; the formula editor goes in as a function that runs one modal dialog per request and
 * returns its result by value. The report windows likewise build a form for each call and answer
 * whether it ended with OK.
 */
#include "modules/reports/budget/BudgetModule.h"

#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/registry/BillClassRegistry.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include "modules/reports/budget/BudgetWindows.h"
#include "modules/reports/budget/entry/TTAF220_InputForm.h"
#include "modules/reports/budget/entry/TTAF231Form.h"
#include "modules/reports/budget/formulas/TTAF220_SetExprForm.h"
#include "modules/reports/budget/formulas/TvqExpressSetForm.h"
#include "modules/reports/budget/import/TTAF220_ImportDlg.h"
#include "modules/reports/budget/import/TTAF221ImportForm.h"
#include "modules/reports/budget/pickers/ReportPickers.h"
#include "modules/reports/budget/registration/TTAF220Form.h"
#include "modules/reports/budget/setup/TTAF221_1Form.h"
#include "modules/reports/budget/workarea/TUserDefinedReportMain.h"

namespace orvia::modules::budget {

namespace {

// The reports to apply for or to add viewers to, chosen several at a time.
void registerReportPicker()
{
    // The definition is completed before it is moved into the registry; d must not be used after
    // that.
    pick::PickDefinition d = pick::twoListPicker(QStringLiteral("TTAF220_SelectReportFrm"), QStringLiteral("报表选择窗"));
    d.searchFields = {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name")};
    d.columns = {{QStringLiteral("Name"), QStringLiteral("报表名称")}};
    pick::RegisterPickDefinition(std::move(d));
}

// The set-up windows' formula editor: the editor of the module with the request's boxes, caption and start text.
std::optional<FormulaEditResult> editFormula(QWidget* parent, TvqDM& dm, const FormulaEditRequest& r)
{
    // The editor lives only for this call, so formula and box states are copied into the result
    // before it goes.
    TvqExpressSetForm editor(parent);
    editor.setDataModule(&dm);
    editor.Initialize();
    editor.SetSourceBoxes(r.cellBox, r.rowBox, r.columnBox, r.manualBox);
    // An empty caption or information text means the editor keeps its own wording.
    if (!r.caption.isEmpty()) editor.setWindowTitle(r.caption);
    if (!r.information.isEmpty() && editor.LbInfomation) editor.LbInfomation->setText(r.information);
    editor.InitExpression(r.reportNo, int(r.kind), r.key, r.names, r.formula);
    // The button is looked up by object name: if that name changes in the editor, the lookup gives
    // null and the button stays visible without any error.
    if (QWidget* check = editor.findChild<QWidget*>(QStringLiteral("Button1")); check && r.hideCheckButton) check->setVisible(false);
    if (r.hideFunctionPanel && editor.VQ_BtnPanel[0]) editor.VQ_BtnPanel[0]->setVisible(false);
    // No value means the dialog was left without OK, which callers can tell from an accepted
    // formula that is empty.
    if (editor.ShowModal() != mrOk) return std::nullopt;
    // A box the editor did not create counts as unchecked.
    const auto checked = [](QCheckBox* box) { return box && box->isChecked(); };
    return FormulaEditResult{editor.GetExpression(), checked(editor.CheckBox_1), checked(editor.CheckBox_2), checked(editor.CheckBox_3),
                             checked(editor.CheckBox_4)};
}

// The set-up windows' imports and the report's formula set-up, each modal for one report.
void registerReportWindows()
{
    // The report's name is part of the common signature but goes unused here; the number alone is
    // handed to the form.
    RegisterReportWindow(windows::ItemImport, [](QWidget* parent, TvqDM& dm, const QString& reportNo, const QString&) {
        TTAF221ImportForm form(parent);
        form.setDataModule(&dm);
        form.ReportNo = reportNo;
        return form.ShowModal() == mrOk;
    });
    RegisterReportWindow(windows::StructureImport, [](QWidget* parent, TvqDM& dm, const QString& reportNo, const QString& reportName) {
        TTAF220_ImportDlg dialog(parent);
        dialog.setDataModule(&dm);
        dialog.ReportNo = reportNo;
        dialog.ReportName = reportName;
        return dialog.ShowModal() == mrOk;
    });
    // This window is run through Execute instead of ShowModal, yet its result is compared with
    // mrOk in the same way.
    RegisterReportWindow(windows::FormulaSetup, [](QWidget* parent, TvqDM& dm, const QString& reportNo, const QString&) {
        TTAF220_SetExprForm form(parent);
        form.setDataModule(&dm);
        form.ReportNo = reportNo;
        return form.Execute() == mrOk;
    });
}

} // namespace

void registerBudgetModule()
{
    // Three codes lead to the same form class, while "TAF220_1Report" below, despite its similar
    // start, opens another.
    for (const char* code : {"TAF220", "TAF220_1", "TAF220_2"})
        RegisterBillClass(QString::fromLatin1(code), &TTAF220Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF221_1"), &TTAF221_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF220_1Report"), &TUserDefinedReportMain::staticMetaObject);
    registerReportPicker();
    registerReportPickers();
    // An editor set earlier is kept, so a replacement has to be installed before this call or set
    // explicitly afterwards.
    if (!GetFormulaEditor()) SetFormulaEditor(editFormula);
    registerReportWindows();
    RegisterBillClass(QStringLiteral("TAF231"), &TTAF231Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF220_Input"), &TTAF220_InputForm::staticMetaObject);
}

} // namespace orvia::modules::budget
