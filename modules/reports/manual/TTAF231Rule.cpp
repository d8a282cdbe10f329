/*
 * Fills the entry grid of a manual report, calculates its formula cells, and checks and stores the
 * figures as bill lines. BuildEntryGrid creates the fields and rows, loads the stored sums and
 * ends in Recalculate, which either calculates the whole report or, when a kept calculation still
 * matches the grid, report, company and month, only what typed figures reach. On a save
 * CheckMaster runs before the post and WriteEntryRows after it, so the lines are written for a
 * master that has passed the checks. The kept calculation relies on one grid layout, so a rebuild
 * discards it.
 */
#include "modules/reports/manual/TTAF231Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/formula/ReportCells.h"
#include "framework/data/formula/ReportEngine.h"
#include "framework/data/formula/ReportLookups.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QScopeGuard>
#include <QSet>

namespace orvia {

namespace {

Variant dayValue(const QDate& d) { return DateTime::fromQDate(d); }

struct ReportColumn {
    QString no;
    QString name;
};

// Reads the report's columns in list order, with ID settling equal list numbers. BuildEntryGrid
// and WriteEntryRows both take their columns from here, so the fields created and the fields saved
// follow one source; a report without columns gives an empty list.
std::vector<ReportColumn> columnsOf(TADOConnection& connection, const QString& report)
{
    std::vector<ReportColumn> out;
    auto c = bills::openRows(connection, QStringLiteral("SELECT ReportColumnNo, ReportColumnNm FROM TAF230 WHERE AscrReportNo = :R ORDER BY ListSn, ID"),
                             {{QStringLiteral("R"), report}});
    for (c->First(); !c->Eof(); c->Next()) out.push_back({c->Fields(0).AsString(), c->Fields(1).AsString()});
    return out;
}

// Joins row and column number with the unit separator character, so that row 1 with column 12 and
// row 11 with column 2 stay two keys where plain joining would give 112 for both. CellsReadBy
// returns keys with the same separator, which calculateWhole splits again.
QString cellKey(const QString& row, const QString& column) { return row + u'\x1f' + column; }


} // namespace

TTAF231Rule::TTAF231Rule(TADOConnection* connection, std::unique_ptr<TBillNumber> billNumber)
    : TRule(connection, std::move(billNumber)), m_connection(connection) { SetBlKindNo(QStringLiteral("TAF231")); }

TTAF231Rule::~TTAF231Rule() = default;

// Takes bill numbers separated by commas. One bill gives the grid its company and month, several
// bills are added up per cell without company or month, and an empty list is a new bill that takes
// both from the registered master. For several bills Recalculate therefore runs with an empty
// company and the date 1900-01-01.
void TTAF231Rule::BuildEntryGrid(TDataSet& grid, const QString& report, const QString& blNoList)
{
    // Busy() answers true from here until the recalculation at the end is done.
    m_busy = true;
    m_calc.reset(); // a new grid reads the report as it is now
    // The dataset is closed and emptied of its fields, from the last one backwards, because the
    // columns differ from report to report and CreateDataSet builds them anew from the
    // definitions.
    grid.Close();
    while (grid.FieldCount() > 0) grid.RemoveField(grid.Fields(grid.FieldCount() - 1));
    TFieldDefs& defs = grid.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("RowNo"), ftInteger);
    defs.Add(QStringLiteral("ProjectNo"), ftString, 20);
    defs.Add(QStringLiteral("ProjectName"), ftString, 100);
    defs.Add(QStringLiteral("HomochColumn"), ftFloat);
    defs.Add(QStringLiteral("ProphaseColumn"), ftFloat);
    const std::vector<ReportColumn> columns = columnsOf(connection(), report);
    // Each report column takes two fields: column 03 becomes RepColBudget_03 for the figure and
    // RepColBudget_03_C for its entry mark. Code that scans the fields tells the two apart by the
    // _C ending.
    for (const ReportColumn& c : columns) {
        defs.Add(ValueField(c.no), ftFloat);
        defs.Add(ValueField(c.no) + QStringLiteral("_C"), ftString, 20);
    }
    grid.CreateDataSet();
    grid.FieldByName(QStringLiteral("RowNo")).SetDisplayLabel(QStringLiteral("行号"));
    grid.FieldByName(QStringLiteral("ProjectName")).SetDisplayLabel(QStringLiteral("项目"));
    for (const char* hidden : {"ProjectNo", "HomochColumn", "ProphaseColumn"}) grid.FieldByName(QLatin1String(hidden)).SetVisible(false);
    for (const ReportColumn& c : columns) {
        grid.FieldByName(ValueField(c.no)).SetDisplayLabel(c.name);
        grid.FieldByName(ValueField(c.no) + QStringLiteral("_C")).SetVisible(false);
    }

