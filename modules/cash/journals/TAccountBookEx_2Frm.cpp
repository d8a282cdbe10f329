/*
 * Turns the condition widgets into a DetailJournalConditions, has the rule read the matching
 * movements into a new dataset, and shows that in the grid through m_source. The widgets are made
 * late, by whichever of SetPope and FormShow first finds a data module, and a set m_actions marks
 * that as done. The row actions take bill number, bill kind and account from the current row of
 * m_rows, pass them to the bill form functions and use RunQuery to reload. A successful query
 * replaces m_rows, so no field or row pointer may be kept across RunQuery.
 */
#include "modules/cash/journals/TAccountBookEx_2Frm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ActionHandleTags.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// Field name to column heading, matched without regard to case in RunQuery. A field added to the
// rule's SELECT keeps its default heading until it has an entry here.
const std::pair<const char*, const char*> Captions[] = {
    {"AccountName", "账户名称"}, {"ComNm", "公司"}, {"SquareDt", "结算日期"}, {"SquareManName", "结算人名称"}, {"ReceiveSum", "收入金额"},
    {"PaySum", "支出金额"}, {"Memo", "摘要"}, {"ShowBlNo", "单据号码"}, {"DeptNm", "部门"}, {"GathPayTypeName", "收付种类"},
    {"RecManNm", "录入人"}, {"RecDt", "录入日期"}, {"FromBlNo", "源单号"}, {"TypeName", "资金收付类型"}, {"SquareManTypeName", "结算人类型"},
    {"BankSquareNo", "结算编号"}, {"BlTypeNm", "单据类型"}, {"UniteSplitBlNo", "合并拆分单号"}, {"SquareTypeName", "结算方式"}, {"EmpNm", "经办人"},
    {"AffStateNM", "确认状态"}, {"AffirmDt", "确认日期"}, {"AffirmManNm", "确认人"}};
// Kept out of the grid but still needed in the dataset: the actions read AccountNo, BlNo,
// BlKindNo, ComNo and BankCashMark from the current row, and the merge filter tests
// UniteSplitMark.
const char* const Hidden[] = {"AccountNo", "BlNo", "UniteSplitMark", "BlKindNo", "ComNo", "AffState", "BankCashMark"};

// A blank edit gives nullopt rather than zero, so that "no limit" and a typed 0 stay different.
std::optional<Currency> amountOf(const QLineEdit* edit)
{
    if (edit->text().trimmed().isEmpty()) return std::nullopt;
    return Currency::parse(edit->text().trimmed());
}

} // namespace

// No controls are made here, because build() ends by taking the connection from the data module,
// which may not exist yet when the form is constructed.
TAccountBookEx_2Frm::TAccountBookEx_2Frm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("AccountBookEx_2Frm"));
    setCaption(QStringLiteral("收付明细账"));
    resize(1100, 700);
}

// Defined here and not in the header, where TADODataSet is merely forward-declared: the unique_ptr
// needs the complete type to delete it.
TAccountBookEx_2Frm::~TAccountBookEx_2Frm() = default;

