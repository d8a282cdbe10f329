/*
 * Lets the user pick one budget and tick its subjects, then hands them to the adjustment as new
 * lines. The constructor adds the query boxes and subject filters and gives the base dialog its
 * SQL and field lists; the overrides supply conditions, sorting, labels and a last check.
 * SetTarget has to come before PrepareImport can fill in the defaults, because these need the
 * rule's connection. The two filter boxes only narrow what is shown: CheckImport clears them
 * before it gathers the ticks.
 */
#include "modules/expenses/budgets/adjustments/TTCA010ImportDialog.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/TRule.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/expenses/budgets/subjects/TTCA002CheckFiliationForm.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

TTCA010ImportDialog::TTCA010ImportDialog(QWidget* parent) : TvqImportDialog(parent)
{
    setObjectName(QStringLiteral("TCA010ImportDialog"));
    setWindowTitle(QStringLiteral("选择预算单"));
    auto* row = new QWidget(this);
    auto* rows = new QFormLayout(row);
    QBudgetKindNo = purchasing::AddLookupRow(*rows, QStringLiteral("预算种类:"), QStringLiteral("QBudgetKindNo"), QStringLiteral("TAC003"));
    const purchasing::TDayRangeEdits made =
        purchasing::AddDayRangeRow(*rows, QStringLiteral("制单日期从:"), QStringLiteral("QRecDtFrom"), QStringLiteral("QRecDtTo"), nullptr);
    QRecDtFrom = made.from;
    QRecDtTo = made.to;
    QBudgetWorkoutManNo = purchasing::AddLookupRow(*rows, QStringLiteral("编制人:"), QStringLiteral("QBudgetWorkoutManNo"), QStringLiteral("TAF074"));
    QDeptNo = purchasing::AddDepartmentTreeRow(*rows, QStringLiteral("部门:"), QStringLiteral("QDeptNo"));
    QBlNo = purchasing::AddTextRow(*rows, QStringLiteral("预算单号:"), QStringLiteral("QBlNo"));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(0, row);
    // The subject filters under the rows.
    auto* filters = new QWidget(this);
    auto* line = new QHBoxLayout(filters);
    line->setContentsMargins(0, 0, 0, 0);
    // Builds one captioned filter box. Each change of its text filters the subjects again at once,
    // with no button to press.
    const auto filterBox = [&](const char* caption, const char* name, const char* hint) {
        auto* rowsOfOne = new QFormLayout;
        auto* box = new QLineEdit(filters);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(QString::fromUtf8(hint));
        rowsOfOne->addRow(QString::fromUtf8(caption), box);
        line->addLayout(rowsOfOne);
        connect(box, &QLineEdit::textChanged, this, [this] { filterSubjects(); });
        return box;
    };
    SubjectCodeFilter = filterBox("简称:", "SubjectCodeFilter", "根据科目简称过滤细表");
    SubjectNameFilter = filterBox("名称:", "SubjectNameFilter", "根据科目名称过滤细表");
    // The filters go directly below the grid: with the grid at index 2 of its layout they are
    // inserted at 3. If the grid has no parent with a box layout, they go to the end of the
    // dialog's own layout.
    if (auto* column = DBGridEh2 && DBGridEh2->parentWidget() ? qobject_cast<QBoxLayout*>(DBGridEh2->parentWidget()->layout()) : nullptr)
        column->insertWidget(column->indexOf(DBGridEh2) + 1, filters);
    else if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addWidget(filters);
    // This test can only narrow: a row already rejected stays rejected, and both boxes must match.
    // An empty box matches every row, while typed text must occur in the field with the same case.
    // With "A1" typed as code and no name, a row of code "BA12" shows and one of "a12" does not.
    ImportDetailEx.OnFilterRecord.add([this](TDataSet& rowsShown, bool& accept) {
        const auto holds = [&rowsShown](const QLineEdit* box, const char* field) {
            const QString typed = box->text().trimmed();
            const TField* f = rowsShown.FindField(QString::fromLatin1(field));
            return typed.isEmpty() || (f && f->AsString().contains(typed));
        };
        if (accept) accept = holds(SubjectCodeFilter, "BudgetSubjectCode") && holds(SubjectNameFilter, "BudgetSubjectName");
    });
    // The choice needs no execution figures: the light view of the budgets' heads serves.
    MasterSQL = QStringLiteral("SELECT * FROM VCA002_05 WHERE BlProcStateNo = 'REA' AND BlActStateNo = 'Active' "
                               "AND (ParentBudgetNo IS NULL OR ParentBudgetNo = '')");
    MasterFields = QStringLiteral("BlNo,BudgetName,BudgetKindName,AreaCourseTypeName,DeptNm,TimeTypeBudgetDtStr,BudgetStartDt,BudgetCloseDt,RecDt,"
                                  "BudgetWorkoutManName");
    // The chosen budget's number becomes the ShiftToBN of the adjustment, which TTCA010Rule
    // requires and copies to each line on save.
    MasterSourceFields = QStringLiteral("BlNo");
    MasterTargetFields = QStringLiteral("ShiftToBN");
    // The budget's own subjects in line order with their figures (amount in force, the bill's amount, approved
    // adjustments, allowance, what the claims used), then those its kind links that it lacks, in the kind's order.
    // A new adjustment row starts with no change (NewAdjSum).
    DetailSQL = QStringLiteral(
        "SELECT L.BlNo, L.BudgetSubjectNo, L.BudgetSubjectCode, L.BudgetSubjectName, COALESCE(L.BudgetSum, 0) + COALESCE(A.AdjTotal, 0) AS BudgetSum, "
        "COALESCE(L.BudgetSum, 0) AS BudgetBlSum, COALESCE(A.AdjTotal, 0) AS AdjSum, COALESCE(L.AdjSum, 0) AS OverBudgetSum, "
        "L.ExpenseSum AS ExpensedSum, 0 AS NewAdjSum, L.RowNo AS ListSn FROM VCA003 L "
        "LEFT OUTER JOIN (SELECT T.ShiftToBN, T.PayoutChargeSubjectNo, SUM(T.AdjSum) AS AdjTotal FROM TCA011 T INNER JOIN TCA010 H ON H.BlNo = T.BlNo "
        "WHERE H.BlProcStateNo = 'REA' GROUP BY T.ShiftToBN, T.PayoutChargeSubjectNo) A "
        "ON A.ShiftToBN = L.BlNo AND A.PayoutChargeSubjectNo = L.BudgetSubjectNo "
        "UNION ALL SELECT B.BlNo, K.BudgetSubjectNo, S.ChargeSubjectCode, S.ChargeSubjectName, 0, 0, 0, 0, 0, 0, 100000 + COALESCE(K.ListSn, 0) "
        "FROM TCA002 B INNER JOIN TAC002 K ON K.BudgetKindNo = B.BudgetKindNo LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = K.BudgetSubjectNo "
        "WHERE NOT EXISTS (SELECT 1 FROM TCA003 O WHERE O.BlNo = B.BlNo AND O.BudgetSubjectNo = K.BudgetSubjectNo)");
    // BudgetSum is the bill's amount plus the adjustments in state REA: 1000 on the bill with
    // changes of 200 and -50 shows BudgetBlSum 1000, AdjSum 150 and BudgetSum 1150. OverBudgetSum
    // comes from the view's own AdjSum column, a different figure from the AdjSum shown here.
    // Subjects that only the kind links show zero throughout.
    DetailFields = QStringLiteral("BudgetSubjectCode,BudgetSubjectName,BudgetSum,BudgetBlSum,AdjSum,OverBudgetSum,ExpensedSum");
    // Source and target lists pair up by position, so they must be changed together. The line's
    // AdjSum is filled from NewAdjSum, which is always 0; taking the source's AdjSum instead would
    // enter the total of earlier adjustments as a new change.
    DetailSourceFields = QStringLiteral("BudgetSubjectNo,BlNo,NewAdjSum");
    DetailTargetFields = QStringLiteral("PayOutChargeSubjectNo,ShiftToBN,AdjSum");
    LinkFields = QStringLiteral("BlNo");
    ProductField = QStringLiteral("BudgetSubjectNo");
    MasterLabelTable = QStringLiteral("VCA002_05");
    DetailLabelTable = QStringLiteral("VCA003");
    SetSourceBlKindNo(QStringLiteral("TCA002"));
}

