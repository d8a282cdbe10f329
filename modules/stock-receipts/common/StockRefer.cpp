/*
 * Checks a bill first, then lets the stored procedure ReferStockBill change its state. PutInMark
 * is what both directions start from: 1 is required to refer, 2 to cancel. The tests that refuse
 * run before callRefer opens the operation scope, so a refused bill has begun no operation. A
 * std::exception from the procedure, alongWith or the commit becomes `message` and false; one from
 * the earlier checks passes on to the caller.
 */
#include "modules/stock-receipts/common/StockRefer.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

namespace {

constexpr int ReferHandle = 290;
constexpr int CancelReferHandle = 291;

void callRefer(TADOConnection& connection, const QString& blKindNo, const QString& blNo, bool refer, const QString& operatorNo,
               const Variant& referDate, const std::function<void()>& alongWith)
{
    // The scope spans the procedure and alongWith, and commit comes last: an exception from either
    // leaves before it, so neither part is committed alone.
    TOperationScope scope(connection, TOperation::OfBill(blKindNo, refer ? ReferHandle : CancelReferHandle, {blNo}));
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("ReferStockBill;1"));
    // Refresh fetches the procedure's parameters from the server, so the connection and the name
    // must be set before it and ParamByName can find them only after it.
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(blKindNo);
    proc.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(blNo);
    proc.Parameters().ParamByName(QStringLiteral("@Refer")).SetValue(refer ? 1 : 0);
    proc.Parameters().ParamByName(QStringLiteral("@OperatorNo")).SetValue(operatorNo);
    proc.Parameters().ParamByName(QStringLiteral("@ReferDt")).SetValue(referDate);
    proc.ExecProc();
    if (alongWith) alongWith();
    scope.commit();
}

QString companyOf(TDataSet& master) { return master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(); }
int referMark(TDataSet& master) { return master.FieldByName(QStringLiteral("PutInMark")).AsInteger(); }

} // namespace

bool ReferStockBill(TADOConnection& connection, const QString& blKindNo, const QString& blNo, const QString& depotNo,
                    const QString& operatorNo, TDataSet& master, TDataSet& detail, QString& message,
                    const std::function<bool(DateTime&)>& askReferDate, const QString& dateField, const QString& quantityField,
                    const std::function<void()>& alongWith)
{
    message.clear();
    if (referMark(master) != 1) {
        message = QStringLiteral("该单据不在待提交状态。");
        return false;
    }
    // With function 97 the bill is handed over on the server's day, else on its own business date.
    const bool serverDay = IsFunctionInUse(QStringLiteral("97"), &connection);
    DateTime date = serverDay ? DateTime::fromQDate(GetServerDateTime(&connection).toQDateTime().date())
                              : master.FieldByName(dateField).AsDateTime();
    // A business date in a closed month ends the refer, while a server day can be replaced through
    // askReferDate, which writes into `date`. If it is absent or declines, the result is false
    // with `message` not set here, so callers must test the result and not the text.
    if (!checks::IsAfterCheckoutMonth(QStringLiteral("SETTLEACCOUNT"), companyOf(master), date, &connection)) {
        if (!serverDay) {
            message = QStringLiteral("业务日期小于结账日期！");
            return false;
        }
        // The server's day lies in a closed month: the day the user gives (its dialog checked it).
        if (!askReferDate || !askReferDate(date)) return false;
    }
    if (bills::FindNegativeStockProducts(connection, companyOf(master), depotNo, detail, quantityField, message)) return false;
    try {
        // `date` reaches the server only with function 97, as the server's day or the one the user
        // gave; otherwise the procedure gets NULL.
        callRefer(connection, blKindNo, blNo, true, operatorNo, serverDay ? Variant(date) : Variant::null(), alongWith);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool CancelReferStockBill(TADOConnection& connection, const QString& blKindNo, const QString& blNo, TDataSet& master,
                          QString& message, const std::function<void()>& alongWith)
{
    message.clear();
    if (referMark(master) != 2) {
        message = QStringLiteral("该单据尚未提交。");
        return false;
    }
    if (!checks::IsAfterCheckoutMonth(QStringLiteral("SETTLEACCOUNT"), companyOf(master),
                                      master.FieldByName(QStringLiteral("OperationDt")).AsDateTime(), &connection))
        return false;
    QString referenced;
    if (checks::CheckBillReferenced(blKindNo, blNo, referenced, &connection)) {
        message = referenced;
        return false;
    }
    try {
        // A cancel sends @Refer as 0 with an empty operator and a NULL date.
        callRefer(connection, blKindNo, blNo, false, QString(), Variant::null(), alongWith);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace orvia::modules::stock_receipts
