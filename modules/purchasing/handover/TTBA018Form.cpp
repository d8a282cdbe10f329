/*
 * Runs the hand-over of purchasing invoices from one employee to another: listing, entering,
 * changing, deleting, receiving and cancelling a receipt. For input, Filter or the switch to the
 * edit state fills Picker from VBA004, the ticks are kept in m_ticks, and CheckBeforePost gives
 * the ticked numbers to the rule before the base class goes on. Receive and CancelReceive act on
 * the current row of datasetResult through the same rule and then read that row again. Whether
 * that row has a receiver decides which actions are enabled and whether changing or deleting may
 * start. The query panel supplies the search condition, and the top bar only mirrors it.
 */
#include "modules/purchasing/handover/TTBA018Form.h"

#include "framework/controls/GridRoutines.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/queryinput/ResultDetailDescription.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/handover/TTBA018InputRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

// Serves both as the BlKindNo written to new records and as the name of the master table in
// Describe.
const QString Kind = QStringLiteral("TBA018");
// These texts label the check boxes and are also compared with VerifyStateName in Filter, so
// changing one changes what the filter finds.
const char* const VerifyStates[3] = {"已完结", "未完结", "未核销"};

QString dayLiteral(const QDate& day) { return sql::quotedLiteral(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")); }

// One caption table for the hand-over list, its invoices and the picker; a field that occurs in
// several of them has the same caption everywhere.
const FieldCaption Captions[] = {
    {"HandInBN", "交接单号"},    {"ComNm", "公司"},           {"HandoverManName", "移交人"}, {"ReceiveManName", "接收人"},
    {"HandoverDt", "移交日期"}, {"ReceiveDt", "接收日期"},   {"BlNo", "单据号码"},          {"InvVerifyNo", "发票核销号"},
    {"InvNo", "发票号码"},       {"InvSum", "发票金额"},      {"Tax", "税额"},               {"UnTxSum", "不含税金额"},
    {"CAUnitNm", "结算单位"},    {"EmpNm", "业务员"},         {"InvTypeName", "发票类型"},   {"MakeOutDt", "开票日期"},
    {"RecDt", "制单日期"},       {"Memo", "备注"},            {"VerifyStateName", "核销状态"}, {"SquareManTypeName", "结算类型"}};

bool isBlNo(const TColumn& c) { return c.FieldName().compare(u"BlNo", Qt::CaseInsensitive) == 0; }

// An invoice number reads as a link (blue, underlined).
void showNumbersAsLinks(TDBGrid* grid)
{
    grid->OnGetCellParams = [](TCellParams& cell) {
        if (!cell.column || !isBlNo(*cell.column)) return;
        cell.font.setUnderline(true);
        cell.textColor = Qt::blue;
    };
}

// Opens the invoice of the current row. A callback, when given, takes the place of OpenBill, and a
// missing or blank BlKindNo falls back to TBA004, so rows without a kind still open.
void openInvoiceOf(TDataSet& rows, const std::function<void(const QString&, const QString&)>& open)
{
    if (!rows.Active() || rows.IsEmpty()) return;
    const QString no = rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    // A row without a number has nothing to open.
    if (no.isEmpty()) return;
    const TField* kind = rows.FindField(QStringLiteral("BlKindNo"));
    const QString k = kind && !kind->AsString().trimmed().isEmpty() ? kind->AsString().trimmed() : QStringLiteral("TBA004");
    if (open) open(k, no);
    else OpenBill(k, no, QStringLiteral("BlNo"));
}

} // namespace

// Feeds the base constructor, so it cannot rely on any member of the form. Master rows come from
// the table TBA018, while the list reads the view VBA018; HandInBN is the key in both.
TBillFormDescriptor TTBA018Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = d.BillNoField = QStringLiteral("HandInBN");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBA018"), QStringLiteral("BlKindNo,HandInBN,ComNo,HandoverManNo,ReceiveManNo,HandoverDt,ReceiveDt"),
                QStringLiteral("HandInBN")};
    d.Result = {QStringLiteral("VBA018"), QStringLiteral("SELECT * FROM VBA018"), {}, QStringLiteral("HandInBN")};
    return d;
}