// Must run once, and before anything that reads the widgets, since their pointers are null until
// then. The actions come first because the query button below connects to actQuery.
void TAccountBookEx_2Frm::build()
{
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(m_actions);
    // Wraps a plain function as an action's handler, dropping the TAction argument that none of
    // the handlers here use.
    const auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    // The callback given to the functions that open bill forms, so a change made in such a form
    // can reload this list. The widget it receives is not needed.
    const auto done = [this](QWidget*) { RunQuery(); };
    actQuery = action("actQuery", "查询", [this] { RunQuery(); });
    actEdit = action("actEdit", "修改", [this, done] {
        rowAction([&](int type, const QString& no) { OpenFundBillByType(m_billForm, type, no, done, prepareBillForm); });
    });
    actDelete = action("actDelete", "删除", [this] {
        // The number and type arrive as rowAction's own copies, so they outlast the dataset that
        // RunQuery replaces. The list is reloaded when the delete reports true; otherwise the rows
        // and the current position stay.
        rowAction([this](int type, const QString& no) {
            if (DeleteFundBillByType(type, no, prepareBillForm)) RunQuery();
        });
    });
    // Does not go through rowAction: a new bill needs just the row's company and account, so a row
    // whose bill kind is unknown to GetFundBillType still serves.
    const auto make = [this, done](bool receipt) {
        if (!m_rows || !m_rows->Active() || m_rows->IsEmpty()) {
            MessageBox(this, QStringLiteral("请选择一条记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        // The medium follows the account of the row: 1 for a bank account, 0 for a cash box.
        const int medium = m_rows->FieldByName(QStringLiteral("BankCashMark")).AsBoolean() ? 1 : 0;
        (receipt ? OpenReceiptBillForAccount : OpenPaymentBillForAccount)(m_billForm, medium, current("ComNo"), current("AccountNo"), done, prepareBillForm);
    };
    ActGath = action("ActGath", "收款", [make] { make(true); });
    ActPay = action("ActPay", "付款", [make] { make(false); });
    // The kinds are 0 transfer between accounts, 1 withdrawal, 2 hand-over and 3 deposit; the
    // number is passed on unchanged to the bill form, so the order matters.
    const auto transfer = [this, done](int kind) {
        if (!m_rows || !m_rows->Active() || m_rows->IsEmpty()) {
            MessageBox(this, QStringLiteral("请选择一条记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        // Bank to bank and withdrawals leave a bank account, hand-overs and deposits a cash box.
        const bool bank = m_rows->FieldByName(QStringLiteral("BankCashMark")).AsBoolean();
        // Kinds 0 and 1 need a bank account, 2 and 3 a cash box. On a cash box row with kind 1,
        // bank is false and kind <= 1 is true, so they differ and the user is told it is not a
        // bank account.
        if (bank != (kind <= 1)) {
            MessageBox(this, bank ? QStringLiteral("该账户非现金账户！") : QStringLiteral("该账户非银行账户！"), QStringLiteral("提示"),
                       MB_OK | MB_ICONINFORMATION);
            return;
        }
        OpenTransferBillForAccount(m_billForm, kind, current("ComNo"), current("AccountNo"), done, prepareBillForm);
    };
    ActConvAccount = action("ActConvAccount", "转户", [transfer] { transfer(0); });
    ActBringCash = action("ActBringCash", "提现", [transfer] { transfer(1); });
    ActConnect = action("ActConnect", "交接", [transfer] { transfer(2); });
    ActPayFund = action("ActPayFund", "缴款", [transfer] { transfer(3); });
    const auto confirm = [this](bool on) {
        rowAction([this, on](int type, const QString& no) {
            // One bill can stand in the list with a row for either side, so the side to confirm is
            // worked out from the row's bill kind and whether its received amount is above zero.
            // m_rows needs no null check here, because rowAction has already found a bill number
            // in its current row.
            const bool paySide = JournalRowPaySide(current("BlKindNo"), m_rows->FieldByName(QStringLiteral("ReceiveSum")).AsCurrency() > Currency());
            if (ConfirmFundBillByType(paySide, on, type, no, prepareBillForm)) RunQuery();
        });
    };
    ActAffirm = action("ActAffirm", "确认", [confirm] { confirm(true); });
    ActCancelAffirm = action("ActCancelAffirm", "取消确认", [confirm] { confirm(false); });

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(ClientArea());
    panel->setObjectName(QStringLiteral("panCondition"));
    auto* grid = new QGridLayout(panel);
    const auto combo = [panel](const char* name, const char* code) {
        auto* c = new TvqLookUpComboBox2(panel);
        c->setObjectName(QString::fromLatin1(name));
        c->setDispatchCode(QString::fromLatin1(code));
        return c;
    };
    grid->addWidget(new QLabel(QStringLiteral("公司:"), panel), 0, 0);
    Com = combo("Com", "TAF022");
    grid->addWidget(Com, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("账户:"), panel), 0, 2);
    Account = combo("Account", "TAC009_ALL");
    grid->addWidget(Account, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("结算人类型:"), panel), 0, 4);
    SquareManTypeNo = combo("SquareManTypeNo", "TAS021");
    grid->addWidget(SquareManTypeNo, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("收付款类型:"), panel), 1, 0);
    auto* kinds = new QHBoxLayout;
    // The kind buttons and the date buttons share the parent panel. Without a group of their own
    // Qt would treat them as one exclusive set, and choosing a date type would clear the chosen
    // kind.
    auto* kindGroup = new QButtonGroup(panel);
    // The tuples hold the addresses of the member pointers, so the loop fills the members
    // themselves; Conditions() and applyMergeFilter() read them later.
    for (auto [button, name, caption] : {std::tuple{&KindAll, "KindAll", "全部"}, {&KindReceipts, "KindReceipts", "收款"},
                                         {&KindPayments, "KindPayments", "付款"}, {&KindTransfers, "KindTransfers", "转户"}}) {
        *button = new QRadioButton(QString::fromUtf8(caption), panel);
        (*button)->setObjectName(QString::fromLatin1(name));
        kindGroup->addButton(*button);
        kinds->addWidget(*button);
    }
    KindAll->setChecked(true);
    grid->addLayout(kinds, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("金额:"), panel), 1, 2);
    auto* amounts = new QHBoxLayout;
    PayFrom = new QLineEdit(panel);
    PayFrom->setObjectName(QStringLiteral("PayFrom"));
    PayFrom->setPlaceholderText(QStringLiteral("请输入数字"));
    PayTo = new QLineEdit(panel);
    PayTo->setObjectName(QStringLiteral("PayTo"));
    PayTo->setPlaceholderText(QStringLiteral("请输入数字"));
    amounts->addWidget(PayFrom);
    amounts->addWidget(new QLabel(QStringLiteral("至"), panel));
    amounts->addWidget(PayTo);
    grid->addLayout(amounts, 1, 3);
    auto* dates = new QHBoxLayout;
    auto* dateGroup = new QButtonGroup(panel);
    BySettlement = new QRadioButton(QStringLiteral("结算日期:"), panel);
    BySettlement->setObjectName(QStringLiteral("DateGroupSettled"));
    ByConfirmation = new QRadioButton(QStringLiteral("确认日期:"), panel);
    ByConfirmation->setObjectName(QStringLiteral("DateGroupConfirmed"));
    dateGroup->addButton(BySettlement);
    dateGroup->addButton(ByConfirmation);
    BySettlement->setChecked(true);
    DateTimeFrom = new TDateEdit(panel);
    DateTimeFrom->setObjectName(QStringLiteral("DateTimeFrom"));
    DateTimeTo = new TDateEdit(panel);
    DateTimeTo->setObjectName(QStringLiteral("DateTimeTo"));
    for (QWidget* w : {static_cast<QWidget*>(BySettlement), static_cast<QWidget*>(ByConfirmation), static_cast<QWidget*>(DateTimeFrom)}) dates->addWidget(w);
    dates->addWidget(new QLabel(QStringLiteral("至"), panel));
    dates->addWidget(DateTimeTo);
    grid->addLayout(dates, 1, 4, 1, 2);
    auto* query = new QPushButton(QStringLiteral("查询"), panel);
    query->setObjectName(QStringLiteral("btnQuery"));
    // Goes through the action instead of calling RunQuery directly, so the button and the action
    // share one handler.
    connect(query, &QPushButton::clicked, actQuery, [this] { actQuery->Execute(); });
    grid->addWidget(query, 1, 6);
    outer->addWidget(panel);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("过滤："), ClientArea()));
    auto* mergeGroup = new QButtonGroup(ClientArea());
    for (auto [button, name, caption] : {std::tuple{&RBtnHebing, "RBtnHebing", "合并"}, {&RBtnChaifen, "RBtnChaifen", "拆分"}, {&RBtnALL, "RBtnALL", "全部"}}) {
        *button = new QRadioButton(QString::fromUtf8(caption), ClientArea());
        (*button)->setObjectName(QString::fromLatin1(name));
        mergeGroup->addButton(*button);
        filter->addWidget(*button);
        // A change of choice toggles two buttons, the one going off and the one going on; reacting
        // to the latter filters once.
        connect(*button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) applyMergeFilter();
        });
    }
    // This already fires the handler above, which returns at once because no rows have been read
    // yet.
    RBtnALL->setChecked(true);
    filter->addStretch(1);
    outer->addLayout(filter);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    outer->addWidget(gridResult, 1);
    m_source = new TDataSource(this);
    gridResult->SetDataSource(m_source);
    new TGridColumnAutoFit(gridResult);
    // Narrows the accounts to the chosen company plus the entries under company '-1', which stay
    // on offer for every company. The filter is set before SelectFirstLimitID so that the
    // selection is made from the narrowed list. With no company chosen the filter is emptied and
    // switched off.
    connect(Com, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        Account->setFilter(Com->Value().isEmpty() ? QString()
                                                  : QStringLiteral("ComNo=%1 or ComNo='-1'").arg(sql::quotedLiteral(Com->Value())));
        Account->setFiltered(!Com->Value().isEmpty());
        Account->SelectFirstLimitID();
    });
    // RunQuery does nothing until the rule exists.
    m_rule = std::make_unique<TAccountBookEx_2Rule>(DataModule()->DBConn);
}

