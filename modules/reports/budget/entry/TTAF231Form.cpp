/*
 * Runs the entry of a report's figures for one company and month as a bill, beside a list of such
 * bills and a read-only view of their details. SetReport fixes the report and its companies; a
 * host then calls OpenForEntry or EditCompanyMonth, which edit the bill found or append a new one
 * through the form's actions. The rule builds the entry grid in dsDetail, and hidden marks in that
 * grid decide which cells take typing. Posting a grid row makes the rule recalculate the rest, and
 * saving the bill reports its company and month to OnSaved. The scroll and post handlers are kept
 * as connections because several methods must cut them while they move through or write to the
 * datasets.
 */
#include "modules/reports/budget/entry/TTAF231Form.h"

#include "modules/reports/budget/entry/InputConditionPanel.h"

#include "modules/reports/manual/TTAF231Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/TvqInputUIControl.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

// Serves as bill kind, as master table name and as the key under which CreateRule registers the
// master dataset, so the three change together.
const QString Kind = QStringLiteral("TAF231");
// A value field has a companion field of the same name plus this suffix, which holds the cell's
// mark: the mark of a field X is read from X_C in the same row.
const QString Marker = QStringLiteral("_C");
// A mark equal to this text, after trimming, makes its cell an entry cell; with another mark, or
// no mark field, the cell is not open to typing.
const QString EntryMark = QStringLiteral("100");

QString field(const char* name) { return QString::fromLatin1(name); }

// Months are stored and compared as their first day, so 2024-05-17 and 2024-05-01 both become
// 2024-05-01. An invalid date stays invalid, which callers use as "no month given".
QDate firstDay(const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate(); }

} // namespace

// Passed to the base class by the constructor and asked again by CreateRule for the master's field
// list, so a column added here reaches both.
TBillFormDescriptor TTAF231Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("BlNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAF231"),
                QStringLiteral("BlKindNo,BlNo,ReportNo,ComNo,DeptNo,EmpNo,YearMonth,BlProcStateNo,BlActStateNo,RecManNo,RecDt,Memo"), field("ID")};
    d.Result = {QStringLiteral("TAF231RESULT"), QStringLiteral("SELECT * FROM VAF231"), {}, field("ID")};
    return d;
}