// Builds the controls first, then the actions, then the handlers on the result data sets. The
// handlers run only when a data set opens or scrolls, by which time the members they use must
// exist.
TTBA018Form::TTBA018Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA018Form"));
    setWindowTitle(QStringLiteral("采购发票交接"));
    MasterEdit(QStringLiteral("HandInBN"), QStringLiteral("交接单号:"))->setReadOnly(true);
    // The user cannot choose the person handing over; InitNewRecord fills in the logged-in
    // employee.
    MasterLookup(QStringLiteral("HandoverManNo"), QStringLiteral("TAF074"), QStringLiteral("移交人:"))->setEnabled(false);
    auto* day = new TDBDateEdit(panSingleTable());
    day->setObjectName(QStringLiteral("edtHandoverDt"));
    day->setDataSource(DataSourceMaster());
    day->setDataField(QStringLiteral("HandoverDt"));
    // The static_cast is unchecked: the layout of panSingleTable must be a QFormLayout.
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("移交日期:"), day);
    buildPicker();
    // The bar's button is connected before m_receive and m_cancelReceive are made below; its
    // handler reads both members only at the click.
    buildTopBar();
    buildQueryPanel();
    m_receive = ActionList()->addAction(QStringLiteral("ActReceive"), QStringLiteral("接收"));
    m_receive->OnExecute = [this](TAction*) { Receive(); };
    m_cancelReceive = ActionList()->addAction(QStringLiteral("ActCancelReceive"), QStringLiteral("取消接收"));
    m_cancelReceive->OnExecute = [this](TAction*) { CancelReceive(); };
    // Below the list, on "采购发票清单": the invoices of the listed hand-over.
    if (QTabWidget* pages = PageControl1()) pages->setTabText(0, QStringLiteral("采购发票清单"));
    showNumbersAsLinks(GridDetail());
    connect(GridDetail(), &QAbstractItemView::doubleClicked, this, [this] { OpenListedInvoice(); });
    // Runs at each opening of the invoice rows and uses m_listInvoicesFit, which is created just
    // below and so must exist before the first opening.
    dataSetResultDetail.AfterOpen.add([this](TDataSet&) {
        LabelUnnamedFields(dataSetResultDetail, Captions);
        showInvoiceFields(dataSetResultDetail, false);
        m_listInvoicesFit->AutoFit();
    });
    m_listInvoicesFit = std::make_unique<TGridColumnAutoFit>(GridDetail());
    datasetResult.AfterOpen.add([this](TDataSet& list) {
        // The hand-overs by their number, company, employees and days; the codes stay in the rows.
        LabelUnnamedFields(list, Captions);
        for (const char* code : {"ID", "BlKindNo", "ComNo", "HandoverManNo", "ReceiveManNo", "ReceiveState"}) {
            // The field and the grid column are looked up separately, and either may be absent.
            if (TField* f = list.FindField(QString::fromLatin1(code))) f->SetVisible(false);
            if (TColumn* c = ResultGrid()->Columns().FindColumnByField(QString::fromLatin1(code))) c->SetVisible(false);
        }
        RefreshActionStates();
    });
    // Another row may have another receipt state, so the actions are judged again at each move.
    datasetResult.AfterScroll.add([this](TDataSet&) { RefreshActionStates(); });
}

// Defined here, where the includes make TResultMarks and TGridColumnAutoFit complete types for
// destroying the helpers.
TTBA018Form::~TTBA018Form() = default;

