/*
 * Runs a master query and a detail query side by side: opening the applications, or moving the
 * cursor among them, reloads the receipt lines of the current one. The caller opens the list for a
 * department, an employee and a claim, and after the dialog closes reads the choice from the
 * current row. Both datasets borrow the connection passed to the constructor, so it has to outlive
 * the form.
 */
#include "modules/expenses/claims/TTCA004_TCA027QueryForm.h"

#include "modules/expenses/common/FieldValues.h"
#include "platform/db/Field.h"

namespace orvia::modules::expenses {

TTCA004_TCA027QueryForm::TTCA004_TCA027QueryForm(TADOConnection& connection, QWidget* parent)
    : TvqMasterDetailQueryDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTCA004_TCA027QueryForm"));
    setWindowTitle(QStringLiteral("支出申请查询选择窗"));
    Applications.SetName(QStringLiteral("DataSetApply"));
    Lines.SetName(QStringLiteral("DataSetApplyLines"));
    SetResultDataSet(&Applications);
    SetDetailDataSet(&Lines);
    Applications.AfterScroll.add([this](TDataSet&) { fillLines(); });
}

bool TTCA004_TCA027QueryForm::OpenApplications(const QString& deptNo, const QString& empNo, const QString& claimNo)
{
    Applications.Close();
    Applications.SetConnection(&m_connection);
    // What is left is the applied sum less the claims charged to the application, leaving out
    // those in state MAK and the claim being edited. With 1000 applied and other claims of 300 and
    // 200, 500 is shown; at 1000 claimed the row drops out. The outer SELECT is needed because a
    // WHERE clause cannot use an alias computed at its own level.
    Applications.SetCommandText(QStringLiteral(
        "SELECT * FROM (SELECT A.BlKindNo, A.BlNo, A.DeptNo, A.DeptNm, A.EmpNo, A.EmpNm, A.PayoutSubjectNo, A.ChargeSubjectName, A.ApplySum, "
        "A.ApplySum - COALESCE((SELECT SUM(C.ExpenseSum) FROM TCA004 C WHERE C.ShiftToBlKindNo = 'TCA027' AND C.BudgetBlNo = A.BlNo "
        "AND C.BlProcStateNo <> 'MAK' AND C.ChargeExpenseNo <> :Claim), 0) AS RealRemainBudgetSum, A.ProjNo, A.ContractNo, A.ExteriorUnitNo, "
        "A.ApplyDt, A.Memo FROM VCA027 A WHERE A.BlProcStateNo = 'REA' AND A.BlActStateNo = 'Active' AND A.DeptNo = :Dept AND A.EmpNo = :Emp) X "
        "WHERE X.RealRemainBudgetSum > 0 ORDER BY X.BlNo"));
    Applications.Parameters().ParamByName(QStringLiteral("Claim")).SetValue(Variant(claimNo));
    Applications.Parameters().ParamByName(QStringLiteral("Dept")).SetValue(Variant(deptNo));
    Applications.Parameters().ParamByName(QStringLiteral("Emp")).SetValue(Variant(empNo));
    Applications.Open();
    // Hidden rather than dropped from the query, since GetChosenApplication still reads these
    // three.
    for (const char* hidden : {"PayoutSubjectNo", "ExteriorUnitNo", "BlKindNo"})
        if (TField* f = Applications.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    for (const auto& [field, label] : {std::pair{"BlNo", "申请单号"}, {"DeptNo", "业务部门"}, {"DeptNm", "部门名称"}, {"EmpNo", "业务员工"},
                                       {"EmpNm", "员工名称"}, {"ChargeSubjectName", "支出科目"}, {"ApplySum", "申请金额"},
                                       {"RealRemainBudgetSum", "可报销金额"}, {"ProjNo", "项目号"}, {"ContractNo", "合同号"},
                                       {"ApplyDt", "申请日期"}, {"Memo", "备注"}})
        if (TField* f = Applications.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    // Called directly as well, so that the lines are right even if opening the list moved no
    // cursor.
    fillLines();
    return !Applications.IsEmpty();
}

void TTCA004_TCA027QueryForm::fillLines()
{
    Lines.Close();
    Lines.SetConnection(&m_connection);
    Lines.SetCommandText(QStringLiteral("SELECT RowNo, BillTypeNo, BillTypeName, Sum, Memo FROM VCA028 WHERE BlNo = :No ORDER BY RowNo"));
    // With no current application an empty number is bound; the query still opens, so the lines of
    // the previous list do not linger.
    Lines.Parameters().ParamByName(QStringLiteral("No")).SetValue(
        Variant(Applications.Active() && !Applications.IsEmpty() ? textOf(Applications, "BlNo") : QString()));
    Lines.Open();
    if (TField* f = Lines.FindField(QStringLiteral("BillTypeNo"))) f->SetVisible(false);
    for (const auto& [field, label] : {std::pair{"RowNo", "行号"}, {"BillTypeName", "票据类型"}, {"Sum", "金额"}, {"Memo", "备注"}})
        if (TField* f = Lines.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

TTCA004_TCA027QueryForm::Chosen TTCA004_TCA027QueryForm::GetChosenApplication() const
{
    if (!Applications.Active() || Applications.IsEmpty()) return {};
    // The order must follow the members of Chosen: all six are strings, so a swapped pair would
    // still compile.
    return {textOf(Applications, "BlKindNo"), textOf(Applications, "BlNo"),          textOf(Applications, "ProjNo"),
            textOf(Applications, "ContractNo"), textOf(Applications, "ExteriorUnitNo"), textOf(Applications, "PayoutSubjectNo")};
}

} // namespace orvia::modules::expenses
