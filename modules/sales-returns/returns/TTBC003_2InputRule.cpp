#include "modules/sales-returns/returns/TTBC003_2InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>

namespace orvia::modules::sales_returns {

namespace {

const QString Delivery = QStringLiteral("TBC003");
const QString SalesOrder = QStringLiteral("TBB001");
constexpr int RebateRowsKey = 5;

Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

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

TTBC003_2InputRule::TTBC003_2InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list, const QString& kind)
    : TReceiptBillRule(connection, descriptor, master, detail, list, kind), m_kind(kind)
{
}

void TTBC003_2InputRule::SetRebateRows(TADODataSet* rows)
{
    m_rebates = rows;
    AddBillRows(RebateRowsKey, rows, QStringLiteral("TBC022"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,TxSum,Taxrate,UnTxSum,Tax,ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark,BrdClsNo"));
}

bool TTBC003_2InputRule::ofDelivery() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == Delivery &&
           !Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed().isEmpty();
}

void TTBC003_2InputRule::BeforeSave()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    if (SaveMode == SaveModes::Delete) return;
    // What the delivery lines still hold binds inside the save; this tells the user early.
    CheckBillFields(QStringLiteral("BlNo,OperationDt,ComNo,CAUnitNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true,
                    ofDelivery() ? QStringLiteral("TBC004") : QString());
    if (!m_rebates || !m_rebates->Active()) return;
    if (m_rebates->State() == dsEdit || m_rebates->State() == dsInsert) m_rebates->Post();
    // A rebate line without an amount gives nothing back.
    TDataSet rows;
    rows.Clone(*m_rebates);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("TxSum")).IsNull())
            throw EDatabaseError(QStringLiteral("属性“%1”，不能为空。").arg(rows.FieldByName(QStringLiteral("TxSum")).DisplayLabel()));
}

void TTBC003_2InputRule::AppendSave()
{
    if (m_rebates && m_rebates->Active()) SetFieldValueAll(*m_rebates, QStringLiteral("BlKindNo"), m_kind);
    TReceiptBillRule::AppendSave();
}

void TTBC003_2InputRule::EditSave()
{
    if (m_rebates && m_rebates->Active()) SetFieldValueAll(*m_rebates, QStringLiteral("BlKindNo"), m_kind);
    TReceiptBillRule::EditSave();
}

void TTBC003_2InputRule::writeBackSources()
{
    if (!ofDelivery()) return;
    // The delivery lines' returned quantity and amount, never past what a line delivered.
    bills::TBillWriteBack goods(Delivery, &Master(), &Lines());
    goods.DetailTable = QStringLiteral("TBC004");
    goods.SourceTable = QStringLiteral("TBC004");
    goods.LimitField = QStringLiteral("Num");
    goods.WriteBack();
    // The rebate given back, never past what a delivery rebate line spent.
    if (m_rebates && m_rebates->Active()) {
        bills::TBillWriteBack rebates(Delivery, &Master(), m_rebates);
        rebates.DetailTable = QStringLiteral("TBC022");
        rebates.SourceTable = QStringLiteral("TBC022");
        rebates.NumField = QStringLiteral("TxSum");
        rebates.AddupNumField = QStringLiteral("AddupUntreadSum");
        rebates.LimitField = QStringLiteral("TxSum");
        rebates.SourceNoField = QStringLiteral("ShiftToBN");
        rebates.WriteBack();
    }
    writeBackOrders();
}

// A delivery line made from an order line delivers less by what its returns
// take: per delivery line the difference between the return as stored and as
// now. Giving it back may not deliver more than the line orders.
void TTBC003_2InputRule::writeBackOrders()
{
    const QString deliveryNo = Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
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
        if (c == change.end() || (c->second.num == 0 && c->second.sum == 0)) continue;
        bills::ShiftSourceQuantity(*Connection(), {.table = QStringLiteral("TBB002"), .kind = SalesOrder,
                                                   .billNo = delivered->Fields(1).AsString().trimmed(),
                                                   .rowMark = delivered->Fields(2).AsInteger(), .quantity = -c->second.num,
                                                   .limitField = QStringLiteral("MainNum"), .sumField = QStringLiteral("AddupTurnTxSum"),
                                                   .sum = -c->second.sum});
    }
}