// Creates the picker page, its filter controls, the tick marks and the grid handlers. Picker
// itself stays closed here; fillPicker opens it.
void TTBA018Form::buildPicker()
{
    // In the dialog, in place of the detail lines: the picker on its own page.
    QTabWidget* pages = PgCtlDetail();
    // The base pages are hidden rather than removed, so their widgets continue to exist.
    for (int i = 0; i < pages->count(); ++i) pages->setTabVisible(i, false);
    m_appendPanel = new QWidget(pages);
    m_appendPanel->setObjectName(QStringLiteral("AppendPanel"));
    auto* box = new QVBoxLayout(m_appendPanel);
    box->setContentsMargins(2, 2, 2, 2);
    auto* rows = new QFormLayout;
    box->addLayout(rows);
    m_pickCom = new TvqDBLookUpComboBox2(m_appendPanel);
    m_pickCom->setObjectName(QStringLiteral("FComNo"));
    // Bound to the master record, so the company chosen here is the ComNo that Filter reads and
    // that is saved with the hand-over.
    m_pickCom->setDataSource(DataSourceMaster());
    m_pickCom->setDataField(QStringLiteral("ComNo"));
    m_pickCom->setDispatchCode(QStringLiteral("TAF022"));
    rows->addRow(QStringLiteral("公司:"), m_pickCom);
    auto* states = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_states[i] = new QCheckBox(QString::fromUtf8(VerifyStates[i]), m_appendPanel);
        m_states[i]->setObjectName(QStringLiteral("State%1").arg(i + 1));
        m_states[i]->setChecked(true);
        states->addWidget(m_states[i]);
    }
    states->addStretch(1);
    rows->addRow(QStringLiteral("核销状态:"), states);
    m_dayKind = new QComboBox(m_appendPanel);
    m_dayKind->setObjectName(QStringLiteral("FRecDt"));
    m_dayKind->addItems({QStringLiteral("制单日期"), QStringLiteral("开票日期")});
    rows->addRow(QStringLiteral("日期:"), m_dayKind);
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    m_pickerRows = rows;
    // Taken before the two day rows are added: company, states and day kind occupy rows 0 to 2, so
    // this is 3 and the invoice-day pair is row 4. showDayPair relies on the pairs being adjacent,
    // so a row inserted between them would break it.
    m_recDaysRow = rows->rowCount();
    m_recDays = AddDayRangeRow(*rows, QString(), QStringLiteral("FRecDtFrom"), QStringLiteral("FRecDtTo"), connection);
    m_makeOutDays = AddDayRangeRow(*rows, QString(), QStringLiteral("FMakeOutDtFrom"), QStringLiteral("FMakeOutDtTo"), connection);
    connect(m_dayKind, &QComboBox::currentIndexChanged, this, [this] { showDayPair(); });
    // The signal fires only on a change, so the first selection has to be applied by hand.
    showDayPair();
    auto* filter = new QPushButton(QStringLiteral("筛选"), m_appendPanel);
    filter->setObjectName(QStringLiteral("btnFilter"));
    TAction* act = ActionList()->addAction(QStringLiteral("ActFilter"), QStringLiteral("筛选"));
    act->OnExecute = [this](TAction*) { Filter(); };
    // The button goes through the action, so both run the same handler.
    connect(filter, &QPushButton::clicked, this, [act] { act->Execute(); });
    rows->addRow(QString(), filter);
    auto* invoicePages = new QTabWidget(m_appendPanel);
    invoicePages->setObjectName(QStringLiteral("PickerPages"));
    m_pickerGrid = AddGridPage(invoicePages, &m_srcPicker, QStringLiteral("TabSheetPicker"), QStringLiteral("TBA004Grid"),
                               QStringLiteral("采购发票清单"), true);
    box->addWidget(invoicePages, 1);
    pages->addTab(m_appendPanel, QStringLiteral("采购发票清单"));
    pages->setCurrentWidget(m_appendPanel);
    pages->tabBar()->setVisible(false);

    m_srcPicker.setDataSet(&Picker);
    // With this ADO lock type, edits stay in the local row set until a batch update is sent, and
    // this form sends none for Picker.
    Picker.SetLockType(ltBatchOptimistic);
    // The ticks: a calculated mark keyed by the invoice number, the box over the tick column ticks all.
    m_ticks = std::make_unique<TResultMarks>(this, m_pickerGrid, Picker, QStringLiteral("SelectMark"), QStringLiteral("BlNo"));
    m_ticks->CheckAllLimit = 0;
    m_ticks->CheckAllBox()->setObjectName(QStringLiteral("SelectBox"));
    m_ticks->CreateMarkField();
    m_pickerFit = std::make_unique<TGridColumnAutoFit>(m_pickerGrid);
    // fillPicker closes and reopens Picker for each filter, so captions, visibility, marks and
    // widths are set again every time. The mark field is created once, above, before the first
    // opening.
    Picker.AfterOpen.add([this](TDataSet&) {
        LabelUnnamedFields(Picker, Captions);
        showInvoiceFields(Picker, true);
        m_ticks->Attach();
        m_pickerFit->AutoFit();
    });
    m_pickerGrid->OnColWidthsChanged = [this](TDBGrid&) { m_ticks->PutMarkFirst(); };
    // A single click opens the invoice here, but only in the BlNo column; the invoice grid below
    // the list takes a double click on any cell.
    m_pickerGrid->OnCellClick = [this](TColumn& c) {
        if (isBlNo(c)) OpenPickedInvoice();
    };
    m_pickerGrid->OnTitleClick = [this](TColumn& c) { SortPickerBy(c.FieldName()); };
    showNumbersAsLinks(m_pickerGrid);
}