    // The entry cells, and the company and month of a single bill.
    QHash<QString, int> entry;
    // The cells are keyed by row and column, and the lookups below pick out those of this report.
    // A missing mark is kept as 0, so such a cell still takes its stored figure but is not offered
    // for entry.
    auto e = bills::openRows(connection(), QStringLiteral("SELECT ReportProjNo, ReportColumnNo, ExpressionsMark FROM TAF222 WHERE Expressions = 'DNP16'"));
    for (e->First(); !e->Eof(); e->Next()) entry.insert(cellKey(e->Fields(0).AsString(), e->Fields(1).AsString()), e->Fields(2).IsNull() ? 0 : e->Fields(2).AsInteger());
    QString company;
    QDate month;
    const QStringList bills = blNoList.split(u',', Qt::SkipEmptyParts);
    if (bills.size() == 1) {
        auto b = bills::openRows(connection(), QStringLiteral("SELECT ComNo, YearMonth FROM TAF231 WHERE BlKindNo = 'TAF231' AND BlNo = :B"),
                                 {{QStringLiteral("B"), bills.front().trimmed()}});
        // When the bill is not found, company stays empty and month invalid; Recalculate accepts
        // both.
        if (!b->Eof()) {
            company = b->Fields(0).AsString();
            month = b->Fields(1).AsDateTime().toQDateTime().date();
        }
    } else if (const TDatasetInfo *entryGrid = DataSetInfo(QStringLiteral("TAF232")), *master = DataSetInfo(QStringLiteral("TAF231"));
               bills.isEmpty() && entryGrid && entryGrid->DataSet == &grid && master && master->DataSet && master->DataSet->Active()) {
        // A new bill's grid is calculated for the company and month it is started with.
        company = master->DataSet->FieldByName(QStringLiteral("ComNo")).AsString();
        if (!master->DataSet->FieldByName(QStringLiteral("YearMonth")).IsNull())
            month = master->DataSet->FieldByName(QStringLiteral("YearMonth")).AsDateTime().toQDateTime().date();
    }
    // The bills' sums per cell.
    QHash<QString, Currency> sums;
    // Each bill number gets a parameter of its own, so two bills give IN (:B0,:B1) with B0 and B1
    // bound to the trimmed numbers. A new bill skips the block, since an empty list would leave IN
    // () with nothing in it.
    if (!bills.isEmpty()) {
        bills::SqlArgs args;
        QStringList marks;
        for (int i = 0; i < bills.size(); ++i) {
            marks << QStringLiteral(":B%1").arg(i);
            args.emplace_back(QStringLiteral("B%1").arg(i), bills[i].trimmed());
        }
        auto s = bills::openRows(connection(),
                                 QStringLiteral("SELECT ReportProjNo, ReportColumnNo, SUM(Sum) FROM TAF232 WHERE BlNo IN (%1) GROUP BY ReportProjNo, ReportColumnNo")
                                     .arg(marks.join(u',')),
                                 args);
        for (s->First(); !s->Eof(); s->Next())
            if (!s->Fields(2).IsNull()) sums.insert(cellKey(s->Fields(0).AsString(), s->Fields(1).AsString()), s->Fields(2).AsCurrency());
    }
    TADOStoredProc items;
    items.SetProcedureName(QStringLiteral("TreeItemOrder"));
    items.SetConnection(&connection());
    items.Parameters().ParamByName(QStringLiteral("@TableName")).SetValue(QStringLiteral("TAF221"));
    items.Parameters().ParamByName(QStringLiteral("@ReportNo")).SetValue(report);
    items.Open();
    // The procedure's row order becomes the grid's row order, and k numbers it from 1.
    int k = 0;
    for (items.First(); !items.Eof(); items.Next()) {
        const QString row = items.FieldByName(QStringLiteral("ReportProjNo")).AsString();
        grid.Append();
        grid.FieldByName(QStringLiteral("RowNo")).SetAsInteger(++k);
        grid.FieldByName(QStringLiteral("ProjectNo")).SetAsString(row);
        // Two spaces per level show the tree in a flat grid: level 3 puts six spaces before the
        // name.
        grid.FieldByName(QStringLiteral("ProjectName"))
            .SetAsString(QString(2 * items.FieldByName(QStringLiteral("Level")).AsInteger(), u' ') + items.FieldByName(QStringLiteral("ReportProjName")).AsString());
        // Only cells found in entry take a stored sum. The others stay null here, and those with a
        // formula get their figure from the recalculation below. A sum of zero is left null as
        // well.
        for (const ReportColumn& c : columns) {
            const auto cell = entry.constFind(cellKey(row, c.no));
            if (cell == entry.cend()) continue;
            if (const auto s = sums.constFind(cellKey(row, c.no)); s != sums.cend() && *s != Currency())
                grid.FieldByName(ValueField(c.no)).SetValue(s->toDouble());
            if (*cell == 3) grid.FieldByName(ValueField(c.no) + QStringLiteral("_C")).SetAsString(QStringLiteral("100"));
        }
        grid.Post();
    }
    // The kept calculation was dropped at the start, so this call runs over the whole report.
    Recalculate(grid, report, company, month);
    m_busy = false;
}