// Builds the controls, wires them to the datasets and replaces the handlers of append, edit and
// post. No data is read here: the companies come with SetReport and the bills with the first
// Query.
TTAF231Form::TTAF231Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF231Form"));
    setWindowTitle(QStringLiteral("报表数据录入"));
    MasterEdit(field("YearMonth"), QStringLiteral("年月:"));
    // The company is one of the report's; its new-item button chooses them.
    ComNo = MasterLookup(field("ComNo"), QStringLiteral("TAF022"), QStringLiteral("编制单位:"));
    ComNo->OnNewButtonClick = [this] { SetReportDeptExecute(); };
    MasterEdit(field("Memo"), QStringLiteral("备注:"));

    // The entry grid under the bill's fields, with the legend and the view boxes.
    auto* entry = new QWidget(panSingleTable());
    entry->setObjectName(QStringLiteral("panEntry"));
    auto* entryBox = new QVBoxLayout(entry);
    auto* legend = new QHBoxLayout;
    auto* shape = new QLabel(entry);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFixedSize(24, 14);
    shape->setStyleSheet(QStringLiteral("background-color: rgb(253, 253, 138); border: 1px solid gray;"));
    legend->addWidget(shape);
    legend->addWidget(new QLabel(QStringLiteral("可录入项"), entry));
    UnVisibleCheckBox = new QCheckBox(QStringLiteral("隐藏非录入项"), entry);
    UnVisibleCheckBox->setObjectName(QStringLiteral("UnVisibleCheckBox"));
    legend->addWidget(UnVisibleCheckBox);
    // Set by hosts: only the entry column's entry rows; no same-period, no previous-period fields.
    auto* hostBoxes = new QWidget(entry);
    hostBoxes->setObjectName(QStringLiteral("panHostBoxes"));
    auto* hostRow = new QHBoxLayout(hostBoxes);
    ColumnVisibleBox = new QCheckBox(QStringLiteral("隐藏非录入项"), hostBoxes);
    ColumnVisibleBox->setObjectName(QStringLiteral("ColumnVisibleBox"));
    HomochBox = new QCheckBox(QStringLiteral("隐藏同期"), hostBoxes);
    HomochBox->setObjectName(QStringLiteral("HomochBox"));
    ProphaseBox = new QCheckBox(QStringLiteral("隐藏上期"), hostBoxes);
    ProphaseBox->setObjectName(QStringLiteral("ProphaseBox"));
    for (QCheckBox* b : {ColumnVisibleBox, HomochBox, ProphaseBox}) {
        hostRow->addWidget(b);
        // clicked fires for the user's clicks but not for setChecked, so code that ticks one of
        // these boxes has to call ApplyEntryView itself.
        connect(b, &QCheckBox::clicked, this, &TTAF231Form::ApplyEntryView);
    }
    hostBoxes->hide();
    legend->addWidget(hostBoxes);
    // "设置": the report's companies, which the company fields then offer.
    auto* units = new QPushButton(QStringLiteral("设置"), entry);
    units->setObjectName(QStringLiteral("BtnSetReportDept"));
    connect(units, &QPushButton::clicked, this, &TTAF231Form::SetReportDeptExecute);
    legend->addWidget(units);
    legend->addStretch();
    entryBox->addLayout(legend);
    auto* entrySource = new TDataSource(this);
    entrySource->setDataSet(&dsDetail);
    Grid = new TDBGrid(entry);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetDataSource(entrySource);
    Grid->SetReadOnly(true);
    // Entry cells are yellow, and only they take typing.
    Grid->OnGetCellParams = [this](TCellParams& p) {
        // Painting asks about rows other than the current one, while IsEntryCell reads the current
        // record. The dataset is therefore moved to the painted row and back again; row 4 of the
        // grid is record 5, since rows count from 0 and records from 1.
        if (!p.column || p.row < 0 || !dsDetail.Active()) return;
        const QString f = p.column->FieldName();
        // ValueField of an empty column number gives the prefix shared by the value fields. The
        // mark fields carry the same prefix and are told apart by their suffix.
        if (!f.startsWith(TTAF231Rule::ValueField({})) || f.endsWith(Marker)) return;
        const int keep = dsDetail.RecNo();
        dsDetail.SetRecNo(p.row + 1);
        if (IsEntryCell(f)) p.background = EntryColour;
        // The way back is skipped when the painted row was already the current record.
        if (keep > 0 && keep != p.row + 1) dsDetail.SetRecNo(keep);
    };
    entryBox->addWidget(Grid, 1);
    if (QLayout* l = panSingleTable()->layout()) l->addWidget(entry);
    connect(UnVisibleCheckBox, &QCheckBox::clicked, this, &TTAF231Form::ApplyUnVisible);
    auto* menu = new QMenu(Grid);
    QAction* clear = menu->addAction(QStringLiteral("清空"));
    clear->setObjectName(QStringLiteral("N4"));
    connect(clear, &QAction::triggered, this, &TTAF231Form::ClearEntryCells);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& at) { menu->popup(Grid->mapToGlobal(at)); });
    // Moving to another cell and moving to another record both renew the columns' read-only state,
    // because one column can be open in one row and closed in the next.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { cellReadOnly(); });
    m_scrolled = dsDetail.AfterScroll.connect([this](TDataSet&) { cellReadOnly(); });
    // Each posted row sets off a recalculation; recalculate and ClearEntryCells cut this
    // connection while they post rows themselves.
    m_posted = dsDetail.AfterPost.connect([this](TDataSet&) { recalculate(); });

    // The detail view of the chosen bills, below the list.
    auto* detailSource = new TDataSource(this);
    detailSource->setDataSet(&dsDetailResult);
    GridDetail = new TDBGrid(ListPanel());
    GridDetail->setObjectName(QStringLiteral("GridDetail"));
    GridDetail->SetDataSource(detailSource);
    GridDetail->SetReadOnly(true);
    if (QLayout* l = ListPanel()->layout()) l->addWidget(GridDetail);
    m_listScrolled = datasetResult.AfterScroll.connect([this](TDataSet&) { rebuildDetailView(); });
    // The entry grid follows the bill the list rests on.
    m_masterScrolled = datasetMaster.AfterScroll.connect([this](TDataSet&) { showCurrentBill(); });

    // The list's filter: the month and the report's companies.
    auto* filter = new QWidget(ListPanel());
    filter->setObjectName(QStringLiteral("panListFilter"));
    auto* filterRow = new QHBoxLayout(filter);
    filterRow->addWidget(new QLabel(QStringLiteral("年月:"), filter));
    QQYearMonth = MonthEdit(filter, QStringLiteral("QQYearMonth"), {}, QStringLiteral("yyyy-MM"));
    filterRow->addWidget(QQYearMonth);
    filterRow->addWidget(new QLabel(QStringLiteral("编制单位:"), filter));
    QQComNo = new QComboBox(filter);
    QQComNo->setObjectName(QStringLiteral("QQComNo"));
    filterRow->addWidget(QQComNo);
    filterRow->addStretch();
    if (auto* l = qobject_cast<QBoxLayout*>(ListPanel()->layout())) l->insertWidget(0, filter);
    // dateChanged also fires when code sets the date, but activated fires only on the user's
    // choice, so a company set by code needs its own call of ApplyResultFilter.
    connect(QQYearMonth, &QDateEdit::dateChanged, this, &TTAF231Form::ApplyResultFilter);
    connect(QQComNo, &QComboBox::activated, this, &TTAF231Form::ApplyResultFilter);

    // The query's conditions: a month range and a company.
    auto* query = new QWidget(panCondition());
    query->setObjectName(QStringLiteral("panConditionEdits"));
    auto* form = new QFormLayout(query);
    QYearMonthFrom = MonthEdit(query, QStringLiteral("QYearMonthFrom"), {}, QStringLiteral("yyyy-MM"));
    QYearMonthTo = MonthEdit(query, QStringLiteral("QYearMonthTo"), {}, QStringLiteral("yyyy-MM"));
    QComNo = new QComboBox(query);
    QComNo->setObjectName(QStringLiteral("QComNo"));
    form->addRow(QStringLiteral("年月:"), QYearMonthFrom);
    form->addRow(QStringLiteral("到"), QYearMonthTo);
    form->addRow(QStringLiteral("编制单位:"), QComNo);
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(query);
    else (new QVBoxLayout(panCondition()))->addWidget(query);

    // Append needs a report; append and edit build the entry grid.
    Action(field("actAppend"))->OnExecute = [this](TAction*) {
        if (m_report.isEmpty()) {
            ShowMsgBox(this, QStringLiteral("请先设置全面预算统计表的结构。"), QString(), MB_OK, 0);
            return;
        }
        // Append can end without a new bill, so the state is looked at before the grid is built.
        // The empty bill list asks for a grid with no stored bill behind it.
        Append();
        if (GetFormState() == FormStates::Append) buildEntry(QString());
    };
    Action(field("actEdit"))->OnExecute = [this](TAction*) {
        // As with append, the grid is built only if editing really began; it covers the marked
        // bills or, with none marked, the current one.
        Edit();
        if (GetFormState() == FormStates::Edit) buildEntry(chosenBills());
    };
    Action(field("actPost"))->OnExecute = [this](TAction*) {
        // The bill's company and month, as the host is told of them after the save.
        m_savedCom = datasetMaster.FieldByName(field("ComNo")).AsString().trimmed();
        m_savedMonth = firstDay(datasetMaster.FieldByName(field("YearMonth")).AsDateTime().toQDateTime().date());
        // While this is set, rebuildDetailView returns at once, so scrolling and filtering of the
        // list during the save do not build the detail view each time. It is built once, after
        // Post.
        m_saving = true;
        Post();
        m_saving = false;
        rebuildDetailView();
    };

    // Asks for whichever of company and month the host left open, offering what it gave as the
    // start. Cancelling returns nullopt, and OpenForEntry then opens no entry.
    askCompanyMonth = [this](const QString& comNo, const QDate& month) -> std::optional<std::pair<QString, QDate>> {
        TvqDialog question(this);
        question.setWindowTitle(CompanyMonthCaption);
        question.resize(290, 135);
        auto* layout = new QFormLayout(question.ClientArea());
        auto* company = new QComboBox(question.ClientArea());
        company->setObjectName(QStringLiteral("qComNo_Input"));
        // Starts at 1 because item 0 of the filter box is the "all companies" entry, which cannot
        // own a bill.
        for (int i = 1; i < QQComNo->count(); ++i) company->addItem(QQComNo->itemText(i), QQComNo->itemData(i));
        // A company that is not among the report's gives index -1, so nothing is selected and "确定"
        // asks for a choice.
        company->setCurrentIndex(company->findData(comNo));
        QDateEdit* when = MonthEdit(question.ClientArea(), QStringLiteral("qYearMonth_Input"));
        if (month.isValid()) when->setDate(month);
        layout->addRow(QStringLiteral("编制单位:"), company);
        layout->addRow(QStringLiteral("年月:"), when);
        QPushButton* ok = question.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
        // Capturing the locals by reference works because ShowModal runs the dialog to its end
        // before they leave scope. The dialog closes with mrOk only when both values are present.
        connect(ok, &QPushButton::clicked, &question, [&] {
            if (company->currentData().toString().isEmpty()) ShowMsgBox(&question, QStringLiteral("请选择编制单位！"), QString(), MB_OK, 0);
            else if (!MonthOf(when).isValid()) ShowMsgBox(&question, QStringLiteral("请选择年月！"), QString(), MB_OK, 0);
            else question.setModalResult(mrOk);
        });
        connect(question.btnCancel(), &QPushButton::clicked, &question, [&] { question.setModalResult(mrCancel); });
        company->setFocus();
        if (question.ShowModal() != mrOk) return std::nullopt;
        return std::pair{company->currentData().toString(), MonthOf(when)};
    };
}

