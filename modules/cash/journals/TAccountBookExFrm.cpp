/*
 * Shows the journal of one company's account as two linked grids, day rows on the left and the
 * bills behind them on the right, for a bank account or a cash box as IsCash() tells. The query
 * dialog or the strip's combos set the conditions, RefreshBook has m_books build both data sets,
 * and the current day row then becomes the filter of the detail rows. Bill actions take the
 * current detail row and go through FundBillDispatch, after which a changed book is rebuilt and
 * the cursor put back. build() must run before the controls, m_actions or m_books are used.
 */
#include "modules/cash/journals/TAccountBookExFrm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "framework/data/checks/PrintPermits.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/print/TTemplatePages.h"
#include "platform/core/BusinessClock.h"
#include "modules/cash/dutycentre/TDutyCenterGJForm.h"
#include "modules/cash/journals/TAccountBookExRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QCheckBox>
#include <QPrinter>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// The columns the journals keep for themselves.
const char* const HiddenColumns[] = {"BlKindNo", "GathPayTypeNo", "OtherGathPayClsNo", "SquareManNo", "SquareManTypeNo", "TotType",
                                     "MoneyGathPayTypeNo", "MoneyGathPayTypeNoPath", "GathPayNoPath", "SortID", "DutyCenterNo", "SquareDt1",
                                     "ComNo", "AffState"};

// Captions of the journal's columns, as the fund-movement view's dictionary names them.
const std::pair<const char*, const char*> Captions[] = {
    {"mark", " "}, {"ID", "序号"}, {"SquareDt", "结算日期"}, {"SquareManName", "结算人名称"}, {"ReceiveSum", "收入金额"}, {"PaySum", "支出金额"},
    {"Sum", "余额"}, {"Memo", "摘要"}, {"ShowBlNo", "单据号码"}, {"DeptNm", "部门"}, {"GathPayTypeName", "收付种类"}, {"RecManNm", "录入人"},
    {"RecDt", "录入日期"}, {"FromBlNo", "源单号"}, {"TypeName", "资金收付类型"}, {"SquareManTypeName", "结算人类型"}, {"BankSquareNo", "结算编号"},
    {"BlTypeNm", "单据类型"}, {"UniteSplitBlNo", "合并拆分单号"}, {"SquareTypeName", "结算方式"}, {"EmpNm", "经办人"}, {"DutyCenterName", "责任中心"},
    {"AffStateNM", "确认状态"}, {"AffirmDt", "确认日期"}, {"AffirmManNm", "确认人"}, {"BlNo", "单据号码"}};

// Zero-padded, year first, so the filters on SquareDt1 can compare days as text and still get date
// order.
QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// Sets only name, caption and size. The controls and actions wait for build(), which needs the
// data module.
TAccountBookExFrm::TAccountBookExFrm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("AccountBookExFrm"));
    setCaption(QStringLiteral("银行日记账"));
    resize(1100, 700);
}

// Defined here, where TAccountBookExRule is a complete type, as the unique_ptr m_books needs it to
// delete the rule.
TAccountBookExFrm::~TAccountBookExFrm() = default;

TAccountBookEx_1Frm::TAccountBookEx_1Frm(QWidget* parent) : TAccountBookExFrm(parent)
{
    setObjectName(QStringLiteral("AccountBookEx_1Frm"));
    setCaption(QStringLiteral("现金日记账"));
}

