/*
 * Turns business bills into accounting vouchers: it lists the bills of one company that no other
 * voucher has taken, lets the user tick them and hands the ticked ones to a voucher entry form.
 * QueryBills builds the list and a fresh m_ticks over it; the party filter, the sums and
 * PostVoucher then work from those two. m_edited is zero while a new voucher is chosen and holds
 * the voucher's ID while an old one is chosen again, so it must be set before QueryBills runs.
 * setFormState decides what is shown and enabled, and the derived windows at the end differ mainly
 * by the PostingVariant they pass in.
 */
#include "modules/ledger/posting/TTCC007Form.h"

#include "modules/ledger/posting/TVoucherQueryDlg.h"

#include "domain/bills/PostableStates.h"
#include "domain/posting/BillFamilies.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Currencies.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillPrinting.h"
#include "framework/forms/TvqDialog.h"
#include "modules/ledger/common/ShownColumns.h"
#include "modules/ledger/posting/TCreateVoucher.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

namespace orvia::modules::ledger {

namespace {

// PostVoucher compares the number of ticked bills with this: 100 bills go on without a word, 101
// bring the question first. The ticked list itself is passed on whole to TCreateVoucher::Build.
constexpr int MaxBills = 100;
// BillKey is computed by the SQL of QueryBills, while Mark is a calculated field made in the
// constructor and is not part of the query. Ticks, Locate and the filter for "no bill" all go by
// BillKey.
const QString KeyField = QStringLiteral("BillKey");
const QString MarkField = QStringLiteral("Mark");

// Must give the same text as the BillKey column of QueryBills, kind, bar, number, because Tick
// locates rows by it: kind "TBC001" and number " 0012 " give "TBC001|0012".
QString keyOf(const QString& kind, const QString& no) { return kind.trimmed() + u'|' + no.trimmed(); }

// A text as a LIKE pattern (with ESCAPE '!') matches it as it stands, "%" and "_" included.
QString escapedForLike(QString text)
{
    // The escape sign itself has to be doubled first. Done last, it would also double the "!" just
    // put before "%" and "_", and those would work as wildcards again. "5%_!" becomes "5%_!!",
    // then "5!%_!!", then "5!%!_!!".
    return text.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
}

// The LIKE pattern of a text contained as it stands.
QString containing(const QString& typed) { return u'%' + escapedForLike(typed) + u'%'; }

void showColumns(TDBGrid& grid, std::initializer_list<std::pair<QString, QString>> shown)
{
    ShowOnlyColumns(grid, std::vector<std::pair<QString, QString>>(shown));
}

// The object name is more than a label: setFormState, updateVoucherActions and TTCC007_3Form find
// the buttons by it with findChild and skip a name that is not found, so a renamed button would
// silently stop being enabled or disabled.
QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

} // namespace

// Builds the widgets without reading the database; lists and dates are filled in FormShow, once a
// data module is there. The parameter is moved into m_variant, so the body must read m_variant and
// not variant.
TTCC007Form::TTCC007Form(PostingVariant variant, QWidget* parent) : TvqRootForm(parent), m_variant(std::move(variant))
{
    setObjectName(m_variant.code + QStringLiteral("Form"));
    setCaption(m_variant.caption);
    // The tick column is calculated because the query does not return it. It is created here,
    // ahead of the first QueryBills, which shows it as the first grid column and gives its name to
    // TGridSelect.
    Bills.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(this);

    // The selection-condition window: the span of days and a number the bills contain.
    FilterWindow = new QDialog(this);
    FilterWindow->setObjectName(QStringLiteral("FilterWindow"));
    FilterWindow->setWindowTitle(m_variant.caption + QStringLiteral(" 查询窗"));
    FilterWindow->resize(370, 380);
    auto* filter = new QVBoxLayout(FilterWindow);
    const auto filterRow = [&](const char* label, QWidget* a, QWidget* b = nullptr) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(label), FilterWindow));
        row->addWidget(a, 1);
        if (b) {
            row->addWidget(new QLabel(QStringLiteral("至"), FilterWindow));
            row->addWidget(b, 1);
        }
        filter->addLayout(row);
    };
    BeginDt = new QDateEdit(FilterWindow);
    BeginDt->setObjectName(QStringLiteral("BeginDt"));
    BeginDt->setCalendarPopup(true);
    EndDt = new QDateEdit(FilterWindow);
    EndDt->setObjectName(QStringLiteral("EndDt"));
    EndDt->setCalendarPopup(true);
    filterRow("业务日期:", BeginDt, EndDt);
    BillNoEdit = new QLineEdit(FilterWindow);
    BillNoEdit->setObjectName(QStringLiteral("BillNoEdit"));
    filterRow("单据号:", BillNoEdit);
    connect(BillNoEdit, &QLineEdit::textChanged, this, [this] { billNoChanged(); });
    // The box exists for account type "4" alone and stays null in the other windows, so each use
    // of it tests the pointer. Its entries are added before the signal is connected, since the
    // first entry changes the current index and would otherwise run billClassChanged while the
    // later boxes are not built yet.
    if (m_variant.outAccountType == u"4") {
        BillClassBox = new QComboBox(FilterWindow);
        BillClassBox->setObjectName(QStringLiteral("BillClassBox"));
        BillClassBox->addItem(QStringLiteral("收付款单"), QStringLiteral("funds"));
        BillClassBox->addItem(QStringLiteral("转户单"), QStringLiteral("transfers"));
        filterRow("单据类别:", BillClassBox);
        connect(BillClassBox, &QComboBox::currentIndexChanged, this, [this] { billClassChanged(); });
    }
    KindList = new QListWidget(FilterWindow);
    KindList->setObjectName(QStringLiteral("KindList"));
    filterRow("单据类型:", KindList);
    PartyTypeBox = new QComboBox(FilterWindow);
    PartyTypeBox->setObjectName(QStringLiteral("PartyTypeBox"));
    PartyTypeBox->addItem(QString(), QString());
    PartyTypeBox->addItem(QStringLiteral("往来单位"), QStringLiteral("WLDW"));
    PartyTypeBox->addItem(QStringLiteral("公司"), QStringLiteral("GS"));
    PartyTypeBox->addItem(QStringLiteral("员工"), QStringLiteral("YG"));
    filterRow("结算人类型:", PartyTypeBox);
    PayTypeBox = new QComboBox(FilterWindow);
    PayTypeBox->setObjectName(QStringLiteral("GathPayTypeNo"));
    filterRow("往来类型:", PayTypeBox);
    // As with the bill class, the pointer stays null outside account type "3"; QueryBills,
    // billNoChanged and fillConditionLists test it before use.
    if (m_variant.outAccountType == u"3") {
        BudgetSubjectBox = new QComboBox(FilterWindow);
        BudgetSubjectBox->setObjectName(QStringLiteral("BudgetSubject"));
        filterRow("支出科目:", BudgetSubjectBox);
    }
    MakerList = new QListWidget(FilterWindow);
    MakerList->setObjectName(QStringLiteral("MakerList"));
    filterRow("制单人:", MakerList);
    ZeroBalanceBox = new QCheckBox(QStringLiteral("余额为零的结算人"), FilterWindow);
    ZeroBalanceBox->setObjectName(QStringLiteral("ZeroBalanceBox"));
    filter->addWidget(ZeroBalanceBox);
    // Hidden explicitly in the other variants. zeroBalanceParties relies on that through isHidden,
    // so hiding the box is what switches the condition off there.
    ZeroBalanceBox->setVisible(m_variant.code == u"TCC007_1" || m_variant.code == u"TCC007_3" || m_variant.code == u"TCC007_2");
    filter->addStretch(1);
    auto* filterButtons = new QHBoxLayout;
    filterButtons->addStretch(1);
    // The list is queried before the window is accepted, so when showFilterWindow returns true the
    // bills of the new conditions are already in the grid.
    connect(button(FilterWindow, filterButtons, "BtnQuery", "确定"), &QPushButton::clicked, this, [this] {
        QueryBills();
        FilterWindow->accept();
    });
    connect(button(FilterWindow, filterButtons, "BtnFilterCancel", "取消"), &QPushButton::clicked, FilterWindow, &QDialog::reject);
    filter->addLayout(filterButtons);

    // The selection dialog: the bills of the voucher being chosen, shown while one is.
    SelectionDialog = new QDialog(this);
    SelectionDialog->setObjectName(QStringLiteral("SelectionDialog"));
    SelectionDialog->resize(800, 600);
    auto* dialogLayout = new QVBoxLayout(SelectionDialog);
    AppendPanel = new QWidget(SelectionDialog);
    dialogLayout->addWidget(AppendPanel);
    // Closing it drops the choice, as "取消" does.
    connect(SelectionDialog, &QDialog::rejected, this, [this] {
        // The state test keeps this to a choice in progress. Cancel ends in
        // setFormState(Browsing), which stores the new state before it hides the dialog, so the
        // two do not call each other in a circle.
        if (m_state == NewVoucher || m_state == EditingVoucher) Cancel();
    });
    AppendPanel->setObjectName(QStringLiteral("AppendPanel"));
    auto* appendLayout = new QVBoxLayout(AppendPanel);
    appendLayout->setContentsMargins(0, 0, 0, 0);
    auto* conditions = new QHBoxLayout;
    m_panelTitle = new QLabel(AppendPanel);
    m_panelTitle->setObjectName(QStringLiteral("PanelTitle"));
    conditions->addWidget(m_panelTitle);
    connect(button(AppendPanel, conditions, "BtnReQuery", "查询"), &QPushButton::clicked, this, [this] { showFilterWindow(); });
    connect(button(AppendPanel, conditions, "BtnSelectAll", "全选"), &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(button(AppendPanel, conditions, "BtnUnselectAll", "全不选"), &QPushButton::clicked, this, [this] { SelectAll(false); });
    connect(button(AppendPanel, conditions, "BtnPost", "生成凭证"), &QPushButton::clicked, this, [this] { PostVoucher(); });
    connect(button(AppendPanel, conditions, "BtnCancel", "取消"), &QPushButton::clicked, this, [this] { Cancel(); });
    ContAppendBox = new QCheckBox(QStringLiteral("连续输入"), AppendPanel);
    ContAppendBox->setObjectName(QStringLiteral("ContAppendBox"));
    conditions->addWidget(ContAppendBox);
    conditions->addStretch(1);
    appendLayout->addLayout(conditions);
    SumLabel = new QLabel(AppendPanel);
    SumLabel->setObjectName(QStringLiteral("SumLabel"));
    appendLayout->addWidget(SumLabel);
    // Sits in the conditions bar but stays hidden until the party panel is folded away; of this
    // button and "隐藏" one is in reach at a time, and each undoes the other.
    SpeedBtnVisible = button(AppendPanel, conditions, "SpeedBtnVisible", "显示结算人");
    SpeedBtnVisible->hide();
    auto* listed = new QSplitter(Qt::Horizontal, AppendPanel);
    m_partyPanel = new QWidget(listed);
    m_partyPanel->setObjectName(QStringLiteral("NavigatorPanel"));
    auto* partyLayout = new QVBoxLayout(m_partyPanel);
    partyLayout->setContentsMargins(0, 0, 0, 0);
    auto* partyBar = new QHBoxLayout;
    partyBar->addStretch(1);
    SpeedBtnHide = button(m_partyPanel, partyBar, "SpeedBtnHide", "隐藏");
    partyLayout->addLayout(partyBar);
    PartyList = new QListWidget(m_partyPanel);
    PartyList->setObjectName(QStringLiteral("PartyList"));
    partyLayout->addWidget(PartyList, 1);
    connect(SpeedBtnHide, &QPushButton::clicked, this, [this] {
        m_partyPanel->hide();
        SpeedBtnVisible->show();
    });
    connect(SpeedBtnVisible, &QPushButton::clicked, this, [this] {
        m_partyPanel->show();
        SpeedBtnVisible->hide();
    });
    // Ticking a party filters at once, unlike moving the cursor, which goes through the timer.
    // fillParties blocks the list's signals while it rebuilds, otherwise each new row would run
    // the filter.
    connect(PartyList, &QListWidget::itemChanged, this, [this] { applyPartyFilter(); });
    // Walking the party list narrows the bills to the party under the cursor
    // once the user stops, not at every row passed.
    m_partyTimer = new QTimer(this);
    m_partyTimer->setObjectName(QStringLiteral("TimerSquareMan"));
    m_partyTimer->setSingleShot(true);
    m_partyTimer->setInterval(200);
    connect(m_partyTimer, &QTimer::timeout, this, [this] { applyPartyFilter(); });
    // Each row change restarts the 200 ms, so holding the arrow key over ten rows filters once,
    // 200 ms after the last. The empty qOverload picks start() without an argument: start(int)
    // would accept the row number of the signal and use it as the interval in milliseconds.
    connect(PartyList, &QListWidget::currentRowChanged, m_partyTimer, qOverload<>(&QTimer::start));
    BillGrid = new TDBGrid(listed);
    BillGrid->setObjectName(QStringLiteral("BillGrid"));
    listed->setStretchFactor(1, 1);
    appendLayout->addWidget(listed, 1);
    AppendPanel->hide();

    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* voucherBar = new QHBoxLayout;
    voucherBar->addWidget(new QLabel(QStringLiteral("公司:"), lower));
    ComNo = new QComboBox(lower);
    ComNo->setObjectName(QStringLiteral("ComNo"));
    voucherBar->addWidget(ComNo);
    voucherBar->addWidget(new QLabel(QStringLiteral("已生成的凭证:"), lower));
    connect(button(lower, voucherBar, "BtnAppend", "新增"), &QPushButton::clicked, this, [this] { Append(); });
    connect(button(lower, voucherBar, "BtnQueryVoucher", "查询凭证"), &QPushButton::clicked, this, [this] { QueryVoucherList(); });
    connect(button(lower, voucherBar, "BtnEditVoucher", "修改凭证"), &QPushButton::clicked, this, [this] {
        if (Vouchers.Active() && !Vouchers.IsEmpty()) EditVoucher(Vouchers.FieldByName(QStringLiteral("VoucherID")).AsInteger());
    });
    connect(button(lower, voucherBar, "BtnDeleteVoucher", "删除凭证"), &QPushButton::clicked, this, [this] {
        if (Vouchers.Active() && !Vouchers.IsEmpty()) DeleteVoucher(Vouchers.FieldByName(QStringLiteral("VoucherID")).AsInteger());
    });
    connect(button(lower, voucherBar, "BtnPreviewVoucher", "打印预览"), &QPushButton::clicked, this, [this] {
        if (Vouchers.Active() && !Vouchers.IsEmpty()) PreviewVoucher(Vouchers.FieldByName(QStringLiteral("VoucherID")).AsInteger());
    });
    voucherBar->addStretch(1);
    lowerLayout->addLayout(voucherBar);
    VoucherGrid = new TDBGrid(lower);
    VoucherGrid->setObjectName(QStringLiteral("VoucherGrid"));
    VoucherGrid->SetReadOnly(true);
    lowerLayout->addWidget(VoucherGrid, 1);
    // Whether a voucher may be edited or deleted depends on the row under the cursor, so the
    // buttons are worked out again at each scroll of the voucher list.
    m_voucherScrolled = Vouchers.AfterScroll.connect([this](TDataSet&) { updateVoucherActions(); });
    connect(VoucherGrid, &QTableView::doubleClicked, this, [this] {
        if (Vouchers.Active() && !Vouchers.IsEmpty()) ViewVoucher(Vouchers.FieldByName(QStringLiteral("VoucherID")).AsInteger());
    });
    layout->addWidget(lower, 1);
    // Must stay last: setFormState touches the dialogs, the panel, ComNo and the buttons by name,
    // all of which have to exist by now.
    setFormState(NoVoucher);
}

