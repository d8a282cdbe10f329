/*
 * Asks TExamine which answers the logged-in operator may give on one bill. The operator comes from
 * requireClientLogin, the kind and bill from the call, and GetExamineRights fills three flags that
 * go back as output parameters, without rows.
 */
#include "database/procedures/approval/ExamineRightsProcedure.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/Examine.h"
#include "domain/approval/ApprovalProcedureNames.h"

namespace orvia::approval {

using namespace procedures;

ProcedureDefinition examineRightsProcedure()
{
    return {procs::ExamineRights,
            {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30),
             output("@MayAgree", ftBoolean), output("@MayDisagree", ftBoolean), output("@MayCancel", ftBoolean)},
            [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                // These stay false when there is no login or its handler number is blank. The
                // engine is then not asked, yet the outputs are still set and the call returns 0.
                bool agree = false, disagree = false, cancel = false;
                if (const std::optional<OperatorLogin> login = requireClientLogin(call);
                    login && !login->handlerNo.trimmed().isEmpty()) {
                    TExamine examine;
                    // Connection, kind and bill are set on the engine first, since the rights call
                    // itself is passed just the operator and the flags.
                    examine.Connection = &call.connection();
                    examine.SetBillKind(textParam(call, "@BlKindNo"));
                    examine.BillNo = textParam(call, "@BlNo");
                    examine.GetExamineRights(login->handlerNo.trimmed(), agree, disagree, cancel);
                }
                call.param(QStringLiteral("@MayAgree")).value = agree;
                call.param(QStringLiteral("@MayDisagree")).value = disagree;
                call.param(QStringLiteral("@MayCancel")).value = cancel;
                call.setReturnValue(0);
                return nullptr;
            }};
}

} // namespace orvia::approval