// Makes the actions, the controls, the query dialog and the rule, once. m_actions doubles as the
// mark that this has happened: FormShow, SetPope and ShowQueryDialog call build() only while it is
// null, so it has to be set here and nowhere earlier. DataModule() is dereferenced for the rule,
// so it must exist by then.
void TAccountBookExFrm::build()
{
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(m_actions);
    const auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    const bool cash = IsCash();
    const int medium = cash ? 0 : 1;
    actQuery = action("actQuery", "查询", [this] { ShowQueryDialog(); });
    actExport = action("actExport", "导出", [this] {
        // The detail grid is the default; the day grid is exported only when it holds the focus
        // itself.
        TDBGrid* grid = GridDetail->hasFocus() || !GridDay->hasFocus() ? GridDetail : GridDay;
        ExportGridToExcel(*grid, Caption() + GetServerDateTime(&DataModule()->DBConn).toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    });
    actExport->setToolTip(QStringLiteral("输出为EXCEL文档"));
    actPrinter = action("actPrinter", "打印", [this] { PrintBook(); });
    ActGath = action("ActGath", "收款", [this, medium] {
        // The opened bills share the one holder m_billForm, so opening another bill frees the form
        // of the one before. BillFormDone runs after the save and moves the journal to the saved
        // bill.
        OpenReceiptBillForAccount(m_billForm, medium, m_queryCompany, m_queryAccount, [this](QWidget* f) { BillFormDone(f); }, prepareBillForm);
    });
    ActPay = action("ActPay", "付款", [this, medium] {
        OpenPaymentBillForAccount(m_billForm, medium, m_queryCompany, m_queryAccount, [this](QWidget* f) { BillFormDone(f); }, prepareBillForm);
    });
    // The kind is the transfer number of OpenTransferBillForAccount, not a FundBillTypes value: 3
    // here means a cash deposit, whose type is 7.
    const auto transfer = [this](int kind) {
        OpenTransferBillForAccount(m_billForm, kind, m_queryCompany, m_queryAccount, [this](QWidget* f) { BillFormDone(f); }, prepareBillForm);
    };
    ActConvAccount = action("ActConvAccount", "转户", [transfer] { transfer(0); });
    ActBringCash = action("ActBringCash", "提现", [transfer] { transfer(1); });
    ActConnect = action("ActConnect", "交接", [transfer] { transfer(2); });
    ActPayFund = action("ActPayFund", "缴款", [transfer] { transfer(3); });
    // A bank account pays to a bank or into cash, a cash box hands over or pays into the bank.
    for (TAction* a : {ActConvAccount, ActBringCash}) a->setVisible(!cash);
    for (TAction* a : {ActConnect, ActPayFund}) a->setVisible(cash);
    actEdit = action("actEdit", "修改", [this] {
        rowAction([this](int type, const QString& no) { OpenFundBillByType(m_billForm, type, no, [this](QWidget* f) { BillFormDone(f); }, prepareBillForm); });
    });
    actDelete = action("actDelete", "删除", [this] {
        rowAction([this](int type, const QString& no) {
            // Read before the delete: RefreshBook rebuilds the rows, and the deleted bill's day
            // can no longer be taken from the current one. Relocate then returns to that day even
            // though the bill itself is gone.
            const QString day = currentField("SquareDt1");
            if (DeleteFundBillByType(type, no, prepareBillForm)) {
                RefreshBook();
                Relocate(day, no);
            }
        });
    });
    ActAffirm = action("ActAffirm", "确认", [this] { ConfirmCurrentBill(true); });
    ActGathPayAffirm = action("ActGathPayAffirm", "收付款确认", [this] { ConfirmCurrentBill(true); });
    ActCancelAffirm = action("ActCancelAffirm", "取消确认", [this] { ConfirmCurrentBill(false); });
    ActCancelGathPayaffirm = action("ActCancelGathPayaffirm", "取消收付款确认", [this] { ConfirmCurrentBill(false); });
    const auto print = [this](int mode) { rowAction([this, mode](int type, const QString& no) { PrintFundBillByType(type, no, mode, prepareBillForm); }); };
    ActPrintAdmiss = action("ActPrintAdmiss", "增加打印许可", [print] { print(0); });
    actPrintBl = action("actPrintBl", "打印", [print] { print(1); });
    actPrintDesignBl = action("actPrintDesignBl", "打印模板设计", [print] { print(2); });
    actPrintPreviewBl = action("actPrintPreviewBl", "打印预览", [print] { print(3); });
    ActBuildRelation = action("ActBuildRelation", "归集", [this] { GatherToDutyCentre(); });
    ActBuildRelation->setToolTip(QStringLiteral("责任中心归集"));
    ActDutyCenterGJ = action("ActDutyCenterGJ", "责任中心归集", [this] { GatherToDutyCentre(); });
    // Refuses a range that ends before it starts and leaves the dialog open; one single day is
    // accepted. m_queryResult is what ShowQueryDialog reads afterwards, so it is set before the
    // dialog closes.
    TAction* ok = BitBtn2 = action("BitBtn2", "确定", [this] {
        if (DateTimeTo->date() < DateTimeFrom->date()) {
            MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        // The receipt, payment and transfer actions open their new bills on these two values.
        m_queryCompany = Com->Value();
        m_queryAccount = Account->Value();
        m_queryResult = mrOk;
        CloseShownQueryDialog(m_queryDialog, mrOk);
    });

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    const QString accounts = cash ? QStringLiteral("TAC009_5") : QStringLiteral("TAC009_1");
    const auto combo = [&](QWidget* parent, const char* name, const QString& code) {
        auto* c = new TvqLookUpComboBox2(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setDispatchCode(code);
        return c;
    };
    // PrintBook also hands this strip to the template as its source panel, so what is placed here
    // can reach the printout.
    auto* strip = m_strip = new QWidget(ClientArea());
    strip->setObjectName(QStringLiteral("panGridTitle"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(4, 2, 4, 2);
    stripRow->addWidget(new QLabel(QStringLiteral("公司:"), strip));
    ComQuery = combo(strip, "ComQuery", QStringLiteral("TAF022"));
    stripRow->addWidget(ComQuery, 1);
    stripRow->addWidget(new QLabel(QStringLiteral("账户:"), strip));
    AccountQuery = combo(strip, "AccountQuery", accounts);
    stripRow->addWidget(AccountQuery, 1);
    ViewAffirm = new QCheckBox(QStringLiteral("查看已确认"), strip);
    ViewAffirm->setObjectName(QStringLiteral("ViewAffirm"));
    ViewAffirm->setToolTip(QStringLiteral("查看已确认单据"));
    ViewAffirm->setChecked(true);
    ViewUnAffirm = new QCheckBox(QStringLiteral("查看未确认"), strip);
    ViewUnAffirm->setObjectName(QStringLiteral("ViewUnAffirm"));
    ViewUnAffirm->setToolTip(QStringLiteral("查看未确认单据"));
    stripRow->addWidget(ViewAffirm);
    stripRow->addWidget(ViewUnAffirm);
    outer->addWidget(strip);

    // The query panel lives in the query dialog.
    m_queryPanel = new QWidget(this);
    m_queryPanel->setObjectName(QStringLiteral("Panel2"));
    auto* q = new QVBoxLayout(m_queryPanel);
    auto* q1 = new QHBoxLayout;
    q1->addWidget(new QLabel(QStringLiteral("公司:"), m_queryPanel));
    Com = combo(m_queryPanel, "Com", QStringLiteral("TAF022"));
    q1->addWidget(Com, 1);
    q->addLayout(q1);
    auto* q2 = new QHBoxLayout;
    q2->addWidget(new QLabel(QStringLiteral("账户:"), m_queryPanel));
    Account = combo(m_queryPanel, "Account", accounts);
    q2->addWidget(Account, 1);
    q->addLayout(q2);
    auto* q3 = new QHBoxLayout;
    q3->addWidget(new QLabel(QStringLiteral("结算日期："), m_queryPanel));
    DateTimeFrom = new TDateEdit(m_queryPanel);
    DateTimeFrom->setObjectName(QStringLiteral("DateTimeFrom"));
    q3->addWidget(DateTimeFrom);
    q3->addWidget(new QLabel(QStringLiteral("至"), m_queryPanel));
    DateTimeTo = new TDateEdit(m_queryPanel);
    DateTimeTo->setObjectName(QStringLiteral("DateTimeTo"));
    q3->addWidget(DateTimeTo);
    q->addLayout(q3);
    // Hidden while it is still a child of the form; MakePanelQueryDialog takes it over, with the
    // OK action built above.
    m_queryPanel->hide();
    m_queryDialog = MakePanelQueryDialog(*this, m_queryPanel, ok);

    auto* split = new QSplitter(Qt::Horizontal, ClientArea());
    auto* dayPanel = new QWidget(split);
    auto* dayBox = new QVBoxLayout(dayPanel);
    dayBox->setContentsMargins(0, 0, 0, 0);
    dayBox->addWidget(new QLabel(QStringLiteral("日报"), dayPanel));
    GridDay = new TDBGrid(dayPanel);
    GridDay->setObjectName(QStringLiteral("GridDay"));
    dayBox->addWidget(GridDay, 1);
    HideDayBtn = new QPushButton(QStringLiteral("<<"), dayPanel);
    HideDayBtn->setObjectName(QStringLiteral("HideDayBtn"));
    HideDayBtn->setToolTip(QStringLiteral("隐藏日报数据"));
    dayBox->addWidget(HideDayBtn, 0, Qt::AlignLeft);
    auto* detailPanel = new QWidget(split);
    auto* detailBox = new QVBoxLayout(detailPanel);
    detailBox->setContentsMargins(0, 0, 0, 0);
    detailBox->addWidget(new QLabel(QStringLiteral("明细账"), detailPanel));
    GridDetail = new TDBGrid(detailPanel);
    GridDetail->setObjectName(QStringLiteral("GridDetail"));
    detailBox->addWidget(GridDetail, 1);
    auto* ticks = new QHBoxLayout;
    ShowDayBtn = new QPushButton(QStringLiteral(">>"), detailPanel);
    ShowDayBtn->setObjectName(QStringLiteral("ShowDayBtn"));
    ShowDayBtn->setToolTip(QStringLiteral("展开日报数据"));
    ShowDayBtn->hide();
    ticks->addWidget(ShowDayBtn);
    connect(HideDayBtn, &QPushButton::clicked, this, [this, dayPanel] {
        dayPanel->hide();
        ShowDayBtn->show();
    });
    connect(ShowDayBtn, &QPushButton::clicked, this, [this, dayPanel] {
        dayPanel->show();
        ShowDayBtn->hide();
        GridDay->setFocus();
    });
    VeiwGath = new QCheckBox(QStringLiteral("查看收款单"), detailPanel);
    VeiwGath->setObjectName(QStringLiteral("VeiwGath"));
    VeiwPay = new QCheckBox(QStringLiteral("查看付款单"), detailPanel);
    VeiwPay->setObjectName(QStringLiteral("VeiwPay"));
    ticks->addWidget(VeiwGath);
    ticks->addWidget(VeiwPay);
    ticks->addStretch(1);
    detailBox->addLayout(ticks);
    split->setStretchFactor(1, 3);
    split->setSizes({400, 800});
    outer->addWidget(split, 1);

    for (TDBGrid* grid : {GridDay, GridDetail}) {
        grid->SetRowSelect(true);
        grid->SetFooterRowCount(1);
        // Greys the total rows by comparing the row kind's number, so a total kind must be
        // numbered from DayTotal upwards and a plain row below it. Rows without a kind, and data
        // sets without TotType, keep their normal background.
        grid->OnGetCellParams = [grid](TCellParams& p) {
            TDataSet* rows = grid->DataSet();
            if (!rows || !rows->Active() || p.row < 0) return;
            const TField* kind = rows->FindField(QStringLiteral("TotType"));
            if (!kind) return;
            const Variant v = rows->ValueAt(p.row, kind->Index());
            if (!v.isNull() && v.toInt() >= BookRowKinds::DayTotal) p.background = QColor(198, 198, 198);
        };
    }
    GridDetail->SetFrozenCols(1);
    // Owned by their grids.
    m_dayFit = new TGridColumnAutoFit(GridDay);
    m_detailFit = new TGridColumnAutoFit(GridDetail);
    m_detailSource = new TDataSource(this);
    m_daySource = new TDataSource(this);
    GridDetail->SetDataSource(m_detailSource);
    GridDay->SetDataSource(m_daySource);

    m_books = std::make_unique<TAccountBookExRule>(DataModule()->DBConn);
    // Called back by the rule for its conditions, so the dialog's controls Com, Account and the
    // two dates are the one source of each query. Whoever wants another company or period sets
    // those controls first and then calls RefreshBook.
    m_books->OnGetConditions = [this](BookConditions& c) {
        c.company = Com->Value();
        c.account = Account->Value();
        c.from = DateTime::fromQDate(DateTimeFrom->date());
        // The whole last day, whatever fraction of a second a settlement carries.
        c.to = DateTime::fromQDate(DateTimeTo->date().addDays(1));
        c.affState = ViewAffirm->isChecked() ? 1 : 0;
        c.singleCount = true;
        // The strip follows the dialog here. Without the blockers each SetValue could raise
        // VQOnChange, whose handlers call RefreshBook again from inside the running query.
        const QSignalBlocker b1(ComQuery), b2(AccountQuery);
        ComQuery->SetValue(Com->Value());
        AccountQuery->SetValue(Account->Value());
    };

    // The two ticks work as a pair of which one is set. Clicking the tick that is already set
    // clears it first, so it is set again here; the other tick is then found clear and nothing is
    // queried. Only a real change of side rebuilds the book.
    connect(ViewAffirm, &QCheckBox::clicked, this, [this] {
        const QSignalBlocker b(ViewUnAffirm);
        ViewAffirm->setChecked(true);
        if (!ViewUnAffirm->isChecked()) return;
        ViewUnAffirm->setChecked(false);
        RefreshBook();
        positionDay();
    });
    connect(ViewUnAffirm, &QCheckBox::clicked, this, [this] {
        const QSignalBlocker b(ViewAffirm);
        ViewUnAffirm->setChecked(true);
        if (!ViewAffirm->isChecked()) return;
        ViewAffirm->setChecked(false);
        RefreshBook();
        positionDay();
    });
    for (QCheckBox* box : {VeiwGath, VeiwPay}) connect(box, &QCheckBox::toggled, this, [this] { applyDirectionFilter(); });
    // A company chosen on the strip brings its own account list and the first account in it.
    // AccountQuery is blocked meanwhile, or its handler would query once with the new company and
    // once more below. The dialog's Com and Account are both set before RefreshBook, since the
    // rule reads those.
    connect(ComQuery, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        Com->SetValue(ComQuery->Value());
        {
            const QSignalBlocker b(AccountQuery);
            AccountQuery->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(ComQuery->Value())));
            AccountQuery->setFiltered(true);
            AccountQuery->SelectFirstLimitID();
        }
        Account->SetValue(AccountQuery->Value());
        RefreshBook();
        positionDay();
    });
    connect(AccountQuery, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        Account->SetValue(AccountQuery->Value());
        RefreshBook();
        positionDay();
    });
    // The same cascade inside the dialog, without a query: the book waits for the OK button.
    connect(Com, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        const QSignalBlocker b(Account);
        Account->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(Com->Value())));
        Account->setFiltered(true);
        Account->SelectFirstLimitID();
    });
    // A row without a bill number, such as a total, is passed over silently here, while rowAction
    // would answer it with a message.
    connect(GridDetail, &QAbstractItemView::doubleClicked, this, [this] {
        if (currentField("BlNo").isEmpty()) return;
        // Each name stands between commas: with only actEdit and actPrintBl visible the list is
        // ",actEdit,actPrintBl,". An action hidden here is therefore not offered to the bill form.
        QString actions = QStringLiteral(",");
        for (TAction* a : {ActGath, ActPay, actEdit, actDelete, actPrintBl, actPrintDesignBl})
            if (a->isVisible()) actions += a->objectName() + u',';
        rowAction([&](int type, const QString& no) { BrowseFundBillByType(m_billForm, type, no, actions, [this](QWidget* f) { BillFormDone(f); }, prepareBillForm); });
    });
    // Turns the tick of the clicked row that GatherToDutyCentre later collects. A null mark means
    // the row cannot be ticked.
    GridDetail->OnCellClick = [this](TColumn& column) {
        if (column.FieldName().compare(u"mark", Qt::CaseInsensitive) != 0) return;
        TClientDataSet& rows = m_books->DetailDtSet();
        TField* mark = rows.FindField(QStringLiteral("mark"));
        if (!mark || mark->IsNull()) return;
        rows.Edit();
        mark->SetValue(Variant(!mark->AsBoolean()));
        rows.Post();
    };
}