namespace {

// A grid's figures as the value set keeps them: 0 is no figure.
std::optional<Currency> figureOf(const TField& f)
{
    // Null and 0 come out alike, so typing 0 into an empty cell does not count as a change in
    // calculateChanges.
    if (f.IsNull()) return std::nullopt;
    const Currency c = Currency::fromDouble(f.AsFloat());
    return c == Currency() ? std::nullopt : std::optional(c);
}

std::optional<Currency> figureOf(const Variant& v)
{
    if (v.isEmpty()) return std::nullopt;
    const Currency c = Currency::fromDouble(v.toDouble());
    return c == Currency() ? std::nullopt : std::optional(c);
}

// Brings an engine value to the same form as a grid value, so that the two can be compared
// directly.
std::optional<Currency> figureOf(const std::optional<Currency>& v) { return v && *v != Currency() ? v : std::nullopt; }

// Every row of a grid in sight while it is read or written, its filter put back afterwards.
class AllRows {
public:
    // The position is taken in the initializer list, before the body lifts the filter, so it names
    // a row of the filtered view. An empty grid has no position to take and keeps a default
    // bookmark.
    explicit AllRows(TDataSet& grid) : m_grid(grid), m_filtered(grid.Filtered()), m_at(grid.IsEmpty() ? TBookmark() : grid.GetBookmark())
    {
        if (m_filtered) m_grid.SetFiltered(false);
    }
    ~AllRows()
    {
        // The filter comes back before the position, and the bookmark is tested because the grid
        // may have become empty or lost the row in the meantime.
        if (m_filtered) m_grid.SetFiltered(true);
        if (!m_grid.IsEmpty() && m_grid.BookmarkValid(m_at)) m_grid.GotoBookmark(m_at);
    }
    // A copy would put filter and position back a second time.
    AllRows(const AllRows&) = delete;
    AllRows& operator=(const AllRows&) = delete;

private:
    TDataSet& m_grid;
    bool m_filtered;
    TBookmark m_at;
};

} // namespace

// The state calculateWhole leaves behind for calculateChanges. Grid, report, company and month are
// the key that Recalculate compares; the index tables link engine records and grid cells in both
// directions. The indexes hold only while the grid keeps its fields and row order and the value
// set keeps its records.
struct TTAF231Rule::EntryCalculation {
    TDataSet* grid = nullptr;
    QString report, company;
    QDate month;
    // Arguments, calculation and value set are kept together because calculateChanges hands the
    // same three to CalculateRecords.
    formula::RunArguments args;
    std::unique_ptr<formula::ReportCalculation> calculation;
    std::shared_ptr<formula::ReportValueSet> values;
    // Per record: the formula records that read it.
    std::vector<std::vector<size_t>> readers;
    // Per grid row (in the unfiltered order): its value fields and their records.
    struct Cell {
        int field;
        int record;
    };
    std::vector<std::vector<Cell>> rows;
    QHash<QString, int> rowOf; // ProjectNo -> row
    // Per record: its grid row and field, -1 when the grid does not show it.
    std::vector<std::pair<int, int>> place;
};

