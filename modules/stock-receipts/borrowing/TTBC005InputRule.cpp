#include "modules/stock-receipts/borrowing/TTBC005InputRule.h"

#include "framework/data/bills/TTimeCalculate.h"

namespace orvia::modules::stock_receipts {

const QString& TTBC005InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC005");
    return kind;
}

TTBC005InputRule::TTBC005InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBC005InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("BlNo,OperationDt,CAUnitNo,ComNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true);
    TReceiptBillRule::BeforeSave();
}

void TTBC005InputRule::AfterAppendPost()
{
    TReceiptBillRule::AfterAppendPost();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC005InputRule::BeforeEditPost()
{
    TReceiptBillRule::BeforeEditPost();
    // The bill as it was leaves the stock quietly; as changed it comes in again after its rows are written.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC005InputRule::AfterEditPost()
{
    TReceiptBillRule::AfterEditPost();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
    queueTakenCheck();
}

void TTBC005InputRule::BeforeDeleteBill()
{
    queueTakenCheck();
    TReceiptBillRule::BeforeDeleteBill();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
}

} // namespace orvia::modules::stock_receipts