// Builds the bar above the list. Its date, company and state controls are display only;
// DoAtBeforeQueryPost overwrites them with the values of the query panel.
void TTBA018Form::buildTopBar()
{
    // What the query last asked; changing these asks nothing.
    auto* bar = new QFrame(ClientArea());
    bar->setObjectName(QStringLiteral("TopBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(QStringLiteral("移交日期:"), bar));
    m_topFrom = new TDateEdit(bar);
    m_topFrom->setObjectName(QStringLiteral("QDtFrom"));
    row->addWidget(m_topFrom);
    row->addWidget(new QLabel(QStringLiteral("至"), bar));
    m_topTo = new TDateEdit(bar);
    m_topTo->setObjectName(QStringLiteral("QDtTo"));
    row->addWidget(m_topTo);
    const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date();
    // From the first of the month to today by the server's clock: on 2024-03-17 the bar shows
    // 2024-03-01 to 2024-03-17.
    m_topFrom->setDate(QDate(today.year(), today.month(), 1));
    m_topTo->setDate(today);
    row->addWidget(new QLabel(QStringLiteral("公司:"), bar));
    m_topCom = new TvqLookUpComboBox2(bar);
    m_topCom->setObjectName(QStringLiteral("ComNo"));
    m_topCom->setDispatchCode(QStringLiteral("TAF022"));
    row->addWidget(m_topCom);
    row->addWidget(new QLabel(QStringLiteral("交接状态:"), bar));
    m_topState = new QComboBox(bar);
    m_topState->setObjectName(QStringLiteral("ReceuveState"));
    // Same entries in the same order as m_qState, because DoAtBeforeQueryPost copies the index and
    // not the text.
    m_topState->addItems({QStringLiteral("全部"), QStringLiteral("未接收"), QStringLiteral("已接收")});
    m_topState->setCurrentIndex(1);
    row->addWidget(m_topState);
    m_receiveButton = new QPushButton(QStringLiteral("接收"), bar);
    m_receiveButton->setObjectName(QStringLiteral("BitBtn3"));
    connect(m_receiveButton, &QPushButton::clicked, this, [this] {
        // One button serves two actions. Cancelling wins when it is enabled, the same test by
        // which RefreshActionStates chooses the caption, so the click does what the button says.
        TAction* bound = m_cancelReceive && m_cancelReceive->isEnabled() ? m_cancelReceive : m_receive;
        if (bound && bound->isEnabled()) bound->Execute();
    });
    row->addWidget(m_receiveButton);
    row->addStretch(1);
    if (auto* client = qobject_cast<QBoxLayout*>(ClientArea()->layout())) client->insertWidget(0, bar);
}

// Creates the controls that GetStartCondition reads. Their object names are repeated as strings in
// RegisterQueryConditions, so a name must be changed in both places.
void TTBA018Form::buildQueryPanel()
{
    auto* conditions = new QFormLayout(panQuery());
    m_qCom = AddLookupRow(*conditions, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qHandover = AddLookupRow(*conditions, QStringLiteral("移交人:"), QStringLiteral("QHandoverManNo"), QStringLiteral("TAF074"));
    m_qReceiver = AddLookupRow(*conditions, QStringLiteral("交接人:"), QStringLiteral("QReceiveManNo"), QStringLiteral("TAF074"));
    // The first pair holds the hand-over days and the second the receipt days; they are read later
    // as firstDays and secondDays.
    m_qDays = AddDayPairChoice(*conditions, *this, QStringLiteral("移交日期:"), QStringLiteral("QHandoverDtFrom"), QStringLiteral("QHandoverDtTo"),
                               QStringLiteral("接收日期:"), QStringLiteral("QReceiveDtFrom"), QStringLiteral("QReceiveDtTo"),
                               DataModule() ? &DataModule()->DBConn : nullptr);
    m_qState = new QComboBox(panQuery());
    m_qState->setObjectName(QStringLiteral("QReceuveState"));
    // GetStartCondition tests the positions 1 and 2, so the order of these entries has a meaning.
    m_qState->addItems({QStringLiteral("全部"), QStringLiteral("未接收"), QStringLiteral("已接收")});
    conditions->addRow(QStringLiteral("交接状态:"), m_qState);
}

// Shows just the pair of day edits that belongs to the chosen day kind. The hidden pair keeps its
// dates, which come back when the kind is switched again.
void TTBA018Form::showDayPair()
{
    const bool byInvoiceDay = m_dayKind->currentIndex() == 1;
    m_pickerRows->setRowVisible(m_recDaysRow, !byInvoiceDay);
    m_pickerRows->setRowVisible(m_recDaysRow + 1, byInvoiceDay);
}

// Returns the edit of the visible pair, so dates left in the hidden pair never reach the filter.
TDateEdit* TTBA018Form::DayFrom() const { return m_dayKind->currentIndex() == 1 ? m_makeOutDays.from : m_recDays.from; }

TDateEdit* TTBA018Form::DayTo() const { return m_dayKind->currentIndex() == 1 ? m_makeOutDays.to : m_recDays.to; }

QCheckBox* TTBA018Form::SelectBox() const { return m_ticks->CheckAllBox(); }

// Passes on OpenInvoice, which, when set, replaces the normal opening of the bill here and in
// OpenListedInvoice.
void TTBA018Form::OpenPickedInvoice() { openInvoiceOf(Picker, OpenInvoice); }

void TTBA018Form::OpenListedInvoice() { openInvoiceOf(dataSetResultDetail, OpenInvoice); }

// The rule needs a live connection, so a missing data module is an exception and not a null rule.
std::unique_ptr<TRule> TTBA018Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    auto rule = std::make_unique<TTBA018InputRule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    // The invoices of the listed hand-over: read for the list by their hand-over, never written by the save.
    TBillFormDescriptor invoices = Descriptor();
    // Set on a copy, so the descriptor already given to the rule gains no detail from this.
    invoices.Detail = {QStringLiteral("TBA004"), GetDetailSelectSQL(), {}, QStringLiteral("BlNo")};
    AddResultDetailDescription(*rule, invoices, dataSetResultDetail, GetDetailSelectSQL());
    return rule;
}

void TTBA018Form::FormCreate()
{
    TvqQueryInputForm::FormCreate();
    // DataModule may be null here; fillPicker sets the connection again before each read.
    if (DataModule()) Picker.SetConnection(&DataModule()->DBConn);
}

// Gives null when there is no rule yet or it is of another type, so callers test the result before
// using it.
TTBA018InputRule* TTBA018Form::handoverRule() { return dynamic_cast<TTBA018InputRule*>(GetRule()); }

void TTBA018Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    LabelUnnamedFields(dataSet, Captions);
}

// Sets the visibility of every field on each call, so a field missing from the name lists is
// hidden, a newly added one included.
void TTBA018Form::showInvoiceFields(TDataSet& invoices, bool picker)
{
    // The invoices show what tells them apart; the rest stays in the rows.
    static const QStringList listed{"BlNo",    "InvVerifyNo", "ComNm", "SquareManTypeName", "CAUnitNm", "EmpNm", "InvSum", "Tax",
                                    "UnTxSum", "InvTypeName", "RecDt", "Memo",              "VerifyStateName"};
    // SelectMark has to be in this list, or the tick column itself would be hidden.
    static const QStringList picked = listed + QStringList{"SelectMark", "MakeOutDt"};
    for (int i = 0; i < invoices.FieldCount(); ++i) {
        TField& f = invoices.Fields(i);
        f.SetVisible((picker ? picked : listed).contains(f.FieldName(), Qt::CaseInsensitive));
    }
}

// Takes the bill as a parameter because the source differs: CheckBeforePost passes the master
// record being entered, FormDeleteBefore the row in the list. Without a rule or a row the rule's
// values stay as they were.
void TTBA018Form::handConstraintValues(const TDataSet& bill)
{
    TRule* rule = GetRule();
    if (!rule || !bill.Active() || bill.IsEmpty()) return;
    // The operator's data range and closed days hold for the hand-over's company and day.
    const TField& company = bill.FieldByName(QStringLiteral("ComNo"));
    const TField& day = bill.FieldByName(QStringLiteral("HandoverDt"));
    // A NULL company or day is handed over as an empty Variant, which also replaces a value left
    // from an earlier bill.
    rule->ComNo = company.IsNull() ? Variant() : Variant(company.AsString().trimmed());
    rule->BillDatetime = day.IsNull() ? Variant() : day.Value();
    rule->CheckConstrainFlag = true;
}

// Fills the kind, the person handing over and the day after the base class has prepared the
// record. Without a data module these fields keep what the base class gave them.
void TTBA018Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    if (!dm) return;
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value); };
    set("BlKindNo", Kind);
    // A login without an employee number stores NULL as the person handing over, not an empty
    // string.
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    set("HandoverManNo", me.isEmpty() ? Variant::null() : Variant(me));
    set("HandoverDt", Variant(DateTime::fromQDate(GetServerDateTime(&dm->DBConn).toQDateTime().date())));
    // A new hand-over starts with an empty picker.
    Picker.Close();
}