TTCC007Form::~TTCC007Form() = default;

// A posting window is freed when it closes, as every window the menu opens:
// a hidden one would still count among the open windows.
void TTCC007Form::FormClose(TCloseAction& action)
{
    // The base class goes first, so that whatever it writes into action is replaced by caFree
    // afterwards.
    TvqRootForm::FormClose(action);
    action = TCloseAction::caFree;
}

void TTCC007Form::FormShow()
{
    TvqRootForm::FormShow();
    // The first-time work is done once. m_shown is set only after a data module was found, so a
    // show without one leaves the filling to a later show.
    if (m_shown || !DataModule()) return;
    m_shown = true;
    // The days start as the first of the server's current month up to the server's today. They
    // must be set before QueryBills below, which takes its range from these two boxes.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    BeginDt->setDate(QDate(today.year(), today.month(), 1));
    EndDt->setDate(today);
    // The company's name is shown and its number kept as the item's data, which is what the
    // queries and PostVoucher read. With no company in use the data is empty and PostVoucher stops
    // with its message.
    auto companies = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode"));
    for (companies->First(); !companies->Eof(); companies->Next())
        ComNo->addItem(companies->Fields(1).AsString().trimmed(), companies->Fields(0).AsString().trimmed());
    // Connected after the companies are filled in, so that adding the first one does not query the
    // vouchers early. FormShow queries them itself further down.
    connect(ComNo, &QComboBox::currentIndexChanged, this, [this] {
        // Bills listed for another company are no choice for this one's voucher: listed again on "查询".
        if ((m_state == NewVoucher || m_state == EditingVoucher) && Bills.Active()) {
            // The ticks go before the rows they refer to. With both gone, fillParties leaves just
            // its first entry and showSums shows zero.
            m_ticks.reset();
            Bills.Close();
            fillParties();
            showSums();
        }
        QueryVouchers();
    });
    // The kinds must be listed before QueryBills: for the fund window it takes the offered kinds
    // from this list even when none is ticked.
    fillConditionLists();
    QueryBills();
    QueryVouchers();
    setFormState(Browsing);
}

// What each state lets the user do: the bills shown and posted only while a
// voucher is chosen, the vouchers worked on only while none is.
void TTCC007Form::setFormState(int state)
{
    // Stored first because the calls below read it: updateVoucherActions returns at once while a
    // voucher is being chosen, and switching ComNo runs a handler that asks for the state.
    m_state = state;
    const bool choosing = state == NewVoucher || state == EditingVoucher;
    AppendPanel->setVisible(choosing);
    SelectionDialog->setWindowTitle(m_variant.caption + (state == EditingVoucher ? QStringLiteral(" 修改") : QStringLiteral(" 新增")));
    // The dialog is shown only when the window itself is visible. EditVoucher on a window not yet
    // shown changes the state without popping up a dialog on its own.
    if (choosing && isVisible()) SelectionDialog->show();
    else if (!choosing) {
        // Hiding must not count as the user closing the dialog, so its signals are blocked and the
        // rejected handler set in the constructor hears nothing of it.
        const QSignalBlocker quiet(SelectionDialog);
        SelectionDialog->hide();
    }
    for (const char* name : {"BtnPost", "BtnCancel", "BtnReQuery"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name))) b->setEnabled(choosing);
    // These buttons are first enabled as a group outside a choice; updateVoucherActions just below
    // then takes back those the current voucher does not allow. The order of the two matters.
    for (const char* name : {"BtnAppend", "BtnQueryVoucher", "BtnEditVoucher", "BtnDeleteVoucher", "BtnPreviewVoucher"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name))) b->setEnabled(!choosing);
    updateVoucherActions();
    ComNo->setEnabled(true);
    if (state == NewVoucher) {
        m_panelTitle->setText(m_variant.caption + QStringLiteral(" 新增"));
        ContAppendBox->setEnabled(true);
        ContAppendBox->setChecked(false);
        // A new choice starts from no bills and no sums, on the company of the voucher last looked at.
        m_ticks.reset();
        // Closing the bills before the company is switched spares work: the handler of ComNo finds
        // them inactive and reloads just the vouchers.
        Bills.Close();
        fillParties();
        showSums();
        if (Vouchers.Active() && !Vouchers.IsEmpty()) {
            // The index is looked up before it is set, since setting it makes the handler of ComNo
            // run QueryVouchers, which closes and reopens the dataset the number was read from.
            const int at = ComNo->findData(Vouchers.FieldByName(QStringLiteral("ComNo")).AsString().trimmed());
            if (at >= 0) ComNo->setCurrentIndex(at);
        }
    } else if (state == EditingVoucher) {
        m_panelTitle->setText(m_variant.caption + QStringLiteral(" 修改"));
        ContAppendBox->setEnabled(false);
        ContAppendBox->setChecked(false);
        // A voucher that holds bills stays in its company.
        auto head = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo, BlNum FROM TCC001 WHERE VoucherID = :ID"),
                                    {{QStringLiteral("ID"), Variant(m_edited)}});
        // BlNum decides whether the company may change: with one bill or more ComNo is locked,
        // with none it stays open. If the voucher's company is not in the list, the current one is
        // kept. Setting another index empties the bill list through the ComNo handler, while a
        // voucher picked from this window's own list has the company already chosen and leaves the
        // bills as they are.
        if (!head->IsEmpty()) {
            const int at = ComNo->findData(head->Fields(0).AsString().trimmed());
            if (at >= 0) ComNo->setCurrentIndex(at);
            ComNo->setEnabled(head->Fields(1).AsInteger() <= 0);
        }
    }
}

