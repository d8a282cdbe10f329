/*
 * Lists the budgets open to a department and expands the current one into claimable subjects, held
 * in an in-memory dataset. Opening the budgets or moving among them refills the subject rows
 * through one shared walk, which pairs each balance line with the leaf subjects below it. The same
 * walk serves a static method that gives the subject numbers without a window. Confirming stores
 * the subject of the current row and closes the dialog.
 */
#include "modules/expenses/claims/TTCA004seleform.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/BudgetFigures.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>

namespace orvia::modules::expenses {

namespace {

// A missing field and a null one both come back as empty text, so callers cannot tell them apart.
QString textOf(const TDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A LIKE pattern that finds the key as a whole segment of a path.
QString segmentPattern(QString key)
{
    // The backslash has to be doubled first; done last, it would also double those just put before
    // % and _. The key A_1 gives %/A\_1/%, and the slashes keep key 12 from matching a path
    // segment 112.
    key.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return QStringLiteral("%/") + key + QStringLiteral("/%");
}

} // namespace

TTCA004seleform::TTCA004seleform(TADOConnection& connection, QWidget* parent) : TvqMasterDetailQueryDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTCA004seleform"));
    setWindowTitle(QStringLiteral("预算查询选择框"));
    Budgets.SetName(QStringLiteral("selebill"));
    Lines.SetName(QStringLiteral("selebill2"));
    // The field order here is the order in which FillLines passes its values to AppendRecord, so a
    // new column must be added in both places.
    for (const auto& [name, type, size] : {std::tuple{"RowNo", ftInteger, 0}, {"BlNo", ftString, 30}, {"ChildSubjectNo", ftString, 20},
                                           {"ChildSubjectCode", ftString, 50}, {"ChildSubjectName", ftString, 100},
                                           {"BudgetSubjectNo", ftString, 20}, {"BudgetSubjectName", ftString, 100},
                                           {"BudgetSum", ftCurrency, 0}, {"OverBudgetSum", ftCurrency, 0}, {"ExpensedSum", ftCurrency, 0}})
        Lines.FieldDefs().Add(QString::fromLatin1(name), type, size);
    Lines.CreateDataSet();
    const std::pair<const char*, const char*> labels[] = {
        {"RowNo", "行号"},           {"BlNo", "预算单号"},         {"ChildSubjectNo", "可报科目"}, {"ChildSubjectCode", "科目编码"},
        {"ChildSubjectName", "可报科目名称"}, {"BudgetSubjectNo", "预算科目"}, {"BudgetSubjectName", "预算科目名称"},
        {"BudgetSum", "预算金额"},   {"OverBudgetSum", "可超金额"}, {"ExpensedSum", "已报销金额"}};
    for (const auto& [field, label] : labels) Lines.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    SetResultDataSet(&Budgets);
    SetDetailDataSet(&Lines);
    // The choice is a subject of the current budget, not only a budget.
    disconnect(ActionOK, nullptr, this, nullptr);
    // The disconnects come before the connects below, because they remove every connection of that
    // signal to this object, including those made with a lambda.
    disconnect(gridResult, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(ActionOK, &QAction::triggered, this, [this] { choose(); });
    connect(gridResult, &QAbstractItemView::doubleClicked, this, [this] { choose(); });
    Budgets.AfterScroll.add([this](TDataSet&) { FillLines(); });
}

bool TTCA004seleform::OpenBudgets(const QString& deptNo, const QString& claimNo)
{
    // Stored before the query opens, since the scroll handler may call FillLines, which leaves
    // this claim out of the spent amounts.
    m_claimNo = claimNo;
    // The department and those above it, by its path.
    auto path = bills::openRows(m_connection, QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = :D"), {{QStringLiteral("D"), Variant(deptNo)}});
    // A path /A/B/C/ gives A, B and C; the empty pieces at both ends are skipped.
    QStringList depts = path->IsEmpty() ? QStringList() : path->Fields(0).AsString().split(u'/', Qt::SkipEmptyParts);
    // Covers a department with no row or one absent from its own path. It also keeps the list from
    // being empty, which would make IN () invalid SQL.
    if (!depts.contains(deptNo)) depts << deptNo;
    QStringList marks;
    bills::SqlArgs args;
    // Each department gets its own parameter, :D0, :D1 and so on, so the text holds placeholders
    // and the values are bound after it is set.
    for (int i = 0; i < depts.size(); ++i) {
        marks << QStringLiteral(":D%1").arg(i);
        args.push_back({QStringLiteral("D%1").arg(i), Variant(depts[i])});
    }
    Budgets.Close();
    Budgets.SetConnection(&m_connection);
    // The NULL test is needed because comparing NULL with 'Pause' is not true in SQL, and budgets
    // without an activity state would vanish.
    Budgets.SetCommandText(QStringLiteral("SELECT BlNo, BudgetName, ComNo, ComNm, DeptNo, DeptNm, BudgetStartDt, BudgetCloseDt FROM VCA002 "
                                          "WHERE BlProcStateNo = 'REA' AND (BlActStateNo IS NULL OR BlActStateNo <> 'Pause') AND DeptNo IN (%1) "
                                          "ORDER BY BlNo")
                               .arg(marks.join(u',')));
    for (const auto& [name, value] : args) Budgets.Parameters().ParamByName(name).SetValue(value);
    Budgets.Open();
    for (const auto& [field, label] : {std::pair{"BlNo", "预算单号"}, {"BudgetName", "预算名称"}, {"ComNo", "公司"}, {"ComNm", "公司名称"},
                                       {"DeptNo", "部门"}, {"DeptNm", "部门名称"}, {"BudgetStartDt", "开始日期"}, {"BudgetCloseDt", "截止日期"}})
        if (TField* f = Budgets.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    FillLines();
    return !Budgets.IsEmpty();
}

QString TTCA004seleform::SelectedBudgetNo() const { return Budgets.Active() && !Budgets.IsEmpty() ? textOf(Budgets, "BlNo") : QString(); }

// Runs one subject query per balance line and calls take for each pair, with both cursors on the
// matching rows. The datasets live only during the walk, so take must copy what it needs. A
// subject with any child is no leaf, even if all its children are stopped. Where one budget line
// lies above another in the tree, a leaf under both is passed twice.
void TTCA004seleform::forEachLeaf(TADOConnection& connection, const QString& budgetNo, const QString& claimNo,
                                   const std::function<void(TDataSet& balance, TDataSet& leaf)>& take)
{
    TClientDataSet balance;
    BuildBudgetBalanceDataSet(balance, budgetNo, claimNo, &connection);
    for (balance.First(); !balance.Eof(); balance.Next()) {
        auto leaves = bills::openRows(connection,
                                      QStringLiteral("SELECT ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName FROM TAC001 S WHERE S.StopUseState = 1 "
                                                     "AND S.Nopath LIKE :P ESCAPE '\\' AND NOT EXISTS (SELECT 1 FROM TAC001 C WHERE C.ParentNo = "
                                                     "S.ChargeSubjectNo) ORDER BY ChargeSubjectCode"),
                                      {{QStringLiteral("P"), Variant(segmentPattern(textOf(balance, "BudgetSubjectNo")))}});
        for (leaves->First(); !leaves->Eof(); leaves->Next()) take(balance, *leaves);
    }
}

QStringList TTCA004seleform::LineSubjects(TADOConnection& connection, const QString& budgetNo, const QString& claimNo)
{
    QStringList out;
    if (budgetNo.isEmpty()) return out;
    forEachLeaf(connection, budgetNo, claimNo, [&](TDataSet&, TDataSet& leaf) {
        // Keeps the first occurrence, as a leaf can be reached from more than one budget line.
        if (const QString no = leaf.Fields(0).AsString().trimmed(); !out.contains(no)) out << no;
    });
    return out;
}

void TTCA004seleform::FillLines(const QString& subject)
{
    // Emptied before the budget is checked, so that rows of the former budget do not stay when
    // none is current.
    Lines.EmptyDataSet();
    const QString budget = SelectedBudgetNo();
    if (budget.isEmpty()) return;
    int row = 0;
    forEachLeaf(m_connection, budget, m_claimNo, [&](TDataSet& balance, TDataSet& leaf) {
        // The amounts belong to the budget line and are repeated on each of its leaves: a line of
        // 1000 with three leaves shows 1000 three times, so summing the rows would overstate the
        // budget.
        Lines.AppendRecord({Variant(++row), Variant(budget), leaf.Fields(0).Value(), leaf.Fields(1).Value(), leaf.Fields(2).Value(),
                            Variant(textOf(balance, "BudgetSubjectNo")), balance.FieldByName(QStringLiteral("BudgetSubjectName")).Value(),
                            balance.FieldByName(QStringLiteral("BudgetSum")).Value(), balance.FieldByName(QStringLiteral("OverBudgetSum")).Value(),
                            balance.FieldByName(QStringLiteral("ExpensedSum")).Value()});
    });
    // Appending leaves the cursor on the last row; the first is the starting point when no subject
    // is asked for.
    Lines.First();
    if (!subject.isEmpty()) Lines.Locate(QStringLiteral("ChildSubjectNo"), Variant(subject));
}

// The dialog closes with mrOk only when the current row has a subject number. With no rows it
// stays open and SelectedSubjectNo keeps its former value.
void TTCA004seleform::choose()
{
    if (Lines.IsEmpty()) return;
    SelectedSubjectNo = textOf(Lines, "ChildSubjectNo");
    if (!SelectedSubjectNo.isEmpty()) setModalResult(mrOk);
}

} // namespace orvia::modules::expenses
