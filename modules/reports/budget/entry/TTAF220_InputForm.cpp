/*
 * Shows the figures of a chosen report and leads to their entry, deletion, calculation and export.
 * Picking a report starts a short timer that ends in OpenReport, which loads the entry cells and
 * menus and calls Refresh. Refresh turns the current view, m_view, into companies and months
 * through UnitsOf and has BuildInputGrid fill datasetResult, which the grid displays. The view has
 * four modes: one company and month, companies of one month, months of one company, and a free
 * choice split into tabs. The title bar has its own mode, m_titleMode, and fills the same dataset
 * without touching m_view.
 */
#include "modules/reports/budget/entry/TTAF220_InputForm.h"

#include "modules/reports/budget/entry/InputConditionPanel.h"
#include "modules/reports/budget/entry/TTAF231Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportLookups.h"
#include "framework/data/formula/StoredResults.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace orvia::modules::budget {

namespace {

// Months are compared and stored as their first day; an invalid date stays invalid.
QDate firstDay(const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate(); }

// Both ends count: 2026-01-15 to 2026-03-02 gives the first days of January, February and March.
// An invalid end or a reversed range gives an empty list.
QList<QDate> monthsBetween(const QDate& from, const QDate& to)
{
    QList<QDate> out;
    for (QDate m = firstDay(from); m.isValid() && to.isValid() && m <= firstDay(to); m = m.addMonths(1)) out << m;
    return out;
}

// The companies the figures are entered and calculated for.
const char* const CompanyRows = "SELECT ComNo AS ID, ComCode AS Code, ComNm AS Name FROM TAF022 WHERE StopUseState = 1 AND ComNo <> '0000' ORDER BY ComCode";

// "报表数据计算": the companies and the months whose figures are calculated and stored.
class TReportCalDialog : public TvqDialog {
public:
    // Fills the list with the companies, all unchecked, and sets both month boxes to the current
    // business month.
    explicit TReportCalDialog(TvqDM* dm, QWidget* parent) : TvqDialog(parent)
    {
        setDataModule(dm);
        setObjectName(QStringLiteral("ReportCalDialog"));
        setWindowTitle(QStringLiteral("报表数据计算"));
        auto* form = new QFormLayout(ClientArea());
        qComNos = new QListWidget(ClientArea());
        qComNos->setObjectName(QStringLiteral("qComNos"));
        auto rows = bills::openRows(dm->DBConn, QString::fromLatin1(CompanyRows));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            auto* item = new QListWidgetItem(rows->Fields(2).AsString().trimmed(), qComNos);
            // The list shows the name, while the company number travels in the user data and is
            // what GetCalcConditions returns.
            item->setData(Qt::UserRole, rows->Fields(0).AsString().trimmed());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        const QDate month = firstDay(BusinessClock::currentDate());
        YearMonthFrom = MonthEdit(ClientArea(), QStringLiteral("YearMonthFrom"), month);
        YearMonthTo = MonthEdit(ClientArea(), QStringLiteral("YearMonthTo"), month);
        form->addRow(QStringLiteral("编制单位:"), qComNos);
        form->addRow(QStringLiteral("年月:"), YearMonthFrom);
        form->addRow(QStringLiteral("至"), YearMonthTo);
        QPushButton* ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
        // The dialog closes with mrOk just when both months are set and a company is checked;
        // otherwise a message appears and the choices stay as they are.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (!MonthOf(YearMonthFrom).isValid() || !MonthOf(YearMonthTo).isValid())
                ShowMsgBox(this, QStringLiteral("请输入完整的年月范围。"), QString(), MB_OK, 0);
            else if (GetCalcConditions().companies.isEmpty())
                ShowMsgBox(this, QStringLiteral("请选择编制单位。"), QString(), MB_OK, 0);
            else
                setModalResult(mrOk);
        });
        connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    }
    // Collects the checked companies and widens the months to whole days. An end month of 2026-02
    // becomes 2026-03-01 less one day, so the end is 2026-02-28.
    TTAF220_InputForm::Calculation GetCalcConditions() const
    {
        TTAF220_InputForm::Calculation c;
        // Single quotes are taken out of the company numbers before they are handed on.
        for (int i = 0; i < qComNos->count(); ++i)
            if (qComNos->item(i)->checkState() == Qt::Checked) c.companies << qComNos->item(i)->data(Qt::UserRole).toString().remove(u'\'');
        c.begin = MonthOf(YearMonthFrom);
        const QDate last = MonthOf(YearMonthTo);
        c.end = last.isValid() ? last.addMonths(1).addDays(-1) : QDate();
        return c;
    }
    QListWidget* qComNos = nullptr;
    QDateEdit *YearMonthFrom = nullptr, *YearMonthTo = nullptr;
};

} // namespace

