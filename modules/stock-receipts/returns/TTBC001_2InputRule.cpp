/*
 * Checks a purchase return before it is saved and carries its effect back to the receipt, the
 * receipt's rebate lines and the orders behind it. The write-back runs before the post, because
 * the order part compares the lines as stored with the lines as they now stand. Deleting uses the
 * same path with the lines emptied first, which turns the whole return into a give-back. The stock
 * calculation by TTimeCalculate is placed around the post and, for edits and deletes, is left out
 * when held() says so. Rebate rows take part only once SetRebateRows has supplied them.
 */
#include "modules/stock-receipts/returns/TTBC001_2InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/forms/TCheckFields.h"
#include "modules/stock-receipts/common/ReturnRebates.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>

namespace orvia::modules::stock_receipts {

namespace {

const QString Receipt = QStringLiteral("TBC001");
constexpr int RebateRowsKey = 5;

// Key of the change map. Ordering by number and then by mark lets several return lines of one
// receipt line add up in a single entry.
struct ReceiptLine {
    QString no;
    int mark = 0;
    bool operator<(const ReceiptLine& o) const { return no != o.no ? no < o.no : mark < o.mark; }
};

// What the return takes now less what it took as stored; a negative value means goods are given
// back to the receipt.
struct Change {
    double num = 0;
    double sum = 0;
};

} // namespace

// A static inside the function is initialised on first use, so the constructor can pass it to the
// base class whatever the order of other static data.
const QString& TTBC001_2InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC001_2");
    return kind;
}

TTBC001_2InputRule::TTBC001_2InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
}

