#include "modules/lending/linked/TTBC003_3InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::lending {

namespace {

const QString CompaniesRefusal = QStringLiteral("进货和销货不能同一个公司！！！");
const QString ReceiptKind = QStringLiteral("TBC001_3");
const QString LendOutKind = QStringLiteral("TBC009_5");

// The receipt follows its sale ("REA" when the sale is, "MAK" otherwise) unless the buyer confirms receipts by hand
// (function 9): then a new receipt waits and a stored one keeps its state.
const char* const ReceiptStateSql =
    "UPDATE TBC001 SET BlProcStateNo = CASE "
    "WHEN EXISTS (SELECT 1 FROM TAS115 F WHERE F.FunctionNo = '9' AND F.StopUseState = 1) THEN COALESCE(BlProcStateNo, 'MAK') "
    "WHEN (SELECT S.BlProcStateNo FROM TBC003 S WHERE S.BlKindNo = :K1 AND S.BlNo = :N1) = 'REA' THEN 'REA' ELSE 'MAK' END, "
    "BlActStateNo = (SELECT S.BlActStateNo FROM TBC003 S WHERE S.BlKindNo = :K2 AND S.BlNo = :N2) "
    "WHERE BlKindNo = :Receipt AND ShiftToBlKindNo = :K3 AND ShiftToBN = :N3";

} // namespace

const QString& TTBC003_3InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC003_3");
    return kind;
}

const stock_receipts::TMirrorBillShape& TTBC003_3InputRule::ReceiptShape()
{
    // The receipt's process state is not the sale's: it is set by the rule after every write.
    static const stock_receipts::TMirrorBillShape shape{
        .masterTable = QStringLiteral("TBC001"),
        .lineTable = QStringLiteral("TBC002"),
        .kind = ReceiptKind,
        .sourceKind = Kind(),
        .sourceTable = QStringLiteral("TBC003"),
        .copiedMaster = {QStringLiteral("OperationDt"), QStringLiteral("BlDt"), QStringLiteral("DeptNo"), QStringLiteral("EmpNo"),
                         QStringLiteral("RecManNo"), QStringLiteral("BlActStateNo"), QStringLiteral("ContractNo"), QStringLiteral("Batch"),
                         QStringLiteral("Memo")},
        .copiedLine = {QStringLiteral("RowNo"), QStringLiteral("RowMark"), QStringLiteral("PrdWithinNo"), QStringLiteral("MainMeasUnitNo"),
                       QStringLiteral("Num"), QStringLiteral("Price"), QStringLiteral("TxSum"), QStringLiteral("Taxrate"),
                       QStringLiteral("UnTxSum"), QStringLiteral("Tax")},
        .costColumn = QStringLiteral("InGoodsCost"),
        .sourceCostField = QStringLiteral("SaleCost"),
        .depotField = QStringLiteral("InDepotNo")};
    return shape;
}

TTBC003_3InputRule::TTBC003_3InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
    SettlesWith = QStringLiteral("GS");
}

bool TTBC003_3InputRule::IsPairedBillConfirmed(TADOConnection& connection, const QString& saleNo, QString& message)
{
    message.clear();
    auto row = bills::openRows(connection,
                               QStringLiteral("SELECT R.BlProcStateNo FROM TBC001 R WHERE R.BlKindNo = :Receipt AND R.ShiftToBlKindNo = :Kind "
                                              "AND R.ShiftToBN = :No AND EXISTS (SELECT 1 FROM TAS115 F WHERE F.FunctionNo = '9' AND "
                                              "F.StopUseState = 1)"),
                               {{QStringLiteral("Receipt"), ReceiptKind}, {QStringLiteral("Kind"), Kind()},
                                {QStringLiteral("No"), Variant(saleNo.trimmed())}});
    if (row->IsEmpty() || row->Fields(0).AsString().trimmed().toUpper() != u"REA") return false;
    message = QStringLiteral("关联进货单已确认！");
    return true;
}

