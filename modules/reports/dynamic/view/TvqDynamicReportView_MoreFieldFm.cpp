/*
 * Shows a dynamic report whose months each carry several value columns, with the figures fetched
 * from a stored procedure in one synchronous run. FormShow loads the header leaves, whose count
 * and order fix the column names "yyyyMM_k" that PeriodColumns builds and that the layout and the
 * trend chart rely on, so the leaves have to be loaded before a query. QueryExecute checks the
 * conditions and builds the pages, for which CreatePages has installed FetchColumnData as the row
 * builder, and then captions and orders the grid columns. StartMonth, EndMonth, EmptyRun and
 * m_reportMade are shared state that decides which columns appear.
 */
#include "modules/reports/dynamic/view/TvqDynamicReportView_MoreFieldFm.h"

#include "modules/reports/dynamic/ColumnGroups.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/HeaderFieldTree.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/TRecordNodeTree.h"
#include "framework/reports/ActiveReport.h"
#include "framework/reports/user/ReportCalculate.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/GridTitleLook.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLayout>
#include <QRadioButton>
#include <QSet>
#include <QTimer>

namespace orvia::modules::dynamic {

namespace {

// The title colour of the mark and item columns.
const QColor FixedTitleColour = QColor::fromRgb(0xD6, 0xE0, 0xFF);

// The busy display of a run on the GUI thread, ended on every path: a failed run leaves the window usable.
class TReportBusy {
public:
    explicit TReportBusy(TvqReportFormExtend& form) : m_form(form) { m_form.BeginBusy(); }
    ~TReportBusy() { m_form.EndBusy(); }
    // A copy would call EndBusy a second time for a single BeginBusy, so copying is ruled out.
    TReportBusy(const TReportBusy&) = delete;
    TReportBusy& operator=(const TReportBusy&) = delete;

private:
    TvqReportFormExtend& m_form;
};

} // namespace

TvqDynamicReportView_MoreFieldFm::TvqDynamicReportView_MoreFieldFm(QWidget* parent) : TDynamicReportViewForm(parent)
{
    setObjectName(QStringLiteral("TvqDynamicReportView_MoreFieldFm"));
    // Never zero items hidden, always monthly.
    CheckNullRow->hide();
    ReportTypeGroup->hide();
    // Both actions are bound to this class's own methods, so a query runs straight through on the
    // calling thread and the trend check starts with this view's own test.
    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { QueryExecute(); };
    Action(QStringLiteral("actCheckDirection"))->OnExecute = [this](TAction*) { actCheckDirectionExecute(); };
    ReportList->OnColumnMoved = [this](int from, int to) {
        ReportListColumnMoved(from, to);
        RegroupColumns();
    };
}

// The second argument is ignored: the column flags are fixed at "0000" whatever the caller passes.
TvqDynamicReportView_MoreFieldFm::TvqDynamicReportView_MoreFieldFm(QWidget* parent, const QString&, const QString& reportNo)
    : TvqDynamicReportView_MoreFieldFm(parent)
{
    SetReport(QStringLiteral("0000"), reportNo);
}

void TvqDynamicReportView_MoreFieldFm::FormShow()
{
    TDynamicReportViewForm::FormShow();
    // Reads ReportNo, so the report has to be set before the form is shown.
    LoadHeaderLeaves();
}

// Clears the old leaves first, so without a data connection or a matching TAF220 row LeafCount()
// is 0 and PeriodColumns returns an empty list.
void TvqDynamicReportView_MoreFieldFm::LoadHeaderLeaves()
{
    HeaderLeaves.clear();
    HeaderDepth = 0;
    TvqDM* dm = DataModule();
    if (!dm) return;
    auto row = bills::openRows(dm->DBConn, QStringLiteral("SELECT FieldNameList FROM TAF220 WHERE ReportNo = :R"), {{QStringLiteral("R"), Variant(ReportNo)}});
    if (row->IsEmpty()) return;
    const THeaderFieldTree tree = THeaderFieldTree::Parse(row->Fields(0).AsString());
    HeaderLeaves = tree.LeafPaths();
    HeaderDepth = tree.Depth();
}

// The base runs first, so hiding these actions has the last word over what it set for them; a name
// the form has no action for is skipped.
void TvqDynamicReportView_MoreFieldFm::SetPope()
{
    TDynamicReportViewForm::SetPope();
    for (const char* name : {"ActSaveFinanceData", "ActOpenReportCarcase", "ActEditReportCarcase", "ActRefresh"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

void TvqDynamicReportView_MoreFieldFm::CreatePages()
{
    TDynamicReportViewForm::CreatePages();
    // Relies on the base call above having created at least one page record, since front() on an
    // empty list is undefined.
    TReportRecordNodeActive* node = Pages->Records.front()->ActiveNode();
    node->ComputeFlags = QStringLiteral("0000");
    node->MakeReport = [] { return std::make_unique<TFetchedRowsReport>(); };
    // This hook is where the fetched figures enter the page: the rows come from FetchColumnData
    // instead of the item formulas.
    node->OnBuildRows = [this](TActiveReport& report, int) { FetchColumnData(report); };
}

// Month is the outer loop and leaf the inner one: 2024-03 to 2024-04 with two leaves gives
// 202403_1, 202403_2, 202404_1, 202404_2. Whole dates are compared, so the last month is included
// only while the stepped day is not past EndMonth's day. An invalid date gives an empty list.
QStringList TvqDynamicReportView_MoreFieldFm::PeriodColumns() const
{
    QStringList fields;
    if (!StartMonth.isValid() || !EndMonth.isValid()) return fields;
    for (QDate m = StartMonth; m <= EndMonth; m = m.addMonths(1))
        for (int k = 1; k <= LeafCount(); ++k) fields << QStringLiteral("%1_%2").arg(m.toString(QStringLiteral("yyyyMM"))).arg(k);
    return fields;
}

// Loads the item tree, runs the procedure, rebuilds the structure of report.Rows from the columns
// that came back, and then writes one row per item in tree order. The procedure has to return the
// columns ID and ReportItemName, which are read or written by name below.
void TvqDynamicReportView_MoreFieldFm::FetchColumnData(TActiveReport& report)
{
    TvqDM* dm = DataModule();
    if (!dm) throw Exception(QStringLiteral("报表没有数据连接"));
    report.LoadItems();
    TADOStoredProc proc;
    proc.SetConnection(&dm->DBConn);
    proc.SetProcedureName(QStringLiteral("RAC070_4;1"));
    proc.Parameters().Refresh();
    // An empty run or an unset month passes an empty string as the date.
    const QDate from = EmptyRun || !StartMonth.isValid() ? QDate() : StartMonth;
    const QDate to = EmptyRun || !EndMonth.isValid() ? QDate() : EndMonth;
    QStringList quoted;
    // The companies travel as one string parameter: each number is turned into a quoted literal
    // and the literals are joined with commas.
    for (const QString& c : CompanyList()) quoted << sql::quotedLiteral(c);
    const Variant values[] = {Variant(ReportNo), Variant(quoted.join(u',')),
                              Variant(from.isValid() ? from.toString(QStringLiteral("yyyy-MM-dd")) : QString()),
                              Variant(to.isValid() ? to.toString(QStringLiteral("yyyy-MM-dd")) : QString()), Variant(std::max(1, LeafCount()))};
    // Values are assigned by position, so their order above has to follow the procedure's
    // parameters. The counter advances only when a value is used, which keeps the return value
    // parameter from shifting the rest.
    int next = 0;
    for (int i = 0; i < proc.Parameters().Count(); ++i) {
        TParameter& p = proc.Parameters().Items(i);
        if (p.Direction != pdReturnValue && next < 5) p.SetValue(values[next++]);
    }
    proc.Open();
    // The rows: a mark, the item's place in the tree, and every column of the procedure.
    TDataSet& rows = *report.Rows;
    // The columns vary with the range and the leaves, so the old structure is taken down
    // completely, fields removed from the last to the first, before new definitions are added.
    rows.Close();
    while (rows.FieldCount() > 0) rows.RemoveField(rows.Fields(rows.FieldCount() - 1));
    TFieldDefs& defs = rows.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("Mark"), ftBoolean);
    defs.Add(QStringLiteral("PID"), ftString, 50);
    defs.Add(QStringLiteral("RcdFlg"), ftInteger);
    for (int i = 0; i < proc.FieldCount(); ++i) {
        const TField& f = proc.Fields(i);
        // The money types all become ftBCD with precision 19 and keep the source field's size;
        // other columns keep their type. The zero test further down depends on this.
        const bool money = f.DataType() == ftCurrency || f.DataType() == ftBCD || f.DataType() == ftFMTBcd;
        TFieldDef& def = defs.Add(f.FieldName(), money ? ftBCD : f.DataType(), f.Size());
        if (money) def.Precision = 19;
    }
    if (auto* client = dynamic_cast<TClientDataSet*>(&rows)) client->CreateDataSet();
    // The procedure's rows by item, each value under its column's name.
    QStringList names;
    // The names are copied because the procedure is closed before the rows are written. Position i
    // here matches position i in each item's value vector.
    for (int i = 0; i < proc.FieldCount(); ++i) names << proc.Fields(i).FieldName();
    QHash<QString, std::vector<Variant>> byItem;
    for (proc.First(); !proc.Eof(); proc.Next()) {
        std::vector<Variant> values;
        for (int i = 0; i < proc.FieldCount(); ++i) values.push_back(proc.Fields(i).Value());
        // Keyed by the trimmed ID, as the lookup below is. If the procedure returns an ID twice,
        // the later row replaces the earlier one.
        byItem.insert(proc.FieldByName(QStringLiteral("ID")).AsString().trimmed(), std::move(values));
    }
    proc.Close();
    TQuietDataSet quiet(rows);
    // Walks the tree depth first, so a parent's row stands directly before those of its
    // descendants. The root itself gets no row, but its number is the PID of the top items. An
    // item without fetched figures still gets a row, while a fetched row whose ID matches no item
    // is dropped.
    std::function<void(TReportItem&)> write = [&](TReportItem& item) {
        for (int c = 0; c < item.ChildCount(); ++c) {
            TReportItem& child = *item.ChildItem(c);
            rows.Append();
            rows.FieldByName(QStringLiteral("Mark")).SetValue(Variant(false));
            rows.FieldByName(QStringLiteral("PID")).SetValue(Variant(item.ReportItemNo));
            rows.FieldByName(QStringLiteral("RcdFlg")).SetValue(Variant(int64_t(child.GetLevel())));
            const auto found = byItem.constFind(child.ReportItemNo.trimmed());
            for (int i = 0; i < names.size(); ++i) {
                TField& cell = rows.FieldByName(names[i]);
                const Variant v = found != byItem.cend() ? found->at(size_t(i)) : Variant();
                // Nulls and zero amounts are not written, so such cells stay empty: a money value
                // of 0.00 shows as blank, whereas an integer 0 is stored because its field is not
                // ftBCD.
                if (!v.isNull() && !(cell.DataType() == ftBCD && v.toCurrency() == Currency())) cell.SetValue(v);
            }
            // Set from the tree after the copy, so the row carries the item's own untrimmed number
            // even when nothing was fetched for it.
            rows.FieldByName(QStringLiteral("ID")).SetValue(Variant(child.ReportItemNo));
            if (rows.FieldByName(QStringLiteral("ReportItemName")).IsNull())
                rows.FieldByName(QStringLiteral("ReportItemName")).SetValue(Variant(child.ReportItemName));
            rows.Post();
            // Taken after Post, when the row is in the data set, and before the recursion, which
            // appends further rows and moves the current position.
            child.Bookmark = rows.GetBookmark();
            write(child);
        }
    };
    write(report.RootItem);
}

// Does nothing while the action is disabled or there is no calculator, and refuses with a message
// while ReportRunningText() is not empty. A failure while building is shown to the user and ends
// the run before the page is displayed.
void TvqDynamicReportView_MoreFieldFm::QueryExecute()
{
    TAction* query = Action(QStringLiteral("actQuery"));
    if (!query->isEnabled() || !Calculator) return;
    if (!ReportRunningText().isEmpty()) {
        ShowMsgBox(this, ReportRunningText(), QStringLiteral("提示"), MB_OK, 0);
        return;
    }
    Calculator->SetFinanceMode(false);
    if (!PrepareCalculation()) return;
    // Set again after PrepareCalculation, which sets up the calculator, so the mode is off during
    // the build whatever happened there.
    Calculator->SetFinanceMode(false);
    // Keeps the value this query started with, in case EmptyRun changes during the run.
    m_emptyRunBeforeQuery = EmptyRun;
    bool built = false;
    {
        TReportBusy busy(*this);
        try {
            // The marks belong to the rows about to be replaced.
            if (RowMarks) RowMarks->UnselectAll();
            Pages->BuildPages();
            Pages->Queried = true;
            AfterQuery(ResultDataset);
            // Comes after the build because it needs the new fields; on a closed data set it
            // returns at once.
            LayoutColumns(GridConnect);
            built = true;
        } catch (const std::exception& e) {
            ShowMsgBox(this, FailedOperationText(e), QStringLiteral("提示"), MB_OK, 0);
        }
    }
    if (!built) return;
    pnlClient->show();
    if (QLayout* l = ClientArea()->layout()) l->activate(); // the grid's height decides the rows of a page
    if (TReportRecordNode* node = Pages->GetActiveNode(); node && node->Root()) node->ShowPage();
    // Lines the item tree up with the grid: its rows start one pixel below the titles and have the
    // grid's row height.
    if (m_reportMade) frmRecordNode1->SetRowGeometry(TitleHeight() + 1, ReportList->RowHeight());
}

int TvqDynamicReportView_MoreFieldFm::TitleHeight() const
{
    // The header's own height follows the new title levels only at the next layout.
    const TGridTitleHeader* header = ReportList->titleHeader();
    return header ? header->sizeHint().height() : 0;
}

void TvqDynamicReportView_MoreFieldFm::TimerTimer()
{
    TDynamicReportViewForm::TimerTimer();
    // Applied again once the base has done its delayed work, so the tree rows still match the
    // grid.
    if (m_reportMade) frmRecordNode1->SetRowGeometry(TitleHeight() + 1, ReportList->RowHeight());
}

void TvqDynamicReportView_MoreFieldFm::actCheckDirectionExecute()
{
    // The empty first run made no report to chart.
    if (!m_reportMade) {
        ShowMsgBox(this, QStringLiteral("请制表后再查看趋势！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    TrendCaptionBase = Caption(); // the run is this view's own, not the report thread's
    // The qualified call goes to the report form's implementation directly, passing over the
    // dynamic view in between.
    TvqReportFormExtend::actCheckDirectionExecute();
}

// Gives bare months such as 202403; GetTrendLines adds the leaf suffix to them.
void TvqDynamicReportView_MoreFieldFm::GetTrendPeriods(QStringList& fields)
{
    if (!StartMonth.isValid() || !EndMonth.isValid()) return;
    for (QDate m = StartMonth; m <= EndMonth; m = m.addMonths(1)) fields << m.toString(QStringLiteral("yyyyMM"));
}

// For an item X, leaves "A|B" and "C" and the periods 202403 and 202404, the lines are X(A|B) over
// 202403_1 and 202404_1, and X(C) over 202403_2 and 202404_2. Leaf numbers start at 1, while
// HeaderLeaves is indexed from 0.
QList<TvqReportFormExtend::TTrendLine> TvqDynamicReportView_MoreFieldFm::GetTrendLines(const TDataSet& row, const QStringList& periods)
{
    QList<TTrendLine> lines;
    const QString name = row.FieldByName(QStringLiteral("ReportItemName")).AsString().trimmed();
    for (int k = 1; k <= LeafCount(); ++k) {
        TTrendLine line{name + u'(' + HeaderLeaves[k - 1] + u')', {}};
        for (const QString& period : periods) line.Fields << QStringLiteral("%1_%2").arg(period).arg(k);
        lines << line;
    }
    return lines;
}

void TvqDynamicReportView_MoreFieldFm::AfterQuery(TDataSet& result) { TDynamicReportViewForm::AfterQuery(result); }

void TvqDynamicReportView_MoreFieldFm::RunAnalysis() { ShowPeriodColumns(); }

void TvqDynamicReportView_MoreFieldFm::ShowPeriodColumns()
{
    QStringList shown{QStringLiteral("Mark"), QStringLiteral("ReportItemName")};
    // An empty run leaves only the mark and the item name visible.
    if (!EmptyRun) shown << PeriodColumns();
    for (int i = 0; i < GridConnect.FieldCount(); ++i)
        GridConnect.Fields(i).SetVisible(shown.contains(GridConnect.Fields(i).FieldName(), Qt::CaseInsensitive));
    // The amounts as fetched: the shown rows back from the copy.
    AnsyGroup0->setChecked(true);
    // Has to be qualified: RunAnalysis is virtual and this class's version calls
    // ShowPeriodColumns, so a plain call would recurse without end.
    TDynamicReportViewForm::RunAnalysis();
}

void TvqDynamicReportView_MoreFieldFm::LayoutColumns(TDataSet& dataSet)
{
    if (!dataSet.Active()) return;
    TDBGridColumns& columns = ReportList->Columns();
    if (TField* mark = dataSet.FindField(QStringLiteral("Mark"))) mark->SetDisplayLabel(QStringLiteral(" "));
    if (TField* name = dataSet.FindField(QStringLiteral("ReportItemName"))) name->SetDisplayLabel(QStringLiteral("项目"));
    int place = 0;
    for (const char* name : {"Mark", "ReportItemName"})
        if (TColumn* c = columns.FindColumnByField(QString::fromLatin1(name))) {
            c->SetTitle(place == 0 ? QStringLiteral(" ") : QStringLiteral("项目"));
            // The place advances only for columns the grid has, so those present fill the front
            // without a gap.
            columns.Move(c->Index(), place++);
            SetTitleColor(*ReportList, c->FieldName(), FixedTitleColour);
        }
    if (TField* beginning = dataSet.FindField(QStringLiteral("Beginning"))) beginning->SetVisible(false);
    if (m_reportMade) {
        // Period columns go to index 3 onwards in PeriodColumns order. The target is capped at the
        // last index: with five columns in the grid, successive targets are 3, 4, 4.
        int at = 3;
        for (const QString& field : PeriodColumns())
            if (TColumn* c = columns.FindColumnByField(field)) columns.Move(c->Index(), std::min(at++, columns.Count() - 1));
    }
    // When the range is a single month, the month level is left out of the titles.
    const bool oneMonth = StartMonth == EndMonth;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        const QString name = f.FieldName();
        bool integer = false;
        name.left(6).toInt(&integer);
        // Only names starting with six digits are period columns, so fields such as PID or
        // ReportItemName keep their labels.
        if (!integer || name.size() < 6) continue;
        bool numbered = false;
        // The leaf number follows the separator at index 6: 202403_2 gives 2. A number outside 1
        // to LeafCount() is not treated as a leaf, which keeps the HeaderLeaves lookup in range.
        const int k = name.size() > 7 ? name.mid(7).toInt(&numbered) : 0;
        const bool leaf = numbered && k >= 1 && k <= LeafCount();
        QString caption;
        if (!oneMonth) {
            // With a leaf path "A|B", 202403_1 becomes "24年03月|A|B", each "|" starting a further
            // title level.
            caption = QStringLiteral("%1年%2月").arg(name.mid(2, 2), name.mid(4, 2));
            if (leaf) caption += u'|' + HeaderLeaves[k - 1];
        } else {
            caption = leaf ? HeaderLeaves[k - 1] : QStringLiteral(" ");
        }
        f.SetDisplayLabel(caption);
        if (TColumn* c = columns.FindColumnByField(name)) c->SetTitle(caption);
    }
}

void TvqDynamicReportView_MoreFieldFm::RegroupColumns() { RegroupColumnsByTitle(ReportList->Columns(), 1); }

} // namespace orvia::modules::dynamic