TTAF231Form::~TTAF231Form() = default;

// The downcast relies on CreateRule, which makes a TTAF231Rule. The result can be null, so methods
// that may run before the rule exists test it first.
TTAF231Rule* TTAF231Form::rule() const { return static_cast<TTAF231Rule*>(GetRule()); }

// Creates the rule and registers the form's own datasets with it: the bill, the list and the entry
// grid. The rule gets pointers to members of the form, so it must not use them after the form is
// gone.
std::unique_ptr<TRule> TTAF231Form::CreateRule()
{
    TADOConnection& c = DataModule()->DBConn;
    auto r = std::make_unique<TTAF231Rule>(&c, std::make_unique<TBillNumber>(&c, Kind, 2));
    TDatasetInfo master;
    master.DataSet = &datasetMaster;
    master.Kind = DatasetKind::Master;
    master.TableName = Kind;
    master.KeyField = field("ID");
    master.NumberField = field("BlNo");
    master.FieldList = Describe().Master.FieldList;
    master.SelectSQL = QStringLiteral("SELECT * FROM TAF231");
    r->AddDataSet(Kind, master);
    TDatasetInfo list;
    list.DataSet = &datasetResult;
    list.Kind = DatasetKind::List;
    list.KeyField = field("ID");
    list.SelectSQL = QStringLiteral("select * from VAF231");
    list.FieldList = QStringLiteral("*");
    r->AddDataSet(QStringLiteral("TAF231RESULT"), list);
    // The entry grid, read by the rule's save, never written as a table.
    TDatasetInfo grid;
    grid.DataSet = &dsDetail;
    grid.Kind = 3;
    grid.TableName = QStringLiteral("TAF232");
    grid.FieldList = QStringLiteral("*");
    r->AddDataSet(QStringLiteral("TAF232"), grid);
    return r;
}

