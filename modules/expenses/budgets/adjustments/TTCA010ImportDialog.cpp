#include "modules/expenses/budgets/adjustments/TTCA010ImportDialog.h"

#include "framework/forms/TRule.h"
#include "modules/expenses/budgets/subjects/TTCA002CheckFiliationForm.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

TTCA010ImportDialog::TTCA010ImportDialog(QWidget* parent) : TvqImportDialog(parent)
{
    setObjectName(QStringLiteral("TCA010ImportDialog"));
    setWindowTitle(QStringLiteral("选择预算单"));
    QBlNo = new QLineEdit(this);
    QBlNo->setObjectName(QStringLiteral("QBlNo"));
    auto* row = new QWidget(this);
    (new QFormLayout(row))->addRow(QStringLiteral("预算单号:"), QBlNo);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(0, row);
    MasterSQL = QStringLiteral("SELECT * FROM VCA002 WHERE BlProcStateNo = 'REA' AND BlActStateNo = 'Active' "
                               "AND (ParentBudgetNo IS NULL OR ParentBudgetNo = '')");
    MasterFields = QStringLiteral("BlNo,BudgetName,BudgetKindName,AreaCourseTypeName,DeptNm,BudgetStartDt,BudgetCloseDt,RecDt,BudgetWorkoutManName");
    MasterSourceFields = QStringLiteral("BlNo");
    MasterTargetFields = QStringLiteral("ShiftToBN");
    // The budget's own subjects in line order, then those its kind links that it lacks, in the kind's order.
    DetailSQL = QStringLiteral(
        "SELECT L.BlNo, L.BudgetSubjectNo, S.ChargeSubjectCode AS BudgetSubjectCode, S.ChargeSubjectName AS BudgetSubjectName, "
        "L.BudgetSum, 0 AS AdjSum, L.RowNo AS ListSn FROM TCA003 L LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo "
        "UNION ALL SELECT B.BlNo, K.BudgetSubjectNo, S.ChargeSubjectCode, S.ChargeSubjectName, 0, 0, 100000 + COALESCE(K.ListSn, 0) "
        "FROM TCA002 B INNER JOIN TAC002 K ON K.BudgetKindNo = B.BudgetKindNo LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = K.BudgetSubjectNo "
        "WHERE NOT EXISTS (SELECT 1 FROM TCA003 O WHERE O.BlNo = B.BlNo AND O.BudgetSubjectNo = K.BudgetSubjectNo)");
    DetailFields = QStringLiteral("BudgetSubjectCode,BudgetSubjectName,BudgetSum");
    DetailSourceFields = QStringLiteral("BudgetSubjectNo,BlNo,AdjSum");
    DetailTargetFields = QStringLiteral("PayOutChargeSubjectNo,ShiftToBN,AdjSum");
    LinkFields = QStringLiteral("BlNo");
    ProductField = QStringLiteral("BudgetSubjectNo");
    MasterLabelTable = QStringLiteral("VCA002");
    DetailLabelTable = QStringLiteral("VCA003");
    SetSourceBlKindNo(QStringLiteral("TCA002"));
}

void TTCA010ImportDialog::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTCA010ImportDialog::LoadSourceRows()
{
    TvqImportDialog::LoadSourceRows();
    if (ImportDetailEx.Active()) ImportDetailEx.SetSort(QStringLiteral("ListSn"));
    ImportDetailEx.First();
}

TSqlCondition TTCA010ImportDialog::GetWhereParams()
{
    TSqlCondition c;
    c.sql(QStringLiteral(" 1=1 "));
    purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), QBlNo->text());
    return c;
}

void TTCA010ImportDialog::RegisterRightsFields() { AddRightsField(qkDept, QStringLiteral("DeptNo")); }

void TTCA010ImportDialog::CheckImport()
{
    TvqImportDialog::CheckImport();
    QStringList ticked;
    TDataSet rows;
    rows.Clone(ImportDetailEx);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("check")).AsBoolean()) ticked << rows.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString().trimmed();
    const QString budget = ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (!Rule() || !Rule()->Connection()) return;
    if (!CheckSubjectFiliation(*Rule()->Connection(), budget, ticked, QStringLiteral("当前勾选的科目与预算单明细科目存在上下级关系！不能勾选下列科目："), this,
                               runFiliationWindow))
        throw EDatabaseError(QStringLiteral("当前勾选的科目与预算单明细科目存在上下级关系，不能执行导入操作"));
}

} // namespace orvia::modules::budgets
