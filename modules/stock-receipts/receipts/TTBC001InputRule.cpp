/*
 * Checks a goods receipt before it is saved and carries its effects over to the source bill, the
 * requisition links and the stock. AppendSave and EditSave first settle whether stock-ins are
 * being received, a flag the later steps share. BeforeSave checks the fields, the quantities or
 * the contract amount, and the rebates; the hooks before posting write to the source, those after
 * it mark lines and calculate stock. A deletion removes the lines first, so that the same
 * write-back returns what the receipt took.
 */
#include "modules/stock-receipts/receipts/TTBC001InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/ShiftLinks.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/data/checks/ContractSums.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/forms/TCheckFields.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "modules/purchasing/common/RequisitionLinks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::stock_receipts {

namespace {

const QString BorrowIn = QStringLiteral("TBC005");
constexpr int RebateRowsKey = 5;
constexpr int PaymentTermsKey = 6;
const QString PurchaseOrder = QStringLiteral("TBA001");
const QString Contract = QStringLiteral("TBC046_1");

// "'R1','R2'" as the stock-in import hands it: the plain numbers.
QStringList plainNumbers(const QString& list)
{
    QStringList out;
    // The text 'R1', R2,, gives R1 and R2: quotes come off only as a pair, and empty parts are
    // skipped, so a list of blanks gives no numbers at all.
    for (QString no : list.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        if (no.size() >= 2 && no.startsWith(u'\'') && no.endsWith(u'\'')) no = no.mid(1, no.size() - 2).trimmed();
        if (!no.isEmpty()) out << no;
    }
    return out;
}

} // namespace

// Static, so that the constructor can hand the kind to the base class before this object is built.
const QString& TTBC001InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC001");
    return kind;
}

TTBC001InputRule::TTBC001InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
}

