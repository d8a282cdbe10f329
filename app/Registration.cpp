#include "app/Registration.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "framework/data/servicelinks/BaseTableData.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "protocol/soap/SoapInterfaces.h"

// The declarations of the business modules' register functions, written by
// app/CMakeLists.txt from what each orvia_module() names.
#include "ModuleRegistrations.inc"

#include <mutex>

namespace orvia::app {

void registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        procedures::registerAccountSetProcedures();
        approval::registerApprovalEngineProcedures();
        registerBaseTableDataRoutines();
        registerSoapInterfaces();
        RegisterPickers();
        callModuleRegistrations();
    });
}

} // namespace orvia::app
