#include "app/Registration.h"

#include "app/login/LoginGlobals.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/servicelinks/BaseTableData.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/forms/customreports/TvqCustomReportForm.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "framework/forms/query/BillQueryDialog.h"
#include "framework/forms/ObjectActions.h"
#include "framework/forms/query/PickOrderWindow.h"
#include "framework/registry/TVQMethodRegist.h"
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
        RegisterObjectFlowViewForm();
        RegisterCustomReportForm();
        RegisterPickOrderWindow();
        RegisterPickObjectAction();
        RegisterBillQueryDialog();
        // The shared routines read the program's version block through it.
        TVQMethodRegist::RegisterMethod<QString(const QString&)>(QString::fromUtf16(VersionValueRoutineName),
                                                                 GetVersionValue);
        callModuleRegistrations();
    });
}

} // namespace orvia::app
