/*
 * Lists the payments of the bill above the tab and turns four actions into work done by payment
 * forms. Each action runs inside guarded. Pay reads the bill's pool entry and either opens a new
 * payment form or offers to take the payment back, while deleting and confirming go through forms
 * living in the hidden m_panDelete. After deleting or confirming, and when a payment made here
 * reports its save through event, changed reloads the list and then tells the host. RefreshActions
 * derives what is enabled from the owner bill and the current row's state, and the methods call it
 * again before they act.
 */
#include "modules/cash/tab/TTCB002DetailForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/cash/payments/PaymentRoutines.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFrame>

namespace orvia::modules::cash {

namespace {

// State codes are compared without regard to case; `b` must be plain Latin text.
bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The main table of a host kind and its settlement party: the sales return keeps its bills with the
// deliveries; an expense claim pays its own settlement party of its kind.
struct Host {
    // These are pieces of SQL, not values, put into the query in Pay. `join` stands before "M.BlNo
    // = P.BlNo", so when it is empty bill and entry are matched by number alone.
    QString table, party, partyType, join = QStringLiteral("M.BlKindNo = P.BlKindNo AND ");
};
// The TBC003 test is by prefix, so a kind such as "TBC003A" also reads table TBC003; a kind that
// fits neither test falls to TBC001. 'WLDW' carries its own quotes because it goes into the SELECT
// as a literal, where TCA004 has a column.
Host hostOf(const QString& kind)
{
    if (kind.compare(QLatin1String("TCA004"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("TCA004"), QStringLiteral("M.SquareManNo"), QStringLiteral("M.SquareManTypeNo"), QString()};
    return {kind.startsWith(QLatin1String("TBC003"), Qt::CaseInsensitive) ? QStringLiteral("TBC003") : QStringLiteral("TBC001"),
            QStringLiteral("M.CAUnitNo"), QStringLiteral("'WLDW'")};
}

} // namespace

TTCB002DetailForm::TTCB002DetailForm(QWidget* parent) : TFundBillTab(QChar(u'付'), parent)
{
    setObjectName(QStringLiteral("TCB002DetailForm"));
    setCaption(QStringLiteral("付款单"));
    // Only the starting text: GetDetailRule writes it again from m_view, which SetPaymentsView may
    // have changed by then.
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM VCB002_5"));
    // The payments have no row numbers or marks.
    RowNoFieldName.clear();
    RowMarkFieldName.clear();
    ActPay = TabActions()->addAction(QStringLiteral("ActPay"), QStringLiteral("付款"));
    ActPay->OnExecute = [this](TAction*) { guarded([this] { Pay(); }); };
    // The tab's existing delete action is taken over with a new caption and handler; the other
    // three are added.
    ActDelete = Action(QStringLiteral("ActDelete"));
    ActDelete->setText(QStringLiteral("取消付款"));
    ActDelete->OnExecute = [this](TAction*) { guarded([this] { CancelPayment(); }); };
    actCheck = TabActions()->addAction(QStringLiteral("actCheck"), QStringLiteral("付款确认"));
    actCheck->setTag(-1);
    actCheck->OnExecute = [this](TAction*) { guarded([this] { ConfirmPayment(true); }); };
    actCancelCheck = TabActions()->addAction(QStringLiteral("actCancelCheck"), QStringLiteral("取消确认"));
    actCancelCheck->setTag(-1);
    actCancelCheck->OnExecute = [this](TAction*) { guarded([this] { ConfirmPayment(false); }); };
    // Payments are made, taken back and confirmed here, never edited in the tab.
    for (const char* name : {"ActSingleAppend", "ActSingleEdit", "ActSingleDel", "ActNew", "ActEdit", "ActApportion"})
        Action(QString::fromLatin1(name))->setVisible(false);
    OfferOnly({ActPay, ActDelete, actCheck, actCancelCheck});
    ActDelete->setVisible(true);
    // Runs at each opening. Every field is hidden first and the listed ones are shown again, so a
    // new column of the view stays out of the grid until it is named here, and a listed name the
    // view lacks is passed over.
    datasetResult.AfterOpen.add([](TDataSet& ds) {
        const struct {
            const char *name, *label, *format;
        } shown[] = {{"PayBN", "单据编号", ""},        {"BlKindName", "单据类型", ""}, {"SquareSum", "付款金额", "#,##0.00"},
                     {"RecManName", "制单人", ""},     {"RecDt", "制单日期", "yyyy-MM-dd"}, {"SquareDt", "付款日期", "yyyy-MM-dd"},
                     {"BlProcStateName", "状态", ""}, {"AffirmManNm", "确认人", ""},  {"AffirmDt", "确认日期", "yyyy-MM-dd"},
                     {"Memo", "备注", ""}};
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        for (const auto& c : shown)
            if (TField* f = ds.FindField(QString::fromLatin1(c.name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf8(c.label));
                // An empty format leaves the field's own display as it is.
                if (*c.format) f->SetDisplayFormat(QString::fromLatin1(c.format));
            }
    });
    // The payment forms the tab works through live here, out of sight.
    m_panDelete = new QFrame(this);
    m_panDelete->setObjectName(QStringLiteral("panDelete"));
    m_panDelete->hide();
    connect(GridResult(), &QAbstractItemView::doubleClicked, this, [this] {
        if (hasRows()) OpenBill(current("BlKindNo"), current("PayBN"), QStringLiteral("PayBN"));
    });
}

TTCB002DetailForm::~TTCB002DetailForm() = default;

std::unique_ptr<TDetailRule> TTCB002DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM ") + m_view);
    // The view serves both as the rows and as the list; the last two arguments are the columns
    // that tie a payment to its owner bill's number and kind, so a view given to SetPaymentsView
    // must have both.
    rule->AddRowsAndList(datasetDetail, m_view, datasetResult, m_view, QStringLiteral("ShiftToBN"), QStringLiteral("ShiftToBlKindNo"));
    return rule;
}

// Three rights serve four actions: actCancelCheck is not registered and takes its visibility from
// actCheck in RefreshActions.
void TTCB002DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), QString::number(PayHandle), ActPay);
    RegisterTabAction(PageCode(), QString::number(CancelPayHandle), ActDelete);
    RegisterTabAction(PageCode(), QString::number(ConfirmHandle), actCheck);
}

