/*
 * Shows the invoices belonging to a host bill and lets the operator add or delete one. The host's
 * kind and states are stored first, and they decide what the two actions may do. Both actions work
 * through one hidden invoice form, created on first use and kept for the tab's life. A new invoice
 * is prefilled from the host bill's row in the database, and the list is read again after a save
 * or a deletion.
 */
#include "modules/purchasing/invoices/TTBA004DetailForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/invoices/TTBA004Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

namespace orvia::modules::purchasing {

TTBA004DetailForm::TTBA004DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBA004DetailForm"));
    setCaption(QStringLiteral("采购发票"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBA004"));
    m_actions = new TActionList(this, QStringLiteral("ActionListCGFP"));
    ActApp = m_actions->addAction(QStringLiteral("ActApp"), QStringLiteral("新增发票"));
    ActApp->OnExecute = [this](TAction*) { AppendInvoice(); };
    ActDeleteCGFP = m_actions->addAction(QStringLiteral("ActDeleteCGFP"), QStringLiteral("删除发票"));
    ActDeleteCGFP->OnExecute = [this](TAction*) { DeleteInvoice(); };
    // The tab's own two in place of the inherited ones.
    if (QMenu* menu = PopupEdit()) {
        // The inherited entries are hidden before the tab's own are added; in the other order this
        // loop would hide those too.
        for (QAction* inherited : menu->actions()) inherited->setVisible(false);
        menu->addAction(ActApp);
        menu->addAction(ActDeleteCGFP);
    }
    // Deleting needs a current row, so the action is judged again whenever the list opens or its
    // row changes.
    datasetResult.AfterOpen.add([this](TDataSet&) { refreshOwnActions(); });
    datasetResult.AfterScroll.add([this](TDataSet&) { refreshOwnActions(); });
}

TTBA004DetailForm::~TTBA004DetailForm() = default;

std::unique_ptr<TDetailRule> TTBA004DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TBA004"), datasetResult, QStringLiteral("VBA004_Detail"), QStringLiteral("BlNo"), QStringLiteral("BlKindNo"));
    return rule;
}

void TTBA004DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), QStringLiteral("2416"), ActApp);
    RegisterTabAction(PageCode(), QStringLiteral("2417"), ActDeleteCGFP);
}

void TTBA004DetailForm::SetOwnerBill(const QString& kind, const QString& processState, const QString& actionState)
{
    // Trimmed because the states are later compared whole with "Active" and "REA", where a padded
    // value would not match.
    m_kind = kind.trimmed();
    m_processState = processState.trimmed();
    m_actionState = actionState.trimmed();
    refreshOwnActions();
}

void TTBA004DetailForm::refreshOwnActions()
{
    // Only deletion is greyed out by state. Adding is left to AppendInvoice, which tells the
    // operator in a message why the bill takes no invoice.
    ActDeleteCGFP->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty() && m_actionState == QLatin1String("Active"));
}

TTBA004Form& TTBA004DetailForm::invoiceForm()
{
    if (!m_invoiceForm) {
        // Made once, unseen, on the tab's data module; it tells the tab of every saved invoice.
        m_invoiceForm = std::make_unique<TTBA004Form>();
        m_invoiceForm->setDataModule(DataModule());
        m_invoiceForm->Initialize();
        m_invoiceForm->NotifyTarget = this;
        // BillNo() is read when the signal arrives, not now, so the one form serves whichever bill
        // the tab shows at that time. The signal depends on NotifyTarget being set above.
        connect(m_invoiceForm.get(), &TTBA004Form::InvoiceSaved, this, [this] { ShowBillDetail(BillNo()); });
    }
    return *m_invoiceForm;
}

void TTBA004DetailForm::AppendInvoice()
{
    // The closed state is tested first, so a bill that is both closed and not in effect gets the
    // message about being closed.
    if (m_actionState != QLatin1String("Active")) {
        MessageBox(this, QStringLiteral("单据已关闭，不能新增发票！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_processState != QLatin1String("REA")) {
        MessageBox(this, QStringLiteral("单据未生效，不能新增发票！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TvqDM* dm = DataModule();
    if (!dm || BillNo().isEmpty()) return;
    TTBA004Form::TSourceBill source;
    source.table = m_kind.left(6);
    source.blNo = BillNo();
    // What the bill has not had invoices for: a receipt's amount, or a contract's, less its group's invoices.
    const bool contract = source.table == QLatin1String("TBC046");
    // Both queries return the same five columns in the same order: company, party type, party,
    // amount, verification group. The code below reads them by position, so a change to one query
    // must be made in the other. The contract query supplies the party type as the constant WLDW.
    auto bill = bills::openRows(
        dm->DBConn,
        contract ? QStringLiteral("SELECT ComNo, 'WLDW', ExteriorUnitNo, COALESCE(ContractSum, 0), InvVerifyNo FROM TBC046 WHERE BlNo = :No")
                 : QStringLiteral("SELECT B.ComNo, B.SquareManTypeNo, B.CAUnitNo, COALESCE((SELECT SUM(L.TxSum) FROM TBC002 L WHERE "
                                  "L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo), 0), B.InvVerifyNo FROM TBC001 B WHERE B.BlNo = :No"),
        {{QStringLiteral("No"), BillNo()}});
    if (bill->IsEmpty()) return;
    source.company = bill->Fields(0).AsString().trimmed();
    source.partyType = bill->Fields(1).AsString().trimmed();
    source.party = bill->Fields(2).AsString().trimmed();
    Currency invoiced;
    // A bill without a group has nothing invoiced yet. With a group, the invoices of the whole
    // group count, not just those made from this bill.
    if (!bill->Fields(4).IsNull()) {
        auto sum = bills::openRows(dm->DBConn, QStringLiteral("SELECT COALESCE(SUM(InvSum), 0) FROM TBA004 WHERE InvVerifyNo = :Group"),
                                   {{QStringLiteral("Group"), Variant(bill->Fields(4).AsInteger())}});
        invoiced = sum->Fields(0).AsCurrency();
    }
    const Currency left = bill->Fields(3).AsCurrency() - invoiced;
    // Never proposes a negative amount: 1000.00 with 300.00 invoiced leaves 700.00, while 1000.00
    // with 1200.00 invoiced gives zero.
    source.amount = left < Currency() ? Currency() : left;
    TTBA004Form& form = invoiceForm();
    form.AppendFor(source);
    if (runInvoiceForm) runInvoiceForm(form);
    else form.ShowAsDialog();
}

void TTBA004DetailForm::DeleteInvoice()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Cancel is the default button, so pressing Enter at once does not delete.
    if (MessageBox(this, GetPhrase(1002), GetPhrase(7008), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDCANCEL) return;
    const QString invoice = datasetResult.FieldByName(QStringLiteral("BlNO_FP")).AsString().trimmed();
    // Through the invoice's rule: its place in the group goes first, then the invoice with its records.
    if (invoiceForm().DeleteFromTab(invoice) && OnSaved) OnSaved(*this);
    // Runs after a failed deletion as well, so the list is read again either way.
    ShowBillDetail(BillNo());
}

} // namespace orvia::modules::purchasing
