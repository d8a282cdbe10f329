/*
 * Checks a sales return and carries its effect into the delivery and order it came from.
 * BeforeSave validates, AppendSave and EditSave stamp the rebate rows with the bill's kind, and
 * the hooks around the post write back to the sources and run the time calculation. The order
 * write-back compares the rows stored in the database with the rows in memory, so it has to run
 * before the new rows are stored. A delete uses the same path with its rows emptied first.
 */
#include "modules/sales-returns/returns/TTBC003_2InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "modules/stock-receipts/common/ReturnRebates.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>

namespace orvia::modules::sales_returns {

namespace {

const QString Delivery = QStringLiteral("TBC003");
const QString SalesOrder = QStringLiteral("TBB001");
constexpr int RebateRowsKey = 5;


// Net change of one delivery line, the return as it is now less the return as stored: positive
// when more goes back than before.
struct Change {
    double num = 0;
    double sum = 0;
};

} // namespace

const QString& TTBC003_2InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC003_2");
    return kind;
}

// The kind goes to the base and is kept here too, as it stamps the rebate rows and selects the
// stored lines. A rule made for another kind therefore reads and writes rows of that kind.
TTBC003_2InputRule::TTBC003_2InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list, const QString& kind)
    : TReceiptBillRule(connection, descriptor, master, detail, list, kind), m_kind(kind)
{
}

// The rows are registered as part of the bill and remembered, not owned. Until this is called
// m_rebates is null, which is why the methods below test it first.
void TTBC003_2InputRule::SetRebateRows(TADODataSet* rows)
{
    m_rebates = rows;
    AddBillRows(RebateRowsKey, rows, QStringLiteral("TBC022"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,TxSum,Taxrate,UnTxSum,Tax,ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark,BrdClsNo"));
}

// Both the source kind and the source number must be there. A return typed in by hand fails this
// test and writes nothing back.
bool TTBC003_2InputRule::ofDelivery() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == Delivery &&
           !Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed().isEmpty();
}

// A delete leaves before the checks, so a bill that no longer passes them can still be removed.
void TTBC003_2InputRule::BeforeSave()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    if (SaveMode == SaveModes::Delete) return;
    // What the delivery lines still hold binds inside the save; this tells the user early.
    CheckBillFields(QStringLiteral("BlNo,OperationDt,ComNo,CAUnitNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true,
                    ofDelivery() ? QStringLiteral("TBC004") : QString());
    // A row still being edited is posted first, so that the walk below sees its amount too.
    if (!m_rebates || !m_rebates->Active()) return;
    if (m_rebates->State() == dsEdit || m_rebates->State() == dsInsert) m_rebates->Post();
    // A rebate line without an amount gives nothing back.
    TDataSet rows;
    // The clone has a cursor of its own, so the check does not move the current row of the rebate
    // lines.
    rows.Clone(*m_rebates);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("TxSum")).IsNull())
            throw EDatabaseError(QStringLiteral("属性“%1”，不能为空。").arg(rows.FieldByName(QStringLiteral("TxSum")).DisplayLabel()));
}

// Rebate rows picked from a delivery arrive with the delivery's kind, so they get the return's own
// kind before the base saves them.
void TTBC003_2InputRule::AppendSave()
{
    if (m_rebates && m_rebates->Active()) SetFieldValueAll(*m_rebates, QStringLiteral("BlKindNo"), m_kind);
    TReceiptBillRule::AppendSave();
}

// Rows may have been added since the bill was first saved, so an edit stamps them all again.
void TTBC003_2InputRule::EditSave()
{
    if (m_rebates && m_rebates->Active()) SetFieldValueAll(*m_rebates, QStringLiteral("BlKindNo"), m_kind);
    TReceiptBillRule::EditSave();
}

// Shared by append, edit and delete. What differs between the three is which rows are stored and
// which are in memory when it runs.
void TTBC003_2InputRule::writeBackSources()
{
    if (!ofDelivery()) return;
    // The delivery lines' returned quantity and amount, never past what a line delivered.
    bills::TBillWriteBack goods(Delivery, &Master(), &Lines());
    // Deliveries and returns keep their lines in the same table and differ by kind, hence the same
    // name for detail and source.
    goods.DetailTable = QStringLiteral("TBC004");
    goods.SourceTable = QStringLiteral("TBC004");
    goods.LimitField = QStringLiteral("Num");
    goods.WriteBack();
    // The rebate given back, never past what a delivery rebate line spent.
    if (m_rebates) stock_receipts::WriteBackReturnRebates(stock_receipts::TReturnRebateSide::SalesReturns(), Master(), *m_rebates);
    writeBackOrders();
}