void TTCB002DetailForm::guarded(const std::function<void()>& work)
{
    // What the payment forms refuse (a right the operator lacks, a failed read) is shown, and the tab stays as it was.
    try {
        work();
    } catch (const std::exception& e) {
        // The program's own exceptions carry their message as a QString; the text of other
        // standard exceptions is read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        inform(own ? own->message() : QString::fromUtf8(e.what()), QStringLiteral("错误"));
    }
}

bool TTCB002DetailForm::hasRows() const { return datasetResult.Active() && !datasetResult.IsEmpty(); }

// Gives empty text when the list is closed or has no row, so callers can compare the answer
// without testing for a row first.
QString TTCB002DetailForm::current(const char* field) const
{
    return hasRows() ? datasetResult.FieldByName(QString::fromLatin1(field)).AsString().trimmed() : QString();
}

QString TTCB002DetailForm::currentState() const { return current("BlProcStateNo"); }

void TTCB002DetailForm::RefreshActions()
{
    TFundBillTab::RefreshActions();
    // ActPay is null until the constructor has made it; an earlier call stops here.
    if (!ActPay) return;
    const bool open = OwnerInEffect();
    ActPay->setEnabled(datasetResult.Active() && open);
    // With the owner bill in effect, a payment in state "REA" can be deleted or confirmed, one in
    // "END" can only have its confirmation taken back, and one in another state can only be
    // deleted.
    ActDelete->setEnabled(hasRows() && open && !same(currentState(), "END"));
    actCheck->setEnabled(hasRows() && open && same(currentState(), "REA"));
    actCancelCheck->setEnabled(hasRows() && open && same(currentState(), "END"));
    actCancelCheck->setVisible(actCheck->isVisible());
}

