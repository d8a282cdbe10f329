#pragma once
// The organisation and staff records: companies, departments, employees and
// their histories, the HR code tables and duties.

namespace orvia::modules::organisation {

// Registers the module's forms under their module codes; called once at start-up.
void registerOrganisationModule();

} // namespace orvia::modules::organisation
