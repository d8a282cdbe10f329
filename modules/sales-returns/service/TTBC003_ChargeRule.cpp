/*
 * Checks a service income bill before it is saved and keeps its source in step with what it
 * charges. BeforeSave refuses a bill that exceeds its source or lacks required fields; AppendSave
 * and EditSave then note which order lines the stored bill charged before handing over to the base
 * save. The hooks before the post write back to a sales order or recheck a contract's open sum,
 * and the hooks after it settle order lines of quantity 1 from the lines then in the table.
 * Deleting runs the same steps with the bill's lines removed and then clears its linked records.
 * The stored marks and the metering line IDs are the state carried between these calls.
 */
#include "modules/sales-returns/service/TTBC003_ChargeRule.h"

#include "modules/purchasing/common/SourceLineLimit.h"

#include "framework/common/AmountRounding.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/checks/ContractSums.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <set>

namespace orvia::modules::sales_returns {

namespace {

const QString SalesOrder = QStringLiteral("TBB001");
const QString ServiceContract = QStringLiteral("TBC046_3");

// A null amount counts as zero, so an empty column neither stops a sum nor changes it.
Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

} // namespace

const QString& TTBC003_ChargeRule::Kind()
{
    static const QString kind = QStringLiteral("TBC003_4");
    return kind;
}

TTBC003_ChargeRule::TTBC003_ChargeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
}

// For an amount of 106 at rate 0.06, a value-added item gives net 100 and tax 6, while any other
// item gives net 106 and tax 6.36. A null rate counts as 0, which leaves the whole amount as net
// and the tax at zero.
void TTBC003_ChargeRule::SettleServiceTax(TDataSet& line, bool valueAdded)
{
    const Currency sum = moneyOf(line.FieldByName(QStringLiteral("TxSum")));
    const TField& rateField = line.FieldByName(QStringLiteral("Taxrate"));
    const double rate = rateField.IsNull() ? 0.0 : rateField.AsFloat();
    Currency net, tax;
    if (valueAdded) {
        // A rate of -1 would divide by zero, so net becomes zero there. Only the net is rounded;
        // the tax is the remainder, so that net and tax add up to the amount exactly.
        net = 1 + rate == 0 ? Currency() : RoundCurrency2(Currency::fromDouble(sum.toDouble() / (1 + rate)));
        tax = sum - net;
    } else {
        net = sum;
        tax = RoundCurrency2(Currency::fromDouble(sum.toDouble() * rate));
    }
    line.FieldByName(QStringLiteral("UnTxSum")).SetValue(Variant(net));
    line.FieldByName(QStringLiteral("Tax")).SetValue(Variant(tax));
}

// Trimmed because callers compare it exactly with the kind constants. An empty result means the
// bill has no source, and the source steps are then skipped.
QString TTBC003_ChargeRule::sourceKind() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed();
}

