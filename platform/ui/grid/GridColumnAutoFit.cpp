/*
 * Measures texts in the grid's fonts and sets column widths from them, either in a full fit over
 * the first rows or in a widening fit of the current record. Both use one loop that holds back the
 * columns' change notice until the widths are set and the last column is stretched. A full fit
 * takes default widths from the registry's field settings, runs at once and arms a timer for one
 * repeat. Errors while measuring are swallowed, so the widths set up to then remain. A dataset
 * event, hooked only on request, starts the widening fit, and a model reset moves that hook to the
 * grid's present dataset.
 */
#include "platform/ui/grid/GridColumnAutoFit.h"

#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace orvia {

namespace {

// The widest default width of each field (upper-cased name) in the settings,
// in characters; read by position, so the settings' cursor stays.
QHash<QString, int> defaultWidths(TDataSet& settings)
{
    QHash<QString, int> out;
    if (!settings.Active()) return out;
    const int name = settings.FieldByName(QStringLiteral("FieldName")).Index();
    const int width = settings.FieldByName(QStringLiteral("DefaultWidth")).Index();
    for (int r = 0; r < settings.RecordCount(); ++r) {
        const Variant v = settings.ValueAt(r, width);
        const int d = v.isEmpty() ? 0 : v.toInt();
        // Null and zero widths make no entry, so such a field is measured by its title and texts
        // alone.
        if (d == 0) continue;
        // A new key starts at 0, so several rows of one field leave the largest: 10 and then 14
        // give 14. The key is upper-cased because fit() looks it up by the column's upper-cased
        // field name.
        int& widest = out[settings.ValueAt(r, name).toStringOr(QString()).trimmed().toUpper()];
        widest = std::max(widest, d);
    }
    return out;
}

// ftCurrency is not among these, so fit() leaves the format of such a field as it is.
bool isMoney(TFieldType t) { return t == ftFloat || t == ftBCD || t == ftFMTBcd; }

// Types whose column keeps its measured width when it stands last. Types not listed, dates among
// them, fall to the default and may take the free width.
bool neverStretched(TFieldType t)
{
    switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency: case ftBCD:
    case ftFMTBcd: case ftAutoInc: case ftLargeint:
        return true;
    default:
        return false;
    }
}

} // namespace

// The registry is kept as a bare pointer and called again in the destructor, so it has to outlive
// the fitter.
TGridColumnAutoFit::TGridColumnAutoFit(TDBGrid* grid, IColumnFitRegistry* registry, bool stretchLast)
    : QObject(grid), StretchLast(stretchLast), m_grid(grid), m_registry(registry)
{
    if (m_registry) m_registry->RegisterAutoFit(this);
    m_refit.setSingleShot(true);
    m_refit.setInterval(1);
    connect(&m_refit, &QTimer::timeout, this, [this] {
        // Tells AutoFit() that this run is the repeat; without it each run would start the timer
        // again and the fitting would not come to an end.
        m_timerRun = true;
        AutoFit();
    });
    // A double click on a title border fits the whole grid.
    connect(grid->titleHeader(), &QHeaderView::sectionHandleDoubleClicked, this, [this](int) { AutoFit(); });
    // The grid may be given its dataset after the fitter was made, or another one.
    connect(grid->gridModel(), &QAbstractItemModel::modelReset, this, [this] { hookFieldChanges(); });
}

TGridColumnAutoFit::~TGridColumnAutoFit()
{
    if (m_registry) m_registry->UnregisterAutoFit(this);
}

const QObject* TGridColumnAutoFit::Grid() const { return m_grid; }

TDataSet* TGridColumnAutoFit::DataSet() const { return m_grid->DataSet(); }

void TGridColumnAutoFit::AddLookupField(const QString& entry) { m_lookups << entry; }

int TGridColumnAutoFit::IndexOfLookupField(const QString& fieldName) const
{
    // Entries are tried in the order they were added, and case counts: with only "DeptNo,TAF066"
    // in the list, "DeptNo" gives 0 and "deptno" gives -1.
    for (int i = 0; i < m_lookups.size(); ++i)
        if (m_lookups[i].trimmed().startsWith(fieldName)) return i;
    return -1;
}

// A caller's run fits and starts the 1 ms timer; the timer's run fits again, clears m_timerRun and
// starts nothing. OnFitted is called inside fit(), so a listener hears of both runs, and a
// std::exception it throws ends here too.
void TGridColumnAutoFit::AutoFit()
{
    TDataSet* ds = DataSet();
    if (!Active || !ds || !ds->Active()) return;
    try {
        fit();
    } catch (const std::exception&) {
        // Widths are a matter of looks: a failed measure leaves the widths reached.
    }
    // One fit more from the event loop, unless this is it or one is pending.
    if (m_timerRun)
        m_timerRun = false;
    else if (!m_refit.isActive())
        m_refit.start();
}

