/*
 * Guards the correction of a related receipt and keeps the stock in step with it. BeforeSave tests
 * the required fields and the business date, BeforeEditPost takes the old quantities out of the
 * stock and AfterEditPost books the new ones. The last two form a pair around the writing of the
 * rows: dropping one would leave the stock wrong by the whole receipt.
 */
#include "modules/stock-receipts/related/TTBC001_3InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

const QString& TTBC001_3InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC001_3");
    return kind;
}

TTBC001_3InputRule::TTBC001_3InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
    SettlesWith = QStringLiteral("GS");
}

void TTBC001_3InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("BlNo,OperationDt,CAUnitNo,ComNo,EmpNo,DeptNo,DepotNo,RecManNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true);
    // Compared with the sales bill only when an existing receipt is changed, and before the base
    // rule goes on with the save.
    if (SaveMode == SaveModes::Modify) checkSalesBillDate();
    TReceiptBillRule::BeforeSave();
}

void TTBC001_3InputRule::checkSalesBillDate()
{
    auto sale = bills::openRows(*Connection(), QStringLiteral("SELECT OperationDt FROM TBC003 WHERE BlKindNo = 'TBC003_3' AND BlNo = :No"),
                                {{QStringLiteral("No"), Master().FieldByName(QStringLiteral("ShiftToBN")).Value()}});
    // Without a sales bill or its date there is nothing to compare, and the change passes.
    if (sale->IsEmpty() || sale->Fields(0).IsNull()) return;
    const QDate sold = sale->Fields(0).AsDateTime().toQDateTime().date();
    const QDate received = Master().FieldByName(QStringLiteral("OperationDt")).AsDateTime().toQDateTime().date();
    // Only calendar days count, not times. For a sale on the 15th, a receipt on the 15th or 20th
    // of that month passes, the 10th raises 8154 and the 1st of the next month raises 8153. The
    // year is compared too, so the same month a year later fails.
    if (sold.year() != received.year() || sold.month() != received.month())
        throw EDatabaseError(GetPhraseText(8153, Connection()));
    if (sold > received) throw EDatabaseError(GetPhraseText(8154, Connection()));
}

void TTBC001_3InputRule::BeforeEditPost()
{
    TReceiptBillRule::BeforeEditPost();
    // As it was, it leaves the stock quietly; as changed it comes in again once its rows are written.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC001_3InputRule::AfterEditPost()
{
    TReceiptBillRule::AfterEditPost();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

} // namespace orvia::modules::stock_receipts