// Switches the form to another report: name, offered companies and list filter follow. With an
// empty number, or one not found with list kind '1', the name stays empty. The filter is applied
// only to an open list, as Query applies it when the list is opened.
void TTAF231Form::SetReport(const QString& reportNo)
{
    m_report = reportNo.trimmed();
    m_reportName.clear();
    if (DataModule() && !m_report.isEmpty()) {
        auto r = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ReportName FROM TAF220 WHERE ReportNo = :R AND ReportListKind = '1'"),
                                 {{field("R"), Variant(m_report)}});
        if (!r->Eof()) m_reportName = r->Fields(0).AsString().trimmed();
    }
    fillCompanies();
    if (datasetResult.Active()) ApplyResultFilter();
}

void TTAF231Form::fillCompanies()
{
    // Only the report's companies are offered, to filter and to enter for
    // (a report without companies offers none).
    std::vector<std::pair<QString, QString>> companies;
    if (DataModule()) {
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT C.ComNo, C.ComNm FROM TAF233 R INNER JOIN TAF022 C ON C.ComNo = R.ComNo "
                                                   "WHERE R.ReportNo = :R ORDER BY C.ComNo"),
                                    {{field("R"), Variant(m_report)}});
        for (rows->First(); !rows->Eof(); rows->Next()) companies.emplace_back(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed());
    }
    for (QComboBox* box : {QQComNo, QComNo}) {
        // Emptying and refilling a box changes its current index several times; the blocker keeps
        // those changes from being signalled. Afterwards the "all companies" entry is the current
        // one.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(QStringLiteral("<全  部>"), QString());
        for (const auto& [no, name] : companies) box->addItem(name, no);
    }
    // The leading -99 keeps the list from ever being empty: companies 01 and 02 give "-99,01,02",
    // and a report without companies gives "-99" alone.
    QStringList allowed{QStringLiteral("-99")};
    for (const auto& company : companies) allowed << company.first;
    ComNo->SetLimitIDs(allowed.join(u','));
}

