/*
 * Lists the receipts made for a host bill on a tab and lets the user make, take back, confirm and
 * unconfirm them. The tab itself writes nothing to the database: the work goes through receipt
 * forms, and changed() then reloads the list and tells the host. RefreshActions enables the
 * actions from the state of the host's bill and of the current receipt, and must run before an
 * action's enabled state is relied on. Gather takes the amount from the fund pool or, for a sales
 * contract, from the contract's open sum. AddTo puts the tab into a host and supplies the host's
 * states.
 */
#include "modules/cash/tab/TTCB001DetailForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "modules/cash/receipts/FundBillRoutines.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFrame>
#include <QLayout>
#include <QPointer>
#include <QPushButton>

namespace orvia::modules::cash {

namespace {

// Serves the detail rule and the printed table. The constructor's SELECT spells the same view out,
// so a change of view belongs in both places.
const QString View = QStringLiteral("VCB001_4");

// Compares whole strings without regard to case. Blanks count, so values read from the database
// are trimmed before they come here; an empty one matches no kind or state.
bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The main table of a host kind: the purchase return keeps its bills with the receipts of goods.
QString hostTable(const QString& kind) { return kind.startsWith(QLatin1String("TBC001"), Qt::CaseInsensitive) ? QStringLiteral("TBC001") : QStringLiteral("TBC003"); }

} // namespace

TTCB001DetailForm::TTCB001DetailForm(QWidget* parent) : TFundBillTab(QChar(u'收'), parent)
{
    setObjectName(QStringLiteral("TCB001DetailForm"));
    setCaption(QStringLiteral("收款单"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM VCB001_4"));
    // The receipts have no row numbers or marks: the ticks go by ID.
    RowNoFieldName.clear();
    RowMarkFieldName.clear();
    ActGath = TabActions()->addAction(QStringLiteral("ActGath"), QStringLiteral("收款"));
    ActGath->setTag(-1);
    // Every action runs through guarded, so an exception from a receipt form ends as a message
    // instead of leaving the event handler.
    ActGath->OnExecute = [this](TAction*) { guarded([this] { Gather(); }); };
    // This action comes from the base and gets a new caption and handler here, while the other
    // three are added by the tab.
    ActDelete = Action(QStringLiteral("ActDelete"));
    ActDelete->setText(QStringLiteral("取消收款"));
    ActDelete->OnExecute = [this](TAction*) { guarded([this] { CancelReceipt(); }); };
    actOK = TabActions()->addAction(QStringLiteral("actOK"), QStringLiteral("收款确认"));
    actOK->OnExecute = [this](TAction*) { guarded([this] { ConfirmReceipt(true); }); };
    actCancelOK = TabActions()->addAction(QStringLiteral("actCancelOK"), QStringLiteral("取消确认"));
    actCancelOK->OnExecute = [this](TAction*) { guarded([this] { ConfirmReceipt(false); }); };
    // Receipts are made, taken back and confirmed here, never edited in the tab.
    for (const char* name : {"ActSingleAppend", "ActSingleEdit", "ActSingleDel", "ActNew", "ActEdit", "ActApportion"})
        Action(QString::fromLatin1(name))->setVisible(false);
    OfferOnly({ActGath, ActDelete, actOK, actCancelOK});
    ActDelete->setVisible(true);
    datasetResult.AfterOpen.add([](TDataSet& ds) {
        const struct {
            const char *name, *label, *format;
        } shown[] = {{"BlKindName", "单据类型", ""}, {"GathBN", "单据编号", ""},   {"SquareSum", "收款金额", "#,##0.00"},
                     {"RecManName", "制单人", ""},   {"RecDt", "制单日期", "yyyy-MM-dd"}, {"SquareDt", "到账日期", "yyyy-MM-dd"},
                     {"BlProcStateName", "状态", ""}, {"AffirmManNm", "确认人", ""}, {"AffirmDt", "确认日期", "yyyy-MM-dd"},
                     {"Memo", "备注", ""}};
        // All columns are hidden first and the listed ones shown again. The hidden fields can
        // still be read: the code below takes BlKindNo and BlProcStateNo from them.
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        for (const auto& c : shown)
            if (TField* f = ds.FindField(QString::fromLatin1(c.name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf8(c.label));
                // An empty format in the list leaves the field's own format in place.
                if (*c.format) f->SetDisplayFormat(QString::fromLatin1(c.format));
            }
    });
    // The receipt forms the tab works through live here, out of sight.
    m_panDelete = new QFrame(this);
    m_panDelete->setObjectName(QStringLiteral("panDelete"));
    m_panDelete->hide();
    // Opens the receipt by its kind and number. The row test comes first because a double click
    // can reach an empty grid.
    connect(GridResult(), &QAbstractItemView::doubleClicked, this, [this] {
        if (!hasRows()) return;
        OpenBill(datasetResult.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(),
                 datasetResult.FieldByName(QStringLiteral("GathBN")).AsString().trimmed(), QStringLiteral("GathBN"));
    });
}

TTCB001DetailForm::~TTCB001DetailForm() = default;

// Ties the receipts to the host's bill by number and kind together, through ShiftToBN and
// ShiftToBlKindNo. It needs the data module's connection, which is why AddTo makes no tab for a
// host without one.
std::unique_ptr<TDetailRule> TTCB001DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, View, datasetResult, View, QStringLiteral("ShiftToBN"), QStringLiteral("ShiftToBlKindNo"));
    return rule;
}

// Links the rights' handles with the actions they govern. Confirming is not registered for
// TBC046_3, where RefreshActions hides it; actCancelOK is not registered at all, as its visibility
// follows actOK.
void TTCB001DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), QString::number(GathHandle), ActGath);
    RegisterTabAction(PageCode(), QString::number(CancelGathHandle), ActDelete);
    if (!same(BillKind(), "TBC046_3")) RegisterTabAction(PageCode(), QString::number(ConfirmHandle), actOK);
}