// The kinds the family offers to narrow by (the extra purchase and sales
// kinds only while function "22" is in use; the fund window's by its bill
// class), and the operators in use as makers.
void TTCC007Form::fillConditionLists()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Runs from FormShow and again at each change of the bill class. The kinds are rebuilt every
    // time, with their ticks lost; the lists further down are filled once.
    KindList->clear();
    const bool extraKinds = IsFunctionInUse(QStringLiteral("22"), &dm->DBConn);
    const bool transfers = BillClassBox && BillClassBox->currentData().toString() == u"transfers";
    for (const QString& kind : m_variant.kinds) {
        if (!extraKinds && (kind == u"TBC001_3" || kind == u"TBC001_4" || kind == u"TBC003_3" || kind == u"TBC003_5")) continue;
        // Keeps the kinds on the chosen side: with "transfers" a TCB007 kind compares true with
        // true and stays, while TCB001_1 compares false with true and is skipped. With "funds" it
        // is the other way round.
        if (BillClassBox && kind.startsWith(QStringLiteral("TCB007")) != transfers) continue;
        // A kind without a row in TAS030 is still offered, under its code. The code is kept as the
        // item's data in both cases, so the query does not depend on the caption.
        auto name = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindName FROM TAS030 WHERE BlKindNo = :Kind"), {{QStringLiteral("Kind"), Variant(kind)}});
        auto* item = new QListWidgetItem(name->IsEmpty() ? kind : name->Fields(0).AsString().trimmed(), KindList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, kind);
    }
    // A filled maker list is the sign that the lists below were filled before. Without this stop a
    // change of the bill class would append their entries a second time.
    if (MakerList->count()) return;
    // Current-account types and expense subjects; the blank first entry narrows nothing.
    PayTypeBox->addItem(QString(), QString());
    auto types = bills::openRows(dm->DBConn, QStringLiteral("SELECT GathPayKindNo, GathPayKindName FROM TAS025 ORDER BY ListSn, GathPayKindNo"));
    for (types->First(); !types->Eof(); types->Next()) PayTypeBox->addItem(types->Fields(1).AsString().trimmed(), types->Fields(0).AsString().trimmed());
    if (BudgetSubjectBox) {
        BudgetSubjectBox->addItem(QString(), QString());
        auto subjects = bills::openRows(dm->DBConn, QStringLiteral("SELECT ChargeSubjectNo, ChargeSubjectName, COALESCE(Nopath, '') FROM TAC001 "
                                                                   "WHERE COALESCE(StopUseState, 1) = 1 ORDER BY Nopath, ListSn, ChargeSubjectNo"));
        // The depth is the number of slashes in the path less two, not below zero. Three slashes
        // give 1 and an indent of two spaces, four give 2 and four spaces, and an empty path gives
        // no indent.
        for (subjects->First(); !subjects->Eof(); subjects->Next()) {
            // Indented by its depth in the subject tree.
            const int depth = std::max(0, int(subjects->Fields(2).AsString().trimmed().count(u'/')) - 2);
            BudgetSubjectBox->addItem(QString(depth * 2, u' ') + subjects->Fields(1).AsString().trimmed(), subjects->Fields(0).AsString().trimmed());
        }
    }
    auto makers = bills::openRows(dm->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE StopUseState = 1 ORDER BY EmpNo"));
    for (makers->First(); !makers->Eof(); makers->Next()) {
        auto* item = new QListWidgetItem(makers->Fields(0).AsString().trimmed() + u' ' + makers->Fields(1).AsString().trimmed(), MakerList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, makers->Fields(0).AsString().trimmed());
    }
}

// A new bill class starts from no narrowing; transfers are between the
// company's own accounts and have no party to narrow by.
void TTCC007Form::billClassChanged()
{
    fillConditionLists();
    PartyTypeBox->setCurrentIndex(0);
    PayTypeBox->setCurrentIndex(0);
    for (int i = 0; i < MakerList->count(); ++i) MakerList->item(i)->setCheckState(Qt::Unchecked);
    BillNoEdit->clear();
    // Called directly, because clearing an edit that was empty already sends no textChanged, and
    // the party boxes would then not follow the new bill class.
    billNoChanged();
}

void TTCC007Form::billNoChanged()
{
    // Mirrors QueryBills: once a number is typed the conditions below are not read, so they are
    // greyed out. Blanks alone count as no number in both places.
    const bool free = BillNoEdit->text().trimmed().isEmpty();
    const bool transfers = BillClassBox && BillClassBox->currentData().toString() == u"transfers";
    for (QWidget* w : std::initializer_list<QWidget*>{BeginDt, EndDt, KindList, MakerList, ZeroBalanceBox}) w->setEnabled(free);
    // The enabled state carries meaning here: QueryBills reads these two boxes only when they are
    // enabled, so disabling them for transfers also takes them out of the query.
    PartyTypeBox->setEnabled(free && !transfers);
    PayTypeBox->setEnabled(free && !transfers);
    if (BudgetSubjectBox) BudgetSubjectBox->setEnabled(free);
    if (BillClassBox) BillClassBox->setEnabled(free);
}

QStringList TTCC007Form::tickedData(const QListWidget& list) const
{
    // Returns the stored codes, not the captions, in list order. An empty result means no
    // narrowing for both the kinds and the makers.
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) out << list.item(i)->data(Qt::UserRole).toString();
    return out;
}

bool TTCC007Form::showFilterWindow()
{
    // The result of an earlier run stays in the dialog, and a runFilterWindow hook need not go
    // through exec. Resetting it makes a hook that accepts nothing count as "取消".
    FilterWindow->setResult(QDialog::Rejected);
    if (runFilterWindow) runFilterWindow(*FilterWindow);
    else FilterWindow->exec();
    return FilterWindow->result() == QDialog::Accepted;
}

bool TTCC007Form::Append()
{
    if (!DataModule()) return false;
    // Zero before anything is listed: QueryBills then leaves out the bills of existing vouchers
    // and ticks none beforehand. The state is set before the filter window opens because entering
    // NewVoucher empties the bill list, which would wipe out what the filter window has just
    // queried.
    m_edited = 0;
    setFormState(NewVoucher);
    if (showFilterWindow()) return true;
    setFormState(Browsing);
    return false;
}

void TTCC007Form::Cancel()
{
    // Also reached by closing the selection dialog. After the reset and the close, fillParties and
    // showSums find no rows and bring the panel back to its empty look.
    m_edited = 0;
    m_ticks.reset();
    Bills.Close();
    fillParties();
    showSums();
    setFormState(Browsing);
}