namespace {

bool isFormula(const QString& formula)
{
    // DNP16 stands where a figure is typed in, and an empty formula has nothing to calculate, so
    // both count as input.
    const QString f = formula.trimmed();
    return !f.isEmpty() && f != u"DNP16";
}

} // namespace

// Chooses between the two calculations. Company and month are brought to one form before they are
// compared with the key, so 15 March and 1 March of one year match, and so does a company with
// spaces around it. An invalid month becomes 1900-01-01.
void TTAF231Rule::Recalculate(TDataSet& grid, const QString& report, const QString& companyNo, const QDate& month)
{
    const QString company = companyNo.trimmed();
    const QDate first = month.isValid() ? QDate(month.year(), month.month(), 1) : QDate(1900, 1, 1);
    // The kept arguments and values belong to one company and month, so a change of either needs a
    // full run.
    if (m_calc && m_calc->grid == &grid && m_calc->report == report && m_calc->company == company && m_calc->month == first) {
        calculateChanges(grid);
        return;
    }
    calculateWhole(grid, report, company, first);
}

// Builds the value set, puts in the stored and then the shown figures, notes which formulas read
// which cells, calculates everything and writes the results to the grid. The old calculation is
// dropped first and the new one stored last, so an exception on the way leaves none and the next
// call starts here again.
void TTAF231Rule::calculateWhole(TDataSet& grid, const QString& report, const QString& company, const QDate& first)
{
    using namespace formula;
    m_calc.reset();
    auto calc = std::make_unique<EntryCalculation>();
    calc->grid = &grid;
    calc->report = report;
    calc->company = company;
    calc->month = first;
    // The period runs from the first to the last day of the month: for 2024-02-01, one month on is
    // 2024-03-01 and one day back from there is 2024-02-29.
    calc->args = RunArguments{report, first, first.addMonths(1).addDays(-1), QStringLiteral("JQ_1"), QStringLiteral("ComNo=") + company, RunMode::Companies};
    ReportCellList cells = BuildCellList(connection(), report);
    // The ordering has to come before BuildValueSet, which receives the cells in this order.
    OrderCellsByPriority(connection(), cells, report);
    calc->calculation = std::make_unique<ReportCalculation>(connection());
    calc->values = calc->calculation->BuildValueSet(calc->args, cells);
    ReportValueSet& values = *calc->values;
    // The lookups for stored and shown figures use the names of the first record; an empty value
    // set has no first record to ask.
    const QString names = values.Records().empty() ? QString() : values.Records().front().names;
    // Whatever the bill holds of the company and month, then what the grid holds now.
    if (!company.isEmpty()) {
        // These figures matter for cells the grid does not show. For a shown cell the loop over
        // the grid replaces them, with no figure when the grid cell is empty.
        auto s = bills::openRows(connection(),
                                 QStringLiteral("SELECT L.ReportProjNo, L.ReportColumnNo, L.Sum FROM TAF232 L INNER JOIN TAF231 M ON M.BlNo = L.BlNo "
                                                "WHERE M.ComNo = :C AND M.YearMonth = :M AND M.ReportNo = :R"),
                                 {{QStringLiteral("C"), company}, {QStringLiteral("M"), dayValue(first)}, {QStringLiteral("R"), report}});
        for (s->First(); !s->Eof(); s->Next())
            if (const int at = values.IndexOf(s->Fields(0).AsString(), s->Fields(1).AsString(), names); at >= 0)
                values.Records()[size_t(at)].value = s->Fields(2).IsNull() ? std::nullopt : figureOf(std::optional(s->Fields(2).AsCurrency()));
    }
    // The pair -1, -1 marks a record without a grid cell; calculateChanges may calculate such a
    // record but writes it nowhere.
    calc->place.assign(values.Records().size(), {-1, -1});
    {
        // The row numbers counted here are positions in the unfiltered grid, and the write loop
        // further down walks the rows in the same order, so both need the filter off.
        const AllRows all(grid);
        int r = 0;
        for (grid.First(); !grid.Eof(); grid.Next(), ++r) {
            const QString row = grid.FieldByName(QStringLiteral("ProjectNo")).AsString();
            calc->rowOf.insert(row, r);
            auto& shown = calc->rows.emplace_back();
            for (int f = 0; f < grid.FieldCount(); ++f) {
                const TField& field = grid.Fields(f);
                const QString name = field.FieldName();
                // The prefix RepColBudget_ has 13 characters, so mid(13) leaves the column number:
                // RepColBudget_03 gives 03. Entry marks share the prefix and are passed over by
                // their ending.
                if (!name.startsWith(QLatin1String("RepColBudget_")) || name.endsWith(QLatin1String("_C"))) continue;
                const int at = values.IndexOf(row, name.mid(13), names);
                if (at < 0) continue;
                shown.push_back({f, at});
                calc->place[size_t(at)] = {r, f};
                values.Records()[size_t(at)].value = figureOf(field);
            }
        }
    }
    calc->readers.assign(values.Records().size(), {});
    for (size_t i = 0; i < values.Records().size(); ++i) {
        const ReportValue& v = values.Records()[i];
        if (!isFormula(v.formula)) continue;
        // Turns the cells a formula reads into a list kept per cell read. If record 7 reads
        // records 2 and 5, then 7 is added to readers[2] and readers[5], and a change to either
        // finds it without going through the formulas again. Cells outside the value set are left
        // out.
        for (const QString& k : CellsReadBy(v.formula)) {
            const qsizetype bar = k.indexOf(u'\x1f');
            if (const int at = values.IndexOf(k.left(bar), k.mid(bar + 1), v.names); at >= 0) calc->readers[size_t(at)].push_back(i);
        }
    }
    calc->calculation->CalculateValueSet(calc->args, values);
    // The calculation object is kept and used again, so the messages of this run are not carried
    // into the next.
    calc->calculation->Errors.clear();
    // Every shown cell takes its figure (an entry cell keeps what was typed);
    // the grid follows once, after every row was written.
    {
        // AllRows is declared after the guard and so destroyed before it: filter and position are
        // back in place when the controls are switched on again.
        grid.DisableControls();
        const auto quiet = qScopeGuard([&grid] { grid.EnableControls(); });
        const AllRows all(grid);
        size_t r = 0;
        for (grid.First(); !grid.Eof() && r < calc->rows.size(); grid.Next(), ++r) {
            grid.Edit();
            for (const EntryCalculation::Cell& c : calc->rows[r]) {
                TField& field = grid.Fields(c.field);
                const auto& v = values.Records()[size_t(c.record)].value;
                // A cell without a figure is written as null and not as 0, so it shows empty and
                // no former result stays behind.
                if (v && *v != Currency()) field.SetValue(v->toDouble());
                else field.SetValue(Variant::null());
            }
            grid.Post();
        }
    }
    m_calc = std::move(calc);
}

