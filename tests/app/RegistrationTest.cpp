// The composition root registers every part that is found by name, and a
// second call neither throws nor registers anything twice.
#include "app/Registration.h"
#include "app/login/LoginGlobals.h"
#include "database/procedures/ProcedureRegistry.h"
#include "domain/approval/ApprovalProcedureNames.h"
#include "framework/data/datamodules/BaseTableDataRoutine.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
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

    // The shared routines reach the windows of the system configuration and
    // the program's version block under the names and signatures they ask for.
    for (const char16_t* name : {BlKindAttachDlgRoutineName, BlKindCloseDlgRoutineName, BlKindPrintAdmissDlgRoutineName,
                                 BlKindExamDlgRoutineName, BlKindAuditDlgRoutineName})
        EXPECT_NE((TVQMethodRegist::GetMethod<bool(QWidget*, const QString&, bool)>(QString::fromUtf16(name))), nullptr)
            << QString::fromUtf16(name).toStdString();
    EXPECT_NE((TVQMethodRegist::GetMethod<void(QWidget*, const QString&)>(QString::fromUtf16(InAdvanceDataRoutineName))),
              nullptr);
    EXPECT_NE((TVQMethodRegist::GetMethod<void(QWidget*, const QString&, const QString&)>(
                  QString::fromUtf16(ObjectFlowChartRoutineName))),
              nullptr);
    // The help centre's window and the help routines of the forms.
    EXPECT_EQ(HelpCenterClass() ? QString::fromLatin1(HelpCenterClass()->className()) : QString(), QStringLiteral("orvia::help::TVQHelpMainForm"));
    EXPECT_NE((TVQMethodRegist::GetMethod<void(QWidget*, int)>(QString::fromUtf16(ObjectHelpFormRoutineName))), nullptr);
    EXPECT_NE((TVQMethodRegist::GetMethod<bool(QWidget*, int, const QString&, const QString&, const QString&)>(
                  QString::fromUtf16(ObjectHelpRoutineName))),
              nullptr);
    EXPECT_FALSE(ReadVersionValue(QStringLiteral("FileVersion")).isEmpty());
    EXPECT_EQ(ReadVersionValue(QStringLiteral("FileVersion")), GetVersionValue(QStringLiteral("FileVersion")));
    EXPECT_EQ(ReadVersionValue(QStringLiteral("NoSuchValue")), QString());
}