// Only the addresses of the two datasets and the rule are kept, so all three must outlive their
// use by the dialog.
void TTCA010ImportDialog::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTCA010ImportDialog::LoadSourceRows()
{
    TvqImportDialog::LoadSourceRows();
    // ListSn is the row number for the budget's own subjects and 100000 plus the kind's order for
    // the others. Own rows 1 and 2 thus come before a linked subject of order 3, which gets
    // 100003; this holds while row numbers stay below 100000.
    if (ImportDetailEx.Active()) ImportDetailEx.SetSort(QStringLiteral("ListSn"));
    ImportDetailEx.First();
}

// The defaults are set once, so dates the user changes survive a later call. The flag is raised
// only when a rule with a connection is there; a call made too early leaves the work to the next
// one.
void TTCA010ImportDialog::PrepareImport()
{
    TvqImportDialog::PrepareImport();
    if (m_prepared || !Rule() || !Rule()->Connection()) return;
    m_prepared = true;
    TADOConnection& connection = *Rule()->Connection();
    // The day comes from the server, not the workstation clock. On the 17th the range runs from
    // the 1st to the 17th of that month.
    const QDate today = GetServerDateTime(&connection).toQDateTime().date();
    QRecDtFrom->setDate(QDate(today.year(), today.month(), 1));
    QRecDtTo->setDate(today);
    QDeptNo->SetConnection(&connection);
    QDeptNo->FillTree();
}