// Builds the window without touching the database; the reports are loaded in FormShow. Several
// objects are created here in an order that later lines rely on, such as the two column buttons,
// which get their menus near the end.
TTAF220_InputForm::TTAF220_InputForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF220_InputForm"));
    setWindowTitle(QStringLiteral("报表数据录入"));
    auto* area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(ClientArea());
    auto* left = new QWidget(splitter);
    auto* leftBox = new QVBoxLayout(left);
    leftBox->addWidget(new QLabel(QStringLiteral(" 报表清单"), left));
    DataSetReportNavigation = new QListWidget(left);
    DataSetReportNavigation->setObjectName(QStringLiteral("DataSetReportNavigation"));
    leftBox->addWidget(DataSetReportNavigation);
    auto* right = new QWidget(splitter);
    auto* rightBox = new QVBoxLayout(right);
    auto* bar = new QHBoxLayout;
    // Makes a button, ties its click to the given work and adds it to the bar, so the order of the
    // calls is the order on screen.
    const auto button = [&](const char* name, const char* caption, std::function<void()> work) {
        auto* b = new QPushButton(QString::fromUtf8(caption), right);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, std::move(work));
        bar->addWidget(b);
        return b;
    };
    button("BtnSetCond", "设置", [this] { actSetCondExecute(); });
    // The open tab is kept when reloading. Without a current tab the index is -1, and page 0 is
    // used.
    button("BtnRefresh", "刷新", [this] { Refresh(tbcNavigation->currentIndex() < 0 ? 0 : tbcNavigation->currentIndex()); });
    button("BtnInput", "录入数据", [this] { actModifyOperantExecute(); });
    button("BitBtn3", "导出数据", [this] { actExportExcelExecute(); });
    button("BtnRepCal", "刷新数据", [this] { actRepCalExecute(); });
    button("BtnInputSum", "录入", [this] { actInputSumExecute(); });
    // These two buttons do nothing on click themselves; their work hangs on the menus set further
    // down.
    QPushButton* entry = button("BtnInputColumn", "录入列", [] {});
    QPushButton* remove = button("BtnDeleteColumn", "删除数据", [] {});
    bar->addStretch();
    btnChangeGridTitle = button("btnChangeGridTitle", "切换标题", [this] { actChangeGridTitleExecute(); });
    btnChangeGridTitle->hide();
    // The title bar: the months and companies "制表" lays out.
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("年月:"), right));
    BeginDateTime = MonthEdit(right, QStringLiteral("BeginDateTime"));
    title->addWidget(BeginDateTime);
    LabelTo = new QLabel(QStringLiteral("至"), right);
    LabelTo->setObjectName(QStringLiteral("LabelTo"));
    title->addWidget(LabelTo);
    EndDateTime = MonthEdit(right, QStringLiteral("EndDateTime"));
    title->addWidget(EndDateTime);
    title->addWidget(new QLabel(QStringLiteral("编制单位:"), right));
    FComComboBox = new TvqLookUpComboBox2(right);
    FComComboBox->setObjectName(QStringLiteral("FComComboBox"));
    FComComboBox->setDispatchCode(QStringLiteral("TAF022"));
    FComComboBox->setMinimumWidth(160);
    title->addWidget(FComComboBox);
    BitBtn4 = new QPushButton(QStringLiteral("制表"), right);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    connect(BitBtn4, &QPushButton::clicked, this, &TTAF220_InputForm::BitBtn4Click);
    title->addWidget(BitBtn4);
    title->addStretch();
    // A change of company has no date box behind it, so null is passed and the begin month leads.
    connect(FComComboBox, &TvqLookUpComboBox2::VQOnChange, this, [this] { followTitleBar(nullptr); });
    connect(BeginDateTime, &QDateEdit::dateChanged, this, [this] { followTitleBar(BeginDateTime); });
    connect(EndDateTime, &QDateEdit::dateChanged, this, [this] { followTitleBar(EndDateTime); });
    rightBox->addLayout(title);
    rightBox->addLayout(bar);
    // "设置"'s conditions, kept between askings.
    panCond = new InputConditionPanel(this);
    // The panel is shown just while the conditions dialog borrows it.
    panCond->hide();
    tbcNavigation = new QTabBar(right);
    tbcNavigation->setObjectName(QStringLiteral("tbcNavigation"));
    tbcNavigation->hide();
    // The click signal comes from the user and not from setCurrentIndex, so Refresh can rebuild
    // the tabs without calling itself again.
    connect(tbcNavigation, &QTabBar::tabBarClicked, this, [this](int page) { Refresh(page); });
    rightBox->addWidget(tbcNavigation);
    auto* source = new TDataSource(this);
    source->setDataSet(&datasetResult);
    gridResult = new TDBGrid(right);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetDataSource(source);
    gridResult->SetReadOnly(true);
    // Colours the cells meant for entry. The item number of a painted row is read from the
    // dataset, so its cursor is moved to that row for a moment.
    gridResult->OnGetCellParams = [this](TCellParams& p) {
        if (!p.column || p.row < 0 || !datasetResult.Active() || m_entryCells.isEmpty()) return;
        const QString column = ColumnOfField(p.column->FieldName());
        // Fields such as the row number belong to no report column and are never coloured.
        if (column.isEmpty()) return;
        const int keep = datasetResult.RecNo();
        // Grid rows count from 0 and record numbers from 1.
        datasetResult.SetRecNo(p.row + 1);
        if (IsEntryCell(datasetResult.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed(), column)) p.background = EntryColour;
        // Puts the cursor back where it was, or the selected record would wander with the
        // painting.
        if (keep > 0 && keep != p.row + 1) datasetResult.SetRecNo(keep);
    };
    rightBox->addWidget(gridResult, 1);
    splitter->setStretchFactor(1, 1);
    // Splitter1Paint: a line one pixel inside each edge of the splitter.
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { border-left: 1px solid rgb(155, 177, 214); border-right: 1px solid rgb(155, 177, 214); }"));
    area->addWidget(splitter);

    // The action menu a host takes over, and the entry of one column.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->addAction(QStringLiteral("刷新"), this, [this] { Refresh(); });
    PopupMenu->addAction(QStringLiteral("导出数据"), this, [this] { actExportExcelExecute(); });
    PopupMenuInputData = new QMenu(QStringLiteral("录入数据"), this);
    PopupMenuInputData->setObjectName(QStringLiteral("PopupMenuInputData"));
    PopupMenu->addMenu(PopupMenuInputData);
    auto* deleteMenu = new QMenu(QStringLiteral("删除数据"), this);
    // rebuildEntryMenu finds this menu by its object name, so the two strings must stay equal.
    deleteMenu->setObjectName(QStringLiteral("PopupMenuDeleteData"));
    PopupMenu->addMenu(deleteMenu);
    // Button and popup menu share one menu object, so a single rebuild updates both places.
    entry->setMenu(PopupMenuInputData);
    remove->setMenu(deleteMenu);

    TimerReportNavigation = new QTimer(this);
    TimerReportNavigation->setObjectName(QStringLiteral("TimerReportNavigation"));
    // Each row change restarts the 200 ms wait, so running through the list with the arrow keys
    // opens the report it stops at and skips those passed on the way.
    TimerReportNavigation->setSingleShot(true);
    TimerReportNavigation->setInterval(200);
    connect(TimerReportNavigation, &QTimer::timeout, this, [this] {
        QListWidgetItem* item = DataSetReportNavigation->currentItem();
        // With no current row the report number is empty, and OpenReport then clears the menus and
        // closes the dataset.
        OpenReport(item ? item->data(Qt::UserRole).toString() : QString());
    });
    // The structure loads for the report the list rests on.
    connect(DataSetReportNavigation, &QListWidget::currentRowChanged, TimerReportNavigation, qOverload<>(&QTimer::start));
}

