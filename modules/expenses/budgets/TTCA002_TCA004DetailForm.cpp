#include "modules/expenses/budgets/TTCA002_TCA004DetailForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::budgets {

TTCA002_TCA004DetailForm::TTCA002_TCA004DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TCA002_TCA004DetailForm"));
    setCaption(QStringLiteral("报销分页"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TCA004"));
    RowNoFieldName.clear();
    RowMarkFieldName.clear();
    TAction* claim = Action(QStringLiteral("ActNew"));
    claim->setText(QStringLiteral("报销"));
    claim->OnExecute = [this](TAction*) { AppendClaim(); };
    datasetResult.AfterOpen.add([](TDataSet& ds) {
        const QStringList shown{QStringLiteral("ChargeExpenseNo"), QStringLiteral("ExpenseSum"), QStringLiteral("RenderAccountDt"),
                                QStringLiteral("RecDt"), QStringLiteral("Memo")};
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(shown.contains(ds.Fields(i).FieldName(), Qt::CaseInsensitive));
    });
}

TTCA002_TCA004DetailForm::~TTCA002_TCA004DetailForm() = default;

std::unique_ptr<TDetailRule> TTCA002_TCA004DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    TDatasetInfo rows;
    rows.DataSet = &datasetDetail;
    rows.Kind = DetailRuleKind::Rows;
    rows.TableName = QStringLiteral("TCA004");
    rows.KeyField = QStringLiteral("ID");
    rows.NumberField = QStringLiteral("BudgetBlNo");
    rows.BillKindField = QStringLiteral("ShiftToBlKindNo");
    rule->AddDataSet(QStringLiteral("TCA004"), rows);
    TDatasetInfo list;
    list.DataSet = &datasetResult;
    list.Kind = DetailRuleKind::List;
    list.TableName = QStringLiteral("VCA004");
    list.SelectSQL = QStringLiteral("SELECT * FROM VCA004");
    list.KeyField = QStringLiteral("ID");
    list.NumberField = QStringLiteral("BudgetBlNo");
    list.BillKindField = QStringLiteral("ShiftToBlKindNo");
    list.OrderField = QStringLiteral("ChargeExpenseNo");
    rule->AddDataSet(QStringLiteral("TCA004RESULT"), list);
    return rule;
}

void TTCA002_TCA004DetailForm::SetOwnerState(bool executable, const QString& processState, const QString& actionState)
{
    m_executable = executable;
    m_processState = processState.trimmed().toUpper();
    m_actionState = actionState.trimmed();
    RefreshActions();
}

void TTCA002_TCA004DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    const bool open = !BillNo().isEmpty() && m_executable && m_processState == u"REA" && m_actionState.compare(u"Active", Qt::CaseInsensitive) == 0;
    Action(QStringLiteral("ActNew"))->setEnabled(open);
    for (const char* name : {"ActEdit", "ActApportion", "ActSingleAppend", "ActSingleEdit", "ActSingleDel"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

expenses::TTCA004Form* TTCA002_TCA004DetailForm::AppendClaim()
{
    TAction* claim = Action(QStringLiteral("ActNew"));
    if (!claim->isEnabled() || !DataModule()) return nullptr;
    auto budget = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DeptNo, ContractNo, ProjNo FROM TCA002 WHERE BlNo = :B"),
                                  {{QStringLiteral("B"), Variant(BillNo())}});
    if (budget->IsEmpty()) return nullptr;
    if (!m_claims)
        m_claims.reset(qobject_cast<expenses::TTCA004Form*>(
            CreateObjectForm(&expenses::TTCA004Form::staticMetaObject, QStringLiteral("TCA004"), ShowHidden)));
    if (!m_claims) return nullptr;
    m_claims->show();
    if (!m_claims->Action(QStringLiteral("actAppend"))->Execute()) return nullptr;
    TDataSet& m = m_claims->datasetMaster;
    if (m.State() == dsBrowse) m.Edit();
    // The claim is charged to the budget, in its department, contract and project.
    m.FieldByName(QStringLiteral("DeptNo")).SetValue(budget->FieldByName(QStringLiteral("DeptNo")).Value());
    m.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(QStringLiteral("TCA002"));
    m.FieldByName(QStringLiteral("BudgetBlNo")).SetValue(BillNo());
    for (const char* field : {"ContractNo", "ProjNo"})
        if (const QString v = expenses::textOf(*budget, field); !v.isEmpty()) m.FieldByName(QString::fromLatin1(field)).SetValue(v);
    return m_claims.get();
}

} // namespace orvia::modules::budgets
