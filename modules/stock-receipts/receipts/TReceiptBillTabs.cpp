/*
 * Puts a receipt's payment bills and purchase invoices on two pages of its form, and two buttons
 * on the title bar that run their actions. The buttons exist from construction, the detail forms
 * only after Create. Pay, AppendInvoice and AddToPrint therefore call Create themselves, while
 * ShowListed does nothing before it.
 */
#include "modules/stock-receipts/receipts/TReceiptBillTabs.h"

#include "modules/purchasing/invoices/TTBA004DetailForm.h"
#include "modules/cash/tab/TTCB002DetailForm.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

namespace orvia::modules::stock_receipts {

namespace {

// The tab's action where the operator may run it now, else the refusal.
void runOrRefuse(TAction* action, QWidget* owner, const QString& refusal)
{
    if (action && action->isVisible() && action->isEnabled()) {
        action->Execute();
        return;
    }
    messageBox(owner, refusal, captionHint(), MB_OK | MB_ICONINFORMATION);
}

bool pageShown(const TvqQueryInputForm& form, const QWidget* tab)
{
    // The page control holds the tab form's parent, not the form itself, so the parent is looked
    // up. A null tab gives -1 and counts as not shown.
    const int at = tab ? form.PageControl1()->indexOf(tab->parentWidget()) : -1;
    return at >= 0 && form.PageControl1()->isTabVisible(at);
}

} // namespace

TReceiptBillTabs::TReceiptBillTabs(TvqQueryInputForm& form, const QString& kind) : m_form(form), m_kind(kind)
{
    // The tuple carries the addresses of the two member pointers, so the assignment through button
    // sets m_payButton and m_invoiceButton themselves.
    for (auto [button, name, caption] : {std::tuple{&m_payButton, "payBtn", "付款"}, std::tuple{&m_invoiceButton, "AppBtn", "新增发票"}}) {
        *button = new QPushButton(QString::fromUtf8(caption), form.panTitle());
        (*button)->setObjectName(QString::fromLatin1(name));
        if (form.panTitle()->layout()) form.panTitle()->layout()->addWidget(*button);
    }
    QObject::connect(m_payButton, &QPushButton::clicked, &form, [this] { Pay(); });
    QObject::connect(m_invoiceButton, &QPushButton::clicked, &form, [this] { AppendInvoice(); });
}

void TReceiptBillTabs::Create()
{
    // A second run would make both forms and their pages again. m_payments alone answers for the
    // pair, as both are made here together.
    if (Created()) return;
    m_payments = new cash::TTCB002DetailForm;
    m_form.CreateDetailPage(m_payments, QStringLiteral("付款单"), QStringLiteral("FKD"), 3);
    m_invoices = new purchasing::TTBA004DetailForm;
    m_form.CreateDetailPage(m_invoices, QStringLiteral("采购发票"), QStringLiteral("CGFP"), 3);
}

void TReceiptBillTabs::ShowListed(const QString& processState, const QString& actionState)
{
    if (!Created()) return;
    m_payments->SetOwnerBill(m_kind, processState, actionState);
    m_invoices->SetOwnerBill(m_kind, processState, actionState);
}

void TReceiptBillTabs::Pay()
{
    Create();
    runOrRefuse(m_payments->ActPay, &m_form, QStringLiteral("您暂时不能执行付款操作！"));
}

void TReceiptBillTabs::AppendInvoice()
{
    Create();
    runOrRefuse(m_invoices->ActApp, &m_form, QStringLiteral("您暂时不能执行新增发票操作！"));
}

void TReceiptBillTabs::AddToPrint(print::TBillPrintTemplate& printTemplate, int x, int y)
{
    Create();
    for (auto [tab, caption, view, key] : {std::tuple{static_cast<TVQDetailForm*>(m_payments), "付款单", "VCB002_5", "ShiftToBN"},
                                           std::tuple{static_cast<TVQDetailForm*>(m_invoices), "采购发票", "VBA004_Detail", "BlNo"}}) {
        print::TDataTableElement* table = printTemplate.AddGridTable(tab->GridResult(), x, y, QString::fromUtf8(caption));
        table->SetTableName(QString::fromLatin1(view));
        table->FKName = QString::fromLatin1(key).toUpper();
        // The next list starts 500 below the end of this one: with y at 1000 and a height of 300,
        // the invoices begin at 1800.
        y += table->GetHeight() + 500;
    }
}

QString TReceiptBillTabs::ShownPages() const
{
    // Gives "FKD,CGFP", one of the two, or an empty string, on which the caller opens no rights
    // dialog.
    QStringList pages;
    if (pageShown(m_form, m_payments)) pages << QStringLiteral("FKD");
    if (pageShown(m_form, m_invoices)) pages << QStringLiteral("CGFP");
    return pages.join(u',');
}

} // namespace orvia::modules::stock_receipts