TTAF220_InputForm::~TTAF220_InputForm()
{
    // An entry window still open goes with this one.
    delete m_entry.data();
}

void TTAF220_InputForm::FormShow()
{
    TvqStandardForm::FormShow();
    // The list is filled once it is found empty, so showing the window again keeps the chosen
    // report.
    if (DataSetReportNavigation->count() == 0) fillReports();
    if (OnTitle) OnTitle(m_title);
}

void TTAF220_InputForm::fillReports()
{
    // Without a data module the list stays empty, and a later FormShow tries again.
    if (!DataModule()) return;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ReportNo, ReportName FROM TAF220 WHERE ReportListKind = '1' ORDER BY ReportNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QListWidgetItem(rows->Fields(1).AsString().trimmed(), DataSetReportNavigation);
        item->setData(Qt::UserRole, rows->Fields(0).AsString().trimmed());
    }
    if (DataSetReportNavigation->count() > 0 && DataSetReportNavigation->currentRow() < 0) DataSetReportNavigation->setCurrentRow(0);
    // Started even when the row did not change or no report was found, so OpenReport runs once in
    // either case. If the row change has already started the timer, this just restarts the wait.
    TimerReportNavigation->start();
}

// Makes a report the current one: its name, its entry cells and its menus are loaded before
// Refresh draws the figures. An empty number leaves the window without a report.
void TTAF220_InputForm::OpenReport(const QString& reportNo)
{
    // A host's open wins over the list's pending one.
    TimerReportNavigation->stop();
    m_report = reportNo.trimmed();
    m_reportName = DataModule() && !m_report.isEmpty() ? formula::GetReportName(DataModule()->DBConn, m_report) : QString();
    m_title = m_reportName;
    // Cleared before anything is loaded, so the cells of the previous report never colour the new
    // one.
    m_entryCells.clear();
    if (DataModule() && !m_report.isEmpty()) {
        // The joins keep cells whose item and column both belong to this report. A null mark
        // counts as 0 and therefore does not qualify.
        auto cells = bills::openRows(DataModule()->DBConn,
                                     QStringLiteral("SELECT E.ReportProjNo, E.ReportColumnNo FROM TAF222 E INNER JOIN TAF221 I ON I.ReportProjNo = E.ReportProjNo "
                                                    "INNER JOIN TAF230 C ON C.ReportColumnNo = E.ReportColumnNo AND C.AscrReportNo = I.ReportNo "
                                                    "WHERE I.ReportNo = :R AND E.Expressions = 'DNP16' AND ISNULL(E.ExpressionsMark, 0) = 3"),
                                     {{QStringLiteral("R"), m_report}});
        for (cells->First(); !cells->Eof(); cells->Next())
            m_entryCells.insert(cells->Fields(0).AsString().trimmed() + u'|' + cells->Fields(1).AsString().trimmed());
    }
    rebuildEntryMenu();
    Refresh();
}