// The date check is skipped when a budget number is typed, because GetWhereParams then ignores the
// dates. A range that starts and ends on the same day passes.
void TTCA010ImportDialog::Query()
{
    // An entry range that ends before it starts is refused before the list is read again.
    if (QBlNo->text().trimmed().isEmpty() && !QRecDtFrom->isEmpty() && !QRecDtTo->isEmpty() && QRecDtTo->date() < QRecDtFrom->date()) {
        AppMessageBox(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TvqImportDialog::Query();
}

TSqlCondition TTCA010ImportDialog::GetWhereParams()
{
    TSqlCondition c;
    // A condition that is true for every row gives the terms below something to extend and keeps
    // the SQL valid when no box is filled.
    c.sql(QStringLiteral(" 1=1 "));
    // A number typed finds the budget whatever else is chosen.
    if (!QBlNo->text().trimmed().isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), QBlNo->text());
        return c;
    }
    purchasing::AddDayRangeTerm(c, QStringLiteral("RecDt"), QRecDtFrom, QRecDtTo);
    purchasing::AddTickedDepartmentsTerm(c, *QDeptNo);
    purchasing::AddChoiceTerm(c, QStringLiteral("BudgetWorkoutManNo"), QBudgetWorkoutManNo);
    purchasing::AddChoiceTerm(c, QStringLiteral("BudgetKindNo"), QBudgetKindNo);
    return c;
}

// A filter from the base dialog already keeps the rows filtered and is returned unchanged; the
// substitute is needed only when that one is empty and a box holds text.
QString TTCA010ImportDialog::GetSelectFilter() const
{
    const QString chosen = TvqImportDialog::GetSelectFilter();
    // A filter every row meets keeps the rows filtered, so that the subject boxes' test runs.
    if (chosen.isEmpty() && (!SubjectCodeFilter->text().trimmed().isEmpty() || !SubjectNameFilter->text().trimmed().isEmpty()))
        return QStringLiteral("BudgetSubjectNo is not null");
    return chosen;
}

void TTCA010ImportDialog::filterSubjects()
{
    if (!ImportDetailEx.Active()) return;
    // The index is set to the value it already has so that the filter is applied again with the
    // new texts. Moving to the first row then puts the cursor on a row that is still shown.
    SetSelectIndex(SelectIndex());
    ImportDetailEx.First();
}

// The base labels come first and are then replaced for the figures DetailSQL computes, since a
// name such as AdjSum means something else in VCA003, the table the labels are taken from. The
// master list keeps its base labels.
void TTCA010ImportDialog::SetImportDisplayLabels(TDataSet& dataSet, const QString& table)
{
    TvqImportDialog::SetImportDisplayLabels(dataSet, table);
    if (&dataSet != &ImportDetail) return;
    for (const auto& [field, label] : {std::pair{"BudgetSum", "预算金额"}, {"BudgetBlSum", "预算单金额"}, {"AdjSum", "调整金额"},
                                       {"OverBudgetSum", "可超金额"}, {"ExpensedSum", "已报销金额"}})
        if (TField* f = dataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

// Ties the department right to the DeptNo column of the budget list.
void TTCA010ImportDialog::RegisterRightsFields() { AddRightsField(qkDept, QStringLiteral("DeptNo")); }

void TTCA010ImportDialog::CheckImport()
{
    // Every ticked subject comes over, shown or not.
    for (QLineEdit* box : {SubjectCodeFilter, SubjectNameFilter}) {
        // With signals blocked, clearing the boxes does not start filterSubjects for each one; the
        // call after the loop refreshes the rows once for both.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    SetSelectIndex(0);
    TvqImportDialog::CheckImport();
    QStringList ticked;
    // The ticks are read through a clone, so the grid's own cursor does not move.
    TDataSet rows;
    rows.Clone(ImportDetailEx);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("check")).AsBoolean()) ticked << rows.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString().trimmed();
    const QString budget = ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (!Rule() || !Rule()->Connection()) return;
    // The pairs are shown in a window first; the exception then ends the import, so a refused
    // choice brings over none of its subjects.
    if (!CheckSubjectFiliation(*Rule()->Connection(), budget, ticked, QStringLiteral("当前勾选的科目与预算单明细科目存在上下级关系！不能勾选下列科目："), this,
                               runFiliationWindow))
        throw EDatabaseError(QStringLiteral("当前勾选的科目与预算单明细科目存在上下级关系，不能执行导入操作"));
}

} // namespace orvia::modules::budgets