// The conditions are filled on the first show with a data module; later shows keep the user's own.
// The account filter is set here as well, so the list fits the company whether or not setting it
// raised a change. On a cancelled dialog the close is queued, so that it runs after this show has
// ended.
void TAccountBookExFrm::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule() || !m_firstShow) return;
    if (!m_actions) build();
    ChooseFirstPermittedCompany(*Com, DataModule()->DBConn);
    Account->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(Com->Value())));
    Account->setFiltered(true);
    Account->SelectFirstLimitID();
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    // From the first of the month to the server's date: on 2024-03-15 the range is 2024-03-01 to
    // 2024-03-15.
    DateTimeFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTimeTo->setDate(today);
    m_firstShow = false;
    // Cancelled at once, the journal has nothing to show.
    if (ShowQueryDialog() != mrOk) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Ties the actions to the operator's rights. Without an object number the method stops before any
// tagging and the actions stay as build() left them. The order matters: handles are tagged first,
// then the rights applied, and only then are the actions hidden that this journal must not show.
void TAccountBookExFrm::SetPope()
{
    TvqStandardForm::SetPope();
    if (!DataModule()) return;
    if (!m_actions) build();
    if (ObjectNo <= 0) return;
    // What makes, changes, confirms or prints a bill waits for its handle; the server checks the bill's own rights again.
    TagWritingActions(DataModule()->DBConn, ObjectNo, *m_actions,
                      {actQuery, actPrinter, ActGath, ActPay, actEdit, actDelete, ActAffirm, ActGathPayAffirm, ActCancelAffirm, ActCancelGathPayaffirm,
                       ActBuildRelation, ActConvAccount, ActBringCash, ActConnect, ActPayFund});
    m_actions->setRights(rights());
    // The other journal's transfers stay away whatever the rights.
    for (TAction* a : {IsCash() ? ActConvAccount : ActConnect, IsCash() ? ActBringCash : ActPayFund}) a->setVisible(false);
    // The hint's action goes with the gathering's right.
    ActDutyCenterGJ->setVisible(ActBuildRelation->isVisible());
}