// Fills the entry and delete menus with the columns of the current report. Each action holds its
// own copy of the column number and name, so it does not depend on the query rows.
void TTAF220_InputForm::rebuildEntryMenu()
{
    // Both menus are emptied before the check for a report, so that no action of the previous
    // report can stay behind.
    PopupMenuInputData->clear();
    QMenu* deleteMenu = findChild<QMenu*>(QStringLiteral("PopupMenuDeleteData"));
    deleteMenu->clear();
    if (!DataModule() || m_report.isEmpty()) return;
    // Columns with a formula take no entry; every column's figures may be deleted.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ReportColumnNo, ReportColumnNm, ColumnExpressions FROM TAF230 WHERE AscrReportNo = :R ORDER BY ListSn, ID"),
                                {{QStringLiteral("R"), m_report}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed(), name = rows->Fields(1).AsString().trimmed();
        if (rows->Fields(2).AsString().trimmed().isEmpty()) {
            QAction* a = PopupMenuInputData->addAction(name, this, [this, no, name] { actInputBudgetSumExecute(no, name); });
            a->setData(no);
        }
        deleteMenu->addAction(name, this, [this, no, name] { actDelBudgetDataExecute(no, name); })->setData(no);
    }
}

// Returns the message to show, or an empty string when the view can be used. Mode 0 needs a month
// and exactly one company, mode 1 a month and at least one company, mode 2 both ends of a range
// and exactly one company. Mode 3 is not checked.
QString TTAF220_InputForm::CheckView(const InputView& v)
{
    switch (v.mode) {
    case 0:
        if (!v.from.isValid()) return QStringLiteral("请选择年月！");
        if (v.companies.size() != 1) return QStringLiteral("请选择编制单位！");
        break;
    case 1:
        if (!v.from.isValid()) return QStringLiteral("请选择年月！");
        if (v.companies.isEmpty()) return QStringLiteral("请选择编制单位！");
        break;
    case 2:
        if (!v.from.isValid() || !v.to.isValid()) return QStringLiteral("请选择年月范围！");
        if (v.companies.size() != 1) return QStringLiteral("请选择编制单位！");
        break;
    default: break;
    }
    return {};
}

