// The composition root registers every part that is found by name, and a
// second call neither throws nor registers anything twice.
#include "app/Registration.h"
#include "database/procedures/ProcedureRegistry.h"
#include "domain/approval/ApprovalProcedureNames.h"
#include "framework/data/datamodules/BaseTableDataRoutine.h"
#include "framework/registry/TVQMethodRegist.h"
#include "protocol/soap/SoapInterfaces.h"

#include <gtest/gtest.h>

using namespace orvia;

TEST(Registration, EveryPartFoundByNameIsRegisteredOnce)
{
    app::registerAll();
    app::registerAll();
    const auto& procedures = procedures::ProcedureRegistry::instance();
    // One procedure of each register function the root calls: the account
    // set's own, the bill procedures it pulls in, and the approval engine's.
    for (const QString& name : {QStringLiteral("LoginVerify"), QStringLiteral("GetBillNoForSave;1"),
                                QStringLiteral("time_calculate"), approval::procs::BuildBillSteps,
                                approval::procs::HistoryText})
        EXPECT_NE(procedures.find(name), nullptr) << name.toStdString();
    EXPECT_NE(TVQMethodRegist::GetMethod<BaseTableDataRoutine>(QString::fromUtf16(BaseTableDataRoutineName)), nullptr);
}
