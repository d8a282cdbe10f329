#include "modules/payroll/PayrollModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/payroll/registration/TTCE001Form.h"
#include "modules/payroll/settings/TTAC057Form.h"

namespace orvia::modules::payroll {

void registerPayrollModule()
{
    RegisterBillClass(QStringLiteral("TCE001"), &TTCE001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC057"), &TTAC057Form::staticMetaObject);
}

} // namespace orvia::modules::payroll
