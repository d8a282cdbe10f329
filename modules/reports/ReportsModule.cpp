#include "framework/registry/BillClassRegistry.h"
#include "modules/reports/custom/TVQGovernReportForm.h"
#include "modules/reports/desk/TTAF220Report_DesktopFrm.h"
#include "modules/reports/dynamic/TTAF221Form.h"
#include "modules/reports/dynamic/editor/TDefineSetPojDlgFRm.h"
#include "modules/reports/manual/TReportUnitsDialog.h"
#include "modules/reports/store/TReportStorageForm.h"
#include "modules/reports/store/TvqReportMainForm.h"
#include "modules/reports/units/TExteriorUnitReportForm.h"
#include "modules/reports/dynamic/view/TDynamicReportViewForm.h"
#include "modules/reports/dynamic/view/TvqDynamicReportView_MoreFieldFm.h"

namespace orvia::modules::reports {

// The report forms by the codes of their report objects, and the management of the users' layouts.
void registerReportsModule()
{
    RegisterBillClass(QStringLiteral("TAF071_R"), &TExteriorUnitReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("ReportManager"), &TVQGovernReportForm::staticMetaObject);
    // The dynamic reports' desk.
    RegisterBillClass(QStringLiteral("TAF220Report"), &TTAF220Report_DesktopFrm::staticMetaObject);
    // The main window's "定制我的报表" and "浏览报表".
    RegisterBillClass(QStringLiteral("ReportStorage"), &TReportStorageForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("vqReportMain"), &TvqReportMainForm::staticMetaObject);
    // The desk of dynamic reports.
    RegisterBillClass(QStringLiteral("TAF221"), &dynamic::TTAF221Form::staticMetaObject);
    // The desk opens a report's definition editor by this code.
    RegisterBillClass(QStringLiteral("TAF221_Edit"), &dynamic::TDefineSetPojDlgFRm::staticMetaObject);
    // The companies of a report are chosen in the module's window.
    TTAF231Rule::UnitChooser() = [](TReportUnitsChoice& choice) {
        TReportUnitsDialog window(choice);
        return window.ShowModal() == mrOk;
    };
    // One dynamic report, as the desk opens it.
    RegisterBillClass(QStringLiteral("-1"), &dynamic::TDynamicReportViewForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("-2"), &dynamic::TvqDynamicReportView_MoreFieldFm::staticMetaObject);
}

} // namespace orvia::modules::reports
