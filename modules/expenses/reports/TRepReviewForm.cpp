/*
 * Lists the claims behind a budget amount and opens the chosen one. The constructor ties the grid
 * to DataSetOrigin once; LoadClaims then refills that dataset and rebuilds the columns. The data
 * module must be set before LoadClaims, which takes its connection from there. ReViewGridDblClick
 * works on the dataset's current row, so a caller can open a claim without showing the form.
 */
#include "modules/expenses/reports/TRepReviewForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/BillOpening.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

TRepReviewForm::TRepReviewForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("RepReviewForm"));
    setWindowTitle(QStringLiteral("预算报销回溯"));
    resize(900, 500);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(actions);
    actViewCol = actions->addAction(QStringLiteral("actViewCol"), QStringLiteral("显示列"));
    actViewCol->setToolTip(QStringLiteral("显示（隐藏）列"));
    actViewCol->OnExecute = [this](TAction*) { actViewColExecute(); };
    auto* bar = new QHBoxLayout;
    auto* viewCol = new QPushButton(actViewCol->text(), ClientArea());
    viewCol->setObjectName(QStringLiteral("btnactViewCol"));
    viewCol->setToolTip(actViewCol->toolTip());
    // The button runs the action instead of calling the handler itself, so both ways in share
    // actViewColExecute.
    connect(viewCol, &QPushButton::clicked, actViewCol, [this] { actViewCol->Execute(); });
    bar->addWidget(viewCol);
    bar->addStretch(1);
    layout->addLayout(bar);
    ReViewGrid = new TDBGrid(ClientArea());
    ReViewGrid->setObjectName(QStringLiteral("ReViewGrid"));
    ReViewGrid->SetReadOnly(true);
    auto* source = new TDataSource(this);
    source->setDataSet(&DataSetOrigin);
    ReViewGrid->SetDataSource(source);
    layout->addWidget(ReViewGrid, 1);
    connect(ReViewGrid, &QAbstractItemView::doubleClicked, this, [this] { ReViewGridDblClick(); });
}

void TRepReviewForm::LoadClaims(const QString& budgetNo, bool unaudited, const QString& subject)
{
    // The dataset is closed before its connection and command change, which lets the same form be
    // loaded again for another budget.
    DataSetOrigin.Close();
    DataSetOrigin.SetConnection(&DataModule()->DBConn);
    // Without a subject the budget's own claims and those of its direct splits are taken; with
    // one, the budget's alone, narrowed by path prefix. A subject with Nopath 0102 takes itself
    // and 010201, but not 0103. The left join keeps unpaid claims, with an empty PayedMoney.
    const bool line = !subject.isEmpty();
    // A claim is listed once per payment pool entry settled by a payment, once without any.
    DataSetOrigin.SetCommandText(
        QStringLiteral("SELECT 'TCA004' AS BlKindNo, V.ChargeExpenseNo, V.BudgetSubjectName, V.ComNm, V.DeptNm, V.EmpNm, V.SquareManTypeName, "
                       "V.SquareManName, V.BudgetKindName, V.ExpenseSum, T1.PayedMoney, V.RenderAccountDt, C.Memo FROM VCA004 V "
                       "INNER JOIN TCA004 C ON C.ChargeExpenseNo = V.ChargeExpenseNo "
                       "LEFT JOIN (SELECT P.BlNo, P.Sum AS PayedMoney FROM TCC010 P INNER JOIN TCB002 F ON P.BlKindNo = 'TCA004' AND P.PayBN <> '' "
                       "AND P.PayBN = F.PayBN AND F.BlProcStateNo IN ('REA', 'END')) T1 ON V.ChargeExpenseNo = T1.BlNo WHERE ") +
        (line ? QStringLiteral("V.BudgetBlNo = :Budget AND V.BudgetSubjectNo IN (SELECT D.ChargeSubjectNo FROM TAC001 D INNER JOIN TAC001 T "
                               "ON T.ChargeSubjectNo = :Budget2 AND D.Nopath LIKE T.Nopath || '%')")
              : QStringLiteral("V.BudgetBlNo IN (SELECT BlNo FROM TCA002 WHERE ParentBudgetNo = :Budget OR BlNo = :Budget2)")) +
        QStringLiteral(" AND V.BlProcStateNo IN (:S1, :S2, :S3) ORDER BY V.ChargeExpenseNo"));
    // The state list has three fixed places, so unused ones repeat REA: REA, STA, INS with
    // approvals, REA three times without. A subject brings in the approvals whatever `unaudited`
    // says.
    const bool approvals = unaudited || line;
    DataSetOrigin.Parameters().ParamByName(QStringLiteral("Budget")).SetValue(Variant(budgetNo));
    // The second place changes meaning with the SQL chosen above: the subject number for a budget
    // line, otherwise the budget number once more, to match the budget itself beside its splits.
    DataSetOrigin.Parameters().ParamByName(QStringLiteral("Budget2")).SetValue(Variant(line ? subject : budgetNo));
    DataSetOrigin.Parameters().ParamByName(QStringLiteral("S1")).SetValue(Variant(QStringLiteral("REA")));
    DataSetOrigin.Parameters().ParamByName(QStringLiteral("S2")).SetValue(Variant(approvals ? QStringLiteral("STA") : QStringLiteral("REA")));
    DataSetOrigin.Parameters().ParamByName(QStringLiteral("S3")).SetValue(Variant(approvals ? QStringLiteral("INS") : QStringLiteral("REA")));
    DataSetOrigin.Open();
    // Hidden from the user but kept in the rows, because ReViewGridDblClick needs the kind to open
    // the bill.
    DataSetOrigin.FieldByName(QStringLiteral("BlKindNo")).SetVisible(false);
    for (const auto& [name, label] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ChargeExpenseNo", "报销单号"}, {"BudgetSubjectName", "支出科目"}, {"ComNm", "公司"}, {"DeptNm", "部门"}, {"EmpNm", "员工"},
             {"SquareManTypeName", "结算人类型"}, {"SquareManName", "结算人"}, {"BudgetKindName", "预算种类"}, {"ExpenseSum", "报销金额"},
             {"PayedMoney", "已付金额"}, {"RenderAccountDt", "报账日期"}, {"Memo", "备注"}})
        DataSetOrigin.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
    // This comes after the labels and the hidden field are set, since the grid's columns are built
    // from the fields as they stand now.
    ReViewGrid->Columns().RebuildFromFields(DataSetOrigin);
}

void TRepReviewForm::actViewColExecute()
{
    // Before LoadClaims has opened the dataset there are no fields to choose from. Leaving the
    // chooser by any way but OK keeps the grid as it was.
    if (!DataSetOrigin.Active()) return;
    TDialogFilterColumn chooser(this);
    chooser.LoadFromGridEh(*ReViewGrid);
    if ((RunColumns ? RunColumns(chooser) : chooser.ShowModal()) == mrOk) chooser.ApplyToGridEh(*ReViewGrid);
}

void TRepReviewForm::ReViewGridDblClick()
{
    if (!DataSetOrigin.Active() || DataSetOrigin.IsEmpty()) return;
    const QString no = textOf(DataSetOrigin, "ChargeExpenseNo"), kind = textOf(DataSetOrigin, "BlKindNo");
    if (no.isEmpty() || kind.isEmpty()) return;
    // A handler set by the caller takes the place of the form's own opening, so the bill is not
    // opened twice.
    if (OnOpenBill) return OnOpenBill(kind, no);
    OpenBill(kind, no, QStringLiteral("ChargeExpenseNo"));
}

} // namespace orvia::modules::expenses
