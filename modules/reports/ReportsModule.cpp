#include "framework/registry/BillClassRegistry.h"
#include "modules/reports/custom/TVQGovernReportForm.h"
#include "modules/reports/units/TExteriorUnitReportForm.h"

namespace orvia::modules::reports {

// The report forms by the codes of their report objects, and the management of the users' layouts.
void registerReportsModule()
{
    RegisterBillClass(QStringLiteral("TAF071_R"), &TExteriorUnitReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("ReportManager"), &TVQGovernReportForm::staticMetaObject);
}

} // namespace orvia::modules::reports
