/*
 * Builds a report as a tree of items whose values are calculated per date column, and keeps the
 * result as rows in memory. BuildTree runs the steps in a fixed order: LoadItems reads items and
 * origins and sets up the columns, ComputeValues fills the origins' values, and WriteRows puts the
 * tree into m_rows. An OnBuildRows handler replaces all three. FillRows and GetLevelCount then
 * work from m_rows, and PrepareDataSet gives m_rows and the datasets shown to the user matching
 * column names.
 */
#include "framework/reports/ActiveReport.h"

#include "platform/db/Field.h"

namespace orvia {

namespace {

constexpr int HiddenItemRoot = -1000000;

// True only for a non-null zero in a BCD or currency field. An integer 0, such as a RcdFlg value,
// is not an amount and is still copied by FillRows.
bool isZeroBcd(const TField& field)
{
    const TFieldType t = field.DataType();
    if (t != ftBCD && t != ftFMTBcd && t != ftCurrency)
        return false;
    const Variant v = field.Value();
    return !v.isNull() && v.toCurrency() == Currency();
}

} // namespace

TActiveReport::TActiveReport() : TReportData(&m_rows)
{
    RootItem.ID = HiddenItemRoot;
    RootItem.Origins = &Origins;
    m_rows.SetName(QStringLiteral("ActiveReportRows"));
}

TActiveReport::~TActiveReport() = default;

// The mode has to be set through here: assigning ColumnMode alone would leave DateColumns with the
// old mode. LoadItems passes it on to the root item.
void TActiveReport::SetColumnMode(int mode)
{
    ColumnMode = mode;
    DateColumns.SetMode(mode);
}

// Replaces a single mark, the first %d or, only when there is none, the first %s. With QueryParam
// 7, "ID=%d" becomes "ID=7"; text without a mark comes back unchanged.
QString TActiveReport::argued(const QString& sql) const
{
    QString text = sql;
    // The one argument is a number: nothing of the query's shape comes from data.
    for (const char* mark : {"%d", "%s"})
        if (const int at = int(text.indexOf(QLatin1String(mark))); at >= 0)
            return text.replace(at, 2, QString::number(QueryParam));
    return text;
}

void TActiveReport::BuildTree(int firstId)
{
    if (OnBuildRows) {
        BuiltExternally = true;
        OnBuildRows(*this, firstId);
    } else {
        LoadItems();
        ComputeValues();
        WriteRows();
    }
    // Closed before the test, so a build that leaves m_rows inactive does not keep the snapshot of
    // an earlier one.
    Snapshot.Close();
    if (m_rows.Active())
        Snapshot.SetData(*m_rows.Data());
}

void TActiveReport::LoadItems()
{
    RootItem.Mode = ColumnMode;
    DateColumns.Clear();
    // A zero serial counts as a date not set. If either date is missing no columns are added, and
    // ComputeValues then has nothing to do.
    if (PeriodStart.serial() != 0 && PeriodEnd.serial() != 0)
        DateColumns.AddPeriodColumns(PeriodEnd, PeriodStart);
    if (!OpenQuery)
        return;
    std::unique_ptr<TDataSet> items = OpenQuery(argued(ItemSql));
    ItemCount = items->RecordCount() + 1;
    // Items point into Origins, so the old items go before Origins is cleared, and the new origins
    // are loaded before MatchOrigins ties the items to them.
    RootItem.ClearChildren();
    RootItem.ReportItemNo.clear();
    RootItem.ID = 0;
    RootItem.Expanded = false;
    RootItem.Visible = true;
    Origins.Clear();
    std::unique_ptr<TDataSet> origins = OpenQuery(argued(OriginSql));
    Origins.LoadFromDataSet(*origins);
    RootItem.LoadChildren(*items);
    RootItem.MatchOrigins(*origins);
}

bool TActiveReport::progress(int total, int done)
{
    bool cancel = false;
    if (Calculator && Calculator->OnProgress)
        cancel = Calculator->OnProgress(total, done);
    // The call stands before the || so that this handler runs even when the calculator's has
    // already asked to cancel.
    if (OnProgress)
        cancel = OnProgress(total, done) || cancel;
    return cancel;
}

void TActiveReport::ComputeValues()
{
    const int n = DateColumns.Count();
    Incomplete = false;
    if (n == 0 || !Calculator)
        return;
    // Padding makes the four positions readable for a shorter setting: "11" becomes "1100". In the
    // per-item branch they switch on, in order, the opening value, the period values, the running
    // total of each period, and the running total of the last period alone.
    const QString flags = ComputeFlags.leftJustified(4, QLatin1Char('0'));
    bool cancelled = false;
    int done = 0;
    // Items numbered by integers take their origins' values: each origin once per column.
    const bool perOrigin = !RootItem.HasChildren() ||
                           (!RootItem.ChildItem(0)->ReportItemNo.isEmpty() && RootItem.ChildItem(0)->IsNumeric());
    if (perOrigin) {
        // Counts the "subitem" origins too, although they are skipped: 5 origins and 3 columns
        // give 15, and with one subitem the count ends at 12.
        const int total = Origins.Count() * n;
        for (int o = 0; o < Origins.Count(); ++o) {
            TDataOrigin& origin = Origins.Item(o);
            origin.Values.clear();
            if (origin.OriginKind.toLower() == u"subitem")
                continue;
            // The slots are zeroed before calculating, so after a cancel the remaining origins
            // still have n values.
            origin.Values.assign(size_t(n), Variant(Currency()));
            for (int i = 0; i < n; ++i) {
                if (cancelled)
                    break;
                const TDateColumn& column = DateColumns.Item(i);
                origin.Values[size_t(i)] = Calculator->Calculate(origin, column.StartDate, column.EndDate, column.Kind);
                cancelled = progress(total, ++done);
            }
        }
        Incomplete = cancelled;
        return;
    }
    // Per item, children before their parents: the opening value, then each
    // period's value and its running total from the opening column's end.
    const int total = (n - 1) * ItemCount;
    const TDateColumn& opening = DateColumns.Item(0);
    std::function<void(TReportItem&)> compute = [&](TReportItem& item) {
        for (int c = 0; c < item.ChildCount(); ++c)
            compute(*item.ChildItem(c));
        // The root, and items without an origin or with an empty origin text, get no values; their
        // children have been handled by now.
        if (!item.Origin || item.Origin->OriginText.isEmpty() || !item.Parent())
            return;
        TDataOrigin own = *item.Origin;
        own.ItemNo = item.ReportItemNo;
        // One slot for the opening value and two for each later column. With n = 3 there are 5: 0
        // is the opening, 1 and 2 the value and running total of the first period, 3 and 4 those
        // of the second.
        own.Values.assign(size_t(2 * n - 1), Variant(Currency()));
        TDataOrigin& origin = Origins.Add(std::move(own));
        // The item moves to its own copy, so items tied to one origin do not overwrite each
        // other's values. It keeps the address, so Origins.Add must leave earlier elements where
        // they are.
        item.Origin = &origin;
        // Tested only after the copy is attached, so items reached after a cancel hold zeros of
        // their own.
        if (cancelled)
            return;
        if (flags[0] == u'1')
            origin.Values[0] = Calculator->Calculate(origin, DateTime(), opening.EndDate, opening.Kind);
        for (int i = 1; i < n && !cancelled; ++i) {
            const TDateColumn& column = DateColumns.Item(i);
            if (flags[1] == u'1')
                origin.Values[size_t(2 * i - 1)] = Calculator->Calculate(origin, column.StartDate, column.EndDate, column.Kind);
            // With n = 4 and flags "0001" only i = 3 passes, and the total goes to slot 6.
            if (flags[2] == u'1' || (i == n - 1 && flags[3] == u'1'))
                origin.Values[size_t(2 * i)] = Calculator->Calculate(origin, opening.EndDate, column.EndDate, column.Kind);
            cancelled = progress(total, ++done);
        }
    };
    compute(RootItem);
    Incomplete = cancelled;
}

void TActiveReport::WriteRows()
{
    PrepareDataSet(m_rows);
    TQuietDataSet quiet(m_rows);
    RootItem.CalcItem(m_rows);
}

// Outside mode 1, captions A, B, C give A, B, B_addup, C, C_addup, the same order as the 2n - 1
// value slots in ComputeValues. In mode 1 an even position with caption A_1 gives A_0, A_1, A_2,
// and odd positions from 5 on add four running-total names to their own.
QStringList TActiveReport::PeriodFieldNames() const
{
    QStringList names;
    for (int i = 0; i < DateColumns.Count(); ++i) {
        const QString name = DateColumns.Item(i).GetCaption();
        const QString stem = name.section(QLatin1Char('_'), 0, 0);
        if (ColumnMode == 1) {
            const int position = i + 1;
            if (position % 2 == 1) {
                names << name;
                if (position > 4)
                    for (const char* tail : {"_0_addup", "_1_addup", "_2_addup", "_addup"})
                        names << name + QLatin1String(tail);
            } else {
                names << stem + QStringLiteral("_0") << name << stem + QStringLiteral("_2");
            }
        } else {
            names << name;
            if (i > 0)
                names << name + QStringLiteral("_addup");
        }
    }
    return names;
}

void TActiveReport::PrepareDataSet(TDataSet& target)
{
    target.Close();
    // Removing from the end keeps the remaining index valid.
    while (target.FieldCount() > 0)
        target.RemoveField(target.Fields(target.FieldCount() - 1));
    TFieldDefs& defs = target.FieldDefs();
    defs.Clear();
    // m_rows stores Mark as data, while another target gets it as a calculated field, which
    // FillRows leaves out because it copies into data fields only.
    const bool rows = &target == &m_rows;
    if (rows)
        defs.Add(QStringLiteral("Mark"), ftBoolean);
    defs.Add(QStringLiteral("ID"), ftString, 50);
    defs.Add(QStringLiteral("PID"), ftString, 50);
    defs.Add(QStringLiteral("RcdFlg"), ftInteger);
    defs.Add(QStringLiteral("ReportItemName"), ftString, 200);
    for (const QString& name : PeriodFieldNames())
        defs.Add(name, ftBCD).Precision = 19;
    if (!rows) {
        // The check marks are the grid's own, calculated from the choice.
        for (const TFieldDef& def : defs)
            target.CreateField(def.Name, def.DataType, def.Size);
        target.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        defs.Clear();
    }
    target.CreateDataSet();
}

void TFetchedRowsReport::PrepareDataSet(TDataSet& target)
{
    // The fetched rows themselves, and a target prepared before rows are open, take the standard
    // layout; otherwise the target mirrors the columns that were fetched.
    if (&target == Rows || !Rows->Active()) {
        TActiveReport::PrepareDataSet(target);
        return;
    }
    target.Close();
    while (target.FieldCount() > 0)
        target.RemoveField(target.Fields(target.FieldCount() - 1));
    target.FieldDefs().Clear();
    target.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    for (int i = 0; i < Rows->FieldCount(); ++i) {
        const TField& f = Rows->Fields(i);
        if (f.FieldName() != u"Mark")
            target.CreateField(f.FieldName(), f.DataType(), f.Size());
    }
    target.CreateDataSet();
}

void TActiveReport::FillRows(const std::vector<TRecordNode*>& nodes, TDataSet& target)
{
    TQuietDataSet quietTarget(target);
    TQuietDataSet quietRows(m_rows);
    if (auto* client = dynamic_cast<TClientDataSet*>(&target))
        client->EmptyDataSet();
    std::vector<std::pair<int, int>> copies; // row column -> target column
    // Columns are paired by name once, before the loop, so a column missing on either side is left
    // out.
    for (int i = 0; i < m_rows.FieldCount(); ++i)
        if (TField* f = target.FindField(m_rows.Fields(i).FieldName()); f && f->FieldKind() == fkData)
            copies.emplace_back(i, f->Index());
    for (TRecordNode* node : nodes) {
        // A node without a valid bookmark has no row in m_rows to copy.
        if (!node->Bookmark || !m_rows.BookmarkValid(node->Bookmark))
            continue;
        m_rows.GotoBookmark(node->Bookmark);
        target.Append();
        for (const auto& copy : copies) {
            const TField& from = m_rows.Fields(copy.first);
            if (!isZeroBcd(from)) // zero amounts stay empty
                target.Fields(copy.second).SetValue(from.Value());
        }
        target.Post();
    }
    target.First();
}

TGroupNode* TActiveReport::GetRoot() const
{
    auto& root = const_cast<TReportItem&>(RootItem);
    root.ID = HiddenItemRoot; // never a row; the level buttons count from the first item level
    return &root;
}

// The highest RcdFlg among the rows, detail rows left out: levels 1, 2, 3 and some details give 3.
// It is 0 when the rows are closed or have no such field.
int TActiveReport::GetLevelCount() const
{
    if (!m_rows.Active())
        return 0;
    int deepest = 0;
    const TField* flag = m_rows.FindField(QStringLiteral("RcdFlg"));
    if (!flag)
        return 0;
    auto& rows = const_cast<TClientDataSet&>(m_rows);
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const int level = rows.ValueAt(r, flag->Index()).toIntOr(0);
        if (level != TRecordNode::DetailLevel)
            deepest = std::max(deepest, level);
    }
    return deepest;
}

