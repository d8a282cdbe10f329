/*
 * Posts the selected bills through a poster obtained per bill kind, and takes back receipts and
 * payments through the form's rule. Post handles the form's own bills first and then, for listed
 * kinds, offers the related ones, split by RelatedBillsByKind so that postKind sees one kind at a
 * time. The cancel methods ask the form's check first and then save the bill in a mode of their
 * own.
 */
#include "framework/forms/input/TVoucherPosting.h"

#include "framework/data/checks/PostingChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QRegularExpression>

namespace orvia {

namespace {

// A function-local static is built on first use, so a factory can be set even while other globals
// are still being initialised. Until one is set it is an empty function, which postKind tests
// before calling.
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
    // postKind uses the data module without testing it again, so it must not be reached without
    // one.
    if (!dm) return;
    const QStringList bills = SplitKeys(m_form.GetVoucherBlNos());
    const QString condition = m_form.GetVoucherBlKindNo();
    if (bills.isEmpty()) {
        m_form.MessageBox(&m_form, QStringLiteral("请选择需要出账的单据!"), QStringLiteral("提示"), 0);
        return;
    }
    // Receipts and sales of the listed kinds offer their related bills once
    // their own vouchers are written; the form is refreshed after that step.
    const bool offerRelated = checks::IsListedVoucherKind(condition);
    if (!postKind(m_form.GetBlKindNo(), bills, condition, !offerRelated) || !offerRelated) return;
    QString relatedCondition, relatedList;
    m_form.GetRelatedVoucherBills(relatedCondition, relatedList);
    const QStringList related = SplitKeys(relatedList);
    if (related.isEmpty()) {
        // Nothing more to offer: the list shows what was posted.
        m_form.Refresh();
        return;
    }
    const QString ask = QStringLiteral("关联单据:\n\r") + related.join(u',') + QStringLiteral("\n\r") + QStringLiteral("是否需要出账?");
    if (m_form.MessageBox(QApplication::activeWindow(), ask, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The related bills may be of several kinds: each kind is posted by its own poster.
    for (const RelatedGroup& group : RelatedBillsByKind(relatedCondition, related)) {
        if (group.kind.isEmpty()) {
            m_form.MessageBox(&m_form, QStringLiteral("关联单据%1没有单据种类，不能出账！").arg(group.bills.join(u',')),
                              QStringLiteral("提示"), MB_ICONINFORMATION);
            continue;
        }
        // A refusal ends the run: later groups are not posted, and earlier ones are not undone
        // here. Bills without a kind, by contrast, are only reported and passed over.
        if (!postKind(group.kind, group.bills, group.condition, true)) return;
    }
}

// bills is a copy, so a change PrepareBillsForPosting makes to it stays out of the caller's list.
// The poster gets the list as that check left it, together with the company number the check put
// into comNo.
bool TVoucherPosting::postKind(const QString& kind, QStringList bills, const QString& condition, bool refreshAfter)
{
    std::unique_ptr<IVoucherPoster> poster = posterFactory() ? posterFactory()(kind) : nullptr;
    if (!poster) {
        m_form.MessageBox(&m_form, QStringLiteral("该单据种类还没有设置出账，不能出账！"), QStringLiteral("提示"),
                          MB_ICONINFORMATION);
        return false;
    }
    QString comNo;
    if (!checks::PrepareBillsForPosting(kind, bills, m_form.GetVoucherComNoFieldName(), comNo, &m_form.DataModule()->DBConn))
        return false;
    // The list shows what was written, also when the writing failed half-way.
    try {
        poster->Execute(comNo, bills, condition);
    } catch (...) {
        if (refreshAfter) m_form.Refresh();
        throw;
    }
    if (refreshAfter) m_form.Refresh();
    return true;
}

// For the bills A, B, C and the condition "(BlKindNo = 'K1' AND BlNo = 'A') or (BlKindNo = 'K2'
// AND BlNo = 'B')" the result is K1 with A, K2 with B, and an empty kind with C. A named group
// carries only its own terms as condition; C's group has none.
std::vector<TVoucherPosting::RelatedGroup> TVoucherPosting::RelatedBillsByKind(const QString& condition,
                                                                              const QStringList& bills)
{
    // The terms "(BlKindNo = 'K' AND BlNo = 'N')" of the related condition
    // name each related bill with its kind.
    static const QRegularExpression term(
        QStringLiteral("BlKindNo\\s*=\\s*('(?:[^']|'')*')\\s+AND\\s+BlNo\\s*=\\s*('(?:[^']|'')*')"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<RelatedGroup> groups;
    auto groupOf = [&groups](const QString& kind) -> RelatedGroup& {
        for (RelatedGroup& g : groups)
            if (g.kind.compare(kind, Qt::CaseInsensitive) == 0) return g;
        groups.push_back(RelatedGroup{kind, {}, {}});
        return groups.back();
    };
    QStringList named;
    for (auto it = term.globalMatch(condition); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString kind = sql::literalText(m.captured(1)).trimmed(), no = sql::literalText(m.captured(2));
        // Terms for bills outside the list are dropped, and a kind and number named twice count
        // once. The line break keeps the two parts apart, and section below takes the number from
        // behind it.
        if (!bills.contains(no) || named.contains(kind + u'\n' + no)) continue;
        named << kind + u'\n' + no;
        RelatedGroup& g = groupOf(kind);
        g.bills << no;
        g.condition += (g.condition.isEmpty() ? QString() : QStringLiteral(" or ")) + u'(' + m.captured(0) + u')';
    }
    for (const QString& no : bills) {
        bool found = false;
        for (const QString& n : named) found = found || n.section(u'\n', 1) == no;
        if (!found) groupOf(QString()).bills << no;
    }
    return groups;
}

// True means refused: CheckRelatedBills reported something and its messages were shown under head.
// The two public checks return the opposite.
bool TVoucherPosting::relatedRefusal(const QString& head)
{
    QStringList kinds;
    QString messages;
    if (!m_form.CheckRelatedBills(kinds, messages, QString(), 1, nullptr)) return false;
    m_form.MessageBox(m_form.GetMessageParent(), head + QStringLiteral("\r\n") + messages, m_form.GetPhrase(7008),
                      MB_ICONINFORMATION);
    return true;
}

bool TVoucherPosting::CanCancelReceipt()
{
    return !relatedRefusal(FormatPhrase(m_form.GetPhrase(1077), {QStringLiteral("\r\n")}));
}

bool TVoucherPosting::CanCancelPayment() { return !relatedRefusal(m_form.GetPhrase(1078)); }

void TVoucherPosting::CancelReceipt()
{
    if (!m_form.CanCancelReceipt() || !m_form.GetRule()) return;
    try {
        m_form.GetRule()->SaveBill(CancelReceiptMode);
    } catch (const std::exception& e) {
        m_form.AppMessageBox(m_form.FailedOperationText(QString::fromUtf8(e.what())), m_form.GetPhrase(1009), MB_ICONINFORMATION);
    }
}

// Asks the form's check, not the method of this class. Unlike in CancelReceipt, an exception from
// the save goes on to the caller.
void TVoucherPosting::CancelPayment()
{
    if (m_form.CanCancelPayment() && m_form.GetRule()) m_form.GetRule()->SaveBill(CancelPaymentMode);
}

} // namespace orvia