// May run before or after FormShow, so it builds the form itself if that has not been done.
// Without a data module it stops early, leaving the build to a later call.
void TAccountBookEx_2Frm::SetPope()
{
    TvqStandardForm::SetPope();
    if (!DataModule()) return;
    if (!m_actions) build();
    // With no object number there is nothing to look rights up by, so the actions are left
    // untagged.
    if (ObjectNo <= 0) return;
    // Lists the actions that write or open a bill; actQuery is left out because it just reads. The
    // tags are set before setRights, so the rights are applied to actions already tagged.
    TagWritingActions(DataModule()->DBConn, ObjectNo, *m_actions,
                      {actEdit, actDelete, ActGath, ActPay, ActAffirm, ActCancelAffirm, ActConvAccount, ActBringCash, ActConnect, ActPayFund});
    m_actions->setRights(rights());
}

// The default dates and the first query belong to the first show with a data module; m_shown keeps
// later shows from overwriting the dates the user has chosen.
void TAccountBookEx_2Frm::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule() || m_shown) return;
    if (!m_actions) build();
    m_shown = true;
    // The server's date rather than the workstation's, whose clock may differ. On 17 May the range
    // becomes 1 May to 17 May.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    DateTimeFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTimeTo->setDate(today);
    RunQuery();
}