// The answer travels through m_queryResult, which is reset to cancel first, so a dialog closed in
// any other way than by its OK action leaves the book unchanged. Returns mrOk after the book was
// rebuilt and put on its last day.
int TAccountBookExFrm::ShowQueryDialog()
{
    if (!m_actions) build();
    // Only "确定" with a sound range answers OK.
    m_queryResult = mrCancel;
    // A set runQueryDialog takes the place of the modal dialog, and must trigger the OK action
    // itself to get a result.
    if (runQueryDialog) runQueryDialog(*m_queryDialog);
    else m_queryDialog->ShowModal();
    if (m_queryResult != mrOk) return mrCancel;
    RefreshBook();
    positionDay();
    return mrOk;
}

// Gives the trimmed text of the current detail row. A closed or empty set, a missing field and a
// null value all give an empty string, so callers need just one test.
QString TAccountBookExFrm::currentField(const char* name) const
{
    TClientDataSet& rows = m_books->DetailDtSet();
    if (!rows.Active() || rows.IsEmpty()) return {};
    const TField* f = rows.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The common way to a bill: it takes number and type from the current detail row and calls work
// with them, or tells the user why it cannot. The number is a copy, so work may rebuild the book
// and still use it. An Exception from the bill form is shown here and does not reach the action;
// work is then cut short where it was raised.
void TAccountBookExFrm::rowAction(const std::function<void(int type, const QString& billNo)>& work)
{
    const QString no = currentField("BlNo");
    if (no.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择一条记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::optional<int> type = GetFundBillType(currentField("BlKindNo"));
    if (!type) {
        MessageBox(this, QStringLiteral("单据种类“%1”不是资金单据，不能处理！").arg(currentField("BlKindNo")), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    try {
        work(*type, no);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
}

// Sets visibility, captions and money format on the fields of a freshly built set. Hidden fields
// stay readable, which the actions rely on for BlNo, BlKindNo, AffState and SquareDt1.
void TAccountBookExFrm::showColumns(TDataSet& rows, bool detail)
{
    // Visibility changes only where it differs: a column shown again moves to the end.
    const auto show = [](TField& f, bool on) {
        if (f.Visible() != on) f.SetVisible(on);
    };
    const auto hidden = [detail](const QString& name) {
        for (const char* h : HiddenColumns)
            if (name.compare(QLatin1String(h), Qt::CaseInsensitive) == 0) return true;
        return (detail && name.compare(u"BlNo", Qt::CaseInsensitive) == 0) || name.compare(u"DutyCenterName", Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < rows.FieldCount(); ++i) {
        TField& f = rows.Fields(i);
        show(f, !hidden(f.FieldName()));
        for (const auto& [name, caption] : Captions)
            if (f.FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) f.SetDisplayLabel(QString::fromUtf8(caption));
        // The handler list is cleared first because this runs at each refresh and handlers would
        // otherwise pile up. Zero and null show as blank, 1234.5 as "1,234.50".
        if (f.FieldName() == u"ReceiveSum" || f.FieldName() == u"PaySum" || f.FieldName() == u"Sum")
            f.OnGetText.clear(), f.OnGetText.add([](TField& money, QString& text, bool) {
                text = money.IsNull() || money.AsCurrency() == Currency() ? QString() : QLocale(QLocale::English).toString(money.AsCurrency().toDouble(), 'f', 2);
            });
    }
}

// Rebuilds both sets from the current conditions and sets up their columns. A failure is shown and
// the method goes on; DayAfterScroll then does nothing if a set is not open. The call at the end
// is needed because the rebuilt detail rows must be filtered again for the current day row.
void TAccountBookExFrm::RefreshBook()
{
    if (!m_books) return;
    WaitCursor wait;
    try {
        TClientDataSet& detail = m_books->BuildDetailBook();
        showColumns(detail, true);
        if (m_detailSource->DataSet() != &detail) m_detailSource->setDataSet(&detail);
        TClientDataSet& day = m_books->BuildDayBook();
        showColumns(day, false);
        // True until the grid has the rule's set, so as long as the rule hands out the same object
        // the scroll handlers are added once. They link the grids: a move in the day grid filters
        // the detail rows, a move in the detail grid sets the confirm buttons.
        if (m_daySource->DataSet() != &day) {
            m_daySource->setDataSet(&day);
            day.AfterScroll.add([this](TDataSet&) { DayAfterScroll(); });
            detail.AfterScroll.add([this](TDataSet&) { refreshConfirmActions(); });
        }
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    RefreshFooter(*GridDay);
    m_dayFit->AutoFit();
    m_detailFit->AutoFit();
    DayAfterScroll();
}

// Goes to the newest day with movements: from the last row back over the totals to the first
// movement row, or to the top if there is none. kind is a reference to the field, so it reads the
// current row at each step.
void TAccountBookExFrm::positionDay()
{
    TClientDataSet& day = m_books->DayDtSet();
    if (!day.Active() || day.IsEmpty()) return;
    day.Last();
    TField& kind = day.FieldByName(QStringLiteral("TotType"));
    while (!day.Bof() && (kind.IsNull() || kind.AsInteger() != BookRowKinds::Movement)) day.Prior();
    DayAfterScroll();
}

// Turns the current day row into the filter of the detail rows: one day for a movement row, the
// whole month or year for a total, the opening row for the opening. A row of another kind, or
// without one, returns early and keeps the previous filter.
void TAccountBookExFrm::DayAfterScroll()
{
    TClientDataSet& day = m_books->DayDtSet();
    TClientDataSet& detail = m_books->DetailDtSet();
    if (!day.Active() || !detail.Active() || day.IsEmpty()) return;
    const TField& kind = day.FieldByName(QStringLiteral("TotType"));
    const QString at = day.FieldByName(QStringLiteral("SquareDt")).AsString();
    QString filter;
    switch (kind.IsNull() ? -1 : kind.AsInteger()) {
    case BookRowKinds::Opening: filter = QStringLiteral("TotType=4"); break;
    case BookRowKinds::YearTotal:
    case BookRowKinds::MonthTotal: {
        const bool year = kind.AsInteger() == BookRowKinds::YearTotal;
        // The row's SquareDt text holds the year in its first four characters and the month in the
        // sixth and seventh: "2024-02" gives 2024-02-01 to 2024-02-29, the last day being one day
        // before the first of the next month.
        const QDate first = year ? QDate(at.left(4).toInt(), 1, 1) : QDate(at.left(4).toInt(), at.mid(5, 2).toInt(), 1);
        const QDate last = year ? QDate(first.year(), 12, 31) : first.addMonths(1).addDays(-1);
        filter = QStringLiteral("SquareDt1>='%1' and SquareDt1<='%2' and TotType<>'1' and TotType<>'2'").arg(dayText(first), dayText(last));
        break;
    }
    case BookRowKinds::Movement: filter = QStringLiteral("SquareDt1='%1' and TotType<>'1' ").arg(at.left(10)); break;
    default: return;
    }
    m_dayFilter = filter;
    applyDirectionFilter();
}

// Adds the receipt and payment ticks to the day's filter and applies it. Both ticks set, or both
// clear, mean no restriction by direction. It leaves the cursor on the first row, so a bill has to
// be located after this call, not before.
void TAccountBookExFrm::applyDirectionFilter()
{
    TClientDataSet& detail = m_books->DetailDtSet();
    if (!detail.Active()) return;
    QString filter = m_dayFilter;
    const bool in = VeiwGath->isChecked(), out = VeiwPay->isChecked();
    if (in && !out) filter += QStringLiteral(" and ReceiveSum>0");
    if (out && !in) filter += QStringLiteral(" and PaySum>0");
    // With only receipts shown the payment and balance columns go, with only payments the receipt
    // and balance columns; otherwise all three are visible.
    for (const auto& [name, shown] : {std::pair{"PaySum", !(in && !out)}, {"ReceiveSum", !(out && !in)}, {"Sum", in == out}})
        if (TColumn* c = GridDetail->Columns().FindColumnByField(QString::fromLatin1(name))) c->SetVisible(shown);
    detail.DisableControls();
    detail.SetFilter(filter);
    detail.SetFiltered(true);
    // The shown rows numbered from 1.
    int n = 0;
    // Runs under the new filter, so the numbers have no gaps. The grid's controls are disabled for
    // the loop, which posts every row.
    for (detail.First(); !detail.Eof(); detail.Next()) {
        detail.Edit();
        detail.FieldByName(QStringLiteral("ID")).SetValue(Variant(++n));
        detail.Post();
    }
    detail.First();
    detail.EnableControls();
    RefreshFooter(*GridDetail);
    refreshConfirmActions();
}

// Sums receipts and payments through the rule's SumBillRows, and puts the label under the date.
// The running balance gets no total, since adding balances up would mean nothing.
void TAccountBookExFrm::RefreshFooter(TDBGrid& grid)
{
    TDataSet* rows = grid.DataSet();
    if (!rows || !rows->Active()) return;
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        TColumn& column = grid.Columns()[i];
        if (column.FieldName().compare(u"SquareDt", Qt::CaseInsensitive) == 0) {
            column.SetFooterValueType(fvtStaticText);
            column.SetFooterText(QStringLiteral("合计:"));
        } else if (column.FieldName() == u"ReceiveSum" || column.FieldName() == u"PaySum") {
            column.SetFooterValueType(fvtStaticText);
            column.SetFooterText(QLocale(QLocale::English).toString(TAccountBookExRule::SumBillRows(*rows, column.FieldName()).toDouble(), 'f', 2));
        }
    }
}

// State 1 can only be cancelled, state 0 can be edited, deleted or confirmed. Without a row, or on
// one without a state, both flags are false and all these actions are disabled.
void TAccountBookExFrm::refreshConfirmActions()
{
    const QString state = currentField("AffState");
    const bool confirmed = state == u"1", open = state == u"0";
    for (TAction* a : {actEdit, actDelete, ActGathPayAffirm, ActAffirm}) a->setEnabled(open);
    for (TAction* a : {ActCancelGathPayaffirm, ActCancelAffirm}) a->setEnabled(confirmed);
}

// Returns whether the bill's form carried the change out. A refused row, a declined question or an
// Exception raised by the form leaves it false and the book as it was.
bool TAccountBookExFrm::ConfirmCurrentBill(bool confirm)
{
    bool done = false;
    rowAction([&](int type, const QString& no) {
        // Taken before the confirmation, because the refresh below replaces the current row.
        const QString kind = currentField("BlKindNo"), day = currentField("SquareDt1");
        // An amount in ReceiveSum marks a row that receives money, which for a transfer selects
        // the confirmation of the receiving side.
        const bool paySide = JournalRowPaySide(kind, m_books->DetailDtSet().FieldByName(QStringLiteral("ReceiveSum")).AsCurrency() > Currency());
        done = ConfirmFundBillByType(paySide, confirm, type, no, prepareBillForm);
        if (!done) return;
        RefreshBook();
        Relocate(day, no);
    });
    return done;
}

// Moves the journal to the bill just saved, even if that bill belongs to another company, account
// or day than the ones shown. It reads everything from the form's master record. A form of another
// class, or a record without any of the three bill numbers, leaves the journal unchanged.
void TAccountBookExFrm::BillFormDone(QWidget* billForm)
{
    auto* input = dynamic_cast<TvqBaseInputForm*>(billForm);
    if (!input) return;
    TDataSet& master = input->datasetMaster;
    const auto value = [&master](const char* name) {
        const TField* f = master.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsString().trimmed() : QString();
    };
    QString no;
    for (const char* key : {"GathBN", "PayBN", "ConvAccountBlNo"})
        if (no.isEmpty()) no = value(key);
    if (no.isEmpty()) return;
    QString account = value("AccountNo");
    // Transfers carry no AccountNo: the paying account is taken, and the receiving one only when
    // the paying one is empty.
    if (account.isEmpty()) account = master.FindField(QStringLiteral("GathAccountNo")) && value("PayAccountNo").isEmpty() ? value("GathAccountNo") : value("PayAccountNo");
    const TField* settled = master.FindField(QStringLiteral("SquareDt"));
    const TField* made = master.FindField(QStringLiteral("RecDt"));
    // The settlement date counts first, then the recording date; with neither the period is left
    // alone.
    const QDate day = settled && !settled->IsNull() ? settled->AsDateTime().date() : made && !made->IsNull() ? made->AsDateTime().date() : QDate();
    m_queryCompany = value("ComNo");
    m_queryAccount = account;
    // Company before account: the handler of Com filters the account list and picks its first
    // entry, which could overwrite an account set earlier.
    Com->SetValue(m_queryCompany);
    Account->SetValue(m_queryAccount);
    if (day.isValid()) {
        // The period ends on the bill's day and its start moves only if it would lie later. From 1
        // to 31 March, a bill of 20 March gives 1 to 20 March, one of 10 February gives that
        // single day.
        DateTimeTo->setDate(day);
        if (DateTimeFrom->date() > day) DateTimeFrom->setDate(day);
    }
    // Both ticks change together, as the query reads ViewAffirm alone and the pair must stay
    // exclusive.
    if (!ViewUnAffirm->isChecked()) {
        const QSignalBlocker a(ViewAffirm), b(ViewUnAffirm);
        ViewUnAffirm->setChecked(true);
        ViewAffirm->setChecked(false);
    }
    RefreshBook();
    Relocate(day.isValid() ? dayText(day) : QString(), no);
}

// Hands the ticked bills, or the current one if none is ticked, to the duty centre dialog. A bill
// number on several ticked rows is passed once, and rows without a number are left out. Returns
// false with nothing to gather or when the dialog does not go through; the ticks then remain for
// another attempt.
bool TAccountBookExFrm::GatherToDutyCentre()
{
    TClientDataSet& rows = m_books->DetailDtSet();
    if (!DataModule() || !rows.Active() || rows.IsEmpty()) return false;
    QStringList bills;
    const TField* mark = rows.FindField(QStringLiteral("mark"));
    if (mark)
        for (int r = 0; r < rows.RecordCount(); ++r) {
            const Variant ticked = rows.ValueAt(r, mark->Index());
            const QString no = rows.ValueAt(r, rows.FieldByName(QStringLiteral("BlNo")).Index()).toStringOr(QString()).trimmed();
            if (!ticked.isNull() && ticked.toBool() && !no.isEmpty() && !bills.contains(no)) bills << no;
        }
    if (bills.isEmpty() && !currentField("BlNo").isEmpty()) bills << currentField("BlNo");
    if (bills.isEmpty()) return false;
    // The server holds the journal's gathering right against the operator before any bill takes its centre.
    const TOperation operation = ObjectNo > 0 ? TOperation::OfObject(ObjectNo, ActBuildRelation->Tag()) : TOperation{};
    if (!ShowDutyCenterGathering(*DataModule(), this, DutyCenterModes::AccountBooks, rows, bills, QStringLiteral("BlNo"), m_queryCompany,
                                 QStringLiteral("ComNo"), QStringLiteral("BlKindNo"), runDutyCenterDialog, operation))
        return false;
    if (mark) {
        // Keeps the scroll handler from setting the confirm buttons anew at each step of the loop.
        const auto quiet = rows.AfterScroll.suspend();
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("mark")).AsBoolean()) {
                rows.Edit();
                rows.FieldByName(QStringLiteral("mark")).SetValue(Variant(false));
                rows.Post();
            }
    }
    return true;
}

// Prints the detail rows as they are filtered now. Where templates exist the user must choose one,
// and cancelling or a failed load ends the method; without any, a default template is built from
// the columns of GridDetail. Returns true only when a printer was obtained and the book rendered.
bool TAccountBookExFrm::PrintBook()
{
    TvqDM* dm = DataModule();
    TClientDataSet& rows = m_books->DetailDtSet();
    if (!dm || !rows.Active()) return false;
    print::TStaticTemplate t(&dm->DBConn);
    t.BlStyle = Code();
    t.SetSourcePanel(m_strip);
    t.OnFill = [&rows](print::TStaticTemplate& filled) { filled.BindDetail(rows); };
    const QStringList names = t.GetTemplateNames(false);
    if (!names.isEmpty()) {
        TvqPrintDialog choice(this);
        choice.TemplateNames = names;
        if (!choice.Execute() || !t.LoadTemplateXml(choice.ChosenTemplateName)) return false;
    } else {
        t.BuildDefaultReportTemplate(GridDetail, &rows, 1800, Caption(), m_strip);
    }
    rows.DisableControls();
    t.OpenData(QString());
    std::unique_ptr<QPrinter> printer = AcquirePrinter(this);
    bool printed = false;
    if (printer) {
        printer->setDocName(Caption());
        print::RenderTemplate(t, *printer);
        // The record is written after the rendering, so a run without a printer leaves none.
        checks::AddPrintRecord(Code(), QString(), dm->LoginInfo.HandlerNo, BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                               &dm->DBConn);
        printed = true;
    }
    rows.EnableControls();
    return printed;
}

// Puts the cursor back after a rebuild: first the day, then the bill within it. The order is
// needed because the day's filter decides which detail rows exist and resets their cursor. A day
// that is not in the book falls back to positionDay, while an empty day stays on the current day
// row. A bill not found leaves the detail cursor to Locate, and the buttons are then set for
// whatever row is current.
void TAccountBookExFrm::Relocate(const QString& day, const QString& billNo)
{
    TClientDataSet& days = m_books->DayDtSet();
    if (days.Active() && !day.isEmpty() && !days.Locate(QStringLiteral("SquareDt"), Variant(day))) positionDay();
    else DayAfterScroll();
    if (!billNo.isEmpty()) m_books->DetailDtSet().Locate(QStringLiteral("BlNo"), Variant(billNo));
    refreshConfirmActions();
}

} // namespace orvia::modules::cash
