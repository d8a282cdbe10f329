/*
 * Saves a return, keeps the requisition's returned quantities in step and moves the stock.
 * BeforeSave checks fields and quantities, AppendSave and EditSave stamp the bill kind before the
 * base saves, and the post hooks call writeBack and the stock calculation. The order differs by
 * mode: a new return enters the stock after posting, a changed one is taken out before and put
 * back after, and a deleted one loses its lines first. The quantity check and writeBack both do
 * nothing unless ShiftToBlKindNo is TBC028.
 */
#include "modules/stock-receipts/requisition-returns/TTBC028_1Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QHash>

namespace orvia::modules::stock_receipts {

const QString& TTBC028_1Rule::Kind()
{
    // A function-local static exists by the first call, whichever source file that comes from, so
    // the constructor can hand it to the base.
    static const QString kind = QStringLiteral("TBC028_1");
    return kind;
}

TTBC028_1Rule::TTBC028_1Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                             TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBC028_1Rule::BeforeSave()
{
    TPurchaseBillRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    CheckBillFields(QStringLiteral("ComNo,DeptNo,EmpNo,OperationTypeNo,DepotNo,OperationDt"), QStringLiteral("PrdWithinNo,Num,Taxrate"), true);
    if (Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == u"TBC028") checkRequisitionQuantities();
}

void TTBC028_1Rule::checkRequisitionQuantities()
{
    const QString source = Master().FieldByName(QStringLiteral("ShiftToBlNo")).AsString().trimmed();
    if (source.isEmpty()) return;
    auto lines = bills::openRows(*Connection(), QStringLiteral("SELECT BlNo, RowMark, Num, AddupUntreadNum FROM VBC029 WHERE BlKindNo = 'TBC028' AND BlNo = :No"),
                                 {{QStringLiteral("No"), source}});
    struct Issued {
        double num = 0, returned = 0;
    };
    QHash<int, Issued> issued;
    for (lines->First(); !lines->Eof(); lines->Next())
        issued.insert(lines->FieldByName(QStringLiteral("RowMark")).AsInteger(),
                      {lines->FieldByName(QStringLiteral("Num")).AsFloat(), lines->FieldByName(QStringLiteral("AddupUntreadNum")).AsFloat()});
    // What this return held of each requisition line before, as stored.
    QHash<int, double> stored;
    if (SaveMode == SaveModes::Modify) {
        auto before = bills::openRows(*Connection(), QStringLiteral("SELECT ShiftToBlRowMark, SUM(Num) FROM TBC029 WHERE BlKindNo = :Kind AND BlNo = :No "
                                                                    "GROUP BY ShiftToBlRowMark"),
                                      {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
        for (before->First(); !before->Eof(); before->Next()) stored.insert(before->Fields(0).AsInteger(), before->Fields(1).AsFloat());
    }
    QHash<int, double> now;
    TDataSet rows;
    rows.Clone(Lines());
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField& mark = rows.FieldByName(QStringLiteral("ShiftToBlRowMark"));
        // Lines that share a mark are summed before the check, so a quantity split over two lines
        // still counts whole; lines without a mark are left out.
        if (!mark.IsNull()) now[mark.AsInteger()] += rows.FieldByName(QStringLiteral("Num")).AsFloat();
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto line = issued.constFind(it.key());
        if (line == issued.cend()) continue;
        // AddupUntreadNum already holds this return's stored part, so only the growth is added to
        // it. With 10 issued, 4 returned and 3 of those stored here, a new total of 9 grows by 6
        // and just fits; 10 grows by 7, makes 11 and throws. For a new return nothing is stored,
        // value() gives 0 and the whole quantity counts as growth.
        const double growth = it.value() - stored.value(it.key());
        // The 1e-6 absorbs the rounding of summed doubles: 0.1 + 0.2 comes out a little above 0.3.
        if (growth + line->returned > line->num + 1e-6) throw EDatabaseError(QStringLiteral("数量超出了。"));
    }
}

void TTBC028_1Rule::stampLines()
{
    // Fields can be set only in an edit or insert state; a master already in one is left as it is,
    // so a new record stays an insert.
    if (Master().State() == dsBrowse) Master().Edit();
    Master().FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
    Master().Post();
    // The product condition of the return list reads the lines' kind.
    SetFieldValueAll(Lines(), QStringLiteral("BlKindNo"), Kind());
}

void TTBC028_1Rule::AppendSave()
{
    stampLines();
    TPurchaseBillRule::AppendSave();
}

void TTBC028_1Rule::EditSave()
{
    stampLines();
    TPurchaseBillRule::EditSave();
}

void TTBC028_1Rule::writeBack()
{
    if (Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != u"TBC028") return;
    bills::TBillWriteBack back(QStringLiteral("TBC028"), &Master(), &Lines());
    back.SourceNoField = QStringLiteral("ShiftToBlNo");
    back.DetailTable = QStringLiteral("TBC029");
    back.SourceTable = QStringLiteral("TBC029");
    back.AddupNumField = QStringLiteral("AddupUntreadNum");
    back.AddupSumField.clear();
    back.SumField.clear();
    back.LimitField = QStringLiteral("Num");
    back.WriteBack();
}

void TTBC028_1Rule::BeforeAppendPost()
{
    TPurchaseBillRule::BeforeAppendPost();
    // Against the lines as stored: none yet.
    writeBack();
}

void TTBC028_1Rule::AfterAppendPost()
{
    TPurchaseBillRule::AfterAppendPost();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC028_1Rule::BeforeEditPost()
{
    TPurchaseBillRule::BeforeEditPost();
    writeBack();
    // The return as it was leaves the stock quietly; as changed it comes in again after its rows are written.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC028_1Rule::AfterEditPost()
{
    TPurchaseBillRule::AfterEditPost();
    // The second half of the pair begun in BeforeEditPost. Without the first the stock would count
    // the old and the new quantity together, without this one neither.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

void TTBC028_1Rule::BeforeDeleteBill()
{
    TPurchaseBillRule::BeforeDeleteBill();
    // Its lines go first, so that the requisition gets back what they held.
    while (!Lines().IsEmpty()) {
        Lines().First();
        Lines().Delete();
    }
    writeBack();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
}

} // namespace orvia::modules::stock_receipts