// An order line of quantity 10 and amount 1000, of which other bills charged 4 for 400, comes back
// as 6 and 600. A line of quantity 1 and amount 1000 with 400 charged comes back as 1 and 600. The
// bill's own lines are left out of the charged sums, so reopening it does not count them against
// itself. Lines with nothing left are returned too, so the caller has to filter them. Any other
// source kind gives an empty list.
std::vector<TTBC003_ChargeRule::OpenSourceLine> TTBC003_ChargeRule::OpenUnchargedSourceRows(TADOConnection& connection,
                                                                                           const QString& sourceKind,
                                                                                           const QString& sourceNo,
                                                                                           const QString& ownBillNo)
{
    std::vector<OpenSourceLine> out;
    if (sourceKind != SalesOrder && sourceKind != ServiceContract) return out;
    const QString lines = sourceKind == SalesOrder ? QStringLiteral("TBB025") : QStringLiteral("TBC049");
    // Other bills' service lines summed per source line (never per quantity: one source line, one row).
    auto rows = bills::openRows(
        connection,
        QStringLiteral("SELECT S.RowMark, CASE WHEN S.Num = 1 THEN 1 ELSE S.Num - ISNULL(U.Num, 0) END AS Num, S.TxSum - ISNULL(U.TxSum, 0) "
                       "AS UnImportMoney FROM %1 S LEFT OUTER JOIN (SELECT ShiftToBlRowMark, SUM(Num) AS Num, SUM(TxSum) AS TxSum FROM "
                       "TBC027 WHERE ShiftToBlKindNo = :Kind AND ShiftToBlNo = :No AND NOT (BlKindNo = :Own AND BlNo = :OwnNo) GROUP BY "
                       "ShiftToBlRowMark) U ON U.ShiftToBlRowMark = S.RowMark WHERE S.BlKindNo = :SourceKind AND S.BlNo = :Source ORDER BY S.RowMark")
            .arg(lines),
        {{QStringLiteral("Kind"), Variant(sourceKind)}, {QStringLiteral("No"), Variant(sourceNo)}, {QStringLiteral("Own"), Kind()},
         {QStringLiteral("OwnNo"), Variant(ownBillNo)}, {QStringLiteral("SourceKind"), Variant(sourceKind)},
         {QStringLiteral("Source"), Variant(sourceNo)}});
    for (rows->First(); !rows->Eof(); rows->Next())
        out.push_back({rows->Fields(0).AsInteger(), rows->Fields(1).Value().toDoubleOr(0.0), moneyOf(rows->Fields(2))});
    return out;
}

void TTBC003_ChargeRule::checkSourceQuantities()
{
    // Compares the bill's quantities with the source's own Num and its running total, whose column
    // name differs between orders and contracts. The first line found above its source stops the
    // save, and its row number goes into the message.
    const QString kind = sourceKind();
    if (kind.isEmpty() || SaveMode == SaveModes::Delete) return;
    const QString table = kind == SalesOrder ? QStringLiteral("TBB025") : kind == ServiceContract ? QStringLiteral("VBC049")
                                                                                                   : QStringLiteral("VOFIDetail");
    const QString added = kind == ServiceContract ? QStringLiteral("AddupTurnNum") : QStringLiteral("AddupTurnInNum");
    const Variant sourceNo = Master().FieldByName(QStringLiteral("ShiftToBN")).Value();
    if (kind != SalesOrder && kind != ServiceContract) return; // outside sources have no table here
    // A contract's lines are checked for the line in hand, as the contract's rule has it.
    if (kind == ServiceContract && (Lines().IsEmpty() || Lines().FieldByName(QStringLiteral("ShiftToBlRowMark")).IsNull())) return;
    // Exactly: half a unit more is more.
    if (const int row = purchasing::FirstLineAboveSource(
            *Connection(), QStringLiteral("SELECT RowMark, Num, %1 FROM %2 WHERE BlKindNo = :Kind AND BlNo = :No").arg(added, table),
            {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), sourceNo}}, QStringLiteral("TBC027"), Kind(),
            Master().FieldByName(QStringLiteral("BlNo")).Value(), Lines()))
        throw EDatabaseError(GetPhrase(6037).arg(row));
}

void TTBC003_ChargeRule::BeforeSave()
{
    TADODataSet& master = Master();
    // Done ahead of the delete exit, so a non-empty master in browse state is put into edit for a
    // delete as well.
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    if (SaveMode == SaveModes::Delete) return;
    checkSourceQuantities();
    if (sourceKind() == ServiceContract) {
        Currency total;
        TDataSet rows;
        // The sum walks a clone, so the loop never moves Lines() itself, whose current line the
        // contract check above depends on.
        rows.Clone(Lines());
        for (rows.First(); !rows.Eof(); rows.Next()) total += moneyOf(rows.FieldByName(QStringLiteral("TxSum")));
        // Reaching the open sum exactly is allowed: with 500 open, a bill of 500 passes and one of
        // 500.01 is refused. The bill's own number is passed along with the contract's.
        if (total > checks::GetContractUnsoldSum(*Connection(), master.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed(),
                                                 master.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()))
            throw EDatabaseError(GetPhrase(8185));
    }
    // A service line of no quantity is allowed: only the fields are required.
    TCheckFields check(&master, master.FieldByName(QStringLiteral("ShiftToBN")).AsString(), &Lines(), Connection());
    check.RequiredMasterFields = QStringLiteral("BlNo,OperationDt,ComNo,CAUnitNo,EmpNo,DeptNo,RecManNo");
    check.RequiredDetailFields = QStringLiteral("ServiceChargeNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax");
    check.QuantityField.clear();
    check.WriteMode = SaveMode;
    check.Check();
    // A field can only be set in an edit state, so a master found browsing after the check is put
    // back into edit before its depot is emptied.
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("DepotNo")).SetValue(Variant::null());
}