// Stores the view with its dates moved to the first of the month and copies it back into the
// panel, so the next asking starts from it. It does not redraw; callers follow it with Refresh.
void TTAF220_InputForm::SetView(const InputView& view)
{
    m_view = view;
    m_view.from = firstDay(view.from);
    // Modes 0 and 1 cover one month, so the end is set to the begin and a leftover end date has no
    // effect.
    m_view.to = firstDay(view.mode <= 1 ? view.from : view.to);
    panCond->SetView(m_view);
}

void TTAF220_InputForm::actSetCondExecute()
{
    TvqDialog conditions(this);
    conditions.setObjectName(QStringLiteral("SetCondForm"));
    conditions.setWindowTitle(QStringLiteral("设置条件"));
    conditions.resize(550, 170);
    auto* area = new QVBoxLayout(conditions.ClientArea());
    area->setContentsMargins(0, 0, 0, 0);
    // The panel is lent to the dialog instead of being made anew, which keeps the user's last
    // input.
    panCond->setParent(conditions.ClientArea());
    area->addWidget(panCond);
    // Changing a widget's parent hides it, so it has to be shown again.
    panCond->show();
    QPushButton* ok = conditions.AddButton(QStringLiteral("BitBtn7"), QStringLiteral("确定"));
    // The dialog stays open while ConfirmConditions refuses the input.
    connect(ok, &QPushButton::clicked, &conditions, [this, &conditions] {
        if (ConfirmConditions()) conditions.setModalResult(mrOk);
    });
    connect(conditions.btnCancel(), &QPushButton::clicked, &conditions, [&conditions] { conditions.setModalResult(mrCancel); });
    conditions.ShowModal();
    // The panel stays the window's, with what was last asked.
    panCond->hide();
    // This must happen before the function ends: the dialog is a local object and would destroy
    // the panel along with its other children.
    panCond->setParent(this);
}

// Checks the panel's input and, if it holds, makes it the current view and redraws. A refused
// input leaves the view as it was and returns false.
bool TTAF220_InputForm::ConfirmConditions()
{
    const InputView chosen = panCond->View();
    if (const QString refusal = CheckView(chosen); !refusal.isEmpty()) {
        // The message belongs to the window that holds the panel at that moment, which is the
        // dialog while it is open.
        ShowMsgBox(panCond->window(), refusal, QString(), MB_OK, 0);
        return false;
    }
    SetView(chosen);
    // Switching the tabs between companies and months has a meaning just in mode 3 with several of
    // either. SetView has already cut the dates to first days, so two days of one month count as
    // equal.
    btnChangeGridTitle->setVisible(m_view.mode == 3 && (m_view.companies.size() > 1 || m_view.from != m_view.to));
    Refresh();
    return true;
}

// Swaps what the tabs stand for and what the columns show: tabs by company with months as columns,
// or the other way round.
void TTAF220_InputForm::actChangeGridTitleExecute()
{
    InputView v = m_view;
    v.pageByCompany = !v.pageByCompany;
    SetView(v);
    Refresh();
}

// Keeps the date boxes and m_titleMode in step with the chosen companies. The result is mode 1 for
// several companies, mode 2 for differing months and mode 0 otherwise.
void TTAF220_InputForm::followTitleBar(QDateEdit* changed)
{
    // The dates set below would otherwise raise dateChanged and call this method again.
    const QSignalBlocker quietBegin(BeginDateTime), quietEnd(EndDateTime);
    if (ChosenCompanies(*FComComboBox).size() > 1) {
        // Several companies: of one month.
        m_titleMode = 1;
        EndDateTime->hide();
        LabelTo->hide();
        // Both boxes hold the same month here. The box just edited passes its date to the other; a
        // change of company lets the begin month lead.
        if (changed == EndDateTime) BeginDateTime->setDate(EndDateTime->date());
        else EndDateTime->setDate(BeginDateTime->date());
        return;
    }
    EndDateTime->show();
    LabelTo->show();
    // Months are compared, not days, so two dates within one month still count as one month.
    m_titleMode = MonthOf(BeginDateTime) != MonthOf(EndDateTime) ? 2 : 0;
}

