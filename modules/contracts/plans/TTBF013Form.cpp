/*
 * Edits payment-plan pools with their companies and managers. The member lists change in two ways:
 * as fields of the pool's record during an insert or edit, saved by the rule with the rest of it,
 * or in browse state through the two set actions, which hand the chosen keys to the rule at once.
 * Both ways share the same two lookup edits, and m_directWrite tells their close handler which one
 * is running. limitCompanies has to run for the pool concerned before its companies are chosen.
 */
#include "modules/contracts/plans/TTBF013Form.h"

#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/controls/lookup/TVQDBEdit.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/contracts/plans/TTBF013Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>

namespace orvia::modules::contracts {

TBillFormDescriptor TTBF013Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TBF013");
    d.SequenceKind = 2;
    d.KeyField = d.BillNoField = QStringLiteral("PayPlanPoolNo");
    d.Master = {QStringLiteral("TBF013"), QStringLiteral("SELECT * FROM TBF013"),
                QStringLiteral("PayPlanPoolNo,PayPlanPoolName,PayPlanPoolCode,ComNoList,ManageEmpNoList"), QStringLiteral("ID")};
    d.Result = {QStringLiteral("TBF013"), QStringLiteral("SELECT * FROM TBF013"), {}, QStringLiteral("PayPlanPoolName")};
    d.QueryConditions = {{QStringLiteral("PayPlanPoolName"), QStringLiteral("like"), QStringLiteral("QNameEdit")},
                         {QStringLiteral("PayPlanPoolCode"), QStringLiteral("like"), QStringLiteral("QCodeEdit")}};
    return d;
}

TTBF013Form::TTBF013Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBF013Form"));
    setWindowTitle(QStringLiteral("付款计划池管理"));
    MasterEdit(QStringLiteral("PayPlanPoolName"), QStringLiteral("名称:"));
    MasterEdit(QStringLiteral("PayPlanPoolCode"), QStringLiteral("简称:"));
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    // Both edits are set up alike: a multiple selection bound to a master field that holds the
    // keys as one comma list, which the rule takes apart with PoolKeyList.
    const auto members = [&](const char* name, const char* field, const char* code, const char* caption) {
        auto* edit = new TVQDBEdit(panSingleTable());
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDispatchCode(QString::fromLatin1(code));
        edit->SelectType = TVQDBEdit::TVQSelectType::stMuti;
        edit->setDataSource(DataSourceMaster());
        edit->setDataField(QString::fromLatin1(field));
        layout->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    ComNmEdit = members("ComNmEdit", "ComNoList", "TAF022", "归属公司:");
    // limitCompanies collects the offered keys under the same condition, so the two have to change
    // together.
    ComNmEdit->Filter = QStringLiteral(" StopUseState = 1 ");
    ManageEmpNmEdit = members("ManageEmpNmEdit", "ManageEmpNoList", "TAF074", "管理员:");
    TConditionRows query = QueryPanelRows();
    query.Edit("QNameEdit", "名称:");
    query.Edit("QCodeEdit", "简称:");
    // The set actions write the chosen keys straight to the current pool, not through its record.
    for (const auto& [edit, forCompanies] : {std::pair{ComNmEdit, true}, {ManageEmpNmEdit, false}})
        edit->OnCloseSelectFrom = [this, companies = forCompanies](TLookupSelectDialog*, int result, const QString& keys, bool& take) {
            // Outside a set action the handler leaves take as it is, and the selection goes the
            // normal way of the edit.
            if (!m_directWrite) return;
            take = false;
            if (result == mrOk) setMembers(companies, keys);
        };
    // Needs a selected pool and browse state, because during an insert or edit the record holds an
    // unsaved list of its own. Managers get no limit, as the rule does not tie them to one pool.
    const auto directly = [this](TVQDBEdit* edit, bool companies) {
        if (currentPool().isEmpty() || FormState != FormStates::Browse) return;
        if (companies) limitCompanies(currentPool());
        // The flag is up only during DoEnterSelect, so the close handler sees it only if the
        // selection ends before that call returns.
        m_directWrite = true;
        edit->DoEnterSelect();
        m_directWrite = false;
    };
    ActionList()->addAction(QStringLiteral("ActSetCom"), QStringLiteral("设置公司"), 203)->OnExecute = [this, directly](TAction*) {
        directly(ComNmEdit, true);
    };
    ActionList()->addAction(QStringLiteral("ActSetEmp"), QStringLiteral("设置管理员"), 203)->OnExecute = [this, directly](TAction*) {
        directly(ManageEmpNmEdit, false);
    };
}

// The cast holds because CreateRule makes no other type of rule.
TTBF013Rule* TTBF013Form::rule() const { return static_cast<TTBF013Rule*>(GetRule()); }

std::unique_ptr<TRule> TTBF013Form::CreateRule()
{
    return std::make_unique<TTBF013Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

TSqlCondition TTBF013Form::GetQueryCondition() const { return TvqBaseCustomizeTableForm::GetQueryCondition(); }

QString TTBF013Form::currentPool() const
{
    // Read from the result list and not from the master record, so it is the pool of the selected
    // row. It is empty for a closed or empty list, which the set actions take as nothing to do.
    return datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("PayPlanPoolNo")).AsString().trimmed() : QString();
}

QStringList TTBF013Form::OfferedCompanies() const { return PoolKeyList(ComNmEdit->LimitIDs); }

// The pool's own companies stay on offer. With 01, 02 and 03 in use and 02 held by another pool,
// the limit becomes "01,03".
void TTBF013Form::limitCompanies(const QString& ownPool)
{
    // The companies in use that no other pool holds; "-1" offers none.
    const QStringList taken = TTBF013Rule::CompaniesOfOtherPools(DataModule()->DBConn, ownPool);
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNo"), {});
    QStringList free;
    for (; !rows->Eof(); rows->Next())
        if (const QString no = rows->Fields(0).AsString().trimmed(); !taken.contains(no)) free << no;
    ComNmEdit->LimitIDs = free.isEmpty() ? QStringLiteral("-1") : free.join(u',');
}

void TTBF013Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTBF013Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    limitCompanies(QString());
    // Enabled again because FormEditBefore may have disabled it for a pool in use.
    ComNmEdit->setEnabled(true);
}

bool TTBF013Form::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    const QString pool = currentPool();
    limitCompanies(pool);
    // The rule repeats this check when saving, since a payment application can name the pool while
    // the form is open.
    ComNmEdit->setEnabled(TTBF013Rule::IsPoolUnused(DataModule()->DBConn, pool));
    return true;
}

void TTBF013Form::setMembers(bool companies, const QString& keys)
{
    const QString pool = currentPool();
    if (pool.isEmpty()) return;
    try {
        if (companies) rule()->SetPoolCompanies(pool, keys);
        else rule()->SetPoolManagers(pool, keys);
        MessageBox(this, GetPhrase(7000), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
    // Runs after success and failure alike, so the list shows what is stored; the key was read
    // beforehand because the query moves the cursor.
    RequeryAndLocate(Variant(pool));
}

void TTBF013Form::SetCompanies(const QString& companies) { setMembers(true, companies); }

void TTBF013Form::SetManagers(const QString& managers) { setMembers(false, managers); }

} // namespace orvia::modules::contracts