void TTBC003_ChargeRule::prepareRows()
{
    TADODataSet& master = Master();
    const QString party = master.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed();
    SettlesWith = party.isEmpty() ? QStringLiteral("WLDW") : party;
    // The marks of the order lines this bill charged as stored, read before the save changes them.
    m_storedMarks.clear();
    auto stored = bills::openRows(*Connection(),
                                  QStringLiteral("SELECT ShiftToBlRowMark FROM TBC027 WHERE BlKindNo = :Kind AND BlNo = :No AND "
                                                 "ShiftToBlKindNo = :Order AND ShiftToBlRowMark IS NOT NULL"),
                                  {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), master.FieldByName(QStringLiteral("BlNo")).Value()},
                                   {QStringLiteral("Order"), SalesOrder}});
    for (stored->First(); !stored->Eof(); stored->Next()) m_storedMarks.push_back(stored->Fields(0).AsInteger());
}

void TTBC003_ChargeRule::AppendSave()
{
    prepareRows();
    TReceiptBillRule::AppendSave();
}

void TTBC003_ChargeRule::EditSave()
{
    prepareRows();
    TReceiptBillRule::EditSave();
}

// Contracts get no write-back here; their limit is kept by recheckContractOpenSum instead.
void TTBC003_ChargeRule::writeBackSourceBill()
{
    if (sourceKind() != SalesOrder || Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed().isEmpty()) return;
    // The charged quantities of the order lines, never past a line's quantity.
    bills::TBillWriteBack back(SalesOrder, &Master(), &Lines());
    back.DetailTable = QStringLiteral("TBC027");
    back.SourceTable = QStringLiteral("TBB025");
    back.LimitField = QStringLiteral("Num");
    back.WriteBack();
}

// Recomputes the state from all charging lines instead of adding to it, so repeating it gives the
// same result. For an order line of 1000, bills of 400 and 600 set it to 1; deleting the second
// leaves 400 and sets it back to 0. With the deleting flag at 1 this bill's own rows are left out
// of the sum, and at 0 they count like any others.
void TTBC003_ChargeRule::settleUnitOrderLines(bool deleting)
{
    if (sourceKind() != SalesOrder) return;
    // The union of stored and current marks covers lines added, kept and dropped by an edit, and
    // the set removes duplicates.
    std::set<int> marks(m_storedMarks.begin(), m_storedMarks.end());
    TDataSet rows;
    rows.Clone(Lines());
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const TField& m = rows.FieldByName(QStringLiteral("ShiftToBlRowMark")); !m.IsNull()) marks.insert(m.AsInteger());
    // An empty list would leave "IN ()", which is not valid SQL.
    if (marks.empty()) return;
    QStringList list;
    for (int m : marks) list << QString::number(m);
    // Within the save's batch: the lines written before this statement count, a deleted bill's do not.
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TBB025 SET AddupTurnInNum = CASE WHEN (SELECT ISNULL(SUM(C.TxSum), 0) FROM TBC027 C WHERE "
                                  "C.ShiftToBlKindNo = :Order AND C.ShiftToBlNo = TBB025.BlNo AND C.ShiftToBlRowMark = TBB025.RowMark AND "
                                  "NOT (C.BlKindNo = :Kind AND C.BlNo = :No AND 1 = :Deleting)) >= TBB025.TxSum THEN 1 ELSE 0 END WHERE "
                                  "BlKindNo = :Order2 AND BlNo = :OrderNo AND Num = 1 AND RowMark IN (%1)")
                       .arg(list.join(u',')),
                   {{QStringLiteral("Order"), SalesOrder},
                    {QStringLiteral("Kind"), Kind()},
                    {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()},
                    {QStringLiteral("Deleting"), deleting ? 1 : 0},
                    {QStringLiteral("Order2"), SalesOrder},
                    {QStringLiteral("OrderNo"), Master().FieldByName(QStringLiteral("ShiftToBN")).Value()}});
}

