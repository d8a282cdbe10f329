#include "framework/registry/BillClassRegistry.h"
#include "modules/reports/units/TExteriorUnitReportForm.h"

namespace orvia::modules::reports {

// The report forms by the codes of their report objects.
void registerReportsModule() { RegisterBillClass(QStringLiteral("TAF071_R"), &TExteriorUnitReportForm::staticMetaObject); }

} // namespace orvia::modules::reports