void TTAF231Form::SetReportDeptExecute()
{
    // The current bill's own report takes precedence; the form's report is used when no bill is
    // open or the bill names none.
    const QString report = datasetMaster.Active() && !datasetMaster.FieldByName(field("ReportNo")).AsString().trimmed().isEmpty()
                               ? datasetMaster.FieldByName(field("ReportNo")).AsString().trimmed()
                               : m_report;
    rule()->EditReportUnits(report, m_reportName);
    fillCompanies();
}

void TTAF231Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Makes up for a SetReport that ran before there was a data module and so could not read the
    // name and companies.
    if (!m_report.isEmpty() && m_reportName.isEmpty()) SetReport(m_report);
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// Runs the base query, then hides the list's columns except the mark column and the ones named
// below, and narrows the rows to the report. Column names are compared without regard to case. A
// column missing from the view is simply not shown.
void TTAF231Form::Query(const QString& condition)
{
    TvqBaseCustomizeTableForm::Query(condition);
    // The list shows the bill, its month, company, states, maker, date and remark.
    static const std::pair<const char*, const char*> shown[] = {{"BlNo", "单据号"},           {"YearMonthStr", "年月"}, {"ComNm", "编制单位"},
                                                                 {"BlProcStateName", "处理状态"}, {"BlActStateName", "单据状态"},
                                                                 {"RecManNm", "制单人"},       {"RecDt", "制单日期"},  {"Memo", "备注"}};
    if (TDBGrid* list = ResultGrid())
        for (int i = 0; i < list->Columns().Count(); ++i) {
            TColumn& c = list->Columns()[i];
            if (c.FieldName() == ResultMarkField) continue;
            c.SetVisible(false);
            for (const auto& [name, caption] : shown)
                if (c.FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                    c.SetVisible(true);
                    c.SetTitle(QString::fromUtf8(caption));
                }
        }
    ApplyResultFilter();
}

// For use inside a host's window: the form's own tool bar is hidden, and the host starts entry
// through methods such as EditCompanyMonth.
void TTAF231Form::ShowEmbedded()
{
    show();
    ApplyResultFilter();
    ToolBar()->hide();
}

// Fills a new bill after the base class has set its own defaults. Company and month are set only
// when a preset exists; otherwise the user enters them.
void TTAF231Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    const auto set = [this](const char* name, const Variant& v) { datasetMaster.FieldByName(field(name)).SetValue(v); };
    set("BlKindNo", Variant(Kind));
    set("ReportNo", Variant(m_report));
    set("RecManNo", Variant(DataModule()->LoginInfo.HandlerNo));
    set("RecDt", Variant(BusinessClock::today()));
    set("BlProcStateNo", Variant(QStringLiteral("STA")));
    set("BlActStateNo", Variant(QStringLiteral("Active")));
    if (!PresetComNo.isEmpty()) set("ComNo", Variant(PresetComNo));
    QDate month = PresetMonth;
    // In continuous append the month last saved wins over the preset: with a preset of 2024-03 and
    // a bill just saved for 2024-05, the next one starts at 2024-05.
    if (GetContinueAppend() && m_lastMonth.isValid()) month = m_lastMonth;
    if (month.isValid()) set("YearMonth", Variant(DateTime::fromQDate(firstDay(month))));
}

// The base call comes first, because showCurrentBill asks GetFormState and returns without doing
// anything while a bill is being entered.
void TTAF231Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    Grid->SetReadOnly(!entering);
    // Out of entry (saved or cancelled) the grid shows the bill as stored.
    if (!entering) showCurrentBill();
    // A host that opened entry for a given company and month keeps both fixed. This follows the
    // base call so that the two controls end up disabled whatever it did to them.
    if (m_locked)
        for (const char* f : {"ComNo", "YearMonth"})
            if (QWidget* w = MasterControl(field(f))) w->setEnabled(false);
}

// The marked bills as a comma-separated list of numbers, as BuildEntryGrid takes them. With none
// marked it is the current bill, and with no bill either it is an empty string.
QString TTAF231Form::chosenBills() const
{
    QStringList bills;
    if (RowSelect()) RowSelect()->GetSelectedList(bills);
    if (bills.isEmpty() && datasetMaster.Active() && !datasetMaster.IsEmpty()) bills << datasetMaster.FieldByName(field("BlNo")).AsString().trimmed();
    return bills.join(u',');
}

// Has the rule fill dsDetail for the given bills and then dresses the grid. The order matters:
// ApplyEntryView sets labels and visibility on the fields, RebuildFromFields makes the columns
// from those fields, and only the new columns can be frozen, sized and made read-only.
void TTAF231Form::buildEntry(const QString& blNos)
{
    const QString report = datasetMaster.Active() ? datasetMaster.FieldByName(field("ReportNo")).AsString().trimmed() : m_report;
    rule()->BuildEntryGrid(dsDetail, report.isEmpty() ? m_report : report, blNos);
    ApplyEntryView();
    Grid->Columns().RebuildFromFields(dsDetail);
    Grid->SetFrozenCols(2);
    dsDetail.First();
    Grid->resizeColumnsToContents();
    cellReadOnly();
}