// Finds the input cells whose grid value differs from the kept one, follows the readers to the
// formulas they reach, recalculates those and writes back the results that changed. It needs
// m_calc, whose match with the grid Recalculate has checked.
void TTAF231Rule::calculateChanges(TDataSet& grid)
{
    EntryCalculation& calc = *m_calc;
    std::vector<formula::ReportValue>& records = calc.values->Records();
    // The figures typed since the last calculation (read where the grid shows
    // them, without moving it), and every formula cell they reach.
    const int project = grid.FieldByName(QStringLiteral("ProjectNo")).Index();
    QHash<int, int> shownAt; // row -> its place in the grid's view
    std::vector<size_t> reach;
    for (int at = 0, count = grid.RecordCount(); at < count; ++at) {
        // A row whose project number the calculation does not know gives -1 and is skipped.
        const int r = calc.rowOf.value(grid.ValueAt(at, project).toString(), -1);
        if (r < 0) continue;
        shownAt.insert(r, at);
        for (const EntryCalculation::Cell& c : calc.rows[size_t(r)]) {
            formula::ReportValue& v = records[size_t(c.record)];
            // Formula cells hold results, so a difference there is not taken as typing; only input
            // cells start the walk below.
            if (isFormula(v.formula)) continue;
            const std::optional<Currency> now = figureOf(grid.ValueAt(at, c.field));
            if (now == figureOf(v.value)) continue;
            // The kept value is updated at once, so the recalculation reads the new figure and the
            // next call compares against it.
            v.value = now;
            reach.push_back(size_t(c.record));
        }
    }
    // Walks outwards from the typed cells. If B reads A and C reads B, typing into A queues B and
    // then C. The dirty mark lets a formula in only once, which saves double work and ends the
    // walk even when formulas read each other in a circle.
    std::vector<char> dirty(records.size(), 0);
    std::vector<size_t> recalculate;
    while (!reach.empty()) {
        const size_t at = reach.back();
        reach.pop_back();
        for (size_t reader : calc.readers[at])
            if (!dirty[reader]) {
                dirty[reader] = 1;
                recalculate.push_back(reader);
                reach.push_back(reader);
            }
    }
    if (recalculate.empty()) return;
    // The walk meets the records in no particular order; sorting puts them back into the order of
    // the value set.
    std::sort(recalculate.begin(), recalculate.end());
    std::vector<std::optional<Currency>> before;
    before.reserve(recalculate.size());
    // The old results are taken before the engine overwrites them, in step with the list, so
    // before[k] belongs to recalculate[k].
    for (size_t i : recalculate) before.push_back(figureOf(records[i].value));
    calc.calculation->CalculateRecords(calc.args, *calc.values, recalculate);
    calc.calculation->Errors.clear();
    // Only the cells whose figure changed are written, where the grid shows
    // them; the rows its view hides are reached with the view lifted.
    struct Write {
        int row, field;
        std::optional<Currency> figure;
    };
    std::vector<Write> shown, hidden;
    for (size_t k = 0; k < recalculate.size(); ++k) {
        const size_t i = recalculate[k];
        const int row = calc.place[i].first, field = calc.place[i].second;
        const std::optional<Currency> now = figureOf(records[i].value);
        // A record without a grid cell is dropped here, and so is a result that came out as
        // before: a typed figure that leaves a total at 500 causes no write to that total.
        if (row < 0 || now == before[k]) continue;
        (shownAt.contains(row) ? shown : hidden).push_back({row, field, now});
    }
    // Takes a record number counted from 1 in the view now in force, while shownAt counts from 0;
    // the call for the shown rows adds 1 for that.
    const auto write = [&grid](int recNo, const Write& w) {
        grid.SetRecNo(recNo);
        grid.Edit();
        if (w.figure) grid.Fields(w.field).SetValue(w.figure->toDouble());
        else grid.Fields(w.field).SetValue(Variant::null());
        grid.Post();
    };
    // The writes move the cursor, so the position is taken before the first and restored after the
    // last.
    const TBookmark at = grid.IsEmpty() ? TBookmark() : grid.GetBookmark();
    for (const Write& w : shown) write(shownAt.value(w.row) + 1, w);
    if (!hidden.empty()) {
        grid.DisableControls();
        const auto quiet = qScopeGuard([&grid] { grid.EnableControls(); });
        // With the filter off the positions in shownAt no longer apply, so a hidden row is found
        // by its project number, looked up backwards in rowOf.
        const AllRows all(grid);
        for (const Write& w : hidden)
            if (grid.Locate(QStringLiteral("ProjectNo"), Variant(calc.rowOf.key(w.row)))) write(grid.RecNo(), w);
    }
    if (!grid.IsEmpty() && grid.BookmarkValid(at)) grid.GotoBookmark(at);
}