// The base rule gets the rows to store with the bill; the pointer is kept besides, because
// checkRebateRows and stampSideRows work on the rows directly. The dataset stays the caller's and
// has to outlive its use here.
void TTBC001InputRule::SetRebateRows(TADODataSet* rows)
{
    m_rebates = rows;
    AddBillRows(RebateRowsKey, rows, QStringLiteral("TBC021"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,TxSum,Taxrate,UnTxSum,Tax,ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark,BrdClsNo"));
}

void TTBC001InputRule::SetPaymentTerms(TADODataSet* rows)
{
    AddPaymentTerms(PaymentTermsKey, rows);
}

// Tells the user about each fault and goes on, so one call shows them all, and false comes back at
// the end. Without open payment rows there is nothing to check and the answer is true.
bool TTBC001InputRule::CheckPaymentTerms()
{
    TADODataSet* terms = PaymentTermRows();
    if (!terms || !terms->Active()) return true;
    if (terms->State() == dsEdit || terms->State() == dsInsert) terms->Post();
    bool sound = true;
    const auto fault = [&](const char* text) {
        MessageBox(QString::fromUtf8(text), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        sound = false;
    };
    for (terms->First(); !terms->Eof();) {
        const bool dated = !terms->FieldByName(QStringLiteral("PayCloseDt")).IsNull();
        const bool shared = !terms->FieldByName(QStringLiteral("CashPointRate")).IsNull();
        if (!dated && !shared) {
            // A row with neither date nor rate was never filled in and is removed without a
            // message. Deleting brings up the following row, so calling Next as well would skip
            // one.
            terms->Delete();
            continue;
        }
        if (!shared) fault("付款现金点比率不能为空");
        else if (!dated) fault("付款截止日期不能为空");
        terms->Next();
    }
    // Asked after the loop, because removing blank rows may have emptied the plan: a plan of two
    // blank rows ends up here.
    if (terms->IsEmpty()) fault("付款计划不能为空");
    return sound;
}

// Throws when a rebate has no amount or when a brand's rebates exceed the supplier's balance for
// it. Amounts are checked for null before SettleRebateRows adds them up by brand.
void TTBC001InputRule::checkRebateRows()
{
    if (!m_rebates || !m_rebates->Active()) return;
    // An edit still open in the grid is posted first, so that the row being typed is checked as
    // well.
    if (m_rebates->State() == dsEdit || m_rebates->State() == dsInsert) m_rebates->Post();
    for (m_rebates->First(); !m_rebates->Eof(); m_rebates->Next())
        if (m_rebates->FieldByName(QStringLiteral("TxSum")).IsNull()) throw EDatabaseError(QStringLiteral("返款金额不能为空"));
    const std::map<QString, Currency> byBrand = purchasing::SettleRebateRows(*m_rebates);
    const QString company = Master().FieldByName(QStringLiteral("ComNo")).AsString();
    const QString supplier = Master().FieldByName(QStringLiteral("CAUnitNo")).AsString();
    // The balance counts what this receipt took as it is stored: a change takes that back first.
    std::map<QString, Currency> stored;
    if (SaveMode == SaveModes::Modify) {
        auto rows = bills::openRows(*Connection(),
                                    QStringLiteral("SELECT BrdClsNo, SUM(TxSum) AS TxSum FROM TBC021 WHERE BlKindNo = :Kind AND BlNo = :No "
                                                   "GROUP BY BrdClsNo"),
                                    {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
        for (rows->First(); !rows->Eof(); rows->Next())
            stored[rows->Fields(0).AsString().trimmed()] = rows->Fields(1).IsNull() ? Currency() : rows->Fields(1).AsCurrency();
    }
    // With a balance of 20 and 80 already stored for this receipt, up to 100 may be taken: 90
    // passes, 110 is refused. On a new receipt nothing is stored, and a brand missing from the map
    // counts as zero.
    for (const auto& [brand, taken] : byBrand)
        if (taken > GetRebateBalance(*Connection(), company, supplier, brand) + stored[brand])
            throw EDatabaseError(QStringLiteral("\"返款信息\"的返款余额不足，请检查！"));
}

// Puts the receipt's kind on rebate and payment rows alike. Stored rebates are looked up by
// BlKindNo and BlNo in checkRebateRows, so a row saved without the kind would be missed at the
// next change.
void TTBC001InputRule::stampSideRows()
{
    for (TADODataSet* rows : {m_rebates, PaymentTermRows()})
        if (rows && rows->Active()) {
            if (rows->State() == dsEdit || rows->State() == dsInsert) rows->Post();
            SetFieldValueAll(*rows, QStringLiteral("BlKindNo"), Kind());
        }
}

// Trimmed, so that a value padded with blanks still equals the kind constants it is compared with.
QString TTBC001InputRule::sourceKind() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed();
}

bool TTBC001InputRule::fromRequisitions() const
{
    const QString kind = sourceKind();
    return kind == u"TBA010" || kind == u"TBA010_1";
}

void TTBC001InputRule::AppendSave()
{
    // Set before the base class saves, because the steps after posting read it. The list alone is
    // not enough; it counts only on a receipt made from a purchase order.
    m_stockInsUsed = sourceKind() == PurchaseOrder && !StockInBillNos.trimmed().isEmpty();
    TReceiptBillRule::AppendSave();
}

void TTBC001InputRule::EditSave()
{
    // Only linkInspectedStockIns clears the flag otherwise, so an append that failed earlier could
    // leave it set and make markStockedLines act on this edit.
    m_stockInsUsed = false;
    TReceiptBillRule::EditSave();
}

void TTBC001InputRule::BeforeSave()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    TCheckFields dates(&master, master.FieldByName(QStringLiteral("ShiftToBN")).AsString(), &Lines(), Connection());
    if (!LimitedEdit) dates.CheckBusinessDate(master);
    // Quantities against what the source lines still hold, for an order or a borrow-in.
    const QString source = sourceKind();
    // An empty name gives CheckBillFields no source lines to hold the quantities against, as for a
    // receipt made from requisitions or from nothing.
    QString sourceLines = source == PurchaseOrder ? QStringLiteral("TBA002") : source == BorrowIn ? QStringLiteral("TBC006") : QString();
    // A contract's lines hold what is left of their quantities; a contract taken without lines, its amount.
    if (source == Contract) {
        if (linesNameSourceRows()) sourceLines = QStringLiteral("VBC048");
        else if (SaveMode != SaveModes::Delete) checkContractAmount();
    }
    CheckBillFields(QStringLiteral("BlNo,ComNo,DeptNo,EmpNo,CAUnitNo,DepotNo,OperationDt,OperationTypeNo,RecManNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true, sourceLines);
    // A deletion takes no rebates and stores no side rows, so neither step applies to it.
    if (SaveMode != SaveModes::Delete) {
        checkRebateRows();
        stampSideRows();
    }
}

// One linked line is enough for the whole receipt to be held to quantities instead of the
// contract's amount. The rows are walked on a clone, which leaves the current line of the receipt
// where it is.
bool TTBC001InputRule::linesNameSourceRows()
{
    TDataSet rows;
    rows.Clone(Lines());
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const TField* mark = rows.FindField(QStringLiteral("ShiftToBlRowMark")); mark && !mark->IsNull()) return true;
    return false;
}

// Compares the sum of the lines with what the contract still has open: with 1000 open, lines of
// 600 and 400 pass, while one cent more is refused. Lines without an amount add nothing. The same
// limit is tested again by recheckContractAmount during the save.
void TTBC001InputRule::checkContractAmount()
{
    const Currency open = checks::GetContractUnreceivedSum(*Connection(), Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed(),
                                                           Master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed());
    Currency total;
    TDataSet rows;
    rows.Clone(Lines());
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const TField& sum = rows.FieldByName(QStringLiteral("TxSum")); !sum.IsNull()) total = total + sum.AsCurrency();
    if (total > open) throw EDatabaseError(QStringLiteral("最大进货金额为 %1 ！").arg(open.toString()));
}

// Runs before the receipt is posted, while TBC002 still holds the earlier lines, so the source
// moves by the difference: a line changed from 5 to 8 adds 3, a removed line of 5 gives 5 back.
// Contracts and requisitions do not pass through here.
void TTBC001InputRule::writeBackSource()
{
    const TField& no = Master().FieldByName(QStringLiteral("ShiftToBN"));
    const QString source = sourceKind();
    if (no.IsNull() || no.AsString().trimmed().isEmpty() || (source != PurchaseOrder && source != BorrowIn)) return;
    // The lines' quantities and amounts as increments on the source lines, never past a line's quantity.
    bills::TBillWriteBack back(source, &Master(), &Lines());
    back.DetailTable = QStringLiteral("TBC002");
    back.SourceTable = source == PurchaseOrder ? QStringLiteral("TBA002") : QStringLiteral("TBC006");
    back.LimitField = QStringLiteral("Num");
    back.WriteBack();
}

void TTBC001InputRule::updateRequisitionLinks()
{
    if (!fromRequisitions()) return;
    // On a deletion null goes in place of the rows, since no links are to remain for the receipt.
    purchasing::WriteRequisitionLinks(*Connection(), Kind(), Master().FieldByName(QStringLiteral("BlNo")).AsString(),
                                      SaveMode == SaveModes::Delete ? nullptr : RequisitionLinks);
}

// Goods from a borrow-in or a stock-in are in the depot already, so their lines count as fully
// moved. The statement works on stored lines and therefore has to follow the posting; before it a
// new receipt has none in TBC002.
void TTBC001InputRule::markStockedLines()
{
    if (sourceKind() != BorrowIn && !m_stockInsUsed) return;
    bills::execute(*Connection(), QStringLiteral("UPDATE TBC002 SET AddupOutInNum = Num WHERE BlKindNo = :Kind AND BlNo = :No"),
                   {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

void TTBC001InputRule::linkInspectedStockIns()
{
    if (!m_stockInsUsed) return;
    const QStringList numbers = plainNumbers(StockInBillNos);
    // List and flag are used up here, so that the next receipt saved with this rule does not claim
    // the same stock-ins.
    StockInBillNos.clear();
    m_stockInsUsed = false;
    if (numbers.isEmpty()) return;
    QStringList marks;
    bills::SqlArgs args;
    for (int i = 0; i < numbers.size(); ++i) {
        // Numbers go in as parameters, so two stock-ins give IN (:N0,:N1) with a value for each.
        marks << QStringLiteral(":N%1").arg(i);
        args.push_back({QStringLiteral("N%1").arg(i), Variant(numbers[i])});
    }
    auto stockIns = bills::openRows(*Connection(),
                                    QStringLiteral("SELECT * FROM TBC014 WHERE BlKindNo = 'TBC013' AND BlNo IN (%1)").arg(marks.join(u',')),
                                    args);
    // Marks the stock-in lines as taken by this receipt's lines; the import dialog offers only
    // stock-ins that still have a line without such a mark.
    bills::MarkSourceRowsShifted(Lines(), *stockIns, QStringLiteral("TBC013"),
                                 {QStringLiteral("BlKindNo"), QStringLiteral("BlNo"), QStringLiteral("RowMark")},
                                 {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("ShiftToBN"), QStringLiteral("ShiftToBlRowMark"),
                                  QStringLiteral("PrdWithinNo")},
                                 {QStringLiteral("BlKindNo"), QStringLiteral("BlNo"), QStringLiteral("RowMark"), QStringLiteral("PrdWithinNo")},
                                 QStringLiteral("TBC014"), *Connection());
}

void TTBC001InputRule::recheckContractAmount()
{
    // Inside the save: the receipts of the same contract saved meanwhile by others count (a contract taken
    // without lines; lines are held to their quantities).
    const QString contract = Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
    if (sourceKind() != Contract || contract.isEmpty() || linesNameSourceRows()) return;
    checks::RecheckContractOpenSum(*Connection(), QStringLiteral("ContractUnreceivedSum;1"), contract,
                                   Master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), Lines());
}

void TTBC001InputRule::BeforeAppendPost()
{
    writeBackSource();
    updateRequisitionLinks();
    recheckContractAmount();
}

// The order matters: linkInspectedStockIns clears the flag that markStockedLines depends on, so it
// has to come last.
void TTBC001InputRule::AfterAppendPost()
{
    markStockedLines();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
    linkInspectedStockIns();
}

void TTBC001InputRule::BeforeEditPost()
{
    writeBackSource();
    updateRequisitionLinks();
    recheckContractAmount();
    // The stock calculation of an edit is split around the posting, with false here and true in
    // AfterEditPost; keep the two calls paired.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC001InputRule::AfterEditPost()
{
    markStockedLines();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
    queueTakenCheck();
}

// The check is queued while the lines are still there; the write-back comes only after they are
// gone. With SaveMode at Delete, updateRequisitionLinks then clears the links as well.
void TTBC001InputRule::BeforeDeleteBill()
{
    queueTakenCheck();
    // Without lines the write-back gives the source lines back what the receipt took.
    removeAllLines();
    writeBackSource();
    TReceiptBillRule::BeforeDeleteBill();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    updateRequisitionLinks();
    deleteSerialNumbers();
}

// Counts the receipt into the stock as if it were new, or takes it out as if it were deleted,
// without saving or removing the bill itself.
void TTBC001InputRule::RecalcRealTimeStock(bool add)
{
    bills::TTimeCalculate calc(&Lines(), &Master());
    if (add) calc.CalcForAppend();
    else calc.CalcForDelete();
}

} // namespace orvia::modules::stock_receipts