void TTAF231Form::showCurrentBill()
{
    if (!rule() || !DataModule()) return;
    const uint8_t state = GetFormState();
    // During append or edit the grid holds typed figures that are not saved yet; rebuilding it
    // from the stored bill would throw them away.
    if (state == FormStates::Append || state == FormStates::Edit) return;
    if (!datasetMaster.Active() || datasetMaster.IsEmpty()) {
        // Without a bill the grid is emptied, columns included, so that the figures of the
        // previous bill do not stay on screen.
        dsDetail.Close();
        Grid->Columns().RebuildFromFields(dsDetail);
        return;
    }
    buildEntry(datasetMaster.FieldByName(field("BlNo")).AsString().trimmed());
}

// Builds the lower view from the list's marked rows or, with none marked, from its current row. It
// does nothing when the host has switched it off through BuildDetail, during a save, or before the
// list is open.
void TTAF231Form::rebuildDetailView()
{
    if (!BuildDetail || m_saving || !datasetResult.Active() || !rule()) return;
    QStringList bills;
    if (RowSelect()) RowSelect()->GetSelectedList(bills);
    if (bills.isEmpty() && !datasetResult.IsEmpty()) bills << datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    rule()->BuildEntryGrid(dsDetailResult, m_report, bills.join(u','));
    GridDetail->Columns().RebuildFromFields(dsDetailResult);
    dsDetailResult.First();
    GridDetail->resizeColumnsToContents();
}

void TTAF231Form::GridSelectChanged()
{
    TvqBaseCustomizeTableForm::GridSelectChanged();
    rebuildDetailView();
}

// Answers for the current record of dsDetail, so the caller must stand on the row it asks about. A
// closed dataset or a missing mark field gives false.
bool TTAF231Form::IsEntryCell(const QString& valueField) const
{
    const TField* mark = dsDetail.Active() ? dsDetail.FindField(valueField + Marker) : nullptr;
    return mark && mark->AsString().trimmed() == EntryMark;
}

void TTAF231Form::cellReadOnly()
{
    // Only an entry cell of the current row takes typing: the grid's other
    // value columns are read-only there (the fields stay writable, the rule
    // writes its results into them).
    if (!dsDetail.Active() || dsDetail.IsEmpty()) return;
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn& c = Grid->Columns()[i];
        const QString f = c.FieldName();
        c.SetReadOnly(!(f.startsWith(TTAF231Rule::ValueField({})) && !f.endsWith(Marker) && IsEntryCell(f)));
    }
}

// Lets the rule work out the dependent figures after a row is posted, using the report, company
// and month of the current bill. It returns early while the rule is busy, before any connection is
// cut.
void TTAF231Form::recalculate()
{
    if (!rule() || rule()->Busy() || !datasetMaster.Active()) return;
    // The rule writes into dsDetail, and its posts would call this method again without end. Both
    // handlers are connected again below, and the single cellReadOnly at the end replaces the
    // calls missed meanwhile.
    m_posted.disconnect();
    m_scrolled.disconnect();
    // The rule writes only the cells that changed (a whole grid quietly).
    const int keep = dsDetail.RecNo();
    rule()->Recalculate(dsDetail, datasetMaster.FieldByName(field("ReportNo")).AsString().trimmed(),
                        datasetMaster.FieldByName(field("ComNo")).AsString().trimmed(),
                        datasetMaster.FieldByName(field("YearMonth")).AsDateTime().toQDateTime().date());
    // Puts the cursor back on the user's row, provided that record number still exists.
    if (keep > 0 && keep <= dsDetail.RecordCount() && keep != dsDetail.RecNo()) dsDetail.SetRecNo(keep);
    m_scrolled = dsDetail.AfterScroll.connect([this](TDataSet&) { cellReadOnly(); });
    m_posted = dsDetail.AfterPost.connect([this](TDataSet&) { recalculate(); });
    cellReadOnly();
}

