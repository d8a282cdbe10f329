/*
 * Shows the expense claims linked to a service income bill and lets the user add or remove links.
 * The owner passes the bill's states and company through SetOwnerBill, and CanLink decides from
 * them whether the actions are enabled and whether a change is accepted. Linking goes from pick
 * through LinkClaims, which checks the choice against OfferedClaims; unlinking asks first. Both
 * write TAF328 in one operation scope, reload the tab and then call OnSaved.
 */
#include "modules/sales-returns/service/TTCA004_2DetailForm.h"

#include "modules/expenses/claims/TTCA004_SelDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/TDetailRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

namespace orvia::modules::sales_returns {

TTCA004_2DetailForm::TTCA004_2DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TCA004_2DetailForm"));
    setCaption(QStringLiteral("报销单"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TCA004"));
    m_actions = new TActionList(this, QStringLiteral("ActionListBXD"));
    ActLink = m_actions->addAction(QStringLiteral("ActNew"), QStringLiteral("新增"));
    ActLink->OnExecute = [this](TAction*) { LinkClaims(pick()); };
    ActUnlink = m_actions->addAction(QStringLiteral("ActDelete"), QStringLiteral("删除"));
    // Works on the current row of the result list, so it does nothing while that list is closed or
    // empty.
    ActUnlink->OnExecute = [this](TAction*) {
        if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
        UnlinkClaims({datasetResult.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString().trimmed()});
    };
    // Claims are linked and unlinked, not edited in the tab.
    if (QMenu* menu = PopupEdit()) {
        for (QAction* inherited : menu->actions()) inherited->setVisible(false);
        menu->addAction(ActLink);
        menu->addAction(ActUnlink);
    }
}

TTCA004_2DetailForm::~TTCA004_2DetailForm() = default;

std::unique_ptr<TDetailRule> TTCA004_2DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TCA004"), datasetResult, QStringLiteral("VAF328_BX"), QStringLiteral("BlNo"),
                         QStringLiteral("BlkindNo"));
    return rule;
}

// Until this is called the states are empty and CanLink stays false. The values are trimmed
// because they are later compared exactly, and the actions are refreshed at once to follow the new
// state.
void TTCA004_2DetailForm::SetOwnerBill(const QString& processState, const QString& actionState, const QString& company)
{
    m_processState = processState.trimmed();
    m_actionState = actionState.trimmed();
    m_company = company.trimmed();
    RefreshActions();
}

bool TTCA004_2DetailForm::CanLink() const
{
    return DataModule() && !BillNo().isEmpty() && m_processState == u"REA" && m_actionState == u"Active";
}

void TTCA004_2DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    if (ActLink) ActLink->setEnabled(CanLink());
    if (ActUnlink) ActUnlink->setEnabled(CanLink() && datasetResult.Active() && !datasetResult.IsEmpty());
}

// Only links of this bill count, so a claim linked to another bill is still offered. With claims
// A1, A2 and A3 in the company and A2 linked here, the result is A1 and A3.
QStringList TTCA004_2DetailForm::OfferedClaims() const
{
    QStringList out;
    if (!DataModule() || BillNo().isEmpty()) return out;
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT DISTINCT ChargeExpenseNo FROM TCA004 WHERE ComNo = :Com AND ChargeExpenseNo NOT IN (SELECT "
                                               "RelevancyBlNo FROM TAF328 WHERE BlkindNo = :Kind AND BlNo = :No AND RelevancyKindNo = 'TCA004') "
                                               "ORDER BY ChargeExpenseNo"),
                                {{QStringLiteral("Com"), Variant(m_company)}, {QStringLiteral("Kind"), Variant(m_kind)},
                                 {QStringLiteral("No"), Variant(BillNo())}});
    for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
    return out;
}

QStringList TTCA004_2DetailForm::pick()
{
    if (chooseClaims) return chooseClaims(OfferedClaims());
    if (!DataModule() || BillNo().isEmpty()) return {};
    // The claims of the bill's company it has not linked yet.
    modules::expenses::TTCA004_SelDialog dialog(DataModule()->DBConn, this);
    // The same condition as in OfferedClaims; the two must change together, because LinkClaims
    // skips whatever the dialog shows beyond that list.
    dialog.SetFixedCondition(QStringLiteral("ComNo = :Com AND ChargeExpenseNo NOT IN (SELECT RelevancyBlNo FROM TAF328 WHERE BlkindNo = :Kind AND BlNo = :No "
                                            "AND RelevancyKindNo = 'TCA004')"),
                             {{QStringLiteral("Com"), Variant(m_company)}, {QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("No"), Variant(BillNo())}});
    dialog.Query();
    // Any answer but OK gives an empty list, which LinkClaims turns down without writing.
    if ((runClaimDialog ? runClaimDialog(dialog) : dialog.ShowModal()) != mrOk) return {};
    return dialog.SelectedClaimNos;
}

bool TTCA004_2DetailForm::LinkClaims(const QStringList& claimNos)
{
    if (!CanLink() || claimNos.isEmpty()) return false;
    // Read again at this point rather than taken from the picker, so a claim linked since the
    // choice was made drops out.
    const QStringList offered = OfferedClaims();
    TADOConnection& conn = DataModule()->DBConn;
    // Within the bill's modify operation, one transaction for all of them.
    TOperationScope scope(conn, TOperation::OfBill(m_kind, LinkHandle, {BillNo()}));
    for (const QString& no : claimNos) {
        // A number that is not offered is passed over without an error, so a result of true means
        // the operation was committed, not that every number was linked.
        if (!offered.contains(no.trimmed())) continue;
        bills::execute(conn,
                       QStringLiteral("INSERT INTO TAF328 (BlkindNo, BlNo, RelevancyKindNo, RelevancyBlNo) VALUES (:Kind, :No, 'TCA004', :Claim)"),
                       {{QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("No"), Variant(BillNo())},
                        {QStringLiteral("Claim"), Variant(no.trimmed())}});
    }
    // Reached only when every insert went through; an exception on the way leaves the scope
    // uncommitted.
    scope.commit();
    MessageBox(this, QStringLiteral("关联成功"), GetPhrase(7008), MB_OK);
    // The tab is reloaded before OnSaved runs, so the callback finds the new links already shown.
    ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
    return true;
}

bool TTCA004_2DetailForm::UnlinkClaims(const QStringList& claimNos)
{
    if (!CanLink() || claimNos.isEmpty()) return false;
    const QString question = QStringLiteral("您确实要取消关联选择的报销单吗？");
    // Cancel is the default button, so pressing Enter by habit keeps the link. The question comes
    // before the operation scope is opened, so no transaction waits for the answer.
    const bool yes = confirm ? confirm(question)
                             : MessageBox(this, question, GetPhrase(7008), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK;
    if (!yes) return false;
    TADOConnection& conn = DataModule()->DBConn;
    TOperationScope scope(conn, TOperation::OfBill(m_kind, LinkHandle, {BillNo()}));
    // No check against a list is needed here: a number that is not linked matches no row. The kind
    // 'TCA004' in the condition keeps the bill's links to other documents.
    for (const QString& no : claimNos)
        bills::execute(conn,
                       QStringLiteral("DELETE FROM TAF328 WHERE BlkindNo = :Kind AND BlNo = :No AND RelevancyKindNo = 'TCA004' AND RelevancyBlNo = :Claim"),
                       {{QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("No"), Variant(BillNo())},
                        {QStringLiteral("Claim"), Variant(no.trimmed())}});
    scope.commit();
    ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
    return true;
}

} // namespace orvia::modules::sales_returns