// Lays out the title bar's choice. m_view stays as it is, so the next Refresh goes back to the
// view set by the conditions.
void TTAF220_InputForm::BitBtn4Click()
{
    if (!DataModule() || m_report.isEmpty()) return;
    const WaitCursor wait;
    InputGridUnits units;
    const QStringList companies = ChosenCompanies(*FComComboBox);
    // A range of months goes with one company; the other modes take all chosen companies and the
    // begin month. An empty choice is not refused: the grid then shows the items without figures.
    if (m_titleMode == 2) {
        if (!companies.isEmpty()) units.companies.emplace_back(companies.front(), companyName(companies.front()));
        units.months = monthsBetween(MonthOf(BeginDateTime), MonthOf(EndDateTime));
    } else {
        for (const QString& c : companies) units.companies.emplace_back(c, companyName(c));
        if (const QDate begin = MonthOf(BeginDateTime); begin.isValid()) units.months << begin;
    }
    BuildInputGrid(DataModule()->DBConn, datasetResult, m_report, units);
    // The dataset has new fields after each build, so the grid columns are made again from them
    // before they are sized.
    gridResult->Columns().RebuildFromFields(datasetResult);
    gridResult->resizeColumnsToContents();
}

// Falls back to the number itself when no data module is set or the company is not found. Each
// call runs a query.
QString TTAF220_InputForm::companyName(const QString& com) const
{
    if (!DataModule()) return com;
    auto r = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = :C"), {{QStringLiteral("C"), com}});
    return r->Eof() ? com : r->Fields(0).AsString().trimmed();
}

// Turns a view into the companies and months to lay out. The page matters in mode 3 alone, where
// it picks one tab's unit.
InputGridUnits TTAF220_InputForm::UnitsOf(const InputView& v, int page) const
{
    InputGridUnits units;
    const auto add = [&](const QString& com) { units.companies.emplace_back(com, companyName(com)); };
    const QList<QDate> range = monthsBetween(v.from, v.to);
    switch (v.mode) {
    case 0:
    case 1:
        for (const QString& c : v.companies) add(c);
        if (v.from.isValid()) units.months << v.from;
        break;
    case 2:
        if (!v.companies.isEmpty()) add(v.companies.front());
        units.months = range;
        break;
    default:
        // With companies 01 and 02 over January to March, page 1 by company gives 02 with three
        // months, while page 1 by month gives both companies for February. A page out of range
        // leaves its side empty, so no figures are read.
        if (v.pageByCompany) {
            if (page >= 0 && page < v.companies.size()) add(v.companies[page]);
            units.months = range;
        } else {
            for (const QString& c : v.companies) add(c);
            if (page >= 0 && page < range.size()) units.months << range[page];
        }
    }
    return units;
}

// Redraws tabs, title and grid from m_view for the given page. Tabs and title are brought up to
// date even when no report is open.
void TTAF220_InputForm::Refresh(int page)
{
    if (!DataModule()) return;
    const QList<QDate> range = monthsBetween(m_view.from, m_view.to);
    // Mode 3 pages by company or by month, when there are several.
    const bool paged = m_view.mode == 3 && (m_view.companies.size() > 1 || range.size() > 1);
    {
        // Removing and adding tabs moves the current index; the blocker keeps these steps from
        // sending signals.
        const QSignalBlocker quiet(tbcNavigation);
        while (tbcNavigation->count() > 0) tbcNavigation->removeTab(0);
        if (paged) {
            if (m_view.pageByCompany)
                for (const QString& c : m_view.companies) tbcNavigation->addTab(companyName(c));
            else
                for (const QDate& m : range) tbcNavigation->addTab(MonthTitle(m));
            // A page beyond the last tab selects none. This happens when a new view has fewer
            // units than the page asked for.
            tbcNavigation->setCurrentIndex(page < tbcNavigation->count() ? page : -1);
        }
        tbcNavigation->setVisible(paged);
    }
    const InputGridUnits units = UnitsOf(m_view, page);
    const bool oneCompany = units.companies.size() == 1, oneMonth = units.months.size() == 1;
    const QString company = oneCompany ? units.companies.front().second : QString();
    const QString month = units.months.isEmpty() ? QString() : MonthTitle(units.months.front());
    // One company and month give "company month", and the report name stands in when both are
    // missing. Several companies in mode 1 leave the month alone. Mode 2 names the company and
    // adds the month if the range is a single one. Mode 3 stays blank unless the page holds one
    // company and one month.
    if (m_view.mode == 0 || (m_view.mode == 1 && oneCompany)) m_title = company.isEmpty() && month.isEmpty() ? m_reportName : company + u' ' + month;
    else if (m_view.mode == 1) m_title = month;
    else if (m_view.mode == 2) m_title = company + (oneMonth ? u' ' + month : QString());
    else m_title = oneCompany && oneMonth ? company + u' ' + month : QString();
    // Without a report the dataset is closed, so that no figures of an earlier one stay on screen.
    if (m_report.isEmpty()) {
        datasetResult.Close();
        return;
    }
    BuildInputGrid(DataModule()->DBConn, datasetResult, m_report, units);
    gridResult->Columns().RebuildFromFields(datasetResult);
    gridResult->resizeColumnsToContents();
}