// Applies the three host boxes to the fields of dsDetail. buildEntry calls it after each build,
// since a new grid has to get its labels and visibility again.
void TTAF231Form::ApplyEntryView()
{
    if (!dsDetail.Active() || !rule()) return;
    // The rule's flag is the opposite of the box: ticked, meaning hide what is not entered, passes
    // false.
    rule()->FilterEntryRows(dsDetail, !ColumnVisibleBox->isChecked());
    dsDetail.FieldByName(field("HomochColumn")).SetDisplayLabel(QStringLiteral("同期"));
    dsDetail.FieldByName(field("ProphaseColumn")).SetDisplayLabel(QStringLiteral("上期"));
    for (auto [name, box] : {std::pair{"HomochColumn", HomochBox}, {"ProphaseColumn", ProphaseBox}})
        if (TField* f = dsDetail.FindField(field(name))) f->SetVisible(!box->isChecked());
}

// Hides the rows and value columns without any entry cell. A first pass over the grid collects the
// marked fields and the row numbers; a row or column stays if at least one of its cells is an
// entry cell, so cells that are not for entry can remain visible.
void TTAF231Form::ApplyUnVisible()
{
    if (!dsDetail.Active()) return;
    const bool hide = UnVisibleCheckBox->isChecked();
    const int keep = dsDetail.RecNo();
    dsDetail.DisableControls();
    QSet<QString> entryRows;
    QSet<QString> entryFields;
    for (dsDetail.First(); !dsDetail.Eof(); dsDetail.Next())
        for (int i = 0; i < dsDetail.FieldCount(); ++i)
            if (const QString name = dsDetail.Fields(i).FieldName(); name.endsWith(Marker) && dsDetail.Fields(i).AsString().trimmed() == EntryMark) {
                entryFields.insert(name.chopped(Marker.size()));
                entryRows.insert(dsDetail.FieldByName(field("RowNo")).AsString());
            }
    for (int i = 0; i < dsDetail.FieldCount(); ++i) {
        TField& f = dsDetail.Fields(i);
        // Works from the mark field to its value field: X_C decides about X. Fields without a
        // mark, such as the item's own columns, keep their visibility.
        if (f.FieldName().endsWith(Marker) && dsDetail.FindField(f.FieldName().chopped(Marker.size())))
            dsDetail.FieldByName(f.FieldName().chopped(Marker.size())).SetVisible(!hide || entryFields.contains(f.FieldName().chopped(Marker.size())));
    }
    // The earlier filter is dropped first, so repeated clicks do not stack handlers.
    m_entryFilter.disconnect();
    // The set of rows is copied into the handler, so the filter keeps the rows found at this click
    // and does not depend on the local variable.
    if (hide)
        m_entryFilter = dsDetail.OnFilterRecord.connect(
            [entryRows](TDataSet& rows, bool& accept) { accept = entryRows.contains(rows.FieldByName(QStringLiteral("RowNo")).AsString()); });
    dsDetail.SetFiltered(hide);
    dsDetail.EnableControls();
    // Filtering can shorten the grid: coming from record 12 with 8 rows left, the move is skipped.
    if (keep > 0 && keep <= dsDetail.RecordCount()) dsDetail.SetRecNo(keep);
    Grid->Columns().RebuildFromFields(dsDetail);
}

// Empties the entry cells in the rows the grid currently holds. The marks themselves are not
// touched, so the cells stay open for typing.
void TTAF231Form::ClearEntryCells()
{
    if (!dsDetail.Active() || dsDetail.IsEmpty()) return;
    const int keep = dsDetail.RecNo();
    // Without this each posted row would recalculate the whole grid; clearing 30 rows would do it
    // 30 times in place of once.
    m_posted.disconnect();
    dsDetail.DisableControls();
    for (dsDetail.First(); !dsDetail.Eof(); dsDetail.Next()) {
        bool edited = false;
        for (int i = 0; i < dsDetail.FieldCount(); ++i) {
            TField& f = dsDetail.Fields(i);
            if (!f.FieldName().endsWith(Marker) && IsEntryCell(f.FieldName())) {
                // A row goes into edit at its first entry cell, so rows without one are neither
                // edited nor posted.
                if (!edited) dsDetail.Edit();
                edited = true;
                f.SetValue(Variant());
            }
        }
        if (edited) dsDetail.Post();
    }
    dsDetail.EnableControls();
    m_posted = dsDetail.AfterPost.connect([this](TDataSet&) { recalculate(); });
    if (keep > 0) dsDetail.SetRecNo(keep);
    // One post of the current row recalculates the grid.
    dsDetail.Edit();
    dsDetail.Post();
}