void TTBC003_2InputRule::BeforeAppendPost()
{
    writeBackSources();
}

void TTBC003_2InputRule::AfterAppendPost()
{
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC003_2InputRule::BeforeEditPost()
{
    writeBackSources();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC003_2InputRule::AfterEditPost()
{
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

void TTBC003_2InputRule::BeforeDeleteBill()
{
    // Without lines the write-backs take the whole stored return back out of its sources.
    removeAllLines();
    if (m_rebates && m_rebates->Active())
        while (!m_rebates->IsEmpty()) {
            m_rebates->First();
            m_rebates->Delete();
        }
    writeBackSources();
    TReceiptBillRule::BeforeDeleteBill();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    deleteSerialNumbers();
}

int TTBC003_2InputRule::FirstRebateAboveSource(TADOConnection& connection, TDataSet& master, TDataSet& rebates)
{
    const QString sourceKind = master.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed();
    if (sourceKind.isEmpty() || !rebates.Active()) return 0;
    const QString sourceNo = master.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
    // The delivery's rebate lines, each by its own mark: a hand-added line of the return may carry any
    // mark of its own, so only a line's source mark finds its source.
    std::map<int, std::pair<Currency, Currency>> source;
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT RowMark, TxSum, AddupUntreadSum FROM TBC022 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                {{QStringLiteral("Kind"), Variant(sourceKind)}, {QStringLiteral("No"), Variant(sourceNo)}});
    for (rows->First(); !rows->Eof(); rows->Next())
        source[rows->Fields(0).AsInteger()] = {moneyOf(rows->Fields(1)), moneyOf(rows->Fields(2))};
    // What each line of the return gave back when last stored.
    std::map<int, Currency> stored;
    auto own = bills::openRows(connection,
                               QStringLiteral("SELECT ID, TxSum FROM TBC022 WHERE BlKindNo = :Kind AND BlNo = :No"),
                               {{QStringLiteral("Kind"), master.FieldByName(QStringLiteral("BlKindNo")).Value()},
                                {QStringLiteral("No"), master.FieldByName(QStringLiteral("BlNo")).Value()}});
    for (own->First(); !own->Eof(); own->Next()) stored[own->Fields(0).AsInteger()] = moneyOf(own->Fields(1));
    TDataSet lines;
    lines.Clone(rebates);
    int at = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        ++at;
        const TField& mark = lines.FieldByName(QStringLiteral("ShiftToBlRowMark"));
        if (mark.IsNull()) continue;
        const auto s = source.find(mark.AsInteger());
        if (s == source.end()) continue;
        const TField& id = lines.FieldByName(QStringLiteral("ID"));
        const Currency before = id.IsNull() ? Currency() : stored[id.AsInteger()];
        if (s->second.second - before + moneyOf(lines.FieldByName(QStringLiteral("TxSum"))) > s->second.first) return at;
    }
    return 0;
}

bool TTBC003_2InputRule::NeedsRemainingRebates(TADOConnection& connection, TDataSet& master, TDataSet& lines, TDataSet& rebates)
{
    if (master.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != Delivery) return false;
    const Variant deliveryNo = master.FieldByName(QStringLiteral("ShiftToBN")).Value();
    const bills::SqlArgs delivery{{QStringLiteral("Kind"), Delivery}, {QStringLiteral("No"), deliveryNo}};
    const bills::SqlArgs own{{QStringLiteral("Kind"), master.FieldByName(QStringLiteral("BlKindNo")).Value()},
                             {QStringLiteral("No"), master.FieldByName(QStringLiteral("BlNo")).Value()}};
    const auto sumOf = [&](const QString& text, const bills::SqlArgs& args) {
        auto row = bills::openRows(connection, text, args);
        return std::pair{row->Fields(0).Value().toDoubleOr(0.0), row->Fields(1).Value().toDoubleOr(0.0)};
    };
    const auto sumRows = [](TDataSet& rows, const char* field) {
        Currency total;
        TDataSet each;
        each.Clone(rows);
        for (each.First(); !each.Eof(); each.Next()) total += moneyOf(each.FieldByName(QString::fromLatin1(field)));
        return total;
    };
    // (a) with this save the delivery's goods are all back.
    const auto [delivered, returned] = sumOf(QStringLiteral("SELECT SUM(Num) AS Num, SUM(AddupTurnNum) AS Turned FROM TBC004 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                             delivery);
    double storedNum = sumOf(QStringLiteral("SELECT SUM(Num) AS Num, 0 AS NoSum FROM TBC004 WHERE BlKindNo = :Kind AND BlNo = :No"), own).first;
    double nowNum = 0;
    {
        TDataSet each;
        each.Clone(lines);
        for (each.First(); !each.Eof(); each.Next()) nowNum += each.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0);
    }
    if (delivered > returned - storedNum + nowNum + 1e-9) return false;
    // (b) its rebates are not all given back.
    auto spent = bills::openRows(connection,
                                 QStringLiteral("SELECT SUM(TxSum) AS TxSum, SUM(AddupUntreadSum) AS Back FROM TBC022 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                 delivery);
    auto storedBack = bills::openRows(connection, QStringLiteral("SELECT SUM(TxSum) AS TxSum FROM TBC022 WHERE BlKindNo = :Kind AND BlNo = :No"), own);
    const Currency left = moneyOf(spent->Fields(0)) - moneyOf(spent->Fields(1)) + moneyOf(storedBack->Fields(0)) -
                          (rebates.Active() ? sumRows(rebates, "TxSum") : Currency());
    return left != Currency();
}

void TTBC003_2InputRule::FillRemainingRebates(TADOConnection& connection, TDataSet& master, TDataSet& rebates)
{
    if (!rebates.Active()) return;
    // What is left of each delivery rebate line, counting what this return gave back when last stored.
    auto left = bills::openRows(
        connection,
        QStringLiteral("SELECT S.BlKindNo, S.BlNo, S.RowMark, S.BrdClsNo, S.Taxrate, S.TxSum - ISNULL(S.AddupUntreadSum, 0) + "
                       "ISNULL(O.TxSum, 0) AS LeftSum FROM TBC022 S LEFT OUTER JOIN (SELECT ShiftToBlRowMark, SUM(TxSum) AS TxSum "
                       "FROM TBC022 WHERE BlKindNo = :OwnKind AND BlNo = :OwnNo GROUP BY ShiftToBlRowMark) O ON O.ShiftToBlRowMark = "
                       "S.RowMark WHERE S.BlKindNo = :Kind AND S.BlNo = :No ORDER BY S.RowNo"),
        {{QStringLiteral("OwnKind"), master.FieldByName(QStringLiteral("BlKindNo")).Value()},
         {QStringLiteral("OwnNo"), master.FieldByName(QStringLiteral("BlNo")).Value()},
         {QStringLiteral("Kind"), Delivery},
         {QStringLiteral("No"), master.FieldByName(QStringLiteral("ShiftToBN")).Value()}});
    for (left->First(); !left->Eof(); left->Next()) {
        const Currency rest = moneyOf(left->FieldByName(QStringLiteral("LeftSum")));
        if (rest <= Currency()) continue;
        const int mark = left->FieldByName(QStringLiteral("RowMark")).AsInteger();
        bool found = false;
        for (rebates.First(); !rebates.Eof(); rebates.Next()) {
            const TField& m = rebates.FieldByName(QStringLiteral("ShiftToBlRowMark"));
            if (!m.IsNull() && m.AsInteger() == mark) {
                found = true;
                break;
            }
        }
        if (found) {
            rebates.Edit();
        } else {
            rebates.Append();
            rebates.FieldByName(QStringLiteral("BrdClsNo")).SetValue(left->FieldByName(QStringLiteral("BrdClsNo")).Value());
            rebates.FieldByName(QStringLiteral("Taxrate")).SetValue(left->FieldByName(QStringLiteral("Taxrate")).Value());
            rebates.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(left->FieldByName(QStringLiteral("BlKindNo")).Value());
            rebates.FieldByName(QStringLiteral("ShiftToBlNo")).SetValue(left->FieldByName(QStringLiteral("BlNo")).Value());
            rebates.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(Variant(mark));
        }
        rebates.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(rest));
        rebates.Post();
    }
}

} // namespace orvia::modules::sales_returns
