/*
 * Turns the report's result rows into grouped pages and shows the active tab's page on the grid.
 * PlanGroupedQuery decides whether the next query may be read by groups, OpenQuery runs it, and
 * BuildPages or RebuildPages then binds the pages and builds the active one. Pages share
 * ResultDataset, GridConnect, GroupFieldList and, when the grouped read succeeded, Grouped. A page
 * that is not active stays unbuilt until ShowActivePage meets it with Bound still false. The plan
 * must be made before OpenQuery, and BindPage must run before date columns are added or a tree is
 * built.
 */
#include "framework/forms/reports/TReportPage.h"

#include "framework/forms/reports/TvqReportFormExtend.h"
#include "framework/forms/reports/TGroupedResult.h"
#include "framework/data/ado/LookupFields.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDate>
#include <QTabBar>

namespace orvia {

namespace {

const QString DateMark = QStringLiteral("E_D_");

} // namespace

// Splits a date level name at the mark: "FDateE_D_No2" gives base "FDate", isCode true, period 2.
// The period is the last character alone, and a non-digit there reads as 0, the year. Without the
// mark it answers false and leaves the outputs untouched.
bool ParseDateLevelField(const QString& name, QString& baseName, bool& isCode, int& period)
{
    const int at = int(name.indexOf(DateMark));
    if (at < 0 || name.isEmpty())
        return false;
    baseName = name.left(at);
    isCode = name.mid(at + DateMark.size(), 2) == QLatin1String("No");
    period = name.right(1).toInt();
    return true;
}

// Text of one date at one level, empty for an empty or invalid date or an unknown period. Code
// forms hold digits only, because AddDateLevelFields turns them into integers: 2024-05-20 gives
// 20242 for the quarter and 20240520 for the day.
QString FormatDateLevel(const Variant& date, bool isCode, int period)
{
    if (date.isEmpty())
        return QString();
    const QDate d = date.toDateTime().date();
    if (!d.isValid())
        return QString();
    const int quarter = (d.month() - 1) / 3 + 1;
    switch (period) {
    case 0:
        return isCode ? d.toString(QStringLiteral("yyyy")) : d.toString(QStringLiteral("yyyy年"));
    case 1:
        return isCode ? QStringLiteral("%1%2").arg(d.year(), 4, 10, QLatin1Char('0')).arg(quarter)
                      : QStringLiteral("%1年%2季度").arg(d.year(), 4, 10, QLatin1Char('0')).arg(quarter);
    case 2:
        return isCode ? d.toString(QStringLiteral("yyyyMM")) : d.toString(QStringLiteral("yyyy年MM月"));
    case 3: {
        int weekYear = 0;
        // The week belongs to the year Qt reports with it, which can differ from the date's own:
        // 2024-12-30 is week 1 of 2025, so the code is 202501.
        const int week = d.weekNumber(&weekYear);
        return isCode ? QStringLiteral("%1%2").arg(weekYear, 4, 10, QLatin1Char('0')).arg(week, 2, 10, QLatin1Char('0'))
                      : QStringLiteral("%1年%2周").arg(weekYear, 4, 10, QLatin1Char('0')).arg(week, 2, 10, QLatin1Char('0'));
    }
    case 4:
        return isCode ? d.toString(QStringLiteral("yyyyMMdd")) : d.toString(QStringLiteral("yyyy年MM月dd日"));
    default:
        return QString();
    }
}

TReportPage::TReportPage(TvqReportFormExtend& form) : m_form(form)
{
    if (TAction* a = form.Action(QStringLiteral("actViewCol")))
        a->setText(QStringLiteral("字段"));
}

// Adds a page and its tab. The record and its node live on the heap, so the returned reference and
// the node captured by the callbacks stay valid while Records grows.
TPageRecord& TReportPage::AddPage(const QString& caption, const QString& filter, int kind)
{
    auto record = std::make_unique<TPageRecord>();
    record->Kind = kind;
    record->Caption = caption;
    record->Filter = filter;
    if (kind == 1) {
        auto active = std::make_unique<TReportRecordNodeActive>();
        // The item and origin queries are the heir's texts with a number: read on the account set.
        active->OpenQuery = [this](const QString& sql) -> std::unique_ptr<TDataSet> {
            TvqDM* dm = m_form.DataModule();
            if (!dm)
                throw Exception(QStringLiteral("报表没有数据连接"));
            auto rows = std::make_unique<TADODataSet>();
            rows->SetConnection(&dm->DBConn);
            rows->SetCommandText(sql);
            rows->Open();
            return rows;
        };
        record->Node = std::move(active);
    } else {
        record->Node = std::make_unique<TReportRecordNode>();
    }
    TReportRecordNode& node = *record->Node;
    node.OnCalcTotals = [this](const TAggregateList& list, TReportRecordNode& n) { m_form.CalcTotals(list, n); };
    node.OnIncludeAggregate = [this](TVariant& a, bool& include) { m_form.CanLinkColumn(a, include); };
    // Read at each showing, so a changed page size takes effect without rebuilding the tree.
    node.OnBeforeShow = [this, &node] { node.RowsPerPage = m_form.GetRowsPerPage(); };
    node.OnAfterShow = [this] {
        m_form.SendListInfo(1);
        m_form.AfterRowsShown();
    };
    node.OnLevelChanged = [this] { m_form.AfterPageChanged(); };
    // Stored before the tab is added: the first tab becomes current at once, and GetActivePage
    // throws for a tab that has no record.
    Records.push_back(std::move(record));
    m_form.TabControl1->addTab(caption);
    return *Records.back();
}

// Finds the page by its tab caption, ignoring case and outer blanks. Captions must therefore
// differ, since the first match wins. Null means there are no tabs; a tab without a record throws.
TPageRecord* TReportPage::GetActivePage() const
{
    if (m_form.TabControl1->count() == 0)
        return nullptr;
    const QString tab = m_form.TabControl1->tabText(m_form.TabControl1->currentIndex()).trimmed().toUpper();
    for (const auto& r : Records)
        if (r->Caption.trimmed().toUpper() == tab)
            return r.get();
    throw Exception(QStringLiteral("找不到激活页"));
}

TReportRecordNode* TReportPage::GetActiveNode() const
{
    TPageRecord* page = GetActivePage();
    return page ? page->Node.get() : nullptr;
}

QString TReportPage::GetGroupFields() const
{
    QString mapped;
    m_form.MapGroupFields(GetGroupFieldList(m_form.GroupItems), mapped);
    return mapped;
}

// Leaves m_plan empty unless the whole report can be worked out from groups, and OpenQuery then
// reads plain rows. Lookup fields, filtered or non-zero kind pages, date levels and totals other
// than TSumVariant rule it out.
void TReportPage::PlanGroupedQuery()
{
    m_plan.reset();
    if (!m_form.QueriesGroups() || !m_form.SortAfterQuery || !m_form.LookupFieldList().isEmpty())
        return;
    for (const auto& r : Records)
        if (r->Kind != 0 || !r->Filter.isEmpty())
            return;
    // The same choice BindPage makes later, so the planned groups match the bound ones and the
    // rows need not all be read after all.
    const QString fields = RefreshGroupList ? GetGroupFields() : GroupFieldList;
    const QStringList entries = FieldListEntries(fields);
    if (entries.isEmpty())
        return;
    for (const QString& entry : entries) {
        QString base;
        bool isCode = false;
        int period = 0;
        // Date levels are calculated columns added after the query opens, so the source cannot
        // group by them.
        if (ParseDateLevelField(entry, base, isCode, period))
            return;
    }
    QStringList sums;
    for (int i = 0; i < m_form.TotalItems.Count(); ++i) {
        if (m_form.TotalItems.At(i).ClassType() != QLatin1String("TSumVariant"))
            return;
        sums << m_form.TotalItems.Name(i);
    }
    m_plan = GroupedPlan{entries.join(u','), sums};
}

void TReportPage::readEveryRow()
{
    // Grouped is emptied here, so PreparePage will build from the rows; the local pointer keeps
    // the object alive during the read.
    const std::shared_ptr<TGroupedResult> grouped = std::move(Grouped);
    grouped->ReadAll(m_form.ResultDataset);
}

// Marks all pages for rebuilding and fixes the group fields they will use. It must precede
// AddDateLevelFields, which reads GroupFieldList.
void TReportPage::BindPage()
{
    for (auto& r : Records)
        r->Bound = false;
    if (RefreshGroupList)
        GroupFieldList = GetGroupFields();
    // Other groups, or a page that filters rows, are made from every row.
    if (Grouped && m_form.ResultDataset.Active()) {
        bool filtered = false;
        for (const auto& r : Records)
            filtered = filtered || r->Kind != 0 || !r->Filter.isEmpty();
        // Both sides are joined from FieldListEntries, so the comparison is of entries, in order:
        // "A,B" against a grouped read by "A" fetches every row.
        if (filtered || FieldListEntries(GroupFieldList).join(u',') != Grouped->GroupFields())
            readEveryRow();
    }
    // Counted after a possible full read, so it lies past the last row: 120 rows give 121.
    FirstID = m_form.ResultDataset.Active() ? m_form.ResultDataset.RecordCount() + 1 : 1;
}

void TReportPage::PreparePage(TPageRecord& record)
{
    WaitCursor wait;
    TReportRecordNode& node = *record.Node;
    node.ResultSet = &m_form.ResultDataset;
    node.FirstID = FirstID;
    node.GroupFields = GroupFieldList;
    node.Aggregates = &m_form.TotalItems;
    node.GridData = &m_form.GridConnect;
    node.TotalsBelow = m_form.TotalsBelow;
    node.GroupRows = Grouped ? &Grouped->Groups() : nullptr;
    node.ReadGroupRows = nullptr;
    // The callback holds its own share of the grouped result, which keeps GroupRows valid for this
    // node even after Grouped is reset or replaced.
    if (Grouped)
        node.ReadGroupRows = [grouped = Grouped](const QString& keys) { return grouped->ReadRows(keys); };
    node.Rebuild();
    // The filter set by SetPageFilter is needed only while the tree is built; lifting it gives the
    // next page the full row set.
    m_form.ResultDataset.SetFiltered(false);
}

void TReportPage::SetPageFilter(const QString& filter)
{
    m_form.ResultDataset.SetFilter(filter);
    m_form.ResultDataset.SetFiltered(!filter.isEmpty());
    m_form.AfterFilterChanged(filter);
}

void TReportPage::ShowPageRecord(TPageRecord& record)
{
    record.Node->ShowPage();
    m_form.refreshScrollBar();
}

// Runs the query, grouped when a plan exists and the parameters allow it, otherwise row by row. An
// empty command text leaves the dataset closed.
void TReportPage::OpenQuery(bool emptyRun)
{
    TADOStoredProc& result = m_form.ResultDataset;
    result.Close();
    if (result.CommandText().isEmpty())
        return;
    // Taken on the window's thread when the form asks so; a run for the columns alone sets its own.
    const auto setParams = [&] {
        if (!emptyRun && m_form.m_queryParams) result.Parameters().AssignValues(*m_form.m_queryParams);
        else m_form.SetQueryParams(result.Parameters(), emptyRun);
    };
    result.Prepare(*result.Connection(), result.CommandText());
    setParams();
    Grouped.reset();
    // A plan serves one real run and is then gone; a run for the columns alone neither uses nor
    // consumes it.
    const std::optional<GroupedPlan> plan = emptyRun ? std::nullopt : std::exchange(m_plan, std::nullopt);
    if (plan && TGroupedResult::Accepts(result.Parameters())) {
        auto grouped = std::make_shared<TGroupedResult>(plan->groupFields, plan->sumFields);
        try {
            grouped->Open(result);
            // The groups are keyed as the rows' walk keys them only for text fields.
            bool fits = true;
            // One missing or non-text group field is enough to drop the grouped read and fall
            // through to the plain one.
            for (const QString& name : FieldListEntries(plan->groupFields)) {
                const TField* f = result.FindField(name);
                fits = fits && f && (f->DataType() == ftString || f->DataType() == ftWideString || f->DataType() == ftFixedChar);
            }
            if (fits) {
                Grouped = std::move(grouped);
                return;
            }
        } catch (const std::exception&) {
            // A grouping the source does not take: the rows are read as without one (an error of its own is told there).
        }
        // Reached after a failed or unsuitable grouped read. The statement is prepared and its
        // parameters set afresh, so the plain read starts as if no grouping had been tried.
        result.Close();
        result.Prepare(*result.Connection(), result.CommandText());
        setParams();
    }
    result.Open();
}

void TReportPage::buildActive()
{
    TPageRecord* active = GetActivePage();
    if (!active)
        return;
    // The filter narrows the rows the tree is built from; the rows keep their
    // bookmarks once it is lifted, so the tree stays valid.
    SetPageFilter(active->Filter);
    PreparePage(*active);
    active->Node->ReportData()->PrepareDataSet(m_form.GridConnect);
    ShowPageRecord(*active);
    // Set last, so a page whose build throws stays unbound and is built again at its next showing.
    active->Bound = true;
}

// First build after a query. Lookup columns come first, then the group fields, then the date
// columns grouped on, and only then the tree; the grid's columns and titles follow because they
// depend on the filled GridConnect.
void TReportPage::BuildPages()
{
    if (!m_form.LookupBindings.empty() && !m_form.LookupFieldList().isEmpty() && m_form.ResultDataset.Active()) {
        CreateLookupFields(m_form.LookupBindings);
        m_form.StoredDataLoaded = true;
    }
    if (Queried)
        m_form.StoreGridLayout();
    BindPage();
    AddDateLevelFields();
    buildActive();
    m_form.ReportList->SetDataSource(&m_form.dsReport);
    m_form.prepareGridColumns();
    for (int i = 0; i < m_form.ResultDataset.FieldCount(); ++i) {
        const TField& f = m_form.ResultDataset.Fields(i);
        // Labels are carried over by field name; result fields that the grid data lacks are
        // skipped.
        if (TField* g = m_form.GridConnect.FindField(f.FieldName()))
            g->SetDisplayLabel(f.DisplayLabel());
    }
    m_form.SetupDataSetFields(m_form.GridConnect);
    m_form.ApplyGroupedTitles();
    m_form.arrangeLevelColumns();
}

// Builds again from the rows already open, for instance after the groups changed, without running
// the query. The layout is stored first, before the grid's columns are prepared anew.
void TReportPage::RebuildPages()
{
    m_form.StoreGridLayout();
    BindPage();
    AddDateLevelFields();
    buildActive();
    m_form.prepareGridColumns();
    m_form.SetupDataSetFields(m_form.GridConnect);
    m_form.ApplyGroupedTitles();
    m_form.arrangeLevelColumns();
}

// A page already bound reuses its tree and only refills the grid data; an unbound one is built
// now.
void TReportPage::ShowActivePage()
{
    TPageRecord* active = GetActivePage();
    if (!active)
        return;
    if (!active->Bound) {
        buildActive();
        m_form.prepareGridColumns();
        m_form.SetupDataSetFields(m_form.GridConnect);
        m_form.arrangeLevelColumns();
        return;
    }
    active->Node->ReportData()->PrepareDataSet(m_form.GridConnect);
    ShowPageRecord(*active);
}

// Works the totals out again on the existing tree. Before a tree exists there is nothing to do.
void TReportPage::Recalculate()
{
    if (TReportRecordNode* node = GetActiveNode(); node && node->Root()) {
        node->CalcTotals();
        node->Refresh();
    }
}

// Adds the calculated columns that the date levels in GroupFieldList need. Names already present
// are skipped, so a repeated call with the same groups changes nothing.
void TReportPage::AddDateLevelFields()
{
    TDataSet& result = m_form.ResultDataset;
    if (!result.Active())
        return;
    struct Level {
        QString name;
        QString base;
        bool isCode;
        int period;
    };
    std::vector<Level> levels;
    for (const QString& entry : GroupFieldList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString base;
        bool isCode = false;
        int period = 0;
        if (!ParseDateLevelField(entry.trimmed(), base, isCode, period))
            continue;
        QString code = entry.trimmed();
        // A name level also brings its code column: "FDateE_D_Nm1" adds the integer "FDateE_D_No1"
        // and then itself as text.
        code.replace(QLatin1String("E_D_Nm"), QLatin1String("E_D_No"));
        for (const QString& name : {code, entry.trimmed()})
            if (!result.FindField(name) && std::none_of(levels.begin(), levels.end(), [&](const Level& l) { return l.name == name; })) {
                bool c = false;
                QString b;
                int p = 0;
                ParseDateLevelField(name, b, c, p);
                levels.push_back({name, b, c, p});
            }
    }
    if (levels.empty())
        return;
    // Computed columns of the open rows: the rows stay where they are.
    const auto rows = result.RecordsetPtr();
    // Fields can be added only while the dataset is closed; the recordset held in rows survives
    // the close and is reopened below, so no query runs.
    result.Close();
    for (const Level& l : levels)
        result.CreateField(l.name, l.isCode ? ftInteger : ftString, l.isCode ? 0 : 500, fkCalculated);
    // The levels are captured by value because the handler runs long after this call ends. It is
    // connected before the reopening so that the first calculated rows are filled too.
    m_form.m_dateLevelEvent = result.OnCalcFields.connect([levels](TDataSet& ds) {
        for (const Level& l : levels) {
            TField* base = ds.FindField(l.base);
            TField* target = ds.FindField(l.name);
            if (!target)
                continue;
            const QString text = base ? FormatDateLevel(base->Value(), l.isCode, l.period) : QString();
            // A missing base field or an empty date gives null, not 0 or an empty text.
            if (text.isEmpty())
                target->SetValue(Variant::null());
            else
                target->SetValue(l.isCode ? Variant(text.toInt()) : Variant(text));
        }
    });
    result.OpenOnRecordset(rows);
    m_form.StoredDataLoaded = true;
}

} // namespace orvia