void TTAF231Form::ApplyResultFilter()
{
    TvqBaseCustomizeTableForm::ApplyResultFilter();
    // Switching the filter moves the list's cursor, which would rebuild the detail view on the
    // way; it is rebuilt once at the end.
    m_listScrolled.disconnect();
    // The report's rows of the month and company, narrowed after any other
    // filter of the list (its handler runs last, so it only narrows).
    m_listFilter.disconnect();
    m_listFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& rows, bool& accept) {
        if (!accept) return;
        accept = rows.FieldByName(field("ReportNo")).AsString().trimmed() == m_report;
        // The boxes are read when a row is tested, not when the handler is connected. An empty
        // month or the "all companies" entry leaves its condition out.
        if (accept && MonthOf(QQYearMonth).isValid())
            accept = firstDay(rows.FieldByName(field("YearMonth")).AsDateTime().toQDateTime().date()) == MonthOf(QQYearMonth);
        if (accept && !QQComNo->currentData().toString().isEmpty())
            accept = rows.FieldByName(field("ComNo")).AsString().trimmed() == QQComNo->currentData().toString();
    });
    // Switching off and on again makes the dataset test its rows anew, even if it was filtered
    // before.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    m_listScrolled = datasetResult.AfterScroll.connect([this](TDataSet&) { rebuildDetailView(); });
    rebuildDetailView();
}

// The leading 1=1 lets each condition begin with AND, whichever are present. Both month bounds are
// inclusive: from 2024-03 to 2024-05 also takes a bill stored as 2024-05-01. Dates and company go
// in through value(), apart from the SQL text.
TSqlCondition TTAF231Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    if (const QDate from = MonthOf(QYearMonthFrom); from.isValid()) c.sql(QStringLiteral(" AND YearMonth >= ")).value(Variant(DateTime::fromQDate(from)));
    if (const QDate to = MonthOf(QYearMonthTo); to.isValid()) c.sql(QStringLiteral(" AND YearMonth <= ")).value(Variant(DateTime::fromQDate(to)));
    if (const QString com = QComNo->currentData().toString(); !com.isEmpty()) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(com));
    return c;
}

void TTAF231Form::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    // Remembered only in continuous append, where InitNewRecord uses it for the next bill.
    if (GetContinueAppend()) m_lastMonth = m_savedMonth;
    ApplyResultFilter();
    // Passes on the values the post action took from the bill before saving, as the current bill
    // may be another one by now. The host is called last, when the list is already filtered again.
    if (OnSaved) OnSaved(m_savedCom, m_savedMonth);
}

// Tells the rule which column is to be entered and names the entry window after it. It does not
// rebuild the grid itself, so it belongs before OpenForEntry.
void TTAF231Form::SetEntryColumn(const QString& columnNo, const QString& columnName)
{
    if (!GetRule() && DataModule()) return;
    if (rule()) rule()->SetEntryColumn(columnNo, columnName);
    if (InputDialog()) InputDialog()->setWindowTitle(columnName + QStringLiteral("数据录入窗"));
}

void TTAF231Form::OpenForEntry(const QString& reportNo, const QString& comNo, const QDate& month)
{
    // The host may pass the company as a quoted SQL value: '01' becomes 01.
    QString company = QString(comNo).remove(u'\'').trimmed();
    QDate when = firstDay(month);
    SetReport(reportNo);
    if (company.isEmpty() || !when.isValid()) {
        const auto answer = askCompanyMonth ? askCompanyMonth(company, when) : std::nullopt;
        if (!answer) return;
        company = answer->first;
        when = firstDay(answer->second);
    }
    // Set only once company and month are known, and before the entry starts, because SetFormState
    // reads it when the form enters append or edit.
    m_locked = true;
    EditCompanyMonth(company, when);
}

// Opens the existing bill of the form's report, company and month, or starts a new one. SetReport
// must have run before, as the report is not passed in.
void TTAF231Form::EditCompanyMonth(const QString& company, const QDate& month)
{
    const QDate when = firstDay(month);
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    if (rule()->ExistsManualData(m_report, company, when)) {
        // The list holds the bill of the report, company and month: it is edited.
        Query(QStringLiteral("1=1"));
        // The month is searched as its first day, the form in which InitNewRecord stores it.
        if (datasetResult.Locate(QStringLiteral("ReportNo;ComNo;YearMonth"), {Variant(m_report), Variant(company), Variant(DateTime::fromQDate(when))})) {
            Action(field("actEdit"))->Execute();
            return;
        }
    }
    // The presets must be in place before the action runs, since InitNewRecord reads them during
    // the append. The action is executed in preference to a bare Append because its handler also
    // checks the report and builds the entry grid.
    PresetComNo = company;
    PresetMonth = when;
    Action(field("actAppend"))->Execute();
}

} // namespace orvia::modules::budget