// Hands out the one entry window, making it when there is none. An existing window is reused and
// is set to the current report on each call.
TTAF231Form* TTAF220_InputForm::EntryForm()
{
    if (!m_entry) {
        // A window of its own, without owner: it frees itself when closed,
        // and this window frees it when it is still open.
        m_entry = new TTAF231Form;
        m_entry->setDataModule(DataModule());
        m_entry->Permission = Permission;
        m_entry->BuildDetail = false;
        m_entry->ColumnVisibleBox->setChecked(true);
        m_entry->HomochBox->setChecked(true);
        m_entry->ProphaseBox->setChecked(true);
        // After a save: the saved company and month shown.
        m_entry->OnSaved = [this](const QString& com, const QDate& month) {
            // The callback holds this window's pointer, which is sound because the destructor
            // deletes an entry window that is still open. The view changes to mode 0, so a range
            // or a tabbed view set before is given up after a save.
            SetView({0, {com}, month, month, false});
            Refresh();
        };
    }
    m_entry->SetReport(m_report);
    return m_entry.data();
}

void TTAF220_InputForm::actModifyOperantExecute()
{
    // The title bar's company (one), and its begin month or else its end month.
    const QStringList companies = ChosenCompanies(*FComComboBox);
    // With several companies chosen none is singled out, and the entry window is opened with an
    // empty company number.
    const QString com = companies.size() == 1 ? companies.front() : QString();
    const QDate month = MonthOf(BeginDateTime).isValid() ? MonthOf(BeginDateTime) : MonthOf(EndDateTime);
    TTAF231Form* form = EntryForm();
    form->show();
    form->OpenForEntry(m_report, com, month);
}

// Enters the figures of one company and month. When they have to be asked, cancelling leaves
// before the entry window is shown.
void TTAF220_InputForm::actInputSumExecute()
{
    // Mode 0 names the company and month; otherwise they are asked, preset
    // with what the view knows (mode 1 its month, mode 2 its company).
    TTAF231Form* form = EntryForm();
    QString com;
    QDate month;
    if (m_view.mode == 0) {
        com = m_view.companies.value(0);
        month = m_view.from;
    } else {
        // The caption is changed just for this question. It is put back before the answer is
        // looked at, so a cancelled question restores it too.
        const QString caption = std::exchange(form->CompanyMonthCaption, QStringLiteral("设置编制单位、年月"));
        const auto answer = form->askCompanyMonth(m_view.mode == 2 ? m_view.companies.value(0) : QString(), m_view.mode == 1 ? m_view.from : QDate());
        form->CompanyMonthCaption = caption;
        if (!answer) return;
        com = answer->first;
        month = answer->second;
    }
    // Mode 0 may still lack its company or month when no conditions have been set yet; nothing is
    // opened then.
    if (com.isEmpty() || !month.isValid()) return;
    form->show();
    form->EditCompanyMonth(com, month);
}

// Opens the entry for one column with as much of company and month as the view settles. What stays
// open is passed on empty or invalid.
void TTAF220_InputForm::actInputBudgetSumExecute(const QString& column, const QString& caption)
{
    QString com;
    QDate month;
    switch (m_view.mode) {
    case 0: com = m_view.companies.value(0); month = m_view.from; break;
    // Several companies settle the month but not the company.
    case 1: if (m_view.companies.size() == 1) com = m_view.companies.front(); month = m_view.from; break;
    // A range settles the company, and the month just when both ends are the same.
    case 2: com = m_view.companies.value(0); if (m_view.from == m_view.to) month = m_view.from; break;
    default: {
        // The current tab settles one side: its company when paging by company, otherwise its
        // month. Without tabs the index is -1 and the first unit is taken; value() gives an empty
        // result when there is none.
        const int page = qMax(0, tbcNavigation->currentIndex());
        if (m_view.pageByCompany) com = m_view.companies.value(page);
        else month = monthsBetween(m_view.from, m_view.to).value(page);
    }
    }
    TTAF231Form* form = EntryForm();
    form->show();
    // The column is set after EntryForm has set the report and before the entry is opened for
    // company and month.
    form->SetEntryColumn(column, caption);
    form->OpenForEntry(m_report, com, month);
}