void TTCB001DetailForm::guarded(const std::function<void()>& work)
{
    // What the receipt forms refuse (a right the operator lacks, a failed read) is shown, and the tab stays as it was.
    try {
        work();
    } catch (const std::exception& e) {
        // The program's own exceptions carry their text as a QString; for others the what() text
        // is read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        inform(own ? own->message() : QString::fromUtf8(e.what()), QStringLiteral("错误"));
    }
}

// Activity is tested before emptiness, and callers ask this before they read a field of the
// current row.
bool TTCB001DetailForm::hasRows() const { return datasetResult.Active() && !datasetResult.IsEmpty(); }

// Without a row the state is an empty string, which equals neither "REA" nor "END".
QString TTCB001DetailForm::currentState() const
{
    return hasRows() ? datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed() : QString();
}

// Works out anew what the tab allows. While the host's bill is in effect, a receipt in state "REA"
// can be taken back or confirmed, and one in state "END" can only have its confirmation cancelled.
// Gathering depends on the host's bill and MayGather, not on the current receipt.
void TTCB001DetailForm::RefreshActions()
{
    TFundBillTab::RefreshActions();
    if (!ActGath) return;
    // AddTo sets this source last, so a refresh during the building of the page works without it.
    // Afterwards the host's current row is read each time, before OwnerInEffect is asked.
    if (m_ownerStates) {
        const auto [state, action] = m_ownerStates();
        SetOwnerBill({}, state, action);
    }
    const bool open = OwnerInEffect();
    ActGath->setEnabled(MayGather && open);
    ActDelete->setEnabled(hasRows() && open && !same(currentState(), "END"));
    actOK->setEnabled(MayGather && hasRows() && open && same(currentState(), "REA"));
    actCancelOK->setEnabled(MayGather && hasRows() && open && same(currentState(), "END"));
    // A sales contract's receipts are confirmed in the receipts' own forms; "取消确认" goes with "收款确认".
    if (same(BillKind(), "TBC046_3")) actOK->setVisible(false);
    // Has to follow the line above, since it copies the visibility that line may just have
    // changed.
    actCancelOK->setVisible(actOK->isVisible());
}