void TTCC007Form::QueryBills()
{
    // Builds one SELECT per bill family, joins them with UNION ALL into B and puts the conditions
    // common to all families around it. Opening, the filter window, editing, posting and deleting
    // all come through here, and each time the former ticks are lost.
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Dropped before the dataset closes, so that sums asked for in between are zero and not taken
    // from rows that are going away.
    m_ticks.reset();
    Bills.Close();
    // A party filter of the former listing would otherwise be applied to the new rows. fillParties
    // later clears its text as well.
    Bills.SetFiltered(false);
    Bills.SetConnection(&dm->DBConn);
    // Each family's bills from its own list, each kind in the states it may
    // be posted in; a bill is posted when a link names its kind and number.
    std::vector<std::pair<QString, Variant>> params;
    QStringList parts;
    // A typed number alone narrows (in the company); else the ticked kinds
    // (none: every kind the window offers), the party type and the makers.
    const QString typed = BillNoEdit->text().trimmed();
    // With a typed number this whole list of the variant is searched, whatever the bill class or
    // the ticks say, as those conditions are read only in the branch below.
    QStringList kinds = m_variant.kinds;
    QStringList makers;
    QString partyType, payType, budgetSubject;
    if (typed.isEmpty()) {
        QStringList offered;
        for (int i = 0; i < KindList->count(); ++i) offered << KindList->item(i)->data(Qt::UserRole).toString();
        const QStringList ticked = tickedData(*KindList);
        // The fund window's bill class limits the kinds even when none is ticked.
        if (!ticked.isEmpty()) kinds = ticked;
        else if (BillClassBox && !offered.isEmpty()) kinds = offered;
        makers = tickedData(*MakerList);
        if (PartyTypeBox->isEnabled()) partyType = PartyTypeBox->currentData().toString();
        if (PayTypeBox->isEnabled()) payType = PayTypeBox->currentData().toString();
        if (BudgetSubjectBox) budgetSubject = BudgetSubjectBox->currentData().toString();
    }
    // Kinds of one family share one SELECT. familyOf gives pointers and they are compared as such,
    // here and in the loop over the kinds below. A kind without a family is passed over.
    QList<const domain::posting::BillFamily*> families;
    for (const QString& kind : kinds)
        if (const auto* f = domain::posting::familyOf(kind); f && !families.contains(f)) families << f;
    // k counts across the families and is not reset, because all parts end up in one statement and
    // a parameter name may not stand for two kinds.
    for (int k = 0; const domain::posting::BillFamily* family : families) {
        // Only the claims carry an expense subject.
        if (!budgetSubject.isEmpty() && family->head != u"TCA004") continue;
        QStringList kindTerms;
        for (const QString& kind : kinds) {
            if (domain::posting::familyOf(kind) != family) continue;
            // A family without processing states is narrowed by kind alone; its rows are listed
            // whatever their state.
            if (!family->stated) {
                kindTerms << QStringLiteral("(%1 = :K%2)").arg(family->kindSql(QStringLiteral("V"))).arg(k);
                params.emplace_back(QStringLiteral("K%1").arg(k++), Variant(kind));
                continue;
            }
            QStringList states;
            // The names carry both counters, so the states of two kinds do not clash: the kind at
            // k = 2 with two postable states gives :S2_0, :S2_1 and :K2.
            for (int s = 0; const QString& state : domain::PostableStates(kind)) {
                const QString name = QStringLiteral("S%1_%2").arg(k).arg(s++);
                states << u':' + name;
                params.emplace_back(name, Variant(state));
            }
            // An empty IN list is no valid SQL, so a kind with no postable state is left out.
            // Nothing was added to params for it and k has not moved, so names and values still
            // match.
            if (states.isEmpty()) continue;
            kindTerms << QStringLiteral("(%1 = :K%2 AND V.BlProcStateNo IN (%3))").arg(family->kindSql(QStringLiteral("V"))).arg(k).arg(states.join(u','));
            params.emplace_back(QStringLiteral("K%1").arg(k++), Variant(kind));
        }
        if (kindTerms.isEmpty()) continue;
        // The branches of a UNION ALL need the same columns in the same order. A family that lacks
        // a column gives NULL under the agreed name.
        const auto column = [](const QString& name, const char* as) -> QString {
            const QString value = name.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("V.") + bills::identifier(name);
            return value + QStringLiteral(" AS ") + QLatin1String(as);
        };
        const QString no = QStringLiteral("V.") + bills::identifier(family->noColumn);
        const QString kind = family->kindSql(QStringLiteral("V"));
        // The settlement party as its head keeps it, type and number: a unit and an employee of one number are two.
        // A column of the bill's head, joined once by kind and number (a lookup
        // per listed bill made a long list crawl where the keys are compared
        // trimmed and without case).
        const QString headJoin = QStringLiteral(" LEFT OUTER JOIN %1 H ON H.%2 = %3%4")
                                     .arg(bills::identifier(family->head), bills::identifier(family->noColumn), no,
                                          family->kindColumn.isEmpty() ? QString()
                                                                       : QStringLiteral(" AND H.%1 = %2").arg(bills::identifier(family->kindColumn), kind));
        // The party key is type, bar, number, such as "GS|03". COALESCE is needed because joining
        // a text with NULL gives NULL; a bill with neither part gets "|", which fillParties skips.
        // A family without party columns gets an empty text.
        QString party = sql::quotedLiteral(QString());
        if (!family->partyType.isEmpty() && !family->party.isEmpty())
            party = QStringLiteral("COALESCE(H.%1, '') + '|' + COALESCE(H.%2, '')").arg(bills::identifier(family->partyType), bills::identifier(family->party));
        const QString dates = QStringLiteral("V.") + bills::identifier(family->listDate);
        // Payments merged into a bank's batch are posted with the batch, not one
        // by one: the expense window never offers them, the fund window not for a
        // new voucher (they stay listed while their voucher is edited).
        const bool leaveMerged = m_variant.outAccountType == u"3" || (m_variant.outAccountType == u"4" && !m_edited);
        QString merged = family->head == u"TCB002" && leaveMerged
                             ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TCB002 N WHERE N.PayBN = %1 AND N.BlKindNo = %2 AND N.NetBankUniteMark = 1)").arg(no, kind)
                             : QString();
        // The receipts and payments of the window's current-account type only.
        if ((family->head == u"TCB001" || family->head == u"TCB002") && !m_variant.fundPayType.isEmpty())
            merged += QStringLiteral(" AND %1 = %2").arg(QStringLiteral("H.GathPayTypeNo"), sql::quotedLiteral(m_variant.fundPayType));
        if (!payType.isEmpty() && (family->head == u"TCB001" || family->head == u"TCB002" || family->head == u"TCB005")) {
            merged += QStringLiteral(" AND %1 = :PayType").arg(QStringLiteral("H.GathPayTypeNo"));
            // Several families may use :PayType, but its value belongs in params once; the
            // condition is repeated per family, the parameter is not.
            if (!std::any_of(params.begin(), params.end(), [](const auto& p) { return p.first == u"PayType"; }))
                params.emplace_back(QStringLiteral("PayType"), Variant(payType));
        }
        // With a subject chosen, only families headed by TCA004 get past the test at the top of
        // the loop, so the column is asked for where the claims keep it.
        if (!budgetSubject.isEmpty()) {
            merged += QStringLiteral(" AND %1 = :Budget").arg(QStringLiteral("H.BudgetSubjectNo"));
            params.emplace_back(QStringLiteral("Budget"), Variant(budgetSubject));
        }
        // What a receipt took in and a payment paid out; a transfer does both, its receipt in the receiving account's money.
        const QString noSum = QStringLiteral("CAST(NULL AS DECIMAL(19,4))");
        const QString billSum = QStringLiteral("V.") + bills::identifier(family->listAmount);
        // The default for families that move no money; the three branches below replace one side
        // or both. A transfer takes the receiving side from GathSum and falls back to SquareSum
        // where that is NULL.
        QString gathPay = noSum + QStringLiteral(" AS GathSum, ") + noSum + QStringLiteral(" AS PaySum");
        if (family->head == u"TCB001") gathPay = billSum + QStringLiteral(" AS GathSum, ") + noSum + QStringLiteral(" AS PaySum");
        else if (family->head == u"TCB002") gathPay = noSum + QStringLiteral(" AS GathSum, ") + billSum + QStringLiteral(" AS PaySum");
        else if (family->head == u"TCB007")
            gathPay = QStringLiteral("COALESCE(H.GathSum, H.SquareSum)") + QStringLiteral(" AS GathSum, ") + billSum + QStringLiteral(" AS PaySum");
        // The first arg call fills %1 to %9 and the second %10 to %16, so the order of the
        // arguments has to follow the numbers in the text. A bill linked to any voucher but
        // :Edited is left out: with voucher 57 being edited, its own bills stay listed beside the
        // free ones, and with 0 a bill linked to a real voucher is gone.
        parts << QStringLiteral("SELECT %9 + '|' + %1 AS BillKey, %9 AS BlKindNo, K.BlKindName, %1 AS BlNo, %2, %3, %4, %5, %10, %11, %12 AS PartyKey, "
                                "%13 AS RecManNo, %15 FROM %6 V LEFT OUTER JOIN TAS030 K ON K.BlKindNo = %9%16 WHERE V.ComNo = :Com%7 "
                                "AND (%8) AND NOT EXISTS (SELECT 1 FROM TCC007 P WHERE P.BlKindNo = %9 AND P.BlNo = %1 "
                                "AND P.VoucherID <> :Edited)%14")
                     .arg(no, column(family->listDate, "OperationDt"), column(family->listDept, "DeptNm"), column(family->listParty, "CAUnitNm"),
                          column(family->listAmount, "BillSum"), bills::identifier(family->listView),
                          typed.isEmpty() ? QStringLiteral(" AND %1 >= :Begin AND %1 < :End").arg(dates) : QString(),
                          kindTerms.join(QStringLiteral(" OR ")), kind)
                     .arg(column(family->listUnTaxed, "UnTaxSum"), column(family->listTax, "TaxSum"), party, QStringLiteral("H.RecManNo"), merged, gathPay, headJoin);
    }
    // With no family left the inner SELECT names the same columns and returns no row, so the grid,
    // the filter and the clones find their fields on an empty list too. A column added to the
    // parts has to be added here as well.
    QString sql = QStringLiteral("SELECT * FROM (%1) B WHERE 1=1")
                      .arg(parts.isEmpty() ? QStringLiteral("SELECT NULL AS BillKey, NULL AS BlKindNo, NULL AS BlKindName, NULL AS BlNo, NULL AS "
                                                            "OperationDt, NULL AS DeptNm, NULL AS CAUnitNm, NULL AS BillSum, NULL AS UnTaxSum, NULL AS TaxSum, NULL AS PartyKey, "
                                                            "NULL AS RecManNo, NULL AS GathSum, NULL AS PaySum WHERE 1=2")
                                           : parts.join(QStringLiteral(" UNION ALL ")));
    // Applied around the union, so one condition covers all families. The number may stand
    // anywhere: "12" finds "A0123", and a typed "%" finds just a percent sign.
    if (!typed.isEmpty()) {
        sql += QStringLiteral(" AND B.BlNo LIKE :No ESCAPE '!'");
        params.emplace_back(QStringLiteral("No"), Variant(containing(typed)));
    }
    if (!partyType.isEmpty() && !parts.isEmpty()) {
        // The type is the front of the party key, so "GS" becomes the pattern "GS|%". The bar in
        // it keeps a type from matching a longer one that begins alike.
        sql += QStringLiteral(" AND B.PartyKey LIKE :PartyType ESCAPE '!'");
        params.emplace_back(QStringLiteral("PartyType"), Variant(escapedForLike(partyType) + QStringLiteral("|%")));
    }
    if (!makers.isEmpty() && !parts.isEmpty()) {
        QStringList names;
        for (const QString& maker : makers) {
            // The size is read before the name is added, so the names run :M0, :M1 and on. mid(1)
            // takes off the colon, as the parameter list knows the names without it.
            names << QStringLiteral(":M%1").arg(names.size());
            params.emplace_back(names.back().mid(1), Variant(maker));
        }
        sql += QStringLiteral(" AND B.RecManNo IN (%1)").arg(names.join(u','));
    }
    // This order counts beyond the display: PostVoucher collects the ticked bills in list order
    // and later looks up the first of them to learn whether the voucher was saved.
    sql += QStringLiteral(" ORDER BY B.OperationDt, B.BlKindNo, B.BlNo");
    Bills.SetCommandText(sql);
    // A family the account set does not keep yet lists nothing.
    if (!parts.isEmpty()) {
        Bills.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(ComNo->currentData().toString()));
        // The names :Begin and :End are in the text only when no number was typed, so they may be
        // set only then. The end is the day after EndDt and excluded, which keeps a bill made at
        // 18:00 on the last day in the list.
        if (typed.isEmpty()) {
            Bills.Parameters().ParamByName(QStringLiteral("Begin")).SetValue(Variant(DateTime::fromQDate(BeginDt->date())));
            Bills.Parameters().ParamByName(QStringLiteral("End")).SetValue(Variant(DateTime::fromQDate(EndDt->date().addDays(1))));
        }
        Bills.Parameters().ParamByName(QStringLiteral("Edited")).SetValue(Variant(QString::number(m_edited)));
    }
    for (const auto& [name, value] : params) Bills.Parameters().ParamByName(name).SetValue(value);
    Bills.Open();
    BillGrid->SetDataSet(&Bills);
    std::vector<std::pair<QString, QString>> shown{{MarkField, QStringLiteral(" ")}, {QStringLiteral("BlKindName"), QStringLiteral("单据类型")},
                                                   {QStringLiteral("BlNo"), QStringLiteral("单据号")}, {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                                                   {QStringLiteral("CAUnitNm"), QStringLiteral("往来单位")}, {QStringLiteral("DeptNm"), QStringLiteral("部门")}};
    // With foreign money in use a transfer's two sides differ, so the fund window shows what came in and what went out.
    if (m_variant.outAccountType == u"4" && IsForeignCurrencyUsed(&dm->DBConn)) {
        shown.emplace_back(QStringLiteral("GathSum"), QStringLiteral("收款金额"));
        shown.emplace_back(QStringLiteral("PaySum"), QStringLiteral("付款金额"));
    } else
        shown.emplace_back(QStringLiteral("BillSum"), QStringLiteral("金额"));
    ShowOnlyColumns(*BillGrid, shown);
    // Made anew over the opened dataset, keyed by BillKey. OnChange sends each change of the ticks
    // to showSums, so code that ticks through it need not refresh the totals itself.
    m_ticks = std::make_unique<TGridSelect>(BillGrid, MarkField, KeyField);
    m_ticks->Checkable = true;
    m_ticks->OnChange = [this](const QStringList&) { showSums(); };
    // Has to follow Open, since it adds up the listed bills, and to come before the two calls
    // below, which read the result. No value means no restriction; an empty list means that no
    // party qualifies.
    m_allowedParties = zeroBalanceParties();
    fillParties();
    applyPartyFilter();
    // The edited voucher's own bills start ticked.
    if (m_edited) {
        auto own = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlNo FROM TCC007 WHERE VoucherID = :ID"),
                                   {{QStringLiteral("ID"), Variant(QString::number(m_edited))}});
        // An own bill that the conditions leave out is not in the list; Tick then returns false
        // and it stays unticked. EditVoucher moves the first day back before it calls this method.
        for (own->First(); !own->Eof(); own->Next()) Tick(own->Fields(0).AsString(), own->Fields(1).AsString());
    }
    // Needed even with no tick set: OnChange has not fired in that case and the label would still
    // show the former sums.
    showSums();
}