// Deletes one column's figures for the companies and months of m_view, not for those in the title
// bar, after asking the user.
void TTAF220_InputForm::actDelBudgetDataExecute(const QString& column, const QString& caption)
{
    // Mode 3 does nothing here, as its choice may be incomplete and CheckView does not test it.
    if (m_view.mode == 3 || column.isEmpty() || m_report.isEmpty()) return;
    // The menus can be used before any conditions are set, so the view is checked before names and
    // months go into the question.
    if (const QString refusal = CheckView(m_view); !refusal.isEmpty()) {
        ShowMsgBox(this, refusal, QString(), MB_OK, 0);
        return;
    }
    QStringList names;
    for (const QString& c : m_view.companies) names << companyName(c);
    const QString question = m_view.mode == 2
                                 ? QStringLiteral("你确定要删除 %1 从 %2 到 %3 的%4录入数据吗？").arg(names.join(u','), MonthTitle(m_view.from), MonthTitle(m_view.to), caption)
                                 : QStringLiteral("你确定要删除 %1 %2 的%3录入数据吗？").arg(names.join(u','), MonthTitle(m_view.from), caption);
    if (ShowMsgBox(this, question, QStringLiteral("提示"), MB_OKCANCEL | MB_ICONQUESTION, 0) != IDOK) return;
    // Outside mode 2 the begin month is passed as both ends, so exactly one month is affected.
    DeleteColumnFigures(DataModule()->DBConn, m_report, column, m_view.companies, m_view.from, m_view.mode == 2 ? m_view.to : m_view.from);
    Refresh();
}

// Calculates the report for the asked companies and months, stores the result, tells the user how
// it went and redraws.
void TTAF220_InputForm::actRepCalExecute()
{
    if (m_report.isEmpty()) return;
    std::optional<Calculation> c;
    // When the callback is set it answers in place of the dialog; an empty answer ends the command
    // like a cancelled dialog.
    if (askCalculation) {
        c = askCalculation();
    } else {
        TReportCalDialog dialog(DataModule(), this);
        if (dialog.ShowModal() == mrOk) c = dialog.GetCalcConditions();
    }
    if (!c) return;
    // The companies run in company mode, stored under the operator's employee number.
    formula::StoreOptions options;
    options.operatorNo = DataModule()->LoginInfo.HandlerNo;
    // Any answer other than yes counts as no, so closing the question keeps the figures entered by
    // hand.
    options.confirmReplace = [this](const QStringList& entered) {
        return ShowMsgBox(this, QStringLiteral("以下月份和编制单位有手工录入的数据：\r\n%1\r\n是否用计算结果替换？选“否”则保留这些数据，只保存其他月份。")
                                    .arg(entered.join(QStringLiteral("\r\n"))),
                          QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION, 0)
               == IDYES;
    };
    // The inner function limits the wait cursor to the calculation, so it is gone before the
    // closing message appears.
    const formula::StoreResult stored = [&] {
        const WaitCursor wait;
        return formula::CalculateAndStoreReportData(DataModule()->DBConn, m_report, c->companies, c->begin, c->end, formula::RunMode::Companies,
                                                    options);
    }();
    // The message starts with the number of stored bills; lines for kept figures and for cell
    // errors follow when there are some.
    QStringList said{QStringLiteral("计算完成，保存了 %1 份报表数据。").arg(stored.bills)};
    if (!stored.kept.isEmpty()) said << QStringLiteral("保留了手工录入的：") + stored.kept.join(QStringLiteral("、"));
    if (!stored.errors.empty()) said << formula::CellErrorsText(stored.errors);
    ShowMsgBox(this, said.join(QStringLiteral("\r\n")), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
    // The tab open before the calculation is shown again; an index of -1 becomes page 0.
    Refresh(qMax(0, tbcNavigation->currentIndex()));
}

void TTAF220_InputForm::actExportExcelExecute()
{
    if (!datasetResult.Active()) return;
    // The name is the report name followed by the business date, so 5 March 2026 adds "260305".
    ExportGridToExcel(*gridResult, m_reportName + BusinessClock::currentDate().toString(QStringLiteral("yyMMdd")));
}

} // namespace orvia::modules::budget