// A delivery line made from an order line delivers less by what its returns
// take: per delivery line the difference between the return as stored and as
// now. Giving it back may not deliver more than the line orders.
void TTBC003_2InputRule::writeBackOrders()
{
    const QString deliveryNo = Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
    // Keyed by the delivery line's mark, so several return lines of one delivery line add up to
    // one change. Stored 3 and now 5 gives -3 + 5 = 2; a stored line of 3 since removed leaves -3.
    std::map<int, Change> change;
    auto stored = bills::openRows(*Connection(),
                                  QStringLiteral("SELECT ShiftToBlRowMark, Num, TxSum FROM TBC004 WHERE BlKindNo = :Kind AND BlNo = :No "
                                                 "AND ShiftToBlRowMark IS NOT NULL"),
                                  {{QStringLiteral("Kind"), m_kind}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
    for (stored->First(); !stored->Eof(); stored->Next()) {
        Change& c = change[stored->Fields(0).AsInteger()];
        c.num -= stored->Fields(1).Value().toDoubleOr(0.0);
        c.sum -= stored->Fields(2).Value().toDoubleOr(0.0);
    }
    TDataSet lines;
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const TField& mark = lines.FieldByName(QStringLiteral("ShiftToBlRowMark"));
        // A line without a source mark has no delivery line to change.
        if (mark.IsNull()) continue;
        Change& c = change[mark.AsInteger()];
        c.num += lines.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0);
        c.sum += lines.FieldByName(QStringLiteral("TxSum")).Value().toDoubleOr(0.0);
    }
    if (change.empty()) return;
    // The delivery's lines that came from an order, by their own mark.
    auto delivered = bills::openRows(*Connection(),
                                     QStringLiteral("SELECT RowMark, ShiftToBN, ShiftToBlRowMark FROM TBC004 WHERE BlKindNo = :Kind AND "
                                                    "BlNo = :No AND ShiftToBlKindNo = :Order AND ShiftToBlRowMark IS NOT NULL"),
                                     {{QStringLiteral("Kind"), Delivery}, {QStringLiteral("No"), Variant(deliveryNo)},
                                      {QStringLiteral("Order"), SalesOrder}});
    for (delivered->First(); !delivered->Eof(); delivered->Next()) {
        const auto c = change.find(delivered->Fields(0).AsInteger());
        // Skips delivery lines this return does not touch, and those where quantity and amount are
        // as stored, such as after a change of remark only.
        if (c == change.end() || (c->second.num == 0 && c->second.sum == 0)) continue;
        // The sign turns round here: 2 more returned lowers the order line's delivered quantity by
        // 2, and 3 taken off the return raises it by 3.
        bills::ShiftSourceQuantity(*Connection(), {.table = QStringLiteral("TBB002"), .kind = SalesOrder,
                                                   .billNo = delivered->Fields(1).AsString().trimmed(),
                                                   .rowMark = delivered->Fields(2).AsInteger(), .quantity = -c->second.num,
                                                   .limitField = QStringLiteral("MainNum"), .sumField = QStringLiteral("AddupTurnTxSum"),
                                                   .sum = -c->second.sum});
    }
}

// With no lines stored under this number yet, the whole return counts as the change.
void TTBC003_2InputRule::BeforeAppendPost()
{
    writeBackSources();
}

void TTBC003_2InputRule::AfterAppendPost()
{
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

// The write-back must run while the old lines are still in the table, or stored and current would
// be equal and nothing would be passed on. The time calculation runs on both sides of the post,
// with false before it and true after it.
void TTBC003_2InputRule::BeforeEditPost()
{
    writeBackSources();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC003_2InputRule::AfterEditPost()
{
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

// With the lines in memory gone, only the stored ones count: a stored return of 3 gives a change
// of -3, and the order line gets its 3 back. The stored rows must therefore still be there when
// the write-back runs. An order line that cannot take the quantity back stops the delete.
void TTBC003_2InputRule::BeforeDeleteBill()
{
    // Without lines the write-backs take the whole stored return back out of its sources.
    removeAllLines();
    if (m_rebates && m_rebates->Active())
        while (!m_rebates->IsEmpty()) {
            // Deleting from the front until nothing is left avoids stepping through a set that
            // shrinks on the way.
            m_rebates->First();
            m_rebates->Delete();
        }
    writeBackSources();
    TReceiptBillRule::BeforeDeleteBill();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    deleteSerialNumbers();
}

// This and the two methods below bind the shared rebate functions to the sales side. The namespace
// prefix is needed: inside the class the bare name would find the method itself.
int TTBC003_2InputRule::FirstRebateAboveSource(TADOConnection& connection, TDataSet& master, TDataSet& rebates)
{
    return stock_receipts::FirstRebateAboveSource(stock_receipts::TReturnRebateSide::SalesReturns(), connection, master, rebates);
}

bool TTBC003_2InputRule::NeedsRemainingRebates(TADOConnection& connection, TDataSet& master, TDataSet& lines, TDataSet& rebates)
{
    return stock_receipts::NeedsRemainingRebates(stock_receipts::TReturnRebateSide::SalesReturns(), connection, master, lines, rebates);
}

void TTBC003_2InputRule::FillRemainingRebates(TADOConnection& connection, TDataSet& master, TDataSet& rebates)
{
    stock_receipts::FillRemainingRebates(stock_receipts::TReturnRebateSide::SalesReturns(), connection, master, rebates);
}

} // namespace orvia::modules::sales_returns
