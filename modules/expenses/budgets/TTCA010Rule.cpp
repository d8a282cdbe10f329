/*
 * Guards the saving and deleting of a budget adjustment. BeforeSave puts the rows in order on the
 * client, then the hooks around the post have the server check the change and, once the adjustment
 * is written, complete it. A delete gets the check alone.
 */
#include "modules/expenses/budgets/TTCA010Rule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/core/Exceptions.h"

#include <QStringList>

namespace orvia::modules::budgets {

using expenses::moneyOf;
using expenses::textOf;

const QString& TTCA010Rule::Kind()
{
    static const QString kind = QStringLiteral("TCA010");
    return kind;
}

TADODataSet& TTCA010Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

// Null when there is no detail dataset or it is not open, so callers test the result; master() has
// no such test and needs its dataset to exist.
TADODataSet* TTCA010Rule::lines() const
{
    const TDatasetInfo* info = GetDatasetInfo(DatasetKind::Detail);
    return info && info->DataSet && info->DataSet->Active() ? info->DataSet : nullptr;
}

void TTCA010Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& m = master();
    if (m.State() == dsBrowse) m.Edit();
    const QString budget = textOf(m, "ShiftToBN");
    if (budget.isEmpty()) throw EDatabaseError(QStringLiteral("请选择要调整的预算单！"));
    // The import dialog totals only adjustments whose BlProcStateNo is REA, so this state is what
    // makes a new one count there.
    if (SaveMode == SaveModes::Append) {
        m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("REA"));
        m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    }
    TADODataSet* rows = lines();
    if (!rows || rows->IsEmpty()) throw EDatabaseError(QStringLiteral("细表没有记录！"));
    // Deleting moves the cursor, so the scan restarts after each delete. Changes of 0, 50, 0 take
    // three passes: two delete a row each, the third finds none and ends the loop.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (moneyOf(*rows, "AdjSum") != Currency()) continue;
            rows->Delete();
            dropped = true;
            break;
        }
    }
    if (rows->IsEmpty()) throw EDatabaseError(QStringLiteral("调整金额不能全为零"));
    int row = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        rows->Edit();
        rows->FieldByName(QStringLiteral("RowNo")).SetValue(Variant(++row));
        // A mark already present is kept while RowNo is rewritten on every save.
        if (rows->FieldByName(QStringLiteral("RowMark")).IsNull()) rows->FieldByName(QStringLiteral("RowMark")).SetValue(Variant(row));
        rows->FieldByName(QStringLiteral("ShiftToBN")).SetValue(budget);
        rows->Post();
    }
    rows->First();
}

// Mode is 0 for an append, 1 for an edit and 2 for a delete. The lines travel as one text,
// subject=amount;subject=amount, left empty for a delete. Walking a clone leaves the cursor of the
// real lines where it was.
void TTCA010Rule::queueCheck(int mode)
{
    TADODataSet& m = master();
    QStringList packed;
    if (TADODataSet* rows = lines(); rows && mode != 2) {
        TDataSet copy;
        copy.Clone(*rows);
        for (copy.First(); !copy.Eof(); copy.Next())
            packed << textOf(copy, "PayOutChargeSubjectNo") + u'=' + moneyOf(copy, "AdjSum").toString();
    }
    bills::callProcedure(*Connection(), QStringLiteral("CheckBudgetAdjustment;1"),
                         {{QStringLiteral("@BlNo"), Variant(textOf(m, "BlNo"))},
                          {QStringLiteral("@ShiftToBN"), Variant(textOf(m, "ShiftToBN"))},
                          {QStringLiteral("@Mode"), Variant(mode)},
                          {QStringLiteral("@Lines"), Variant(packed.join(u';'))}});
}

void TTCA010Rule::finish()
{
    bills::callProcedure(*Connection(), QStringLiteral("FinishBudgetAdjustment;1"), {{QStringLiteral("@BlNo"), Variant(textOf(master(), "BlNo"))}});
}

void TTCA010Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    queueCheck(0);
}

void TTCA010Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    finish();
}

void TTCA010Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    queueCheck(1);
}

void TTCA010Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    finish();
}

void TTCA010Rule::BeforeDeleteBill()
{
    // The check goes ahead of the inherited delete step, whereas the append and edit hooks run the
    // inherited step first.
    queueCheck(2);
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::budgets