void TTCC007Form::fillParties()
{
    // Clearing and refilling would otherwise send itemChanged and currentRowChanged, and the
    // filter would run against a half-built list.
    const QSignalBlocker quiet(PartyList);
    PartyList->clear();
    // The filter goes first, so that the parties are gathered from the whole listing and not from
    // the rows of the party last chosen.
    if (Bills.Active()) {
        Bills.SetFiltered(false);
        Bills.SetFilter(QString());
    }
    // This entry has to stay at row 0: TickedParties starts counting at 1 and applyPartyFilter
    // reads row 0 as "all". It is there even when no bills are listed.
    auto* all = new QListWidgetItem(QStringLiteral("<全部结算人>"), PartyList);
    all->setFlags(all->flags() | Qt::ItemIsUserCheckable);
    all->setCheckState(Qt::Unchecked);
    if (!Bills.Active()) return;
    // Each party once, by type and name.
    std::map<std::tuple<QString, QString, QString>, QString> parties;
    // A clone is walked so that the cursor of Bills, and with it the grid, stays where the user
    // left it.
    TDataSet clone;
    clone.Clone(Bills);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const QString key = clone.FieldByName(QStringLiteral("PartyKey")).AsString().trimmed();
        if (key.isEmpty() || key == u"|") continue;
        const QString name = clone.FieldByName(QStringLiteral("CAUnitNm")).AsString().trimmed();
        // The tuple sorts by type, then name. The key is its last part so that two parties of the
        // same type and name remain two entries, while further bills of a party already noted
        // change nothing.
        parties.emplace(std::tuple{key.section(u'|', 0, 0), name, key}, name);
    }
    for (const auto& [sortKey, name] : parties) {
        const QString& key = std::get<2>(sortKey);
        if (m_allowedParties && !m_allowedParties->contains(key)) continue;
        // A party without a name is shown by its number, the part of the key after the first bar:
        // "GS|03" shows "03".
        auto* item = new QListWidgetItem(name.isEmpty() ? key.section(u'|', 1) : name, PartyList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, key);
    }
}

QStringList TTCC007Form::TickedParties() const
{
    QStringList keys;
    for (int i = 1; i < PartyList->count(); ++i)
        if (PartyList->item(i)->checkState() == Qt::Checked) keys << PartyList->item(i)->data(Qt::UserRole).toString();
    return keys;
}

// Ticked parties narrow the bills to theirs, and a bill no longer shown is no
// longer chosen: what is posted is what is seen. "<全部结算人>" or no party shows all.
void TTCC007Form::applyPartyFilter()
{
    if (!Bills.Active()) return;
    const bool all = PartyList->count() && PartyList->item(0)->checkState() == Qt::Checked;
    // The first choice that applies wins: row 0 ticked, then the ticked parties, then the party
    // under the cursor. If none gives a key, the zero-balance parties below are used when that
    // condition is on.
    QStringList keys = all ? QStringList() : TickedParties();
    // None ticked: the party under the cursor, "<全部结算人>" meaning every one.
    if (keys.isEmpty() && !all && PartyList->currentRow() > 0) keys << PartyList->currentItem()->data(Qt::UserRole).toString();
    // If this list is empty too, the filter becomes BillKey = '-1'. A key has a bar between kind
    // and number, so no bill can match it and the grid shows nothing.
    if (keys.isEmpty() && m_allowedParties) keys = *m_allowedParties;
    QStringList terms;
    for (const QString& key : keys) terms << QStringLiteral("PartyKey = %1").arg(sql::quotedLiteral(key));
    // No party of a zero balance: no bill.
    if (terms.isEmpty() && m_allowedParties) terms << QStringLiteral("BillKey = '-1'");
    Bills.SetFilter(terms.join(QStringLiteral(" OR ")));
    Bills.SetFiltered(!terms.isEmpty());
    // Unticking is lasting: widening the filter again shows the bills but does not bring their
    // ticks back. With no filter in force nothing is unticked.
    if (m_ticks && !terms.isEmpty()) {
        TDataSet clone;
        clone.Clone(Bills);
        for (clone.First(); !clone.Eof(); clone.Next())
            if (!keys.contains(clone.FieldByName(QStringLiteral("PartyKey")).AsString().trimmed())) m_ticks->Unselect(clone.FieldByName(KeyField).Value());
    }
    showSums();
}

std::optional<QStringList> TTCC007Form::zeroBalanceParties()
{
    // isHidden is asked and not isVisible, because the filter window is usually closed when this
    // runs and a box in a closed window is not visible. No value tells the callers to leave the
    // parties alone.
    if (!ZeroBalanceBox->isChecked() || ZeroBalanceBox->isHidden() || !Bills.Active()) return std::nullopt;
    // The listed bills' amount per party, returns taken off.
    std::map<QString, Currency> business;
    TDataSet clone;
    clone.Clone(Bills);
    // Receipts and payments among the listed bills are skipped, as they are summed by the query
    // below. With signs of 1 and -1, bills of 500 and 120 of one party make 380.
    for (clone.First(); !clone.Eof(); clone.Next())
        if (const auto c = domain::posting::sumClassOf(clone.FieldByName(QStringLiteral("BlKindNo")).AsString());
            c.column == domain::posting::SumColumn::Business || c.column == domain::posting::SumColumn::Invoice)
            business[clone.FieldByName(QStringLiteral("PartyKey")).AsString().trimmed()] +=
            clone.FieldByName(QStringLiteral("BillSum")).AsCurrency() * Currency::fromInt(domain::posting::billSign(clone.FieldByName(QStringLiteral("BlKindNo")).AsString()));
    // The open fund bills of the family's pay type in the same company and days.
    // (the expense window leaving out the payments merged into a bank's batch, as it lists them).
    const QString payType = m_variant.fundPayType.isEmpty() ? QStringLiteral("3") : m_variant.fundPayType;
    const QString merged = m_variant.outAccountType == u"3" ? QStringLiteral(" AND COALESCE(F.NetBankUniteMark, 0) <> 1") : QString();
    QStringList parts;
    // One SELECT per fund table with the same columns, differing in the number column and the
    // kinds. The table name is compared as a string_view, since two plain char pointers would be
    // compared by address.
    for (const auto& [table, no, kinds] : {std::tuple{"TCB001", "GathBN", "'TCB001_1', 'TCB001_2'"}, std::tuple{"TCB002", "PayBN", "'TCB002_1', 'TCB002_2'"}})
        parts << QStringLiteral("SELECT F.SquareManTypeNo, F.SquareManNo, F.SquareSum FROM %1 F WHERE F.ComNo = :Com AND F.GathPayTypeNo = :Pay "
                                "AND F.BlProcStateNo = 'END' AND F.SquareDt >= :Begin AND F.SquareDt < :End AND F.BlKindNo IN (%3) AND NOT EXISTS "
                                "(SELECT 1 FROM TCC007 P WHERE P.BlKindNo = F.BlKindNo AND P.BlNo = F.%2)%4")
                     .arg(QLatin1String(table), QLatin1String(no), QLatin1String(kinds), table == std::string_view("TCB002") ? merged : QString());
    // Both tables are added up together per party, receipts and payments with the same sign. The
    // named parameters occur in both halves and are given once.
    auto funds = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT X.SquareManTypeNo, X.SquareManNo, SUM(X.SquareSum) FROM (%1) X GROUP BY X.SquareManTypeNo, X.SquareManNo")
                                     .arg(parts.join(QStringLiteral(" UNION ALL "))),
                                 {{QStringLiteral("Com"), Variant(ComNo->currentData().toString())}, {QStringLiteral("Pay"), Variant(payType)},
                                  {QStringLiteral("Begin"), Variant(DateTime::fromQDate(BeginDt->date()))},
                                  {QStringLiteral("End"), Variant(DateTime::fromQDate(EndDt->date().addDays(1)))}});
    QStringList keys;
    for (funds->First(); !funds->Eof(); funds->Next()) {
        const QString key = funds->Fields(0).AsString().trimmed() + u'|' + funds->Fields(1).AsString().trimmed();
        // Kept when both amounts are equal: 380 of bills against fund bills of 300 and 80
        // qualifies, against 300 it does not. The loop runs over the fund side, so a party without
        // open fund bills is left out, and so is one without listed bills.
        if (const auto at = business.find(key); at != business.end() && at->second == funds->Fields(2).AsCurrency()) keys << key;
    }
    return keys;
}

