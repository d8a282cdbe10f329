#include "modules/lending/returns/TTBC009_2InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/ShiftLinks.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "modules/lending/common/LendingChecks.h"
#include "platform/db/Field.h"

#include <map>
#include <set>

namespace orvia::modules::lending {

namespace {

const QString SalesOrder = QStringLiteral("TBB001");

// The order line of each line of a lend-out made from a sales order, with the line's price.
const QString OrderLines = QStringLiteral(
    "SELECT L.RowMark, L.ShiftToBN, L.ShiftToBlRowMark, L.Price FROM TBC010 L INNER JOIN TBC009 M ON M.BlKindNo = L.BlKindNo AND "
    "M.BlNo = L.BlNo WHERE L.BlKindNo = :Kind AND L.BlNo = :No AND M.ShiftToBlKindNo = 'TBB001' AND L.ShiftToBlKindNo = 'TBB001' "
    "AND L.ShiftToBN IS NOT NULL");

} // namespace

TTBC009_2InputRule::TTBC009_2InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list, const TLendReturnKind& kind)
    : TReceiptBillRule(connection, descriptor, master, detail, list, kind.kind), m_kind(kind)
{
    SettlesWith = kind.settlesWith;
}

bool TTBC009_2InputRule::fromLendOuts() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == m_kind.sourceKind;
}

void TTBC009_2InputRule::BeforeSave()
{
    TADODataSet& master = Master();
    if (SaveMode != SaveModes::Delete) {
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        TField& type = master.FieldByName(QStringLiteral("OperationTypeNo"));
        if (type.AsString().trimmed().isEmpty()) type.SetValue(Variant::null());
        // The employee who brings the goods back is the return's counterpart.
        if (m_kind.borrowerIsEmployee) master.FieldByName(QStringLiteral("CAUnitNo")).SetValue(master.FieldByName(QStringLiteral("EmpNo")).Value());
    }
    // What a row gives back against its lend-out line is checked by the server in the write-back's increments.
    CheckBillFields(m_kind.requiredFields, QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum"), true);
    TReceiptBillRule::BeforeSave();
}

void TTBC009_2InputRule::writeBackSalesOrders()
{
    TADOConnection& connection = *Connection();
    const Variant billNo = Master().FieldByName(QStringLiteral("BlNo")).Value();
    // What this save changes on each lend-out line: the rows as they stand against the links stored.
    std::map<std::pair<QString, int>, double> change;
    auto stored = bills::openRows(connection,
                                  QStringLiteral("SELECT ShiftToBlNo, ShiftToBlRowMark, ShiftToNum FROM TBC039 WHERE BlKindNo = :Kind AND "
                                                 "BlNo = :No AND ShiftToBlKindNo = :Source"),
                                  {{QStringLiteral("Kind"), Variant(m_kind.kind)}, {QStringLiteral("No"), billNo},
                                   {QStringLiteral("Source"), Variant(m_kind.sourceKind)}});
    for (stored->First(); !stored->Eof(); stored->Next())
        change[{stored->Fields(0).AsString().trimmed(), stored->Fields(1).AsInteger()}] -= stored->Fields(2).Value().toDoubleOr(0.0);
    TDataSet& rows = Lines();
    for (rows.First(); !rows.Eof(); rows.Next())
        change[{rows.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed(), rows.FieldByName(QStringLiteral("ShiftToBlRowMark")).AsInteger()}] +=
            rows.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0);
    std::set<QString> lendOuts;
    for (const auto& [line, delta] : change)
        if (delta != 0 && !line.first.isEmpty()) lendOuts.insert(line.first);
    for (const QString& lendOut : lendOuts) {
        auto lines = bills::openRows(connection, OrderLines, {{QStringLiteral("Kind"), Variant(m_kind.sourceKind)}, {QStringLiteral("No"), Variant(lendOut)}});
        for (lines->First(); !lines->Eof(); lines->Next()) {
            const auto it = change.find({lendOut, lines->Fields(0).AsInteger()});
            if (it == change.end() || it->second == 0) continue;
            // Goods that come back are no longer turned over on the order: its line falls by them, and rises again,
            // never past its quantity, by what a change takes back.
            const double delta = -it->second;
            bills::callProcedure(connection, QStringLiteral("ShiftQuantity;1"),
                                 {{QStringLiteral("@SourceTable"), QStringLiteral("TBB002")},
                                  {QStringLiteral("@SourceKind"), SalesOrder},
                                  {QStringLiteral("@SourceNo"), lines->Fields(1).AsString().trimmed()},
                                  {QStringLiteral("@RowMark"), lines->Fields(2).Value()},
                                  {QStringLiteral("@AddupField"), QStringLiteral("AddupTurnNum")},
                                  {QStringLiteral("@Quantity"), delta},
                                  {QStringLiteral("@LimitField"), QStringLiteral("MainNum")},
                                  {QStringLiteral("@SumField"), QStringLiteral("AddupTurnTxSum")},
                                  {QStringLiteral("@Sum"), delta * lines->Fields(3).Value().toDoubleOr(0.0)},
                                  {QStringLiteral("@PriceSum"), 0}});
        }
    }
}

void TTBC009_2InputRule::writeBackLendOuts()
{
    if (!fromLendOuts()) return;
    // First, while the stored links still name the lend-out lines the save takes back.
    writeBackSalesOrders();
    bills::ShiftSource lendOuts;
    lendOuts.sourceTable = QStringLiteral("TBC010");
    lendOuts.sourceKind = m_kind.sourceKind;
    // A product's line brings back what its rows cost when lent.
    lendOuts.summedFields = {QStringLiteral("BlnCost")};
    QStringList fields;
    for (const QString& f : GetDatasetInfo(DatasetKind::Detail)->FieldList.split(u',', Qt::SkipEmptyParts)) fields << f.trimmed();
    bills::BatchShiftToWriteBack(Master(), Lines(), QStringLiteral("TBC010"), fields, lendOuts, m_kind.kind);
}

void TTBC009_2InputRule::queueClosedMonth()
{
    QueueClosedMonthCheck(*Connection(), m_kind.kind, Master().FieldByName(QStringLiteral("BlNo")).AsString());
}

void TTBC009_2InputRule::BeforeAppendPost()
{
    writeBackLendOuts();
    TReceiptBillRule::BeforeAppendPost();
}

void TTBC009_2InputRule::AfterAppendPost()
{
    TReceiptBillRule::AfterAppendPost();
    queueClosedMonth();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC009_2InputRule::BeforeEditPost()
{
    QueueIndirectReturnCheck(*Connection(), m_kind.kind, Master().FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("MODIFY"));
    queueClosedMonth();
    TReceiptBillRule::BeforeEditPost();
    // What the bill booked is taken back, quietly; the changed bill books again after its rows.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
    writeBackLendOuts();
}

void TTBC009_2InputRule::AfterEditPost()
{
    TReceiptBillRule::AfterEditPost();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
    // Nor is a bill moved into a closed month.
    queueClosedMonth();
}

void TTBC009_2InputRule::BeforeDeleteBill()
{
    QueueIndirectReturnCheck(*Connection(), m_kind.kind, Master().FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("DELETE"));
    queueClosedMonth();
    // Without rows the write-back gives every lend-out line back what the return took.
    removeAllLines();
    TReceiptBillRule::BeforeDeleteBill();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    writeBackLendOuts();
}

} // namespace orvia::modules::lending
