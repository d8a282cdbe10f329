#include "framework/forms/input/TVoucherPosting.h"

#include "framework/data/checks/PostingChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/ui/MessageBox.h"

namespace orvia {

namespace {

VoucherPosterFactory& posterFactory()
{
    static VoucherPosterFactory factory;
    return factory;
}

// Mode of the rule's save that takes back a confirmed receipt, and a payment.
constexpr int CancelReceiptMode = 22;
constexpr int CancelPaymentMode = 4;

} // namespace

void SetVoucherPosterFactory(VoucherPosterFactory factory) { posterFactory() = std::move(factory); }

void TVoucherPosting::Post()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    QStringList bills = SplitKeys(m_form.GetVoucherBlNos());
    const QString condition = m_form.GetVoucherBlKindNo();
    if (bills.isEmpty()) {
        m_form.MessageBox(&m_form, QStringLiteral("请选择需要出账的单据!"), QStringLiteral("提示"), 0);
        return;
    }
    const QString kind = m_form.GetBlKindNo();
    std::unique_ptr<IVoucherPoster> poster = posterFactory() ? posterFactory()(kind) : nullptr;
    if (!poster) {
        m_form.MessageBox(&m_form, QStringLiteral("该单据种类还没有设置出账，不能出账！"), QStringLiteral("提示"),
                          MB_ICONINFORMATION);
        return;
    }
    QString comNo;
    if (!checks::PrepareBillsForPosting(kind, bills, m_form.GetVoucherComNoFieldName(), comNo, &dm->DBConn)) return;
    struct RefreshAfter {
        TvqBaseInputForm& form;
        ~RefreshAfter() { form.Refresh(); }
    } refresh{m_form};
    poster->Execute(comNo, bills, condition);
}

bool TVoucherPosting::relatedRefusal(const QString& head)
{
    QStringList kinds;
    QString messages;
    if (!m_form.CheckRelatedBills(kinds, messages, QString(), 1, nullptr)) return false;
    m_form.MessageBox(&m_form, head + QStringLiteral("\r\n") + messages, m_form.GetPhrase(7008), MB_ICONINFORMATION);
    return true;
}

bool TVoucherPosting::CanCancelReceipt()
{
    return !relatedRefusal(FormatPhrase(m_form.GetPhrase(1077), {QStringLiteral("\r\n")}));
}

bool TVoucherPosting::CanCancelPayment() { return !relatedRefusal(m_form.GetPhrase(1078)); }

void TVoucherPosting::CancelReceipt()
{
    if (m_form.CanCancelReceipt() && m_form.GetRule()) m_form.GetRule()->SaveBill(CancelReceiptMode);
}

void TVoucherPosting::CancelPayment()
{
    if (m_form.CanCancelPayment() && m_form.GetRule()) m_form.GetRule()->SaveBill(CancelPaymentMode);
}

} // namespace orvia