void TTCC007Form::EditVoucher(int voucherId)
{
    // Set before QueryBills, which reads it three times: to keep the voucher's own bills listed,
    // to leave merged payments in for the fund window, and to tick the own bills. A zero ends the
    // editing and returns to Browsing.
    m_edited = voucherId;
    // Beside its own bills a voucher being chosen again offers every bill of
    // its company not posted yet since the company's accounts began.
    if (voucherId && DataModule()) {
        // A start date that is invalid or lies in 1900 or earlier is taken as not set, and BeginDt
        // stays. The other conditions of the filter window are left as last used and narrow this
        // list too.
        const QDate start = GetTotalStartAccountDt(ComNo->currentData().toString()).date();
        if (start.isValid() && start.year() > 1900) BeginDt->setDate(start);
    }
    // The query comes before the state, so the selection dialog opens on a list that is filled and
    // ticked already.
    QueryBills();
    if (DataModule()) setFormState(voucherId ? EditingVoucher : Browsing);
}

bool TTCC007Form::Tick(const QString& kind, const QString& no, bool on)
{
    if (!m_ticks || !Bills.Active()) return false;
    const Variant key(keyOf(kind, no));
    TDataSet clone;
    clone.Clone(Bills);
    // A bill that is not listed is refused before m_ticks is touched, so no key without a row gets
    // selected. The caller learns of it by the false.
    if (!clone.Locate(KeyField, key)) return false;
    if (on) m_ticks->Select(key);
    else m_ticks->Unselect(key);
    return true;
}

void TTCC007Form::SelectAll(bool on)
{
    if (!m_ticks) return;
    if (on) m_ticks->SelectAll();
    else m_ticks->UnselectAll();
}

// Zero when no list has been queried or the choice was dropped, the same cases in which Sums
// returns zero amounts.
int TTCC007Form::TickedCount() const { return m_ticks ? m_ticks->SelectedCount() : 0; }

// The one place the sums come from: the ticked rows as listed, whatever ticked them.
SelectionSums TTCC007Form::Sums() const
{
    SelectionSums sums;
    if (!m_ticks || !Bills.Active()) return sums;
    TDataSet clone;
    // Clone takes a non-const dataset, hence the cast; the method reads through the clone and
    // leaves the rows of Bills as they are.
    clone.Clone(const_cast<TADODataSet&>(Bills));
    for (clone.First(); !clone.Eof(); clone.Next()) {
        if (!m_ticks->IsSelected(clone.FieldByName(KeyField).Value())) continue;
        const domain::posting::SumClass c = domain::posting::sumClassOf(clone.FieldByName(QStringLiteral("BlKindNo")).AsString());
        // The sign lets returns lower the totals. Bills of 1130, 1000 and 130 with sign 1 and 113,
        // 100 and 13 with sign -1 give 1017 taxed, 900 untaxed and 117 tax.
        const Currency sign = Currency::fromInt(c.sign);
        const Currency taxed = clone.FieldByName(QStringLiteral("BillSum")).AsCurrency() * sign;
        const Currency unTaxed = clone.FieldByName(QStringLiteral("UnTaxSum")).AsCurrency() * sign;
        const Currency tax = clone.FieldByName(QStringLiteral("TaxSum")).AsCurrency() * sign;
        // The column decides where the amounts go. Receipts and payments have a single total, from
        // BillSum; their untaxed and tax amounts are not used.
        switch (c.column) {
        case domain::posting::SumColumn::Business:
            sums.taxed += taxed;
            sums.unTaxed += unTaxed;
            sums.tax += tax;
            break;
        case domain::posting::SumColumn::Receipt: sums.receipts += taxed; break;
        case domain::posting::SumColumn::Payment: sums.payments += taxed; break;
        case domain::posting::SumColumn::Invoice:
            sums.invoiceTaxed += taxed;
            sums.invoiceUnTaxed += unTaxed;
            sums.invoiceTax += tax;
            break;
        }
    }
    return sums;
}

Currency TTCC007Form::TickedSum() const
{
    const SelectionSums s = Sums();
    // A plain addition of the four totals: payments are not taken off receipts. Signs were applied
    // per bill in Sums already.
    return s.taxed + s.receipts + s.payments + s.invoiceTaxed;
}

void TTCC007Form::showSums()
{
    const SelectionSums s = Sums();
    // Rounded for the label alone; Sums and TickedSum return the amounts unrounded.
    const auto money = [](const Currency& c) { return c.rounded(2).toString(); };
    // Claims name their three amounts as the claim does.
    const bool claims = m_variant.outAccountType == u"3";
    QString text = (claims ? QStringLiteral("已选单据: %1 张    报销金额合计: %2    未税金额合计: %3    进项金额合计: %4")
                           : QStringLiteral("已选单据: %1 张    金额合计: %2    未税金额合计: %3    税额合计: %4"))
                       .arg(TickedCount())
                       .arg(money(s.taxed), money(s.unTaxed), money(s.tax));
    // Fund and invoice totals are added to the text only when they are not zero, so a receipt and
    // a return that cancel out leave no trace here beyond the count.
    if (s.receipts != Currency() || s.payments != Currency())
        text += QStringLiteral("    收款合计: %1    付款合计: %2").arg(money(s.receipts), money(s.payments));
    if (s.invoiceTaxed != Currency())
        text += QStringLiteral("    发票金额合计: %1    发票未税金额: %2    发票税额: %3").arg(money(s.invoiceTaxed), money(s.invoiceUnTaxed), money(s.invoiceTax));
    SumLabel->setText(text);
}

std::unique_ptr<TTCC001Form> TTCC007Form::voucherForm()
{
    // A new form for each use, owned by the caller and freed with the pointer. The data module is
    // set before Initialize is called.
    auto form = std::make_unique<TTCC001Form>();
    form->setDataModule(DataModule());
    form->Initialize();
    return form;
}

