#include "database/procedures/AccountSetProcedures.h"

namespace orvia::procedures {

void registerAccountSetProcedures()
{
    static const bool once = [] {
        for (auto make : {numberingProcedures, loginProcedures, rightsProcedures, poolProcedures, approvalProcedures})
            for (ProcedureDefinition& def : make()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        return true;
    }();
    (void)once;
}

} // namespace orvia::procedures