// Gives the number of the hand-over being changed, or an empty string in any other state.
// fillPicker takes the empty string as the sign that there are no own invoices to add.
QString TTBA018Form::editedBill() const
{
    if (GetFormState() != FormStates::Edit || !datasetMaster.Active()) return {};
    return datasetMaster.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed();
}

// Builds the company and day terms for fillPicker; an invalid date leaves its term out. The end is
// exclusive: a last day of 2024-03-31 gives a limit below 2024-04-01 00:00:00, so a record of 31
// March at 15:30 is found. dayField enters the SQL unquoted and must be a column name; the callers
// pass RecDt or MakeOutDt.
QString TTBA018Form::candidateCondition(const QString& company, const QDate& from, const QDate& to, const QString& dayField) const
{
    QString where = QStringLiteral("ComNo = %1").arg(sql::quotedLiteral(company));
    if (from.isValid()) where += QStringLiteral(" AND %1 >= %2").arg(dayField, dayLiteral(from));
    if (to.isValid()) where += QStringLiteral(" AND %1 < %2").arg(dayField, dayLiteral(to.addDays(1)));
    return where;
}

// Reads the invoices that match the condition and belong to no hand-over yet, then starts the
// ticks over. Ticks set by hand before a new filter are therefore dropped.
void TTBA018Form::fillPicker(const QString& where)
{
    QString text = QStringLiteral("(") + where + QStringLiteral(" AND HandInBN IS NULL)");
    // A hand-over being changed keeps its own invoices, ticked.
    const QString own = editedBill();
    // The OR stands outside the brackets, so the bill's own invoices appear whatever company, days
    // or states the filter asks for.
    if (!own.isEmpty()) text += QStringLiteral(" OR HandInBN = %1").arg(sql::quotedLiteral(own));
    Picker.Close();
    if (DataModule()) Picker.SetConnection(&DataModule()->DBConn);
    Picker.SetCommandText(QStringLiteral("SELECT * FROM VBA004 WHERE %1 ORDER BY BlNo").arg(text));
    Picker.Open();
    // Fetched after Open, since the AfterOpen handler attaches the marks.
    if (TGridSelect* ticks = m_ticks->Select()) {
        ticks->UnselectAll();
        if (!own.isEmpty())
            for (Picker.First(); !Picker.Eof(); Picker.Next())
                if (Picker.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed() == own) ticks->Select(Picker.FieldByName(QStringLiteral("BlNo")).Value());
    }
    // The loop above leaves the cursor behind the last row.
    Picker.First();
}