// Only the pointer is kept, so the dataset must live as long as the rule uses it. Until this is
// called the rebate checks, stamping and write-back are skipped.
void TTBC001_2InputRule::SetRebateRows(TADODataSet* rows)
{
    m_rebates = rows;
    AddBillRows(RebateRowsKey, rows, QStringLiteral("TBC021"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,TxSum,Taxrate,UnTxSum,Tax,ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark,BrdClsNo"));
}

void TTBC001_2InputRule::checkRebateRows()
{
    if (!m_rebates || !m_rebates->Active()) return;
    // A row still being typed is posted first, so that the clone below includes it. Walking a
    // clone leaves the current row of the rebate grid where it is.
    if (m_rebates->State() == dsEdit || m_rebates->State() == dsInsert) m_rebates->Post();
    TDataSet rows;
    rows.Clone(*m_rebates);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField& sum = rows.FieldByName(QStringLiteral("TxSum"));
        if (sum.IsNull()) throw EDatabaseError(QStringLiteral("属性“%1”，不能为空。").arg(sum.DisplayLabel()));
        // The rate is a fraction: 0.13 passes, 13 is refused and exactly 1.0 is still accepted. An
        // empty rate passes too, unlike an empty amount.
        const TField& rate = rows.FieldByName(QStringLiteral("Taxrate"));
        if (!rate.IsNull() && rate.AsFloat() > 1.0) throw EDatabaseError(QStringLiteral("存在税率超过1.0的从表记录，请重新输入 ！"));
    }
}

// Runs ahead of the base class's save, for new and edited bills alike, so added rebate rows are
// stored under the return's own kind.
void TTBC001_2InputRule::stampRebateRows()
{
    if (m_rebates && m_rebates->Active()) SetFieldValueAll(*m_rebates, QStringLiteral("BlKindNo"), Kind());
}

void TTBC001_2InputRule::AppendSave()
{
    stampRebateRows();
    TReceiptBillRule::AppendSave();
}

void TTBC001_2InputRule::EditSave()
{
    stampRebateRows();
    TReceiptBillRule::EditSave();
}

void TTBC001_2InputRule::BeforeSave()
{
    TADODataSet& master = Master();
    // An empty master has no record to edit, and one already in edit or insert state is left
    // alone.
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    const bool ofReceipt = master.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == Receipt;
    // A delete skips the date and rebate checks, so a bill that would fail them can still be
    // removed.
    if (SaveMode != SaveModes::Delete) {
        TCheckFields dates(&master, master.FieldByName(QStringLiteral("ShiftToBN")).AsString(), &Lines(), Connection());
        dates.CheckBusinessDate(master);
    }
    CheckBillFields(QStringLiteral("BlNo,OperationDt,CAUnitNo,ComNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true,
                    ofReceipt ? QStringLiteral("TBC002") : QString());
    if (SaveMode != SaveModes::Delete) checkRebateRows();
    // Reached only for a new bill, and after the field check, whose list includes the DepotNo used
    // here.
    if (SaveMode == SaveModes::Append)
        bills::ApplyNegativeStockControl(*Connection(), master, Lines(), master.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                         QStringLiteral("Num"), WarnShortage);
}

void TTBC001_2InputRule::WriteBackReturnSources()
{
    const TField& no = Master().FieldByName(QStringLiteral("ShiftToBN"));
    // A return entered without a receipt has no source to write back to, so its rebates and orders
    // are left alone as well.
    if (no.AsString().trimmed().isEmpty() || Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != Receipt) return;
    // The receipt lines' returned quantity and amount, never past what a line received.
    bills::TBillWriteBack back(Receipt, &Master(), &Lines());
    // Returns and receipts share this table and are told apart by BlKindNo, so it is both detail
    // and source.
    back.DetailTable = QStringLiteral("TBC002");
    back.SourceTable = QStringLiteral("TBC002");
    back.LimitField = QStringLiteral("Num");
    back.WriteBack();
    // What the return's rebate lines give back, never past what a receipt rebate line spent.
    if (m_rebates) WriteBackReturnRebates(TReturnRebateSide::PurchaseReturns(), Master(), *m_rebates);
    writeBackOrders();
}

// What a receipt line gives back to its order line is what its returns take:
// per receipt line the difference between the return as stored and as now,
// whichever order each line came from.
void TTBC001_2InputRule::writeBackOrders()
{
    const QString receiptNo = Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
    std::map<ReceiptLine, Change> change;
    // A line without a receipt number of its own belongs to the receipt named on the master.
    const auto lineOf = [&](const TField& no, const TField& mark) {
        return ReceiptLine{no.AsString().trimmed().isEmpty() ? receiptNo : no.AsString().trimmed(), mark.AsInteger()};
    };
    // On a new bill this finds no rows, so the whole quantity counts as change. It must run while
    // the database still holds the earlier lines; after the post the difference would be zero.
    auto stored = bills::openRows(*Connection(),
                                  QStringLiteral("SELECT ShiftToBN, ShiftToBlRowMark, Num, TxSum FROM TBC002 WHERE BlKindNo = :Kind AND "
                                                 "BlNo = :No AND ShiftToBlRowMark IS NOT NULL"),
                                  {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
    for (stored->First(); !stored->Eof(); stored->Next()) {
        Change& c = change[lineOf(stored->Fields(0), stored->Fields(1))];
        c.num -= stored->Fields(2).Value().toDoubleOr(0.0);
        c.sum -= stored->Fields(3).Value().toDoubleOr(0.0);
    }
    TADODataSet& lines = Lines();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const TField& mark = lines.FieldByName(QStringLiteral("ShiftToBlRowMark"));
        // Without a row mark the line came from no receipt line, so there is no order to adjust.
        if (mark.IsNull()) continue;
        Change& c = change[lineOf(lines.FieldByName(QStringLiteral("ShiftToBN")), mark)];
        c.num += lines.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0);
        c.sum += lines.FieldByName(QStringLiteral("TxSum")).Value().toDoubleOr(0.0);
    }
    // If 4 pieces for 40 were stored and the line now has 6 for 60, the change is 2 and 20, and
    // the order line is shifted by -2 and -20. Deleting that return instead gives -4 and -40, so
    // the order line gets 4 and 40 back.
    for (const auto& [line, c] : change) {
        if (c.num == 0 && c.sum == 0) continue;
        auto source = bills::openRows(*Connection(),
                                      QStringLiteral("SELECT ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark FROM TBC002 WHERE BlKindNo = :Kind "
                                                     "AND BlNo = :No AND RowMark = :Mark"),
                                      {{QStringLiteral("Kind"), Receipt}, {QStringLiteral("No"), Variant(line.no)},
                                       {QStringLiteral("Mark"), Variant(line.mark)}});
        // Receipt lines not made from an order, or no longer found, are passed over without an
        // error.
        if (source->IsEmpty() || source->Fields(0).AsString().trimmed() != u"TBA001" || source->Fields(2).IsNull()) continue;
        // Goods back from the supplier are received no more; what the order gets back never passes its line.
        bills::ShiftSourceQuantity(*Connection(), {.table = QStringLiteral("TBA002"), .kind = QStringLiteral("TBA001"),
                                                   .billNo = source->Fields(1).AsString().trimmed(),
                                                   .rowMark = source->Fields(2).AsInteger(), .quantity = -c.num,
                                                   .limitField = QStringLiteral("Num"), .sumField = QStringLiteral("AddupTurnTxSum"),
                                                   .sum = -c.sum});
    }
}

void TTBC001_2InputRule::BeforeAppendPost()
{
    WriteBackReturnSources();
}

void TTBC001_2InputRule::AfterAppendPost()
{
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

// The calculation for an edit has two halves, false before the post and true after it in
// AfterEditPost, and both depend on held(). The write-back runs whether the bill is held or not.
void TTBC001_2InputRule::BeforeEditPost()
{
    WriteBackReturnSources();
    if (!held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC001_2InputRule::AfterEditPost()
{
    if (!held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

void TTBC001_2InputRule::BeforeDeleteBill()
{
    // Without lines the write-back gives the receipt and order lines back what the return took.
    removeAllLines();
    if (m_rebates && m_rebates->Active())
        while (!m_rebates->IsEmpty()) {
            // Going back to the first row each time empties the set wherever the cursor stood.
            m_rebates->First();
            m_rebates->Delete();
        }
    // Must follow the emptying above: the stored lines then count with a minus and nothing offsets
    // them.
    WriteBackReturnSources();
    TReceiptBillRule::BeforeDeleteBill();
    if (!held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    deleteSerialNumbers();
}

} // namespace orvia::modules::stock_receipts
