#include "modules/lending/lendout/TTBC009InputRule.h"

#include "modules/lending/common/LendingChecks.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/forms/TCheckFields.h"
#include "platform/db/Field.h"

namespace orvia::modules::lending {

namespace {

const QString SalesOrder = QStringLiteral("TBB001");

} // namespace

TTBC009InputRule::TTBC009InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list, const TLendOutKind& kind)
    : TReceiptBillRule(connection, descriptor, master, detail, list, kind.kind), m_kind(kind)
{
    SettlesWith = kind.settlesWith;
}

bool TTBC009InputRule::FromOrder() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == SalesOrder &&
           !Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed().isEmpty();
}

void TTBC009InputRule::BeforeSave()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    if (SaveMode == SaveModes::Delete) return;
    TField& type = master.FieldByName(QStringLiteral("OperationTypeNo"));
    if (type.AsString().trimmed().isEmpty()) type.SetValue(Variant::null());
    // An employee borrows for himself.
    if (m_kind.borrowerIsEmployee) master.FieldByName(QStringLiteral("EmpNo")).SetValue(master.FieldByName(QStringLiteral("CAUnitNo")).Value());
    TCheckFields check(&master, master.FieldByName(QStringLiteral("ShiftToBN")).AsString(), &Lines(), Connection());
    check.RequiredMasterFields = FromOrder() ? m_kind.requiredFromOrder : m_kind.requiredFields;
    check.RequiredDetailFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum");
    if (FromOrder()) {
        // What the order lines still hold binds inside the save; this tells the user early.
        check.SourceTable = QStringLiteral("TBB002");
        check.SourceNumField = QStringLiteral("MainNum");
    }
    check.WriteMode = SaveMode;
    check.Check();
    if (SaveMode == SaveModes::Append)
        bills::ApplyNegativeStockControl(*Connection(), master, Lines(), master.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                         QStringLiteral("Num"), WarnShortage);
}

void TTBC009InputRule::writeBackSalesOrder()
{
    if (!FromOrder()) return;
    // Increments on the order lines, each refused by the server past its quantity in the same statement.
    bills::TBillWriteBack back(SalesOrder, &Master(), &Lines());
    back.DetailTable = QStringLiteral("TBC010");
    back.SourceTable = QStringLiteral("TBB002");
    back.LimitField = QStringLiteral("MainNum");
    back.WriteBack();
}

void TTBC009InputRule::queueClosedMonth()
{
    QueueClosedMonthCheck(*Connection(), m_kind.kind, Master().FieldByName(QStringLiteral("BlNo")).AsString());
}

void TTBC009InputRule::BeforeAppendPost()
{
    TReceiptBillRule::BeforeAppendPost();
    writeBackSalesOrder();
}

void TTBC009InputRule::AfterAppendPost()
{
    TReceiptBillRule::AfterAppendPost();
    queueClosedMonth();
    // A waiting lend-out ("MAK") books nothing until it is referred.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC009InputRule::BeforeEditPost()
{
    queueClosedMonth();
    writeBackSalesOrder();
    TReceiptBillRule::BeforeEditPost();
    // What the bill booked is taken back, quietly; the changed bill books again after its rows.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC009InputRule::AfterEditPost()
{
    TReceiptBillRule::AfterEditPost();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
    queueTakenCheck();
    // Nor is a bill moved into a closed month.
    queueClosedMonth();
}

void TTBC009InputRule::BeforeDeleteBill()
{
    queueClosedMonth();
    // Refused by the server inside the save when a later bill took a line.
    QueueNotTakenCheck();
    // Without lines the write-back gives the order lines back all the bill took.
    removeAllLines();
    writeBackSalesOrder();
    TReceiptBillRule::BeforeDeleteBill();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
}

} // namespace orvia::modules::lending
