/*
 * Shows a user-defined report as a tree of items with one or more columns for each month of a
 * chosen range, for the chosen companies. A query passes through CheckQueryConditions, which has
 * PrepareCalculation check the months and the companies' opening dates and hand range, companies
 * and condition to the shared Calculator. ColumnFlags together with StartMonth and EndMonth decide
 * which columns appear and how they are captioned. Once the amounts are there, CalcTotals hides
 * zero items and RunAnalysis rewrites the shown rows from the report's snapshot; AfterQuery then
 * marks the first row and starts the delayed expansion of the tree. EmptyRun makes a query that
 * selects no rows, and AfterQuery clears it again.
 */
#include "modules/reports/dynamic/view/TDynamicReportViewForm.h"

#include "domain/reports/ReportTerms.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "framework/reports/ActiveReport.h"
#include "framework/reports/user/ReportCalculate.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/formula/TSetProcdure.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::dynamic {

namespace {

const QString Tip = QStringLiteral("提示");
// The operation whose companies the operator may choose.
constexpr int CompanyHandle = 301;
// The report object of dynamic reports.
constexpr int DynamicReportObject = 3540;

// An item's parent is the nearest earlier item (smaller ListSn) of a lower level.
const QString ItemSql = QStringLiteral(
    "SELECT ReportProjNo,ReportProjName,  ParentReportProjNo = (SELECT TOP 1 ReportProjNo FROM TAF221 AS TEMP1  WHERE TEMP1.ListSn < TAF221.ListSn "
    "AND TEMP1.Level < TAF221.Level  AND TEMP1.ReportNo = TAF221.ReportNo ORDER BY TEMP1.ListSn DESC),1 AS DataOrientation,  ProjEnterQuan,ListSn "
    "FROM TAF221 where ReportNo = :ReportNo ORDER BY ListSn DESC");
// The report number is tested on TAF221, so a formula whose item is not in that table drops out
// although the join is an outer one.
const QString OriginSql = QStringLiteral(
    "SELECT TAF222.ReportProjNo,TAF222.DataOriginNo,null AS DataOrigin,TAF222.Expressions FROM TAF222  LEFT OUTER JOIN TAF221 ON "
    "TAF221.ReportProjNo=TAF222.ReportProjNo where TAF221.ReportNo = :ReportNo   ORDER BY TAF222.ID DESC");
// What the detail rows of a cell show.
const QStringList ReviewFields = QStringLiteral("VoucherNo,VoucherDt,OperationDt,LenSum,LoanSum,SubjectTypeName,EnterManName,VoucherTypeName,"
                                                "SquareManName,OperationEmpName,SquareManTypeName,CheckManName,RecManName,OperationDeptName,"
                                                "Brief,OperationBlNo,SubjectName,ComNm")
                                     .split(u',');

// The result doubles as the field name of a month's column: 2024-03-01 gives "202403".
// BuildColumnList and GetTrendPeriods must agree on it.
QString monthName(const QDate& d) { return d.toString(QStringLiteral("yyyyMM")); }

// "yyyyMM" of every month from the month of `from` to that of `to`; none without both dates.
QStringList monthsOf(const QDate& from, const QDate& to)
{
    QStringList months;
    if (!from.isValid() || !to.isValid()) return months;
    // Counting from the first of the month keeps the last month in, whatever the days are:
    // 2024-01-31 to 2024-03-01 gives 202401, 202402 and 202403. A range whose end month lies
    // before its start month gives none.
    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1)) months << monthName(m);
    return months;
}

// Tells the month columns, such as "202403" or "202403_addup", from "ReportItemName" and
// "beginning". A leading zero does not count.
bool startsWithDigit(const QString& name) { return !name.isEmpty() && name.front() >= u'1' && name.front() <= u'9'; }

// The items below the root, an item before its children.
void walkItems(TReportItem& item, const std::function<void(TReportItem&)>& visit)
{
    for (int i = 0; i < item.ChildCount(); ++i) {
        TReportItem& child = *item.ChildItem(i);
        visit(child);
        walkItems(child, visit);
    }
}

} // namespace

// The panel is built here because FormCreate and ApplyDataLimits use its controls without testing
// for null.
TDynamicReportViewForm::TDynamicReportViewForm(QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("TDynamicReportViewForm"));
    setCaption(QStringLiteral("自定义动态报表"));
    ObjectNo = DynamicReportObject;
    // An item stands above the items below it, as in a statement.
    TotalsBelow = false;
    buildConditionPanel();
}