std::unique_ptr<TDataSet> TActiveReport::OpenCellSource(TRecordNode& node, const QString& fieldName)
{
    auto* item = dynamic_cast<TReportItem*>(&node);
    if (!item || !item->Origin || !Calculator)
        return nullptr;
    for (int i = 0; i < DateColumns.Count(); ++i) {
        const TDateColumn& column = DateColumns.Item(i);
        // Only a column's own caption matches, so a running-total name such as B_addup opens no
        // source.
        if (column.GetCaption().compare(fieldName, Qt::CaseInsensitive) == 0)
            return Calculator->OpenSource(*item->Origin, column.StartDate, column.EndDate);
    }
    return nullptr;
}

// A MakeReport function can supply a derived report and must not return null, since the result is
// used at once. The mode goes through SetColumnMode so that DateColumns receives it too.
std::unique_ptr<TReportData> TReportRecordNodeActive::CreateReportData()
{
    std::unique_ptr<TActiveReport> data = MakeReport ? MakeReport() : std::make_unique<TActiveReport>();
    data->OnBuildRows = OnBuildRows;
    data->OpenQuery = OpenQuery;
    data->Calculator = Calculator;
    data->PeriodStart = PeriodStart;
    data->PeriodEnd = PeriodEnd;
    data->ItemSql = ItemSql;
    data->OriginSql = OriginSql;
    data->ComputeFlags = ComputeFlags;
    data->QueryParam = QueryParam;
    data->SetColumnMode(ColumnMode);
    return data;
}

} // namespace orvia