bool TTCC007Form::PostVoucher()
{
    TvqDM* dm = DataModule();
    // Without m_ticks no list has been queried, so there is nothing to post. The result is true
    // only when the voucher was found saved.
    if (!dm || !m_ticks) return false;
    const QString company = ComNo->currentData().toString();
    if (company.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择公司！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The ticked bills in list order.
    std::vector<TCreateVoucher::Bill> chosen;
    // The amount is passed as listed, without the sign used in the sums.
    TDataSet clone;
    clone.Clone(Bills);
    for (clone.First(); !clone.Eof(); clone.Next())
        if (m_ticks->IsSelected(clone.FieldByName(KeyField).Value()))
            chosen.push_back({clone.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), clone.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(),
                              clone.FieldByName(QStringLiteral("BillSum")).AsCurrency()});
    if (chosen.empty()) {
        MessageBox(this, QStringLiteral("请选择需要出账的单据!"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Anything but OK leaves the ticks and the list as they are, so the user can untick some bills
    // and try again.
    if (chosen.size() > size_t(MaxBills) &&
        MessageBox(this, QStringLiteral("一张凭证最多包含%1张单据，只有前%1张单据生成凭证，是否继续？").arg(MaxBills), GetPhrase(7008),
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    TCreateVoucher maker(dm->DBConn);
    std::unique_ptr<TTCC001Form> entry;
    // What Build, Fill or Refill throws ends here in a message, before the entry form is shown.
    // The choice stays open with its ticks, as nothing of this window has changed yet.
    try {
        maker.Build(std::move(chosen));
        entry = voucherForm();
        // An edited voucher is loaded and located first, so that Refill works on a form standing
        // on that record. It may have been deleted in the meantime, hence the test of Locate.
        if (m_edited) {
            entry->Query(QStringLiteral("VoucherID = %1").arg(m_edited));
            if (!entry->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(m_edited))) throw Exception(QStringLiteral("该凭证已经不存在。"));
            maker.Refill(*entry, m_variant.outAccountType);
        } else {
            maker.Fill(*entry, company, m_variant.outAccountType);
            // In continuous input the date of the voucher saved before is carried over. The first
            // voucher of a window has no such date and keeps what Fill has set.
            if (m_state == NewVoucher && ContAppendBox->isChecked() && m_lastVoucherDate)
                entry->datasetMaster.FieldByName(QStringLiteral("VoucherDt")).SetValue(Variant(*m_lastVoucherDate));
        }
    } catch (const std::exception& e) {
        // The program's own exceptions carry their message as a QString; the text of other
        // exceptions is read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (runVoucherForm) runVoucherForm(*entry);
    else ShowChildModal(entry.get());
    // Saved when the first bill is now posted.
    const TCreateVoucher::Bill& first = maker.Bills().front();
    auto posted = bills::openRows(dm->DBConn, QStringLiteral("SELECT VoucherID FROM TCC007 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                  {{QStringLiteral("Kind"), Variant(first.kind)}, {QStringLiteral("No"), Variant(first.no)}});
    // For a new voucher a link of the first bill is proof enough. An edited one may have had that
    // link all along, so the entry form must also have gone back to Browse.
    const bool saved = !posted->IsEmpty() && (!m_edited || entry->GetFormState() == FormStates::Browse);
    if (saved) {
        // Cleared before the lists are loaded again, so that the bills just posted count as taken
        // and leave the list.
        m_edited = 0;
        auto date = bills::openRows(dm->DBConn, QStringLiteral("SELECT VoucherDt FROM TCC001 WHERE VoucherID = :ID"),
                                    {{QStringLiteral("ID"), Variant(posted->Fields(0).AsInteger())}});
        if (!date->IsEmpty()) m_lastVoucherDate = date->Fields(0).AsDateTime();
    }
    // Runs after an unsaved form too. The ticks made by hand are then gone; while editing, the
    // voucher's own bills are ticked again since m_edited is still set.
    QueryBills();
    QueryVouchers();
    // In continuous input the next voucher is chosen from the bills left; else the choice ends.
    if (saved && (m_state == EditingVoucher || (m_state == NewVoucher && !ContAppendBox->isChecked()))) setFormState(Browsing);
    return saved;
}

void TTCC007Form::QueryVouchers()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    Vouchers.Close();
    Vouchers.SetConnection(&dm->DBConn);
    // Every choice a parameter; a list one parameter per member.
    QString terms;
    std::vector<std::pair<QString, Variant>> values;
    // The ":?" in the text becomes the next name, which is the number of values so far: the third
    // value is P2. among counts the same way, so the two can be mixed in one statement.
    const auto term = [&](const QString& sql, const Variant& value) {
        const QString name = QStringLiteral("P%1").arg(values.size());
        terms += QStringLiteral(" AND ") + QString(sql).replace(QStringLiteral(":?"), u':' + name);
        values.emplace_back(name, value);
    };
    // The list must not be empty, since "IN ()" is no valid SQL. The calls below test that first.
    const auto among = [&](const QString& sqlHead, const QStringList& list) {
        QStringList names;
        for (const QString& v : list) {
            names << QStringLiteral(":P%1").arg(values.size());
            values.emplace_back(QStringLiteral("P%1").arg(values.size()), Variant(v));
        }
        terms += QStringLiteral(" AND ") + sqlHead + QStringLiteral(" IN (") + names.join(u',') + u')';
    };
    const VoucherQuery& q = Query;
    // A bill number overrides the other conditions of the dialog, as in the bill list. The company
    // and the account type still apply.
    if (!q.billNo.trimmed().isEmpty()) {
        term(QStringLiteral("V.VoucherID IN (SELECT B.VoucherID FROM TCC007 B WHERE B.BlNo LIKE :? ESCAPE '!')"), Variant(containing(q.billNo.trimmed())));
    } else {
        if (!q.voucherType.isEmpty()) term(QStringLiteral("V.VoucherTypeNo = :?"), Variant(q.voucherType));
        if (q.snFrom > 0) term(QStringLiteral("V.VoucherSn >= :?"), Variant(q.snFrom));
        if (q.snTo > 0) term(QStringLiteral("V.VoucherSn <= :?"), Variant(q.snTo));
        if (q.from.isValid()) term(QStringLiteral("V.VoucherDt >= :?"), Variant(DateTime::fromQDate(q.from)));
        if (q.to.isValid()) term(QStringLiteral("V.VoucherDt < :?"), Variant(DateTime::fromQDate(q.to.addDays(1))));
        if (q.sumFrom) term(QStringLiteral("V.AddupSum >= :?"), Variant(*q.sumFrom));
        if (q.sumTo) term(QStringLiteral("V.AddupSum <= :?"), Variant(*q.sumTo));
        // The vouchers with a linked receipt or transfer that took in an amount in the range.
        if (q.gathFrom || q.gathTo) {
            // The subquery stays open until the bracket below, and the terms in between land
            // inside it. Both limits therefore have to hold for one and the same linked bill, not
            // for two bills of one voucher.
            terms += QStringLiteral(" AND V.VoucherID IN (SELECT B.VoucherID FROM TCC007 B LEFT OUTER JOIN TCB001 R ON R.BlKindNo = B.BlKindNo AND R.GathBN = B.BlNo "
                                    "LEFT OUTER JOIN TCB007 T ON T.BlKindNo = B.BlKindNo AND T.ConvAccountBlNo = B.BlNo "
                                    "WHERE (R.GathBN IS NOT NULL OR T.ConvAccountBlNo IS NOT NULL)");
            const QString gathered = QStringLiteral("COALESCE(R.SquareSum, T.GathSum, T.SquareSum)");
            if (q.gathFrom) term(gathered + QStringLiteral(" >= :?"), Variant(*q.gathFrom));
            if (q.gathTo) term(gathered + QStringLiteral(" <= :?"), Variant(*q.gathTo));
            terms += u')';
        }
        if (!q.makers.isEmpty()) among(QStringLiteral("V.RecManNo"), q.makers);
        if (!q.kinds.isEmpty()) {
            // The "1 = 1" is there because among starts its text with AND. The same holds for the
            // party subquery below, where type and number must match in one row of the voucher.
            terms += QStringLiteral(" AND V.VoucherID IN (SELECT B.VoucherID FROM TCC007 B WHERE 1 = 1");
            among(QStringLiteral("B.BlKindNo"), q.kinds);
            terms += u')';
        }
        // The parties a voucher's rows are charged to.
        if (!q.partyType.isEmpty() || !q.parties.isEmpty()) {
            terms += QStringLiteral(" AND V.VoucherID IN (SELECT R.VoucherID FROM TCC002 R WHERE 1 = 1");
            if (!q.partyType.isEmpty()) term(QStringLiteral("R.SquareManTypeNo = :?"), Variant(q.partyType));
            if (!q.parties.isEmpty()) among(QStringLiteral("R.SquareManNo"), q.parties);
            terms += u')';
        }
    }
    Vouchers.SetCommandText(QStringLiteral("SELECT V.* FROM VCC001 V WHERE V.ShiftToType = :Type AND V.ComNo = :Com%1 ORDER BY V.VoucherDt, V.VoucherID").arg(terms));
    Vouchers.Parameters().ParamByName(QStringLiteral("Type")).SetValue(Variant(m_variant.outAccountType));
    Vouchers.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(ComNo->currentData().toString()));
    // The names P0, P1 and on match the order in which the terms were built, so the values can be
    // set in one pass once the text is in place.
    for (const auto& [name, value] : values) Vouchers.Parameters().ParamByName(name).SetValue(value);
    Vouchers.Open();
    VoucherGrid->SetDataSet(&Vouchers);
    showColumns(*VoucherGrid, {{QStringLiteral("VoucherDt"), QStringLiteral("凭证日期")}, {QStringLiteral("VoucherTypeName"), QStringLiteral("凭证类型")},
                               {QStringLiteral("VoucherSn"), QStringLiteral("凭证号")}, {QStringLiteral("BlNum"), QStringLiteral("附单据数")},
                               {QStringLiteral("RecManName"), QStringLiteral("制单人")}});
    // Called after the dataset is open, because the buttons depend on the current voucher and on
    // whether there is one.
    updateVoucherActions();
}

// A checked voucher is the checker's: neither rebuilt nor deleted here; no voucher, nothing to work on.
void TTCC007Form::updateVoucherActions()
{
    // While a voucher is being chosen setFormState has switched these buttons off, and a scroll or
    // reload of the vouchers must not switch them on again.
    if (m_state == NewVoucher || m_state == EditingVoucher) return;
    const bool any = Vouchers.Active() && !Vouchers.IsEmpty();
    const bool checked = any && !Vouchers.FieldByName(QStringLiteral("CheckManNo")).AsString().trimmed().isEmpty();
    // Preview needs just a voucher, while editing and deleting also need CheckManNo to be blank.
    for (const auto& [name, on] : {std::pair{"BtnEditVoucher", any && !checked}, {"BtnDeleteVoucher", any && !checked}, {"BtnPreviewVoucher", any}})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name))) b->setEnabled(on);
}

void TTCC007Form::QueryVoucherList()
{
    TVoucherQueryDlg dialog(*this, Query);
    // Query is a member and outlives the dialog, so the same conditions apply again when the
    // vouchers are reloaded after a posting, a deletion or a change of company. If Read returns
    // false the list is not loaded again.
    const bool ok = runQueryDialog ? runQueryDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (ok && dialog.Read(Query)) QueryVouchers();
}

bool TTCC007Form::DeleteVoucher(int voucherId)
{
    if (!DataModule()) return false;
    auto entry = voucherForm();
    entry->Query(QStringLiteral("VoucherID = %1").arg(voucherId));
    if (!entry->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(voucherId))) return false;
    // The entry form's own delete action does the work, and it hands no result back here. Whether
    // the voucher is gone is read from TCC001 afterwards.
    entry->Action(QStringLiteral("actDelete"))->Execute();
    auto left = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT VoucherID FROM TCC001 WHERE VoucherID = :ID"),
                                {{QStringLiteral("ID"), Variant(voucherId)}});
    // Both lists are reloaded whatever came of it: bills whose link is gone are on offer again,
    // and the voucher list shows what is left.
    QueryBills();
    QueryVouchers();
    return left->IsEmpty();
}

bool TTCC007Form::ViewVoucher(int voucherId)
{
    if (!DataModule()) return false;
    auto entry = voucherForm();
    // The mode is set before the voucher is opened. False is returned without showing the form
    // when no such voucher is found.
    entry->SetUIMode(QStringLiteral("UIQuery"));
    entry->setWindowTitle(QStringLiteral("查看凭证"));
    entry->OpenBillForView(QStringLiteral("VoucherID = %1").arg(voucherId));
    if (!entry->datasetMaster.Active() || entry->datasetMaster.IsEmpty()) return false;
    if (runViewedVoucher) runViewedVoucher(*entry);
    else entry->ShowModal();
    return true;
}

bool TTCC007Form::PreviewVoucher(int voucherId)
{
    if (!DataModule()) return false;
    auto entry = voucherForm();
    entry->Query(QStringLiteral("VoucherID = %1").arg(voucherId));
    // The located row is the one PreviewShownBill works on. A voucher that is missing, or a
    // preview that cannot be made, ends in false with nothing shown.
    if (!entry->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(voucherId))) return false;
    // The dialog belongs to the entry form and goes with it.
    QDialog* preview = PreviewShownBill(*entry);
    if (!preview) return false;
    if (runPreview) runPreview(*preview);
    else preview->exec();
    return true;
}