TDynamicReportViewForm::TDynamicReportViewForm(QWidget* parent, const QString& columnFlags, const QString& reportNo)
    : TDynamicReportViewForm(parent)
{
    SetReport(columnFlags, reportNo);
}

// Defined where ReportCalculate.h is included, since destroying the owned Calculator needs its
// complete type.
TDynamicReportViewForm::~TDynamicReportViewForm() = default;

// The four places switch on, in order, the opening column, the amount of each month, the running
// total of each month, and the running total of the last month alone. Text of another length
// becomes "0100", month amounts only, so places 0 to 3 can be read without a length check. Only
// the length is tested; a character other than "1" counts as off.
QString TDynamicReportViewForm::NormalisedFlags(const QString& flags)
{
    return flags.size() == 4 ? flags : QStringLiteral("0100");
}

// May be called again after the pages exist: CheckQueryConditions prepares the calculator anew
// with ReportNo, and the page's queries read ReportNo when they run.
void TDynamicReportViewForm::SetReport(const QString& columnFlags, const QString& reportNo)
{
    ColumnFlags = NormalisedFlags(columnFlags);
    ReportNo = reportNo.trimmed();
    ReportNoText = ReportNo;
}

void TDynamicReportViewForm::buildConditionPanel()
{
    ConditionPanel = new QWidget(ClientArea());
    ConditionPanel->setObjectName(QStringLiteral("ConditionPanel"));
    auto* row = new QHBoxLayout(ConditionPanel);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);
    qComNo = new TvqLookUpComboBox2(ConditionPanel);
    qComNo->setObjectName(QStringLiteral("qComNo"));
    qComNo->setDispatchCode(QStringLiteral("TAF022_All"));
    // An empty choice stands for all companies. CompanyList then reads them from TAF022, while
    // BuildCondition adds no company term.
    qComNo->setDisplayNullText(TvqLookUpComboBox2::AllText);
    qComNo->setFixedWidth(180);
    dtpBegin = new QDateEdit(ConditionPanel);
    dtpBegin->setObjectName(QStringLiteral("dtpBegin"));
    dtpEnd = new QDateEdit(ConditionPanel);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    for (QDateEdit* picker : {dtpBegin, dtpEnd}) {
        // Only year and month are shown, but the pickers still hold a day, so PrepareCalculation
        // brings both dates to the first of the month before using them.
        picker->setDisplayFormat(QStringLiteral("yyyy-MM"));
        picker->setMinimumWidth(90);
    }
    CheckNullRow = new QCheckBox(QStringLiteral("隐藏为零的项目"), ConditionPanel);
    CheckNullRow->setObjectName(QStringLiteral("CheckNullRow"));
    ReportTypeGroup = new TRadioGroup(QString(), ConditionPanel);
    ReportTypeGroup->setObjectName(QStringLiteral("ReportTypeGroup"));
    ReportTypeGroup->setItems({QStringLiteral("月报"), QStringLiteral("季报"), QStringLiteral("年报")});
    ReportTypeGroup->setColumns(3);
    ReportTypeGroup->setItemIndex(0);
    row->addWidget(new QLabel(QStringLiteral("公司:"), ConditionPanel));
    row->addWidget(qComNo);
    row->addWidget(new QLabel(QStringLiteral("业务日期:"), ConditionPanel));
    row->addWidget(dtpBegin);
    row->addWidget(new QLabel(QStringLiteral("到"), ConditionPanel));
    row->addWidget(dtpEnd);
    row->addWidget(CheckNullRow);
    row->addWidget(ReportTypeGroup);
    // The comparison and the analysis: kept beside the panel, out of the layout.
    AnsyPanel = new QWidget(ConditionPanel);
    AnsyPanel->setObjectName(QStringLiteral("AnsyPanel"));
    auto* ansy = new QHBoxLayout(AnsyPanel);
    ansy->setContentsMargins(0, 0, 0, 0);
    CompareGroup = new TRadioGroup(QString(), AnsyPanel);
    CompareGroup->setObjectName(QStringLiteral("CompareGroup"));
    CompareGroup->setItems({QStringLiteral("环比"), QStringLiteral("同比")});
    CompareGroup->setColumns(2);
    // RunAnalysis reads this group and the buttons below even while their panel is hidden, so
    // these starting choices take effect from the first report on.
    CompareGroup->setItemIndex(0);
    ansy->addWidget(CompareGroup);
    AnsyGroup0 = new QRadioButton(QStringLiteral("金额"), AnsyPanel);
    AnsyGroup1 = new QRadioButton(QStringLiteral("增长百分比"), AnsyPanel);
    AnsyGroup2 = new QRadioButton(QStringLiteral("结构百分比"), AnsyPanel);
    int index = 0;
    for (QRadioButton* b : {AnsyGroup0, AnsyGroup1, AnsyGroup2}) {
        b->setObjectName(QStringLiteral("AnsyGroup%1").arg(index++));
        ansy->addWidget(b);
        // The clicked signal comes from the user's choice and not from setChecked, so checking the
        // first button below starts no recalculation.
        connect(b, &QRadioButton::clicked, this, [this] { AnsyGroup0Click(); });
    }
    AnsyGroup0->setChecked(true);
    BNCompNo = new QPushButton(QStringLiteral("结构比基点项目"), AnsyPanel);
    BNCompNo->setObjectName(QStringLiteral("BNCompNo"));
    BNCompNo->hide();
    ansy->addWidget(BNCompNo);
    AnsyPanel->hide();
    row->addStretch();
    if (auto* box = qobject_cast<QBoxLayout*>(ClientArea()->layout())) box->insertWidget(0, ConditionPanel);
    connect(CheckNullRow, &QCheckBox::clicked, this, [this] { CheckNullRowClick(); });
    // Connected after the starting index is set, so building the panel does not call
    // TypeGroupChange.
    connect(ReportTypeGroup, &TRadioGroup::itemIndexChanged, this, [this](int) { TypeGroupChange(); });
    connect(CompareGroup, &TRadioGroup::itemIndexChanged, this, [this](int) { TypeGroupChange(); });
    connect(BNCompNo, &QPushButton::clicked, this, [this] { BNCompNoClick(); });
    // Expands the tree once, 350 ms after a query. Starting the timer again while it runs begins
    // the wait anew, so queries in quick succession lead to one expansion.
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(350);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