void TGridColumnAutoFit::fit()
{
    QHash<QString, int> defaults;
    try {
        if (m_registry)
            if (TDataSet* settings = m_registry->GetFieldSettings(m_tableName)) defaults = defaultWidths(*settings);
    } catch (const std::exception&) {
        // A failure in the settings costs only the default widths; titles and cell texts are still
        // measured.
        defaults.clear();
    }

    // The cells are read by position, so the dataset's cursor and state stay.
    const TDataSetGridModel& model = *m_grid->gridModel();
    const QFontMetrics titleFont(m_grid->titleHeader()->font());
    const QFontMetrics cellFont(m_grid->font());
    // A MaxRows of 0 or less measures no rows; 12 rows with a MaxRows of 30 give 12.
    const int rows = std::min(model.rowCount(), std::max(MaxRows, 0));
    eachFieldColumn([&](TColumn* column, TField* f, int c) {
        // The format goes onto the field, not the column, and before the cells are read, so that
        // the texts measured below can already carry it.
        if (isMoney(f->DataType()) && f->DisplayFormat().isEmpty() && column->DisplayFormat().isEmpty())
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
        const bool flag = f->DataType() == ftBoolean;
        int width = titleFont.horizontalAdvance(TitleText(*column));
        // Holds a check column with an empty or very narrow title at 8 pixels before the margin; a
        // default width or a footer can still widen it.
        if (flag) width = std::max(width, 8);
        const int characters = defaults.value(column->FieldName().toUpper());
        if (characters > 0) width = std::max(width, cellFont.horizontalAdvance(QString(characters, u'测')));
        const int lookup = IndexOfLookupField(f->FieldName());
        if (flag) {
            // A check box is as wide as its title, whatever the rows hold.
        } else if (lookup < 0) {
            for (int r = 0; r < rows; ++r) width = std::max(width, cellFont.horizontalAdvance(model.cellText(r, c)));
        } else if (m_registry && rows > 0) {
            // The names the code table gives the codes of the measured rows.
            const QString table = m_lookups[lookup].section(QLatin1Char(','), 1).trimmed();
            // The codes are gathered into a set first, so the code table is walked once per column
            // however many rows are measured. Codes and IDs are compared as text. A code table
            // that is closed, or has no ID or name field, leaves the title and the default width
            // to decide.
            if (TDataSet* codes = m_registry->GetCodeDataSet(table); codes && codes->Active()) {
                QSet<QString> ids;
                for (int r = 0; r < rows; ++r)
                    if (const Variant v = model.cellValue(r, c); !v.isEmpty()) ids.insert(v.toString());
                TField* id = codes->FindField(QStringLiteral("ID"));
                TField* name = codes->FindField(QStringLiteral("name"));
                for (int r = 0; id && name && r < codes->RecordCount(); ++r)
                    if (ids.contains(codes->ValueAt(r, id->Index()).toStringOr(QString())))
                        width = std::max(width, cellFont.horizontalAdvance(codes->DisplayTextAt(r, name->Index())));
            }
        }
        // A column with nothing to measure keeps the width it has.
        if (width > 0) setColumnWidth(*column, width);
    }, false);
    // The columns' update has ended by now, so the listener sees this run's final widths, the
    // stretched column included.
    if (OnFitted) OnFitted(*m_grid);
}

void TGridColumnAutoFit::eachFieldColumn(const std::function<void(TColumn*, TField*, int)>& fit, bool stretchEach)
{
    const TDataSetGridModel& model = *m_grid->gridModel();
    TDBGridColumns& columns = m_grid->Columns();
    // Ends the update from a destructor, so that it also ends when a measure throws; otherwise the
    // update count would stay up and the grid would hear of no later change.
    struct Update {
        TDBGridColumns& columns;
        ~Update() { columns.EndUpdate(); }
    } update{columns};
    columns.BeginUpdate();
    for (int c = 0; c < model.columnCount(); ++c) {
        TColumn* column = model.column(c);
        if (TField* f = column ? column->Field() : nullptr) fit(column, f, c);
    }
    // Still inside the update, so the grid hears of measured and stretched widths as one change.
    if (!stretchEach) stretchLastColumn();
}

// Gives the last column the room the others leave, less 2 pixels. With a viewport of 500 and
// widths of 100 and 200, used is 302 and free 198, so the last becomes 198 + 200 - 18 + 16 = 396;
// a second call finds 2 free and sets 396 again, which changes nothing. When the last shown column
// has no field or a type that is not stretched, no other column takes its place.
void TGridColumnAutoFit::stretchLastColumn()
{
    if (!StretchLast) return;
    const TDataSetGridModel& model = *m_grid->gridModel();
    int used = 0;
    TColumn* last = nullptr;
    for (int c = 0; c < model.columnCount(); ++c) {
        used += model.column(c)->Width() + 1;
        last = model.column(c);
    }
    const int free = m_grid->viewport()->width() - used;
    TField* f = last ? last->Field() : nullptr;
    if (!f || free <= 0 || neverStretched(f->DataType())) return;
    last->SetWidth(free + last->Width() - 18 + Margin);
}