// Turns the picker's controls into a condition for fillPicker. A company is required; without one
// a message is shown and the present rows stay.
void TTBA018Form::Filter()
{
    if (!DataModule()) return;
    const QString company = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() : QString();
    if (company.isEmpty()) {
        MessageBox(this, GetPhrase(7212), GetPhrase(7008) + QStringLiteral("(7212)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    WaitBoxScope wait(GetPhrase(8026));
    // An empty edit becomes an invalid QDate, which candidateCondition reads as no limit on that
    // side.
    const auto day = [](TDateEdit* e) { return e->isEmpty() ? QDate() : e->date(); };
    QString where = candidateCondition(company, day(DayFrom()), day(DayTo()),
                                       m_dayKind->currentIndex() == 1 ? QStringLiteral("MakeOutDt") : QStringLiteral("RecDt"));
    QStringList states;
    for (int i = 0; i < 3; ++i)
        if (m_states[i]->isChecked()) states << QStringLiteral("(VerifyStateName = '%1')").arg(QString::fromUtf8(VerifyStates[i]));
    // Two ticked states give AND ((first) OR (second)). Without the outer brackets AND would bind
    // tighter, and the second state would also match invoices of other companies. With no state
    // ticked the term is left out, so every state is accepted.
    if (!states.isEmpty()) where += QStringLiteral(" AND (") + states.join(QStringLiteral(" OR ")) + u')';
    fillPicker(where);
}

// Ticks or unticks one invoice by its number and moves the picker's cursor to it. A number not
// among the rows read is ignored.
void TTBA018Form::TickInvoice(const QString& blNo, bool on)
{
    TGridSelect* ticks = m_ticks->Select();
    if (!ticks || !Picker.Active() || !Picker.Locate(QStringLiteral("BlNo"), Variant(blNo.trimmed()))) return;
    // The key is the field's own value from the row, not the trimmed argument, so it equals the
    // key fillPicker uses.
    if (on) ticks->Select(Picker.FieldByName(QStringLiteral("BlNo")).Value());
    else ticks->Unselect(Picker.FieldByName(QStringLiteral("BlNo")).Value());
}

// Returns the numbers trimmed and sorted as text, independent of the order of ticking; B10
// therefore comes before B9.
QStringList TTBA018Form::TickedInvoices() const
{
    QStringList out;
    for (const QString& no : m_ticks->Keys()) out << no.trimmed();
    out.sort();
    return out;
}

// Refuses a hand-over without invoices, completes the company and prepares the rule. All this
// happens before the base class check, which ends the method.
bool TTBA018Form::CheckBeforePost()
{
    const QStringList ticked = TickedInvoices();
    if (ticked.isEmpty()) {
        MessageBox(this, GetPhrase(8074), GetPhrase(7008) + QStringLiteral("(8074)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A blank company is taken from the picker's current row; a company already entered is left
    // alone.
    if (datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed().isEmpty() && Picker.Active() && !Picker.IsEmpty()) {
        // A field can be set only while the record is in an editing state.
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(QStringLiteral("ComNo")).SetValue(Picker.FieldByName(QStringLiteral("ComNo")).Value());
    }
    if (TTBA018InputRule* rule = handoverRule()) rule->Invoices = ticked;
    // Comes after the company was filled in, so the rule gets the completed value.
    handConstraintValues(datasetMaster);
    return TvqQueryInputForm::CheckBeforePost();
}

// Judges the current row of the list: it counts as received once ReceiveManNo holds more than
// blanks. An empty or closed list counts as not received.
bool TTBA018Form::received() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField& man = datasetResult.FieldByName(QStringLiteral("ReceiveManNo"));
    return !man.IsNull() && !man.AsString().trimmed().isEmpty();
}

// Stops the change of a received hand-over before the base class starts it; the receipt has to be
// cancelled first.
bool TTBA018Form::FormEditBefore()
{
    if (received()) {
        MessageBox(this, GetPhrase(8077), GetPhrase(7008) + QStringLiteral("(8077)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqQueryInputForm::FormEditBefore();
}

bool TTBA018Form::FormDeleteBefore()
{
    if (received()) {
        MessageBox(this, GetPhrase(8076), GetPhrase(7008) + QStringLiteral("(8076)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Deleting works on the row in the list, so company and day come from there and not from the
    // master record.
    handConstraintValues(datasetResult);
    return TvqQueryInputForm::FormDeleteBefore();
}

// Shows the picker while a record is entered or changed, and closes its data otherwise.
void TTBA018Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    // The panel is null until buildPicker has run, so an earlier change of state stops here.
    if (!m_appendPanel) return;
    m_appendPanel->setVisible(entering);
    // A change offers this month's free invoices of the bill's company with its own, ticked.
    if (state == FormStates::Edit && !Picker.Active() && datasetMaster.Active() && !datasetMaster.IsEmpty()) {
        const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date();
        const QDate first(today.year(), today.month(), 1);
        // The edits are set to the same days as the condition below, so pressing the filter button
        // next asks for the same range. On 2024-03-17 that is 1 to 17 March.
        m_recDays.from->setDate(first);
        m_recDays.to->setDate(today);
        // Position 0 is the recording day, matching the RecDt passed to candidateCondition.
        m_dayKind->setCurrentIndex(0);
        const QString company = datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        fillPicker(candidateCondition(company, first, today, QStringLiteral("RecDt")));
    }
    // The fill above runs only while Picker is closed, so closing it here makes the next change
    // read the invoices of its own bill.
    if (!entering) Picker.Close();
}

// Enables receiving for a row without a receiver and cancelling for a row with one, so the two are
// never enabled together; with an empty list neither is.
void TTBA018Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    // This can run before the constructor has created the actions.
    if (!m_receive) return;
    const bool any = datasetResult.Active() && !datasetResult.IsEmpty();
    m_receive->setEnabled(any && !received());
    m_cancelReceive->setEnabled(any && received());
    if (m_receiveButton) {
        // The caption follows the enabled action and falls back to receiving when the list is
        // empty.
        m_receiveButton->setText(m_cancelReceive->isEnabled() ? m_cancelReceive->text() : m_receive->text());
        m_receiveButton->setEnabled(any);
    }
}

void TTBA018Form::SetPope()
{
    TvqQueryInputForm::SetPope();
    // Done after the base call, so whatever that call sets for this action's visibility is
    // overridden.
    if (TAction* back = Action(QStringLiteral("actViewBackForm"))) back->setVisible(false);
}

// Records the receipt of the listed hand-over through the rule. It ends without a message when
// there is no row or no rule.
void TTBA018Form::Receive()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !handoverRule()) return;
    LoadCurrentBill();
    // Kept in a variable because the row is read again by this number after the operation.
    const QString bill = datasetResult.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed();
    const QString me = DataModule() ? DataModule()->LoginInfo.HandlerNo.trimmed() : QString();
    // The person who hands over may not also receive. A login without an employee number skips
    // this comparison.
    if (!me.isEmpty() && datasetResult.FieldByName(QStringLiteral("HandoverManNo")).AsString().trimmed() == me) {
        MessageBox(this, QStringLiteral("移交人和接收人不能为同一个人！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    try {
        handoverRule()->Receive(bill, true);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
    // Also reached after a failure, so the list shows the stored state in either case.
    RefreshResultRows(bill, QStringLiteral("HandInBN"));
    RefreshActionStates();
}

// The counterpart of Receive: the same rule method with false, and without comparing the two
// persons.
void TTBA018Form::CancelReceive()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !handoverRule()) return;
    LoadCurrentBill();
    const QString bill = datasetResult.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed();
    try {
        handoverRule()->Receive(bill, false);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
    // Read again after success and failure alike; the enabled action then follows the receiver
    // found in the row.
    RefreshResultRows(bill, QStringLiteral("HandInBN"));
    RefreshActionStates();
}

void TTBA018Form::SortPickerBy(const QString& field)
{
    if (!Picker.Active()) return;
    // The tick column puts the ticked invoices first; another column orders by itself, the next click the other way.
    if (field.compare(u"SelectMark", Qt::CaseInsensitive) == 0) {
        MoveSelectedFirst(Picker);
        return;
    }
    // First click on InvNo gives InvNo ASC, the second InvNo DESC, the third ASC again. A click on
    // a different column starts with ASC, because the stored sort text no longer matches.
    const QString ascending = field + QStringLiteral(" ASC");
    Picker.SetSort(Picker.Sort() == ascending ? field + QStringLiteral(" DESC") : ascending);
}

// Copies the conditions about to be asked into the top bar. The receipt days and the two employees
// have no control there and are not shown.
void TTBA018Form::DoAtBeforeQueryPost()
{
    TvqQueryInputForm::DoAtBeforeQueryPost();
    m_topCom->SetValue(m_qCom->Value());
    for (auto [top, asked] : {std::pair{m_topFrom, m_qDays.firstDays.from}, {m_topTo, m_qDays.firstDays.to}}) {
        // An empty day in the query also empties the bar, so no date of an earlier query remains
        // on show.
        if (asked->isEmpty()) top->clearDate();
        else top->setDate(asked->date());
    }
    m_topState->setCurrentIndex(m_qState->currentIndex());
}

// Ties the fields to the query panel's controls by object name for the template dialog; without a
// dialog there is nothing to register. The second name is the end of a day range and is empty for
// single controls.
void TTBA018Form::RegisterQueryConditions()
{
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    if (!dialog) return;
    const struct {
        const char *field, *control, *second;
    } conditions[] = {{"ComNo", "QComNo", ""},
                      {"HandoverManNo", "QHandoverManNo", ""},
                      {"ReceiveManNo", "QReceiveManNo", ""},
                      {"HandoverDt", "QHandoverDtFrom", "QHandoverDtTo"},
                      {"ReceiveDt", "QReceiveDtFrom", "QReceiveDtTo"},
                      {"ReceiveState", "QReceuveState", ""}};
    for (const auto& c : conditions)
        dialog->AddTemplateCondition(QString::fromLatin1(c.field), QString::fromLatin1(c.control), QString(), QString::fromLatin1(c.second));
}

// Combines the query panel's controls into the condition of the list.
TSqlCondition TTBA018Form::GetStartCondition() const
{
    TSqlCondition c;
    // The state terms below begin with AND, so something has to stand in front of them even when
    // no other condition is set.
    c.sql(QStringLiteral("1=1"));
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddChoiceTerm(c, QStringLiteral("HandoverManNo"), m_qHandover);
    AddChoiceTerm(c, QStringLiteral("ReceiveManNo"), m_qReceiver);
    AddDayRangeTerm(c, QStringLiteral("HandoverDt"), m_qDays.firstDays.from, m_qDays.firstDays.to);
    AddDayRangeTerm(c, QStringLiteral("ReceiveDt"), m_qDays.secondDays.from, m_qDays.secondDays.to);
    // The state is derived from ReceiveManNo: NULL means not received, a value means received.
    // Position 0 adds no term and so finds both.
    if (m_qState->currentIndex() == 1) c.sql(QStringLiteral(" AND ReceiveManNo IS NULL"));
    if (m_qState->currentIndex() == 2) c.sql(QStringLiteral(" AND ReceiveManNo IS NOT NULL"));
    return c;
}

} // namespace orvia::modules::purchasing