void TDynamicReportViewForm::TimerTimer()
{
    Timer->stop();
    ExpandDeepestLevel();
}

void TDynamicReportViewForm::FormCreate()
{
    if (TvqDM* dm = DataModule()) {
        QDate today = BusinessClock::currentDate();
        try {
            today = GetServerDateTime(&dm->DBConn).date();
        } catch (const std::exception&) {
            // the workstation's date serves when the server cannot say
        }
        // Both pickers start at the current month: on 2024-05-17 they show 2024-05, which
        // PrepareCalculation turns into the range 2024-05-01 to 2024-05-31.
        const QDate first(today.year(), today.month(), 1);
        dtpBegin->setDate(first);
        dtpEnd->setDate(first);
        try {
            auto companies = bills::openRows(dm->DBConn, QStringLiteral("SELECT ComNo FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNo"));
            // "<全  部>" and at least two companies: the first company is chosen.
            if (companies->RecordCount() > 1) qComNo->SetValue(companies->Fields(0).AsString().trimmed());
        } catch (const std::exception&) {
            // without the companies the combo starts empty
        }
    }
    TvqReportFormExtend::FormCreate();
    if (TDBGrid* review = findChild<TDBGrid*>(QStringLiteral("ReViewGrid"))) review->setToolTip(QStringLiteral("双击记录回溯到凭证"));
    // Until AfterQuery has seen a query that was no empty run, TypeGroupChange must not
    // recalculate.
    m_reportMade = false;
}

