#pragma once

namespace orvia::modules::payroll {

// Registers the payroll windows under their module codes.
void registerPayrollModule();

} // namespace orvia::modules::payroll