void TTCB002DetailForm::Pay()
{
    if (!DataModule() || BillNo().isEmpty()) return;
    const Host host = hostOf(OwnerKind());
    // The outer join keeps a pool entry whose bill row is not found; its state is then empty and
    // the check below refuses it. Only the first row, the one with the lowest ID, is used.
    auto entry = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT M.ComNo, %2 AS CAUnitNo, %3 AS PartyType, M.DeptNo, M.EmpNo, M.Memo, M.BlProcStateNo, P.PayBN, "
                                                "COALESCE(P.NoVerifySum, 0) AS NoVerifySum, P.CANo FROM TCC010 P LEFT OUTER JOIN %1 M "
                                                "ON %4M.BlNo = P.BlNo WHERE P.BlKindNo = :Kind AND P.BlNo = :No "
                                                "ORDER BY P.ID")
                                     .arg(host.table, host.party, host.partyType, host.join),
                                 {{QStringLiteral("Kind"), Variant(OwnerKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    const auto value = [&](const char* f) { return entry->FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    // Without an entry the bill is not in the pool, as a bill not in effect is not.
    if (entry->IsEmpty() || !same(value("BlProcStateNo"), "REA") || !OwnerInEffect()) {
        RefuseNotInEffect();
        return;
    }
    const Currency open = entry->FieldByName(QStringLiteral("NoVerifySum")).AsCurrency();
    // An open sum of 500 without a payment number leads to a new payment. A sum of 0, or 500 with
    // a number already in PayBN, goes on to the offer to take the payment back.
    if (open != Currency() && value("PayBN").isEmpty()) {
        const QString kind = ChoosePaymentKind(this, runKindDialog);
        if (kind.isEmpty()) return;
        TPaymentSource source;
        source.company = value("ComNo");
        source.party = value("CAUnitNo");
        source.partyType = value("PartyType");
        source.deptNo = value("DeptNo");
        source.empNo = value("EmpNo");
        source.memo = value("Memo");
        source.entries = u'\'' + value("CANo") + u'\'';
        // The entry of a goods receipt stands against the company (negative): the payment pays its size.
        source.sum = open < Currency() ? -open : open;
        source.sourceKind = OwnerKind();
        source.sourceNo = BillNo();
        // The hook runs on a form left from an earlier payment before that form is handed on, and
        // again on the form returned, so it must bear running twice for one payment.
        if (m_paymentForm && preparePaymentForm) preparePaymentForm(*m_paymentForm);
        if (TTCB002Form* form = CreatePaymentFromSource(m_paymentForm, kind, source, this); form && preparePaymentForm) preparePaymentForm(*form);
        return;
    }
    if (!AskTakeBack()) return;
    RefreshActions();
    // Visibility is tested here too, since CancelPayment itself looks only at whether the action
    // is enabled.
    if (ActDelete->isVisible() && ActDelete->isEnabled()) CancelPayment();
    else RefuseConfirmed(QStringLiteral("错误"));
}

// Acts on the current row of the list. An empty list disables the action as well, so it ends in
// the same refusal as a confirmed payment.
void TTCB002DetailForm::CancelPayment()
{
    RefreshActions();
    if (!ActDelete->isEnabled()) {
        RefuseConfirmed(QStringLiteral("错误"));
        return;
    }
    // A payment still waiting for its confirmation goes as it is; the form's delete asks first.
    DeletePaymentThroughForm(current("BlKindNo"), current("PayBN"), m_panDelete, preparePaymentForm);
    // The list is read again whatever the form answered; only an exception, which guarded shows,
    // skips this.
    changed();
}

// One method for both directions: `confirm` picks the action whose enabled state decides. Unlike
// CancelPayment it returns without a message when that action is disabled.
void TTCB002DetailForm::ConfirmPayment(bool confirm)
{
    RefreshActions();
    TAction* action = confirm ? actCheck : actCancelCheck;
    if (!action->isEnabled()) return;
    ConfirmPaymentThroughForm(confirm, current("BlKindNo"), current("PayBN"), m_panDelete, preparePaymentForm);
    changed();
}

// The reload comes first, so that the OnSaved callback finds the tab already showing the new
// payments.
void TTCB002DetailForm::changed()
{
    ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

bool TTCB002DetailForm::event(QEvent* e)
{
    // A payment made from the tab was saved: the tab and its host show it.
    if (e->type() == TBillSavedEvent::EventType) {
        changed();
        // The event is used up here and does not reach the base class.
        return true;
    }
    return TFundBillTab::event(e);
}

} // namespace orvia::modules::cash