// The hiding comes after the base class's FormShow, so it overrules any visibility set there.
// Actions that are not found are passed over.
void TDynamicReportViewForm::FormShow()
{
    TvqReportFormExtend::FormShow();
    // The framework's conditions, tab pages and tool strips give way to the view's own panel.
    ConditionHost->hide();
    TabControl1->hide();
    if (CollapsedStrip) CollapsedStrip->hide();
    for (const char* name : {"ActionSave", "ActionOpen", "ActSaveFinanceData"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

void TDynamicReportViewForm::CreatePages()
{
    TvqReportFormExtend::CreatePages();
    TvqDM* dm = DataModule();
    // Created once and kept when the pages are built again. Without a data module it stays null,
    // and CheckQueryConditions then refuses every query.
    if (dm && !Calculator) {
        Calculator = std::make_unique<TReportCalculate>(dm->DBConn);
        // A condition that is never true: the calculator has no rows to select until
        // PrepareCalculation sets the real one.
        Calculator->Condition = QStringLiteral(" 1=2 ");
        Calculator->CompanyList = CompanyList();
        Calculator->Prepare(ReportNo);
    }
    TReportRecordNodeActive* node = Pages->AddPage(QStringLiteral("全部"), {}, 1).ActiveNode();
    // The node gets a plain pointer. The form owns the calculator and must keep it as long as the
    // node may compute.
    node->Calculator = Calculator.get();
    node->ItemSql = ItemSql;
    node->OriginSql = OriginSql;
    node->ComputeFlags = QStringLiteral("1100");
    // The report number is a parameter of both queries.
    node->OpenQuery = [this](const QString& sql) -> std::unique_ptr<TDataSet> {
        // Module and report number are looked up at each run, not when the page is made, so a
        // later SetReport is respected. A missing connection raises an exception instead of
        // returning no rows.
        TvqDM* dm = DataModule();
        if (!dm) throw Exception(QStringLiteral("报表没有数据连接"));
        return bills::openRows(dm->DBConn, sql, {{QStringLiteral("ReportNo"), Variant(ReportNo)}});
    };
}

// Takes the multiple choice first, then a single chosen value, and failing both, each company of
// TAF022 with StopUseState 1. MultiChoiceKey is skipped because it marks a multiple choice and is
// no company number. The list is empty when nothing is chosen and there is no data module; a
// database error reaches the caller.
QStringList TDynamicReportViewForm::CompanyList() const
{
    QStringList keys = qComNo->ChosenKeys();
    if (keys.isEmpty() && !qComNo->Value().trimmed().isEmpty() && qComNo->Value() != TvqLookUpComboBox2::MultiChoiceKey)
        keys << qComNo->Value().trimmed();
    if (!keys.isEmpty()) return keys;
    TvqDM* dm = DataModule();
    if (!dm) return keys;
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ComNo FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) keys << rows->Fields(0).AsString().trimmed();
    return keys;
}

bool TDynamicReportViewForm::CheckQueryConditions()
{
    // The test for Calculator must come first, as PrepareCalculation uses it unchecked. Its false,
    // given after a message to the user, stops the query.
    if (!Calculator || !PrepareCalculation()) return false;
    // Prepared again because SetReport may have changed the number since CreatePages.
    Calculator->Prepare(ReportNo);
    // AfterQuery needs to know how this query began, whatever happens to EmptyRun in between.
    m_emptyRunBeforeQuery = EmptyRun;
    // Relies on the page added by CreatePages: front() must not be called on an empty list.
    if (TReportRecordNodeActive* node = Pages->Records.front()->ActiveNode()) {
        node->PeriodStart = DateTime::fromQDate(StartMonth);
        node->PeriodEnd = DateTime::fromQDate(EndMonth.addMonths(1).addDays(-1));
    }
    return TvqReportFormExtend::CheckQueryConditions();
}

bool TDynamicReportViewForm::PrepareCalculation()
{
    const QDate from = dtpBegin->date(), to = dtpEnd->date();
    // Compared by month, since the hidden days mean nothing: from 2024-05-31 to 2024-05-01 is a
    // valid range of one month.
    if (!from.isValid() || !to.isValid() || QDate(to.year(), to.month(), 1) < QDate(from.year(), from.month(), 1)) {
        ShowMsgBox(this, QStringLiteral("请输入正确的年月范围。"), Tip, MB_OK, 0);
        return false;
    }
    StartMonth = QDate(from.year(), from.month(), 1);
    EndMonth = QDate(to.year(), to.month(), 1);
    // One month on and one day back finds the month's end whatever its length: 2024-02-01 becomes
    // 2024-03-01 and then 2024-02-29.
    const QDate lastDay = EndMonth.addMonths(1).addDays(-1);
    const QStringList companies = CompanyList();
    // A company without an opening date, or opened after the range, has no figures to show yet.
    if (!EmptyRun) {
        TvqDM* dm = DataModule();
        QStringList unopened, later;
        // An empty list skips the check, because "ComNo in ()" is not valid SQL.
        if (dm && !companies.isEmpty()) {
            QStringList marks;
            bills::SqlArgs params;
            // Each company becomes a parameter of its own: two companies give "ComNo in (:C0,:C1)"
            // with C0 and C1 bound in the same order.
            for (int i = 0; i < companies.size(); ++i) {
                marks << QStringLiteral(":C%1").arg(i);
                params.emplace_back(QStringLiteral("C%1").arg(i), Variant(companies[i]));
            }
            auto rows = bills::openRows(dm->DBConn,
                                        QStringLiteral("SELECT ComNm,TotalStartAccountDt FROM TAF022 WHERE ComNo in (%1)").arg(marks.join(u',')), params);
            for (rows->First(); !rows->Eof(); rows->Next()) {
                const QString name = rows->Fields(0).AsString().trimmed();
                const TField& opened = rows->Fields(1);
                // Opening on the last day of the range still passes: with a range ending
                // 2024-03-31, a company opened that day is accepted and one opened 2024-04-01 is
                // refused.
                if (opened.IsNull()) unopened << name;
                else if (opened.AsDateTime().toQDateTime().date() > lastDay) later << name;
            }
        }
        if (!unopened.isEmpty()) {
            ShowMsgBox(this, unopened.join(u',') + QStringLiteral(" 的开帐日期为空，请录入开帐日期后再制表。"), Tip, MB_OK, 0);
            return false;
        }
        if (!later.isEmpty()) {
            ShowMsgBox(this, later.join(u',') + QStringLiteral(" 的开帐日期大于起止日期。"), Tip, MB_OK, 0);
            return false;
        }
    }
    // Reached only when all checks have passed, so a refused query leaves the calculator's earlier
    // range in place. CalcTotals and GetTrendPeriods later read the months back from it.
    Calculator->PeriodFrom = Calculator->ColumnFrom = StartMonth;
    Calculator->PeriodTo = Calculator->ColumnTo = lastDay;
    Calculator->SetFinanceMode(true);
    Calculator->CompanyList = companies;
    Calculator->Condition = BuildCondition();
    return true;
}

// An empty run gets a condition that is never true, no chosen company one that is always true, and
// otherwise ComNo must be among the chosen keys. The choice is read as in CompanyList, but without
// falling back to the companies of TAF022.
QString TDynamicReportViewForm::BuildCondition() const
{
    if (EmptyRun) return QStringLiteral(" 1=2 ");
    // The companies come from the code table: a structured term, never text pasted into SQL.
    QStringList chosen = qComNo->ChosenKeys();
    if (chosen.isEmpty() && !qComNo->Value().trimmed().isEmpty() && qComNo->Value() != TvqLookUpComboBox2::MultiChoiceKey)
        chosen << qComNo->Value().trimmed();
    if (chosen.isEmpty()) return QStringLiteral(" 1=1 ");
    ReportTerms terms;
    terms.Add({ReportTerm::In, QStringLiteral("ComNo"), chosen});
    return terms.Text();
}

// Gives field names in display order. Flags "1101" for 2024-01 to 2024-02 yield ReportItemName,
// beginning, 202401, 202402, 202402_addup. Before StartMonth and EndMonth are set, only the
// leading columns come out.
QString TDynamicReportViewForm::BuildColumnList() const
{
    QString list = QStringLiteral("ReportItemName");
    if (ColumnFlags[0] == u'1') list += QStringLiteral(",beginning");
    for (QDate m = StartMonth; m.isValid() && EndMonth.isValid() && m <= EndMonth; m = m.addMonths(1)) {
        if (ColumnFlags[1] == u'1') list += u',' + monthName(m);
        if (ColumnFlags[2] == u'1') list += u',' + monthName(m) + QStringLiteral("_addup");
    }
    // With the third flag on, the loop has already added the last month's running total, and
    // adding it here would name the column twice.
    if (ColumnFlags[3] == u'1' && ColumnFlags[2] != u'1' && EndMonth.isValid()) list += u',' + monthName(EndMonth) + QStringLiteral("_addup");
    return list;
}

// An empty run clears the order. Otherwise it follows the months stored by the last
// PrepareCalculation.
void TDynamicReportViewForm::GetColumnOrder(QString& columns) { columns = EmptyRun ? QString() : BuildColumnList(); }

void TDynamicReportViewForm::SetupDataSetFields(TDataSet& dataSet)
{
    if (&dataSet == &ReViewDataSet) {
        SetDisplayLabels(dataSet, QStringLiteral("VCC001_01"));
        // Fields outside ReviewFields are hidden, not removed, so ReviewGridDblClick can still
        // read VoucherID.
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            dataSet.Fields(i).SetVisible(ReviewFields.contains(dataSet.Fields(i).FieldName(), Qt::CaseInsensitive));
        return;
    }
    // Data sets other than the detail rows and the main grid are left as they are.
    if (&dataSet != &GridConnect) return;
    const QStringList columns = BuildColumnList().split(u',');
    // With amounts and running totals side by side, the month alone would caption two columns
    // alike, so each gets a suffix.
    const bool both = ColumnFlags[1] == u'1' && ColumnFlags[2] == u'1';
    TDBGridColumns& gridColumns = ReportList->Columns();
    for (int i = 0; i < columns.size(); ++i) {
        TField* field = dataSet.FindField(columns[i]);
        if (!field) continue;
        const QString& name = columns[i];
        if (name == u"ReportItemName") field->SetDisplayLabel(QStringLiteral("项目"));
        else if (name == u"beginning") field->SetDisplayLabel(QStringLiteral("期初数"));
        else if (startsWithDigit(name)) {
            // Reads only the first six characters, so it also fits the "_addup" names: "202403"
            // gives "24年3月", the number conversion dropping the leading zero.
            const QString caption = QStringLiteral("%1年%2月").arg(name.mid(2, 2)).arg(name.mid(4, 2).toInt());
            field->SetDisplayLabel(!both ? caption : caption + (name.contains(QStringLiteral("_addup")) ? QStringLiteral("累计") : QStringLiteral("发生")));
        }
        // Each column moves to its place in the list. The limit keeps the target inside a grid
        // that has fewer columns than the list.
        if (TColumn* column = gridColumns.FindColumnByField(name)) gridColumns.Move(column->Index(), std::min(i, gridColumns.Count() - 1));
    }
    // With the fourth flag on and months present, the last column is the last month's running
    // total, whichever flag added it, and this caption replaces the one from the loop. The digit
    // test guards against a list that has no month columns.
    if (ColumnFlags[3] == u'1' && startsWithDigit(columns.back()))
        if (TField* last = dataSet.FindField(columns.back())) last->SetDisplayLabel(QStringLiteral("累计数"));
}

// Null while there is no page, no node or no report of this type, so callers have to test the
// result.
TActiveReport* TDynamicReportViewForm::ActiveReport() const
{
    TReportRecordNode* node = Pages && !Pages->Records.empty() ? Pages->Records.front()->Node.get() : nullptr;
    return node ? dynamic_cast<TActiveReport*>(node->ReportData()) : nullptr;
}

void TDynamicReportViewForm::rebookmarkItems(TActiveReport& report)
{
    // The analysis replaced the shown rows: each item finds its row again by its ID.
    QHash<QString, TBookmark> rows;
    TDataSet& shown = *report.Rows;
    if (TField* id = shown.FindField(QStringLiteral("ID")))
        for (shown.First(); !shown.Eof(); shown.Next()) rows.insert(id->AsString(), shown.GetBookmark());
    // An item without a row gets an empty bookmark rather than keeping one into the replaced rows.
    walkItems(report.RootItem, [&](TReportItem& item) { item.Bookmark = rows.value(item.ReportItemNo); });
}

void TDynamicReportViewForm::CalcTotals(const TAggregateList&, TReportRecordNode& node)
{
    auto* report = dynamic_cast<TActiveReport*>(node.ReportData());
    if (!report) return;
    // Zero items are judged on the computed amounts of the range's months and the opening column.
    QStringList checked{QStringLiteral("beginning")};
    if (Calculator) checked << monthsOf(Calculator->PeriodFrom, Calculator->PeriodTo);
    QHash<QString, bool> zero;
    // With the box unchecked the map stays empty, and the walk below makes every item visible
    // again.
    if (CheckNullRow->isChecked() && report->Snapshot.Active()) {
        TClientDataSet& copy = report->Snapshot;
        std::vector<TField*> fields;
        for (const QString& name : checked)
            if (TField* f = copy.FindField(name)) fields.push_back(f);
        TField* id = copy.FindField(QStringLiteral("ID"));
        for (copy.First(); id && !copy.Eof(); copy.Next()) {
            bool allZero = true;
            // A missing amount counts as zero, and a single non-zero amount is enough to keep the
            // item. The opening column counts too: an item with 500 there and nothing in the
            // months stays.
            for (TField* f : fields) allZero = allZero && (f->IsNull() || f->AsCurrency() == Currency());
            zero.insert(id->AsString(), allZero);
        }
    }
    // Each item is judged by its own row, not by the items below it. One without a row in the
    // snapshot stays visible.
    walkItems(report->RootItem, [&](TReportItem& item) { item.Visible = !zero.value(item.ReportItemNo, false); });
    RunAnalysis();
}

void TDynamicReportViewForm::RunAnalysis()
{
    TActiveReport* report = ActiveReport();
    auto* shown = report ? dynamic_cast<TClientDataSet*>(report->Rows) : nullptr;
    // Called from both CalcTotals and AfterQuery, so it has to do nothing while the rows or the
    // snapshot are not open.
    if (!shown || !shown->Active() || !report->Snapshot.Active()) return;
    FReportAnsy.PeriodKind = ReportTypeGroup->ItemIndex();
    FReportAnsy.CompareKind = CompareGroup->ItemIndex();
    FReportAnsy.AnalysisKind = AnsyGroup1->isChecked() ? TReportAnsy::Growth : AnsyGroup2->isChecked() ? TReportAnsy::Structure : TReportAnsy::Amount;
    QStringList ids;
    for (const auto& [id, name] : ReportItems()) ids << id;
    FReportAnsy.Analyze(*shown, report->Snapshot, ids);
    // Must follow Analyze at once, because the old bookmarks point into rows that have been
    // replaced.
    rebookmarkItems(*report);
    if (GridConnect.Active()) {
        FReportAnsy.SetupColumns(GridConnect);
        if (TField* beginning = GridConnect.FindField(QStringLiteral("Beginning"))) beginning->SetVisible(false);
    }
}

QList<std::pair<QString, QString>> TDynamicReportViewForm::ReportItems() const
{
    QList<std::pair<QString, QString>> items;
    if (TActiveReport* report = ActiveReport())
        walkItems(report->RootItem, [&](TReportItem& item) {
            // Counts the ancestors below the root: a top item gets 0 and no indent, its child 1
            // and two spaces, a grandchild 2 and four.
            int depth = 0;
            for (const TRecordNode* at = item.Parent(); at && at->Parent(); at = at->Parent()) ++depth;
            items.append({item.ReportItemNo, QString(2 * depth, u' ') + item.ReportItemName.trimmed()});
        });
    return items;
}

void TDynamicReportViewForm::AfterQuery(TDataSet& result)
{
    TvqReportFormExtend::AfterQuery(result);
    // The first shown row (down the first visible children) is checked.
    if (TActiveReport* report = ActiveReport(); report && RowMarks) {
        // Goes down one level per round, to the first visible child, and stops at an item that has
        // none. If nothing is visible it stays at the root and no row is marked.
        TReportItem* at = &report->RootItem;
        for (bool down = true; down;) {
            down = false;
            for (int i = 0; i < at->ChildCount(); ++i)
                if (at->ChildItem(i)->Visible) {
                    at = at->ChildItem(i);
                    down = true;
                    break;
                }
        }
        if (at != &report->RootItem) RowMarks->Select(Variant(at->ReportItemNo));
    }
    RunAnalysis();
    Timer->start();
    // An empty run does not count as a made report, so the type and comparison groups stay without
    // effect after it.
    if (!m_emptyRunBeforeQuery) m_reportMade = true;
    // The empty run holds for one query; the next one selects real figures unless the flag is set
    // again.
    EmptyRun = false;
}

void TDynamicReportViewForm::recalculate()
{
    // The controls can be used before any pages exist.
    if (!Pages) return;
    Pages->Recalculate();
    AutoFitColumns();
}

void TDynamicReportViewForm::CheckNullRowClick() { recalculate(); }

// Before the first real report there is nothing to recalculate. The new choice is not lost, as
// RunAnalysis reads the groups itself.
void TDynamicReportViewForm::TypeGroupChange()
{
    if (m_reportMade) recalculate();
}

void TDynamicReportViewForm::AnsyGroup0Click()
{
    const bool structure = AnsyGroup2->isChecked();
    BNCompNo->setVisible(structure);
    // Structure percentages need a base item. BNCompNoClick recalculates on its own, hence the
    // return, which avoids doing it twice. A base chosen earlier is used again without asking.
    if (structure && FReportAnsy.BaseNodeNo.isEmpty()) {
        BNCompNoClick();
        return;
    }
    recalculate();
}

void TDynamicReportViewForm::BNCompNoClick()
{
    // The insert-function dialog over this report's items, as a plain choice of one of them.
    TSetProcdure choice(this);
    choice.setDataModule(DataModule());
    choice.SetMode(2);
    choice.setWindowTitle(QStringLiteral("结构比基点报表项目选择窗"));
    // findData gives -1 for an unknown number, which leaves the combo without a selection. The
    // tree is loaded by number in the next line and does not wait for the combo.
    choice.ReportNo->setCurrentIndex(choice.ReportNo->findData(ReportNo.trimmed()));
    choice.LoadReportTree(ReportNo);
    choice.Label7->hide();
    choice.ReportNo->hide();
    choice.LabelReport->setText(QStringLiteral("报表项目"));
    choice.datasetTreeDSGrid->setFrameShape(QFrame::NoFrame);
    choice.datasetTreeDSGrid->hideColumn(0); // no sums are made here: only the base item counts
    choice.datasetTreeDSGrid->hideColumn(1);
    choice.GetDataType->hide();
    if (!FReportAnsy.BaseNodeNo.isEmpty()) choice.SetCurrentItem(FReportAnsy.BaseNodeNo);
    const int answer = RunBaseItemDialog ? RunBaseItemDialog(choice) : choice.ShowModal();
    // Cancelling, or accepting without a current item, keeps the earlier base.
    if (answer == mrOk && !choice.CurrentItemNo().isEmpty()) FReportAnsy.BaseNodeNo = choice.CurrentItemNo();
    // Runs after a cancel as well, because the click on the structure button that led here has
    // already changed the kind of analysis.
    recalculate();
}

void TDynamicReportViewForm::FillReportTree(TClientDataSet& rows)
{
    // The printed items are this report's, asked for as the second key: the first names a statement.
    const QString key = std::exchange(ReportNoText, QString());
    const QString second = std::exchange(AltReportNoText, ReportNo);
    // Puts both numbers back on every way out, exceptions included. Otherwise the form would be
    // left with an empty ReportNoText.
    const auto restore = qScopeGuard([&] {
        ReportNoText = key;
        AltReportNoText = second;
    });
    TvqReportFormExtend::FillReportTree(rows);
}

// Offers only months that have a field of their own in the grid, leaving out the opening column
// and the running totals. The names are appended to what the list already holds.
void TDynamicReportViewForm::GetTrendPeriods(QStringList& fields)
{
    if (!Calculator) return;
    for (const QString& month : monthsOf(Calculator->PeriodFrom, Calculator->PeriodTo))
        if (GridConnect.FindField(month)) fields << month;
}

void TDynamicReportViewForm::ReviewGridDblClick()
{
    TvqReportFormExtend::ReviewGridDblClick();
    // A detail row without a voucher has nothing to open, so the double click ends quietly here.
    if (!ReViewDataSet.Active() || ReViewDataSet.IsEmpty()) return;
    const TField* voucher = ReViewDataSet.FindField(QStringLiteral("VoucherID"));
    if (!voucher || voucher->IsNull()) return;
    WaitCursor wait;
    // A handler in OnOpenBill replaces the normal opening of the voucher.
    if (OnOpenBill) OnOpenBill(QStringLiteral("TCC001"), voucher->AsString());
    else OpenBill(QStringLiteral("TCC001"), voucher->AsString(), QStringLiteral("VoucherID"));
}

void TDynamicReportViewForm::ApplyDataLimits()
{
    TvqReportFormExtend::ApplyDataLimits();
    TvqDM* dm = DataModule();
    // Without a data module or its Permission, the combo's limits stay untouched.
    if (dm && dm->Permission) qComNo->setLimitIDs(dm->Permission->GetComListText(ObjectNo, CompanyHandle));
}

void TDynamicReportViewForm::SetPope()
{
    TvqReportFormExtend::SetPope();
    if (TAction* save = Action(QStringLiteral("ActSaveFinanceData"))) {
        save->setVisible(false);
        // Hiding once is not enough if something shows the action again, so each update of the
        // action hides it anew.
        save->OnUpdate = [](TAction* a) { a->setVisible(false); };
    }
}

} // namespace orvia::modules::dynamic