// The last value, "2", becomes m_variant.fundPayType: receipts and payments are listed here only
// with that GathPayTypeNo. The kinds TBC001_3 and TBC001_4 appear in the kind list only while
// function "22" is in use.
TTCC007_1Form::TTCC007_1Form(QWidget* parent)
    : TTCC007Form({QStringLiteral("TCC007_1"), QStringLiteral("进货出账"), QStringLiteral("1"),
                   {QStringLiteral("TBC001"), QStringLiteral("TBC001_2"), QStringLiteral("TBC001_3"), QStringLiteral("TBC001_4"), QStringLiteral("TBA004"),
                    QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2")},
                   QStringLiteral("2")},
                  parent)
{
}

TTCC007_3Form::TTCC007_3Form(QWidget* parent)
    : TTCC007Form({QStringLiteral("TCC007_3"), QStringLiteral("销售出账"), QStringLiteral("2"),
                   {QStringLiteral("TBC003"), QStringLiteral("TBC003_2"), QStringLiteral("TBC003_3"), QStringLiteral("TBC003_5"),
                    QStringLiteral("TBC003_4"), QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2")},
                   QStringLiteral("1")},
                  parent)
{
    // The button is placed right after "打印预览". The lookup relies on the button bar being the first
    // item in the layout of the lower panel, as the base constructor adds it; if that changes, the
    // button is left outside any layout.
    auto* cost = new QPushButton(QStringLiteral("出账成本查询"), this);
    cost->setObjectName(QStringLiteral("BtnQueryCost"));
    // Beside the generated vouchers whose cost it sums.
    if (auto* preview = findChild<QPushButton*>(QStringLiteral("BtnPreviewVoucher")); preview && preview->parentWidget()->layout())
        if (auto* row = qobject_cast<QBoxLayout*>(preview->parentWidget()->layout()->itemAt(0)->layout()))
            row->insertWidget(row->indexOf(preview) + 1, cost);
    connect(cost, &QPushButton::clicked, this, [this] { ShowCostQuery(); });
}

TTCC007_3Form::~TTCC007_3Form() = default;

void TTCC007_3Form::QueryCostBySubject(const QString& comNo, const QDate& month)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Any day of the month will do: the range runs from its first day up to, and without, the
    // first day of the next month, so December runs into January without special care.
    const QDate first(month.year(), month.month(), 1);
    CostRows.Close();
    CostRows.SetConnection(&dm->DBConn);
    // The inner SELECT X gives one row per sales row linked to a voucher row and turns the amounts
    // of TBC003_2 and TBC003_5 negative before they are summed: a cost of 80 and one of 30 from
    // such a bill make 50. The subject table is joined from the left, so amounts under an unknown
    // subject still show, without a name.
    CostRows.SetCommandText(QStringLiteral(
        "SELECT R.SubjectNo, S.SubjectCode + ' ' + S.SubjectName AS SubjectName, S.NoPath, SUM(X.SaleCost) AS SaleCost, SUM(X.UnTxSum) AS UnTxSum, "
        "SUM(X.Tax) AS Tax FROM (SELECT K.VoucherID, K.RowMark, "
        "CASE WHEN L.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -ISNULL(L.SaleCost, 0) ELSE ISNULL(L.SaleCost, 0) END AS SaleCost, "
        "CASE WHEN L.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -ISNULL(L.UnTxSum, 0) ELSE ISNULL(L.UnTxSum, 0) END AS UnTxSum, "
        "CASE WHEN L.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -ISNULL(L.Tax, 0) ELSE ISNULL(L.Tax, 0) END AS Tax "
        "FROM TCC022 K INNER JOIN TBC004 L ON L.BlKindNo = K.ShiftToBlKindNo AND L.BlNo = K.ShiftToBN AND L.RowMark = K.ShiftToRowMark "
        "WHERE K.ShiftToBlKindNo IN ('TBC003', 'TBC003_2', 'TBC003_3', 'TBC003_5')) X "
        "INNER JOIN TCC002 R ON R.VoucherID = X.VoucherID AND R.RowMark = X.RowMark "
        "INNER JOIN TCC001 V ON V.VoucherID = R.VoucherID LEFT OUTER JOIN TAF134 S ON S.SubjectNo = R.SubjectNo "
        "WHERE V.ComNo = :Com AND V.VoucherDt >= :Begin AND V.VoucherDt < :End "
        "GROUP BY R.SubjectNo, S.SubjectCode, S.SubjectName, S.NoPath ORDER BY S.SubjectCode"));
    CostRows.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(comNo));
    CostRows.Parameters().ParamByName(QStringLiteral("Begin")).SetValue(Variant(DateTime::fromQDate(first)));
    CostRows.Parameters().ParamByName(QStringLiteral("End")).SetValue(Variant(DateTime::fromQDate(first.addMonths(1))));
    CostRows.Open();
    for (const auto& [field, label] : {std::pair{"SubjectName", "会计科目"}, {"SaleCost", "成本金额"}, {"UnTxSum", "未税金额"}, {"Tax", "税额"}})
        if (TField* f = CostRows.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    // These two columns are still in the dataset and only hidden from the grid. FindField gives
    // null for a missing field, which is why each result is tested.
    for (const char* hidden : {"SubjectNo", "NoPath"})
        if (TField* f = CostRows.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
}

void TTCC007_3Form::ShowCostQuery()
{
    if (!DataModule()) return;
    // Covers the server's current month and the company chosen in the window; the days of the
    // filter window play no part.
    QueryCostBySubject(ComNo->currentData().toString(), GetServerDateTime(&DataModule()->DBConn).date());
    TvqDialog window;
    // The data module, the caption and the grid are in place before Initialize. The window lives
    // on the stack and is gone when ShowModal returns, while CostRows belongs to the form and
    // stays open until the next query.
    window.setDataModule(DataModule());
    window.setCaption(QStringLiteral("销售出账成本查询窗"));
    window.resize(600, 400);
    auto* layout = new QVBoxLayout(window.ClientArea());
    auto* grid = new TDBGrid(window.ClientArea());
    grid->SetReadOnly(true);
    layout->addWidget(grid);
    grid->SetDataSet(&CostRows);
    window.Initialize();
    window.ShowModal();
}

TTCC007_6Form::TTCC007_6Form(QWidget* parent)
    : TTCC007Form({QStringLiteral("TCC007_6"), QStringLiteral("领用出账"), QStringLiteral("7"), {QStringLiteral("TBC028"), QStringLiteral("TBC028_1")}},
                  parent)
{
}

// No pay type is given, so receipts and payments of every type are listed. Account type "4" is
// also what creates the bill class box and shows receipts and payments in two columns when foreign
// money is in use.
TTCC007_4Form::TTCC007_4Form(QWidget* parent)
    : TTCC007Form({QStringLiteral("TCC007_4"), QStringLiteral("资金出账"), QStringLiteral("4"),
                   {QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2"),
                    QStringLiteral("TCB007_1"), QStringLiteral("TCB007_2"), QStringLiteral("TCB007_3"), QStringLiteral("TCB007_4")}},
                  parent)
{
}

// The "3" given twice sets two different things: the account type, which brings the subject box
// and the claim wording of the sums, and the pay type by which receipts and payments are narrowed.
TTCC007_2Form::TTCC007_2Form(QWidget* parent)
    : TTCC007Form({QStringLiteral("TCC007_2"), QStringLiteral("支出出账"), QStringLiteral("3"), {QStringLiteral("TCA004"), QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2")},
                   QStringLiteral("3")},
                  parent)
{
}

TTCC007_5Form::TTCC007_5Form(QWidget* parent)
    : TTCC007Form({QStringLiteral("TCC007_5"), QStringLiteral("调账出账"), QStringLiteral("5"), {QStringLiteral("TCB005")}}, parent)
{
    // Added below the bill list inside AppendPanel, so the details are shown and hidden together
    // with the choice and need no handling of their own in setFormState.
    auto* details = new QWidget(AppendPanel);
    details->setObjectName(QStringLiteral("AdjustDetailPanel"));
    auto* layout = new QVBoxLayout(details);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("调账明细"), details));
    caption->addStretch(1);
    AdjustDetailCount = new QLabel(details);
    AdjustDetailCount->setObjectName(QStringLiteral("AdjustDetailCount"));
    caption->addWidget(AdjustDetailCount);
    layout->addLayout(caption);
    AdjustDetailGrid = new TDBGrid(details);
    AdjustDetailGrid->setObjectName(QStringLiteral("AdjustDetailGrid"));
    AdjustDetailGrid->SetReadOnly(true);
    layout->addWidget(AdjustDetailGrid, 1);
    if (auto* box = qobject_cast<QBoxLayout*>(AppendPanel->layout())) box->addWidget(details);
    // Scrolling covers a move to another bill, opening and closing cover a new or dropped list.
    // Closing has to be heard too, or the details of the last bill would stay on view.
    m_scrolled = Bills.AfterScroll.connect([this](TDataSet&) { ShowAdjustDetails(); });
    m_opened = Bills.AfterOpen.connect([this](TDataSet&) { ShowAdjustDetails(); });
    m_closed = Bills.AfterClose.connect([this](TDataSet&) { ShowAdjustDetails(); });
}

void TTCC007_5Form::ShowAdjustDetails()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Outside a choice, or with no bill in the list, kind and no stay empty and the query below
    // runs for no bill.
    const bool choosing = FormState() == NewVoucher || FormState() == EditingVoucher;
    QString kind, no;
    if (choosing && Bills.Active() && !Bills.IsEmpty()) {
        kind = Bills.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
        no = Bills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    }
    AdjustDetails.Close();
    AdjustDetails.SetConnection(&dm->DBConn);
    AdjustDetails.SetCommandText(QStringLiteral("SELECT * FROM VCB006 WHERE BlKindNo = :Kind AND AdjustBlNo = :No ORDER BY RowNo"));
    AdjustDetails.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(kind));
    // With no bill the query still runs, with a number meant to match nothing, so the grid keeps
    // its columns and headings while the count falls to zero.
    AdjustDetails.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(no.isEmpty() ? QStringLiteral("-9999") : no));
    AdjustDetails.Open();
    AdjustDetailGrid->SetDataSet(&AdjustDetails);
    showColumns(*AdjustDetailGrid, {{QStringLiteral("RowNo"), QStringLiteral("序号")}, {QStringLiteral("SquareManTypeName"), QStringLiteral("结算人类型")},
                                    {QStringLiteral("SquareManName"), QStringLiteral("结算人")}, {QStringLiteral("GathPayTypeName"), QStringLiteral("往来类型")},
                                    {QStringLiteral("OperationDeptNm"), QStringLiteral("业务部门")}, {QStringLiteral("OperationEmpNm"), QStringLiteral("业务员工")},
                                    {QStringLiteral("SquareSum"), QStringLiteral("金额")}});
    // Read from the dataset just opened, so it is the number of detail rows of the current bill
    // and not of the ticked ones.
    AdjustDetailCount->setText(QStringLiteral("记录数:%1条").arg(AdjustDetails.RecordCount()));
}

TTCC007_7Form::TTCC007_7Form(QWidget* parent)
    : TTCC007Form({QStringLiteral("TCC007_7"), QStringLiteral("计提出账"), QStringLiteral("8"), {QStringLiteral("TCC026")}}, parent)
{
}

} // namespace orvia::modules::ledger