// Makes a receipt for what is still open on the bill's pool entry, or offers to take the existing
// one back. An entry with 300.00 in NoVerifySum and no PayBN leads to a receipt of 300.00; with 0,
// or with a PayBN, the user is asked about taking back instead.
void TTCB001DetailForm::Gather()
{
    if (!DataModule() || BillNo().isEmpty()) return;
    if (same(OwnerKind(), "TBC046_3")) return gatherForContract();
    TADOConnection& conn = DataModule()->DBConn;
    // The pool entry leads and the host's bill is joined to it, so an entry whose bill is not
    // found has no state and is refused below. If there are several entries, the one with the
    // lowest ID counts, as only the first row is read.
    auto entry = bills::openRows(conn,
                                 QStringLiteral("SELECT M.ComNo, M.CAUnitNo, M.DeptNo, M.EmpNo, M.BlProcStateNo, P.PayBN, "
                                                "COALESCE(P.NoVerifySum, 0) AS NoVerifySum, P.CANo FROM TCC010 P LEFT OUTER JOIN %1 M "
                                                "ON M.BlKindNo = P.BlKindNo AND M.BlNo = P.BlNo WHERE P.BlKindNo = :Kind AND P.BlNo = :No "
                                                "ORDER BY P.ID")
                                     .arg(hostTable(OwnerKind())),
                                 {{QStringLiteral("Kind"), Variant(OwnerKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    const auto value = [&](const char* f) { return entry->FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    // Without an entry the bill is not in the pool, as a bill not in effect is not.
    const QString state = entry->IsEmpty() ? QString() : value("BlProcStateNo");
    if (!same(state, "REA")) {
        RefuseNotInEffect();
        return;
    }
    // COALESCE in the query turns a null amount into 0, so an entry without an amount goes on to
    // the question below.
    if (entry->FieldByName(QStringLiteral("NoVerifySum")).AsCurrency() != Currency() && value("PayBN").isEmpty()) {
        TReceiptSource source;
        source.company = value("ComNo");
        source.party = value("CAUnitNo");
        source.deptNo = value("DeptNo");
        source.empNo = value("EmpNo");
        // The entry number is handed over inside single quotes: 1001 goes as '1001'.
        source.entries = u'\'' + value("CANo") + u'\'';
        source.sum = entry->FieldByName(QStringLiteral("NoVerifySum")).AsCurrency();
        makeReceipt(source);
        return;
    }
    if (!AskTakeBack()) return;
    // CancelReceipt is called directly, not through the action, so the action's visibility and
    // enabled state are tested here first.
    if (ActDelete->isVisible() && ActDelete->isEnabled()) CancelReceipt();
    else RefuseConfirmed(QStringLiteral("错误"));
}

void TTCB001DetailForm::gatherForContract()
{
    // A sales contract is received up to its amount, while it is in effect; the receipt is the contract's.
    auto contract = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT UnGathSum, BlProcStateNo, ComNo, ExteriorUnitNo, OperationDeptNo, OperationEmpNo, "
                                                   "ContractNo FROM VBC046_6 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                    {{QStringLiteral("Kind"), Variant(OwnerKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    const auto value = [&](const char* f) { return contract->FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    // No row counts as nothing open, which also keeps the state from being read from an empty
    // result.
    const Currency open = contract->IsEmpty() ? Currency() : contract->FieldByName(QStringLiteral("UnGathSum")).AsCurrency();
    // The amount is tested before the state, so a contract that fails both tests is refused for
    // its amount.
    if (open <= Currency()) {
        inform(QStringLiteral("该合同已全部收款，不能重复收款！"), captionHint());
        return;
    }
    if (!same(value("BlProcStateNo"), "REA")) {
        inform(QStringLiteral("该合同尚未生效，不能收款！"), captionHint());
        return;
    }
    TReceiptSource source;
    source.company = value("ComNo");
    source.party = value("ExteriorUnitNo");
    source.deptNo = value("OperationDeptNo");
    source.empNo = value("OperationEmpNo");
    source.contractNo = value("ContractNo");
    // The receipt is proposed for the whole open amount: with 500.00 in UnGathSum it starts at
    // 500.00.
    source.sum = open;
    makeReceipt(source);
}

// Takes the source by value because it completes it with the host bill's kind and number before
// passing it on.
void TTCB001DetailForm::makeReceipt(TReceiptSource source)
{
    // In the form of the kind the user chooses, made for the host's bill; the tab hears of its save.
    const QString kind = ChooseReceiptKind(this, runKindDialog);
    // An empty kind means none was chosen; nothing has been created by then.
    if (kind.isEmpty()) return;
    source.sourceKind = OwnerKind();
    source.sourceNo = BillNo();
    // A receipt form kept from an earlier call is prepared before it is used again. The one
    // returned by the next call is prepared afterwards, which is the first chance for a newly made
    // form.
    if (m_receiptForm && prepareReceiptForm) prepareReceiptForm(*m_receiptForm);
    if (TTCB001_CashForm* form = CreateReceiptFromSource(m_receiptForm, kind, source, this); form && prepareReceiptForm) prepareReceiptForm(*form);
}

// Takes the current receipt back. The states are refreshed first, as the host may have moved to
// another bill or state since the action was last enabled.
void TTCB001DetailForm::CancelReceipt()
{
    RefreshActions();
    if (!ActDelete->isEnabled()) {
        RefuseConfirmed(QStringLiteral("错误"));
        return;
    }
    // Kind and number are copied before the deletion, since the row they come from is reloaded
    // afterwards.
    const QString kind = datasetResult.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    const QString no = datasetResult.FieldByName(QStringLiteral("GathBN")).AsString().trimmed();
    // A receipt still waiting for its confirmation goes as it is; the form's delete asks first.
    DeleteReceiptThroughForm(kind, no, m_panDelete, prepareReceiptForm);
    // Runs whenever the deletion returns, whatever came of it. An exception skips it and is shown
    // by guarded.
    changed();
}

// Serves both directions: confirming needs a receipt in state "REA", cancelling one in state
// "END". The enabled state of the matching action, refreshed just before, stands for these
// conditions, and a disabled action ends the call without a message.
void TTCB001DetailForm::ConfirmReceipt(bool confirm)
{
    RefreshActions();
    TAction* action = confirm ? actOK : actCancelOK;
    if (!action->isEnabled()) return;
    const QString kind = datasetResult.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    const QString no = datasetResult.FieldByName(QStringLiteral("GathBN")).AsString().trimmed();
    ConfirmCashBankBill(confirm, kind, no, m_panDelete, prepareReceiptForm);
    changed();
}

// Reloads the receipts before calling OnSaved, so the host's handler finds the tab already up to
// date. OnSaved may be unset.
void TTCB001DetailForm::changed()
{
    ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

bool TTCB001DetailForm::event(QEvent* e)
{
    // A receipt made from the tab was saved: the tab and its host show it.
    if (e->type() == TBillSavedEvent::EventType) {
        changed();
        // The event ends here and does not reach the base; all other events do.
        return true;
    }
    return TFundBillTab::event(e);
}

// Places the receipts' table at x, y and returns where the next element can start, 500 below its
// end: at y 1000 with a height of 2000 that is 3500.
int TTCB001DetailForm::AddToPrint(print::TBillPrintTemplate& printTemplate, int x, int y)
{
    print::TDataTableElement* table = printTemplate.AddGridTable(GridResult(), x, y, QStringLiteral("收款单"));
    table->SetTableName(View);
    // The same column the detail rule joins on, here in capitals.
    table->FKName = QStringLiteral("SHIFTTOBN");
    return y + table->GetHeight() + 500;
}

// Adds the tab to a host once: a second call finds the tab among the host's children and returns
// it. The result is null for a host without a data module, so callers must test it.
TTCB001DetailForm* TTCB001DetailForm::AddTo(TvqQueryInputForm& host)
{
    if (auto* made = host.findChild<TTCB001DetailForm*>()) return made;
    if (!host.DataModule()) return nullptr;
    auto* tab = new TTCB001DetailForm;
    host.CreateDetailPage(tab, QStringLiteral("收款单"), QStringLiteral("SKD"), 1);
    auto* button = new QPushButton(QStringLiteral("收款"), host.panTitle());
    button->setObjectName(QStringLiteral("BtnActGath"));
    if (host.panTitle()->layout()) host.panTitle()->layout()->addWidget(button);
    // The tab is the context of the connection, so the button stops calling once the tab is gone.
    // The refresh comes first because the host's row may have changed since the actions were last
    // set.
    QObject::connect(button, &QPushButton::clicked, tab, [tab] {
        tab->RefreshActions();
        if (tab->ActGath->isVisible() && tab->ActGath->isEnabled()) tab->ActGath->Execute();
        else tab->MessageBox(tab, QStringLiteral("您暂时不能执行收款操作！"), captionHint(), MB_OK | MB_ICONINFORMATION);
    });
    // "细表权限" of a host that has none: the rights of the page while it shows.
    if (!host.Action(QStringLiteral("actDetailPope")) && !host.Action(QStringLiteral("ActDetailPope"))) {
        // Added only if the host has the action under neither spelling. The tab's parent is looked
        // up as the page, and nothing opens if it is not in the page control or its page is
        // hidden.
        host.ActionList()->addAction(QStringLiteral("actDetailPope"), QStringLiteral("细表权限"))->OnExecute = [&host, tab](TAction*) {
            const int at = host.PageControl1()->indexOf(tab->parentWidget());
            if (at >= 0 && host.PageControl1()->isTabVisible(at)) ShowDetailPagePope(QString::number(host.ObjectNo), QStringLiteral("SKD"), &host);
        };
    }
    // The host's listed bill gives the states the tab's actions go by.
    tab->m_ownerStates = [host = QPointer<TvqQueryInputForm>(&host)]() -> std::pair<QString, QString> {
        // The host is held through a QPointer, so a destroyed host gives empty states instead of a
        // dangling access, as does a closed or empty list.
        if (!host || !host->datasetResult.Active() || host->datasetResult.IsEmpty()) return {};
        const TField* state = host->datasetResult.FindField(QStringLiteral("BlProcStateNo"));
        const TField* action = host->datasetResult.FindField(QStringLiteral("BlActStateNo"));
        // State first, then action, in the order RefreshActions unpacks them. A column the host
        // lacks gives an empty string.
        return {state ? state->AsString() : QString(), action ? action->AsString() : QString()};
    };
    return tab;
}

} // namespace orvia::modules::cash