void TTBC003_ChargeRule::clearChargeLinks()
{
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}};
    // By kind and number: a periodic bill of another kind under the same number stays.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF329 WHERE BlKindNo = :Kind AND BlNo = :No"), bill);
    // The bill's number is needed twice in the next statement, so it is passed a second time under
    // its own name.
    bills::SqlArgs either = bill;
    either.push_back({QStringLiteral("No2"), Master().FieldByName(QStringLiteral("BlNo")).Value()});
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF330 WHERE BlKindNo = :Kind AND (BlNo = :No OR ParticularBlNo = :No2)"), either);
    // These rows include the expense claims linked in TTCA004_2DetailForm. They are deleted
    // whatever kind of document they point to, so no link outlives the bill.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF328 WHERE BlkindNo = :Kind AND BlNo = :No"), bill);
}

void TTBC003_ChargeRule::recheckContractOpenSum()
{
    // Inside the save: the deliveries and service bills of the same contract saved meanwhile by others count.
    const QString contract = Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
    if (sourceKind() != ServiceContract || contract.isEmpty()) return;
    checks::RecheckContractOpenSum(*Connection(), QStringLiteral("ContractOpenSum;1"), contract,
                                   Master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), Lines());
}

// At most one of the two calls acts on a given bill: the first needs a sales order as source, the
// second a service contract.
void TTBC003_ChargeRule::BeforeAppendPost()
{
    writeBackSourceBill();
    recheckContractOpenSum();
}

void TTBC003_ChargeRule::AfterAppendPost()
{
    settleUnitOrderLines(false);
    if (m_meteringLines.isEmpty()) return;
    // In the save's batch: of two bills made from one line the second fails whole.
    bills::callProcedure(*Connection(), QStringLiteral("MeteringLinesCarried;1"),
                         {{QStringLiteral("@IDs"), Variant(m_meteringLines.join(u','))},
                          {QStringLiteral("@BlKindNo"), Variant(Kind())},
                          {QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).Value()},
                          {QStringLiteral("@Clear"), Variant(0)}});
}

// Unlike a new bill, an edited one marks no metering lines, so IDs set on the rule have no effect
// here.
void TTBC003_ChargeRule::BeforeEditPost()
{
    writeBackSourceBill();
    recheckContractOpenSum();
}

void TTBC003_ChargeRule::AfterEditPost() { settleUnitOrderLines(false); }

void TTBC003_ChargeRule::BeforeDeleteBill()
{
    // The marks must be read before the lines go: once Lines() is empty, they are all that
    // settleUnitOrderLines has to find the order lines to reopen.
    prepareRows();
    // Without lines the write-back gives the order lines back what the bill charged.
    removeAllLines();
    writeBackSourceBill();
    settleUnitOrderLines(true);
    TReceiptBillRule::BeforeDeleteBill();
    clearChargeLinks();
    // The metering lines it was made from may be billed again.
    bills::callProcedure(*Connection(), QStringLiteral("MeteringLinesCarried;1"),
                         {{QStringLiteral("@IDs"), Variant(QString())},
                          {QStringLiteral("@BlKindNo"), Variant(Kind())},
                          {QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).Value()},
                          {QStringLiteral("@Clear"), Variant(1)}});
}

} // namespace orvia::modules::sales_returns