void TTBC003_3InputRule::SyncPairedBillStates(TADOConnection& connection, const QStringList& saleNos)
{
    for (const QString& no : saleNos) {
        const Variant n(no.trimmed());
        bills::execute(connection, QString::fromLatin1(ReceiptStateSql),
                       {{QStringLiteral("K1"), Kind()}, {QStringLiteral("N1"), n}, {QStringLiteral("K2"), Kind()}, {QStringLiteral("N2"), n},
                        {QStringLiteral("Receipt"), ReceiptKind}, {QStringLiteral("K3"), Kind()}, {QStringLiteral("N3"), n}});
    }
}

stock_receipts::TMirrorBill TTBC003_3InputRule::receipt() { return {*Connection(), ReceiptShape(), Master(), Lines()}; }

bool TTBC003_3InputRule::fromLendOut() const
{
    return const_cast<TTBC003_3InputRule*>(this)->Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == LendOutKind;
}

void TTBC003_3InputRule::queueConfirmedCheck()
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckLinkedReceiptOpen;1"),
                         {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

void TTBC003_3InputRule::BeforeSave()
{
    TADODataSet& master = Master();
    if (master.State() == dsEdit || master.State() == dsInsert) master.Post();
    const QString selling = master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    if (!selling.isEmpty() && selling == master.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed())
        throw EDatabaseError(CompaniesRefusal);
    if (SaveMode != SaveModes::Append) {
        QString message;
        if (IsPairedBillConfirmed(*Connection(), master.FieldByName(QStringLiteral("BlNo")).AsString(), message))
            throw EDatabaseError(message);
    }
    if (SaveMode == SaveModes::Delete) return;
    CheckBillFields(QStringLiteral("BlNo,ComNo,DeptNo,EmpNo,CAUnitNo,DepotNo,OperationDt,OperationTypeNo,InDepotNo,RecManNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true);
}

void TTBC003_3InputRule::syncReceiptState()
{
    // The receipt's stock follows its state: what it booked is taken back, the state set, and booked again
    // (nothing while it waits), all in the sale's save.
    stock_receipts::TMirrorBill pair = receipt();
    pair.Use(m_receiptNo);
    const int handle = SaveHandle(SaveMode);
    pair.Book(2, handle);
    SyncPairedBillStates(*Connection(), {Master().FieldByName(QStringLiteral("BlNo")).AsString()});
    pair.Book(1, handle);
}

void TTBC003_3InputRule::AppendSave()
{
    TReceiptBillRule::AppendSave();
    syncReceiptState();
}

void TTBC003_3InputRule::EditSave()
{
    TReceiptBillRule::EditSave();
    syncReceiptState();
}

void TTBC003_3InputRule::AfterAppendPost()
{
    TLinkedMirror(*Connection(), ReceiptShape(), Master(), Lines()).QueueCompaniesCheck();
    stock_receipts::TMirrorBill pair = receipt();
    pair.Write(true);
    m_receiptNo = pair.Number();
    SyncPairedBillStates(*Connection(), {Master().FieldByName(QStringLiteral("BlNo")).AsString()});
    if (!fromLendOut()) bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC003_3InputRule::BeforeEditPost()
{
    queueConfirmedCheck();
    stock_receipts::TMirrorBill pair = receipt();
    m_receiptNo = pair.Find();
    pair.Book(2, SaveHandle(SaveMode));
    if (!fromLendOut()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC003_3InputRule::AfterEditPost()
{
    TLinkedMirror(*Connection(), ReceiptShape(), Master(), Lines()).QueueCompaniesCheck();
    stock_receipts::TMirrorBill pair = receipt();
    pair.Find();
    pair.Write(false);
    SyncPairedBillStates(*Connection(), {Master().FieldByName(QStringLiteral("BlNo")).AsString()});
    pair.Book(1, SaveHandle(SaveMode));
    if (!fromLendOut()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

void TTBC003_3InputRule::BeforeDeleteBill()
{
    queueConfirmedCheck();
    removeAllLines();
    TReceiptBillRule::BeforeDeleteBill();
    if (!fromLendOut()) bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    stock_receipts::TMirrorBill pair = receipt();
    pair.Find();
    pair.Book(2, SaveHandle(SaveMode));
    pair.Remove();
}

} // namespace orvia::modules::lending
