/*
 * Carries out one handle number on one delivery by calling a stored procedure inside an operation
 * scope for that bill. The scope is committed only after the procedure has returned, and a
 * std::exception thrown anywhere on the way ends as a false result with its text in `message`, so
 * callers need no handler of their own.
 */
#include "modules/sales-deliveries/deliveries/DeliveryRelease.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/sales-deliveries/deliveries/TTBC003InputRule.h"

namespace orvia::modules::sales_deliveries {

bool ReleaseDelivery(TADOConnection& connection, const QString& blNo, int handleNo, const QString& memo, QString& message,
                     const Variant& referDate)
{
    // Emptied first, so that a string reused by the caller does not keep the reason of an earlier
    // refusal.
    message.clear();
    try {
        TOperationScope scope(connection, TOperation::OfBill(TTBC003InputRule::Kind(), handleNo, {blNo}));
        TADOStoredProc proc;
        proc.SetConnection(&connection);
        proc.SetProcedureName(QStringLiteral("SalesDeliveryRelease;1"));
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(blNo);
        proc.Parameters().ParamByName(QStringLiteral("@HandleNo")).SetValue(handleNo);
        proc.Parameters().ParamByName(QStringLiteral("@Memo")).SetValue(memo);
        proc.Parameters().ParamByName(QStringLiteral("@ReferDate")).SetValue(referDate);
        // The approval flows of the session's product, and the login the pool hand-over names.
        TvqDM* dm = TvqDM::Instance();
        proc.Parameters().ParamByName(QStringLiteral("@PrdNo")).SetValue(dm ? dm->ProductNoList : QString());
        proc.Parameters().ParamByName(QStringLiteral("@LoginInstanceId")).SetValue(LoginInstanceId());
        proc.ExecProc();
        // Reached only when nothing above threw; otherwise the scope ends uncommitted.
        scope.commit();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace orvia::modules::sales_deliveries