// Accepts any day of the month and looks for a bill from its first day up to, but not including,
// the first of the next: for 15 March 2024, from 2024-03-01 to before 2024-04-01. A bill counts
// whatever day its YearMonth holds.
bool TTAF231Rule::ExistsManualData(const QString& report, const QString& company, const QDate& month)
{
    const QDate first(month.year(), month.month(), 1);
    auto r = bills::openRows(connection(),
                             QStringLiteral("SELECT BlNo FROM TAF231 WHERE BlKindNo = 'TAF231' AND ReportNo = :R AND ComNo = :C AND YearMonth >= :F AND YearMonth < :N"),
                             {{QStringLiteral("R"), report}, {QStringLiteral("C"), company}, {QStringLiteral("F"), dayValue(first)},
                              {QStringLiteral("N"), dayValue(first.addMonths(1))}});
    return !r->Eof();
}

// The entry column is found among the visible value fields by its display label, which must equal
// the name given to SetEntryColumn. When no field matches, the filter stays as it was.
void TTAF231Rule::FilterEntryRows(TDataSet& grid, bool showAll)
{
    if (!grid.Active()) return;
    if (showAll) {
        grid.SetFiltered(false);
        grid.SetFilter(QString());
        return;
    }
    for (int f = 0; f < grid.FieldCount(); ++f) {
        const TField& field = grid.Fields(f);
        if (!field.Visible() || field.DisplayLabel() != m_entryColumnName || !field.FieldName().startsWith(QLatin1String("RepColBudget_"))) continue;
        // For column 03 the filter reads RepColBudget_03_C = '100', the mark BuildEntryGrid sets
        // on cells offered for entry.
        const QString mark = field.FieldName() + QStringLiteral("_C");
        if (!grid.FindField(mark)) return;
        grid.SetFilter(mark + QStringLiteral(" = '100'"));
        grid.SetFiltered(true);
        return;
    }
}

