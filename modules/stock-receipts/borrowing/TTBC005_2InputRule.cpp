/*
 * Keeps a return's links to its TBC005 lines and its stock movement in step with saving and
 * deleting. BeforeSave checks the fields and, for a new bill, applies negative-stock control; the
 * append, edit and delete hooks then place the write-back and the stock calculation around the
 * base rule's own steps. For edits and deletes held() decides whether stock is calculated at all,
 * while the write-back runs either way.
 */
#include "modules/stock-receipts/borrowing/TTBC005_2InputRule.h"

#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/ShiftLinks.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

const QString& TTBC005_2InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC005_2");
    return kind;
}

TTBC005_2InputRule::TTBC005_2InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
}

bool TTBC005_2InputRule::fromBorrowIns() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == u"TBC005";
}

void TTBC005_2InputRule::BeforeSave()
{
    // What a row gives back against its borrow-in line is checked by the server in the write-back's increments.
    CheckBillFields(QStringLiteral("BlNo,OperationDt,CAUnitNo,ComNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true);
    TReceiptBillRule::BeforeSave();
    // Runs after the base checks and for new bills only, so editing a return does not apply the
    // control a second time.
    if (SaveMode == SaveModes::Append)
        bills::ApplyNegativeStockControl(*Connection(), Master(), Lines(), Master().FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                         QStringLiteral("Num"), WarnShortage);
}

void TTBC005_2InputRule::writeBackBorrowIns()
{
    // A return that did not come from borrow-ins has no links to keep and is left as it is.
    if (!fromBorrowIns()) return;
    bills::ShiftSource borrowIns;
    borrowIns.sourceTable = QStringLiteral("TBC006");
    borrowIns.sourceKind = QStringLiteral("TBC005");
    QStringList fields;
    // Blanks are trimmed and empty parts dropped, so "PrdWithinNo, Num," gives two names.
    for (const QString& f : GetDatasetInfo(DatasetKind::Detail)->FieldList.split(u',', Qt::SkipEmptyParts)) fields << f.trimmed();
    bills::BatchShiftToWriteBack(Master(), Lines(), QStringLiteral("TBC006"), fields, borrowIns, Kind());
}

void TTBC005_2InputRule::BeforeAppendPost()
{
    // The write-back merges the rows by product, so it has to come before they are posted.
    writeBackBorrowIns();
    TReceiptBillRule::BeforeAppendPost();
}

void TTBC005_2InputRule::AfterAppendPost()
{
    TReceiptBillRule::AfterAppendPost();
    // A return held back books nothing (its leg waits for the refer).
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC005_2InputRule::BeforeEditPost()
{
    TReceiptBillRule::BeforeEditPost();
    // An edit is calculated in two calls, false here and true in AfterEditPost. Both ask held(),
    // so that state must not change in between, or just one half would run.
    if (!held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
    writeBackBorrowIns();
}

void TTBC005_2InputRule::AfterEditPost()
{
    TReceiptBillRule::AfterEditPost();
    if (!held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

void TTBC005_2InputRule::BeforeDeleteBill()
{
    // Without rows the write-back gives every borrow-in line back what the return took.
    removeAllLines();
    TReceiptBillRule::BeforeDeleteBill();
    if (!held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    // fromBorrowIns looks at the master alone, so the write-back still runs with the lines gone.
    writeBackBorrowIns();
}

} // namespace orvia::modules::stock_receipts