void TGridColumnAutoFit::setColumnWidth(TColumn& column, int width)
{
    // The footer's text counts before the margin is added: a cell text of 70 with a footer text of
    // 90 gives 106.
    if (m_grid->FooterRowCount() > 0)
        width = std::max(width, QFontMetrics(m_grid->font()).horizontalAdvance(m_grid->FooterText(column)));
    if (column.Width() != width + Margin) column.SetWidth(width + Margin);
}

QString TGridColumnAutoFit::TitleText(const TColumn& column) const
{
    QString title = column.Title();
    // A title of several levels shows its last level under the others.
    if (const qsizetype bar = title.lastIndexOf(u'|'); bar >= 0) title = title.mid(bar + 1) + u'a';
    // The sort marker takes the room of one character beside the title.
    const TDataSet* ds = m_grid->DataSet();
    if (m_grid->AutoSortMarking && ds && !column.FieldName().isEmpty()) {
        // Semicolons around the sort and in place of its spaces turn it into a list of whole
        // words: "DeptNo desc" becomes ";DEPTNO;DESC;", where ";DEPTNO;" is found but ";DEPT;" is
        // not.
        const QString sort = QString(u';' + ds->Sort() + u';').replace(u' ', u';').toUpper();
        if (sort.contains(u';' + column.FieldName().toUpper() + u';')) title += QStringLiteral("序");
    }
    return title;
}

// Walks the code table for one code and takes the first row whose ID has the same text. When no
// name can be found the result is empty, which measures 0 and so does not widen the column in
// FitCurrentRecord().
QString TGridColumnAutoFit::lookupName(int lookup, const Variant& code) const
{
    if (!m_registry || code.isEmpty()) return {};
    const QString table = m_lookups[lookup].section(QLatin1Char(','), 1).trimmed();
    TDataSet* codes = m_registry->GetCodeDataSet(table);
    if (!codes || !codes->Active()) return {};
    TField* id = codes->FindField(QStringLiteral("ID"));
    TField* name = codes->FindField(QStringLiteral("name"));
    const QString wanted = code.toString();
    for (int r = 0; id && name && r < codes->RecordCount(); ++r)
        if (codes->ValueAt(r, id->Index()).toStringOr(QString()) == wanted) return codes->DisplayTextAt(r, name->Index());
    return {};
}

void TGridColumnAutoFit::FitCurrentRecord()
{
    TDataSet* ds = DataSet();
    if (!Active || !ds || !ds->Active()) return;
    const TDataSetGridModel& model = *m_grid->gridModel();
    const int row = model.currentModelRow();
    if (row < 0) return;
    const QFontMetrics cellFont(m_grid->font());
    try {
        eachFieldColumn([&](TColumn* column, TField* f, int c) {
            const Variant value = model.cellValue(row, c);
            int width = 0;
            if (const int lookup = IndexOfLookupField(f->FieldName()); lookup >= 0)
                width = cellFont.horizontalAdvance(lookupName(lookup, value));
            else if (!value.isEmpty())
                width = cellFont.horizontalAdvance(model.cellText(row, c));
            // Compared without the margin: at a width of 100 a text of 95 changes nothing, while
            // one of 105 gives 121.
            if (column->Width() < width) setColumnWidth(*column, width);
            stretchLastColumn();
        }, true);
    } catch (const std::exception&) {
        // A matter of looks: the widths reached stay.
    }
}

void TGridColumnAutoFit::FitChangedFields(bool on)
{
    m_fitChanged = on;
    m_fieldChanges = {};
    // Forgetting the hooked dataset makes hookFieldChanges() connect afresh. When switching off,
    // both sides of its test are null and it returns without connecting.
    m_hooked = nullptr;
    hookFieldChanges();
}

void TGridColumnAutoFit::hookFieldChanges()
{
    TDataSet* ds = m_fitChanged ? DataSet() : nullptr;
    // Model resets come here too; the same dataset keeps the connection it has.
    if (ds == m_hooked) return;
    m_fieldChanges = {};
    m_hooked = ds;
    if (!ds) return;
    m_fieldChanges = ds->OnDataChange.connect([this](TDataSet&, const DataChange& change) {
        if (change.kind != DataChange::FieldChanged || !change.field) return;
        const QString& name = change.field->FieldName();
        if (name.compare(u"RowNo", Qt::CaseInsensitive) == 0 || name.compare(u"RowMark", Qt::CaseInsensitive) == 0) return;
        FitCurrentRecord();
    });
}

} // namespace orvia