// Throws with a message for the user at the first check that fails; the master is changed only
// after the checks have passed.
void TTAF231Rule::CheckMaster(TDataSet& master)
{
    for (const char* required : {"YearMonth", "ComNo"})
        if (master.FieldByName(QLatin1String(required)).IsNull() || master.FieldByName(QLatin1String(required)).AsString().trimmed().isEmpty())
            throw Exception(QStringLiteral("%1不能为空！").arg(master.FieldByName(QLatin1String(required)).DisplayLabel()));
    const QDate month = master.FieldByName(QStringLiteral("YearMonth")).AsDateTime().toQDateTime().date();
    const QDate first(month.year(), month.month(), 1);
    // The bill's own number is left out of the search, so saving an existing bill again does not
    // find itself.
    auto other = bills::openRows(connection(),
                                 QStringLiteral("SELECT BlNo FROM TAF231 WHERE BlKindNo = 'TAF231' AND ReportNo = :R AND ComNo = :C AND YearMonth >= :F "
                                                "AND YearMonth < :N AND BlNo <> :B"),
                                 {{QStringLiteral("R"), master.FieldByName(QStringLiteral("ReportNo")).AsString()},
                                  {QStringLiteral("C"), master.FieldByName(QStringLiteral("ComNo")).AsString()}, {QStringLiteral("F"), dayValue(first)},
                                  {QStringLiteral("N"), dayValue(first.addMonths(1))}, {QStringLiteral("B"), master.FieldByName(QStringLiteral("BlNo")).AsString()}});
    if (!other->Eof()) throw Exception(QStringLiteral("此报表已有相同年月、编制单位的报表数据单，请重新录入年月、编制单位！"));
    // A month entered as 2024-03-15 is stored as 2024-03-01, the form calculateWhole compares for
    // equality. A dataset that is only browsed has to enter edit mode before a field can be set;
    // during an insert or edit it is there already.
    if (month != first) {
        if (master.State() == dsBrowse) master.Edit();
        master.FieldByName(QStringLiteral("YearMonth")).SetValue(dayValue(first));
    }
}

void TTAF231Rule::BeforeSave()
{
    TRule::BeforeSave();
    if (TDatasetInfo* info = DataSetInfo(QStringLiteral("TAF231")); info && info->DataSet) CheckMaster(*info->DataSet);
}

// A new and a changed bill end in the same full rewrite, since WriteEntryRows removes old lines
// before it inserts.
void TTAF231Rule::AfterAppendPost()
{
    TRule::AfterAppendPost();
    writeRegisteredRows(false);
}

void TTAF231Rule::AfterEditPost()
{
    TRule::AfterEditPost();
    writeRegisteredRows(false);
}

// The lines go before the bill does, because writeRegisteredRows reads the bill number and the
// report from the master row.
void TTAF231Rule::BeforeDeleteBill()
{
    TRule::BeforeDeleteBill();
    writeRegisteredRows(true);
}

// Finds both datasets by their registered names and does nothing unless both are there. On a
// deletion WriteEntryRows gets a null grid and only removes lines.
void TTAF231Rule::writeRegisteredRows(bool deleting)
{
    TDatasetInfo* master = DataSetInfo(QStringLiteral("TAF231"));
    TDatasetInfo* grid = DataSetInfo(QStringLiteral("TAF232"));
    if (!master || !master->DataSet || !grid || !grid->DataSet) return;
    const QString blNo = master->DataSet->FieldByName(QStringLiteral("BlNo")).AsString();
    WriteEntryRows(blNo, master->DataSet->FieldByName(QStringLiteral("ReportNo")).AsString(), deleting ? nullptr : grid->DataSet);
    // The server checks again inside the save, so that two sessions saving the same month cannot both pass.
    if (!deleting) bills::callProcedure(connection(), QStringLiteral("CheckManualReportData;1"), {{QStringLiteral("@BlNo"), blNo}});
}