// Reads the widgets afresh on each call and needs build() to have run. An empty date edit leaves
// its bound at the default, which the rule takes as open.
DetailJournalConditions TAccountBookEx_2Frm::Conditions() const
{
    DetailJournalConditions c;
    c.company = Com->Value();
    c.account = Account->Value();
    c.kinds = KindReceipts->isChecked()    ? DetailJournalConditions::Kinds::Receipts
              : KindPayments->isChecked()  ? DetailJournalConditions::Kinds::Payments
              : KindTransfers->isChecked() ? DetailJournalConditions::Kinds::Transfers
                                           : DetailJournalConditions::Kinds::All;
    c.amountFrom = amountOf(PayFrom);
    c.amountTo = amountOf(PayTo);
    // A range with one end missing is dropped whole: 100 in the first edit and nothing in the
    // second means no amount condition at all.
    if (!c.amountFrom || !c.amountTo) c.amountFrom = c.amountTo = std::nullopt;
    c.squareManType = SquareManTypeNo->Value();
    c.dates = ByConfirmation->isChecked() ? DetailJournalConditions::Dates::Confirmed : DetailJournalConditions::Dates::Settled;
    if (!DateTimeFrom->isEmpty()) c.from = DateTime::fromQDate(DateTimeFrom->date());
    // The whole last day.
    if (!DateTimeTo->isEmpty()) c.to = DateTime::fromQDate(DateTimeTo->date().addDays(1));
    return c;
}

// Reads the list again under the current conditions. Conditions() is called inside the try too, so
// an Exception from it or from the rule becomes a message, and the rows shown before stay in
// place.
void TAccountBookEx_2Frm::RunQuery()
{
    if (!m_rule) return;
    WaitCursor wait;
    try {
        auto rows = m_rule->Read(Conditions());
        for (int i = 0; i < rows->FieldCount(); ++i) {
            TField& f = rows->Fields(i);
            for (const auto& [name, caption] : Captions)
                if (f.FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) f.SetDisplayLabel(QString::fromUtf8(caption));
            if (f.DataType() == ftCurrency || f.DataType() == ftBCD) f.SetDisplayFormat(QStringLiteral("#,##0.00"));
            if (f.DataType() == ftDateTime) f.SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        }
        // A name the query does not return is passed over.
        for (const char* name : Hidden)
            if (TField* f = rows->FindField(QString::fromLatin1(name))) f->SetVisible(false);
        // The source is moved to the new dataset before the assignment below destroys the old one;
        // the other way round it would for a moment point at a deleted dataset.
        m_source->setDataSet(rows.get());
        m_rows = std::move(rows);
        // The filter belongs to the dataset, so the new one needs the user's choice applied again.
        applyMergeFilter();
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

// Narrows the rows already read, without a new query. The marks are the ones the rule turns into a
// suffix on the shown bill number: 'T' merged, 'F' split.
void TAccountBookEx_2Frm::applyMergeFilter()
{
    if (!m_rows || !m_rows->Active()) return;
    m_rows->SetFilter(RBtnHebing->isChecked() ? QStringLiteral(" UniteSplitMark='T' ") : RBtnChaifen->isChecked() ? QStringLiteral(" UniteSplitMark='F' ") : QString());
    m_rows->SetFiltered(true);
}

// Gives an empty string alike for no dataset, no row, an unknown field and a null value, so
// callers have one case to test.
QString TAccountBookEx_2Frm::current(const char* field) const
{
    if (!m_rows || !m_rows->Active() || m_rows->IsEmpty()) return {};
    const TField* f = m_rows->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Common frame of the edit, delete and confirm actions: it finds the bill behind the current row,
// and shows an Exception from the work as an error message. A bill kind without a known type gets
// the same message as no selection.
void TAccountBookEx_2Frm::rowAction(const std::function<void(int, const QString&)>& work)
{
    // Both values are copied out before the work starts, because the work may run the query again
    // and so replace m_rows.
    const QString no = current("BlNo");
    const std::optional<int> type = GetFundBillType(current("BlKindNo"));
    if (no.isEmpty() || !type) {
        MessageBox(this, QStringLiteral("请选择一条记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    try {
        work(*type, no);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
}

} // namespace orvia::modules::cash
