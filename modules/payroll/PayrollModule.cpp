#include "modules/payroll/PayrollModule.h"

namespace orvia::modules::payroll {

void registerPayrollModule() {}

} // namespace orvia::modules::payroll