// Offers the companies with StopUseState 1 and passes the report's present ones as already chosen.
// Nothing is written when no chooser is set or when it answers false.
void TTAF231Rule::EditReportUnits(const QString& report, const QString& reportName)
{
    if (report.trimmed().isEmpty()) {
        messageBox(nullptr, QStringLiteral("报表为空，无法设置编制单位！"), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    TReportUnitsChoice choice;
    choice.Caption = QStringLiteral("设置“%1”的关联编制单位").arg(reportName);
    auto companies = bills::openRows(connection(), QStringLiteral("SELECT ComNo, ComCode, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode, ComNo"));
    for (companies->First(); !companies->Eof(); companies->Next())
        choice.Candidates.push_back({companies->Fields(0).AsString().trimmed(), companies->Fields(1).AsString().trimmed(),
                                     companies->Fields(2).AsString().trimmed()});
    auto current = bills::openRows(connection(), QStringLiteral("SELECT ComNo FROM TAF233 WHERE ReportNo = :R ORDER BY ComNo"), {{QStringLiteral("R"), report}});
    for (current->First(); !current->Eof(); current->Next()) choice.Chosen << current->Fields(0).AsString().trimmed();
    const auto& chooser = UnitChooser();
    if (!chooser || !chooser(choice)) return;
    // The report's companies replaced as a whole, or not at all.
    TADOTransaction transaction(connection());
    // Deleting first makes the inserts below the whole new list; with nothing chosen the report is
    // left without companies.
    bills::execute(connection(), QStringLiteral("DELETE FROM TAF233 WHERE ReportNo = :R"), {{QStringLiteral("R"), report}});
    for (const QString& com : choice.Chosen)
        bills::execute(connection(), QStringLiteral("INSERT INTO TAF233 (ReportNo, ComNo) VALUES (:R, :C)"),
                       {{QStringLiteral("R"), report}, {QStringLiteral("C"), com}});
    transaction.commit();
}

std::function<bool(TReportUnitsChoice&)>& TTAF231Rule::UnitChooser()
{
    // The static is created on the first call and shared by all rule objects; the returned
    // reference lets a caller set the chooser by assigning to it.
    static std::function<bool(TReportUnitsChoice&)> chooser;
    return chooser;
}

// Replaces the bill's lines for the report's columns and leaves lines of other columns alone. Each
// grid row and column gives one insert, so 40 rows with 3 columns run 120 statements.
void TTAF231Rule::WriteEntryRows(const QString& blNo, const QString& report, TDataSet* grid)
{
    bills::execute(connection(),
                   QStringLiteral("DELETE FROM TAF232 WHERE BlNo = :B AND ReportColumnNo IN (SELECT ReportColumnNo FROM TAF230 WHERE AscrReportNo = :R)"),
                   {{QStringLiteral("B"), blNo}, {QStringLiteral("R"), report}});
    if (!grid) return;
    const std::vector<ReportColumn> columns = columnsOf(connection(), report);
    // The rows a view of the grid hides are the bill's too.
    const AllRows all(*grid);
    for (grid->First(); !grid->Eof(); grid->Next())
        for (const ReportColumn& c : columns) {
            // The columns are read afresh, so one added to the report after the grid was built has
            // no field in it and is skipped.
            const TField* f = grid->FindField(ValueField(c.no));
            if (!f) continue;
            // An empty cell is stored as a line with a null sum, which BuildEntryGrid and
            // calculateWhole read back as no figure.
            bills::execute(connection(), QStringLiteral("INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES (:B, :P, :C, :S)"),
                           {{QStringLiteral("B"), blNo}, {QStringLiteral("P"), grid->FieldByName(QStringLiteral("ProjectNo")).AsString()},
                            {QStringLiteral("C"), c.no},
                            {QStringLiteral("S"), f->IsNull() ? Variant::null() : Variant(Currency::fromDouble(f->AsFloat()))}});
        }
}

} // namespace orvia
