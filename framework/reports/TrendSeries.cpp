/*
 * Holds the series of a trend chart, derives them from a label-and-value matrix, and lays them out
 * as a grid that can be written to a workbook. The set owns the matrix, the series and one list of
 * shown columns; its series point to that list, so a change to it affects what they all return.
 * Series run along the matrix's rows or columns depending on rotation, and pie mode swaps the two.
 * Cumulative series hang below their source as children and are recomputed by Refresh. Build the
 * series after the matrix is filled, and refresh them after the shown columns change.
 */
#include "framework/reports/TrendSeries.h"

#include "platform/sheet/TXlsxWriter.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace orvia {

namespace {

constexpr QChar LevelMark = QChar(1);
constexpr QChar PrefixEnd = QChar(9);

double amountToDouble(Currency c) { return c.toDouble(); }

} // namespace

// A label is made of an outline number, a tab, the text, character 1 and the level. For "1.2",
// tab, "East", character 1, "2" this returns everything before character 1, TrendLabelText returns
// "East", and TrendLabelLevel returns 2.
QString TrendLabelWithoutLevel(const QString& label)
{
    const qsizetype mark = label.indexOf(LevelMark);
    return mark < 0 ? label : label.left(mark);
}

QString TrendLabelText(const QString& label)
{
    const QString body = TrendLabelWithoutLevel(label);
    const qsizetype tab = body.indexOf(PrefixEnd);
    return tab < 0 ? body : body.mid(tab + 1);
}

int TrendLabelLevel(const QString& label)
{
    const qsizetype mark = label.indexOf(LevelMark);
    if (mark < 0)
        return -1;
    bool ok = false;
    const int level = label.mid(mark + 1).toInt(&ok);
    return ok ? level : -1;
}

Currency TrendValue(const Variant& value)
{
    if (value.isEmpty() || !value.isNumeric())
        return {};
    return value.toCurrency();
}

QString FormatTrendAmount(Currency value)
{
    // The scaled value counts ten-thousandths, so after rounding to two places the division by 100
    // loses nothing: -1234.56 is -12345600, which gives 123456 cents and "-1,234.56". An amount
    // that rounds to zero gets no minus sign.
    const int64_t scaled = value.rounded(2).scaled();
    const bool negative = scaled < 0;
    // Adding 1 before negating avoids overflow for the smallest int64 value, which has no positive
    // counterpart.
    const uint64_t magnitude = negative ? uint64_t(-(scaled + 1)) + 1 : uint64_t(scaled);
    const uint64_t cents = magnitude / 100;
    QString whole = QString::number(cents / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar(u'0'));
}

// ---- series ----

int TTrendSeries::pointIndex(int k) const
{
    // k counts the shown columns, not the points: with columns 0, 2, 3 shown, k = 1 means point 2.
    // An entry past the end of Points gives -1, which callers turn into an empty label or a zero
    // amount.
    if (!ShownColumns || k < 0 || k >= ShownCount())
        return -1;
    const int index = (*ShownColumns)[size_t(k)];
    return index >= 0 && index < int(Points.size()) ? index : -1;
}

QString TTrendSeries::GetPointLabel(int k) const
{
    const int i = pointIndex(k);
    return i < 0 ? QString() : Points[size_t(i)].Label.toString();
}

Currency TTrendSeries::GetPointAmount(int k) const
{
    const int i = pointIndex(k);
    return i < 0 ? Currency() : TrendValue(Points[size_t(i)].Value);
}

double TTrendSeries::GetPointValue(int k) const { return amountToDouble(GetPointAmount(k)); }

double TTrendSeries::GetMaxValue() const
{
    if (Points.empty())
        return 0;
    // Starting from the first point rather than from zero keeps the maximum of an all-negative
    // series negative. Hidden points count here too, as the loop does not look at ShownColumns.
    Currency best = TrendValue(Points.front().Value);
    for (const TTrendPoint& p : Points)
        best = std::max(best, TrendValue(p.Value));
    return best.toDouble();
}

double TTrendSeries::GetMinValue() const
{
    if (Points.empty())
        return 0;
    Currency least = TrendValue(Points.front().Value);
    for (const TTrendPoint& p : Points)
        least = std::min(least, TrendValue(p.Value));
    return least.toDouble();
}

void TTrendSeries::Refresh()
{
    for (const auto& child : Children)
        child->Refresh();
}

QString TAddTrendSeries::CumulativeTitle(const QString& title)
{
    QString out = title;
    // The word goes in front of the level mark; behind it, TrendLabelLevel could no longer read
    // the level as a number.
    const qsizetype mark = out.indexOf(LevelMark);
    if (mark < 0)
        out += QStringLiteral("累计");
    else
        out.insert(mark, QStringLiteral("累计"));
    return out;
}

// Starts with a running total over all points, hidden or not: 10, 20, 5 become 10, 30, 35. Only
// Refresh takes the shown columns into account. The source is kept as a plain pointer and must
// outlive this series.
TAddTrendSeries::TAddTrendSeries(TOrignTrendSeries& source) : Source(&source)
{
    Kind = 1;
    ShownColumns = source.ShownColumns;
    Title = CumulativeTitle(source.Title);
    Points = source.Points;
    Currency total;
    for (TTrendPoint& p : Points) {
        total += TrendValue(p.Value);
        p.Value = Variant(total);
    }
}

// Starts again from the source's points, so repeated calls do not add up twice. A hidden point
// becomes zero and adds nothing to the total: 10, 20, 5 with the middle one hidden become 10, 0,
// 15. Without a ShownColumns list, every point counts as hidden.
void TAddTrendSeries::Refresh()
{
    Title = CumulativeTitle(Source->Title);
    Points = Source->Points;
    std::vector<bool> shown(Points.size(), false);
    if (ShownColumns)
        for (int i : *ShownColumns)
            if (i >= 0 && i < int(shown.size()))
                shown[size_t(i)] = true;
    Currency total;
    for (size_t i = 0; i < Points.size(); ++i) {
        if (!shown[i]) {
            Points[i].Value = Variant(Currency());
            continue;
        }
        total += TrendValue(Points[i].Value);
        Points[i].Value = Variant(total);
    }
    TTrendSeries::Refresh();
}

// ---- the set ----

TTrendSet::TTrendSet()
{
    // A window starts with one empty series: every opener clears first.
    AddSeries();
}

TTrendSet::~TTrendSet() = default;

void TTrendSet::SetMatrixSize(int rows, int columns)
{
    // Negative sizes count as zero, and cells inside both the old and the new size keep their
    // values.
    Matrix.resize(size_t(std::max(rows, 0)));
    for (std::vector<Variant>& row : Matrix)
        row.resize(size_t(std::max(columns, 0)));
}

TOrignTrendSeries& TTrendSet::AddSeries()
{
    Series.push_back(std::make_unique<TOrignTrendSeries>());
    // The series refers to the set's own list, so it must not be used after the set is gone. The
    // returned reference stays valid when more series are added, because the vector holds
    // pointers.
    Series.back()->ShownColumns = &ShownColumns;
    return *Series.back();
}

TOrignTrendSeries* TTrendSet::GetSeries(int position) const
{
    return position >= 0 && position < SeriesCount() ? Series[size_t(position)].get() : nullptr;
}

void TTrendSet::ClearSeries()
{
    while (!Series.empty())
        Series.pop_back();
}

bool TTrendSet::IsTimeCaption(const QString& caption)
{
    return caption.contains(QStringLiteral("年月")) || caption == QStringLiteral("时间单位") || caption.contains(QStringLiteral("年份"));
}

bool TTrendSet::IsTimeAxis(const QString& xChoiceText) const
{
    // The points lie along the rows when rotated and along the columns otherwise, so that
    // dimension's caption decides.
    return xChoiceText == QStringLiteral("年月") || IsTimeCaption(IsRotated() ? RowCaption : ColumnCaption);
}

QString TTrendSet::CompanyShortCode(const QString& name) const
{
    const QString code = CompanyCodes ? CompanyCodes(name) : QString();
    // A missing lookup function or a blank code falls back to the full name, so the label does not
    // vanish.
    return code.trimmed().isEmpty() ? name : code;
}

QString TTrendSet::labelOf(const Variant& label, const QString& caption) const
{
    const QString text = label.toString();
    return caption == QStringLiteral("公司") ? CompanyShortCode(text) : text;
}

void TTrendSet::addSeriesFromMatrix(bool alongColumns, bool pie, int topCount)
{
    const int rows = RowCount();
    const int columns = ColumnCount();
    if (rows == 0 || columns == 0)
        return;
    // Row 0 and column 0 hold labels, hence the minus one. A matrix of 4 rows and 3 columns gives
    // two series of three points along the columns, or three series of two points along the rows.
    const int count = alongColumns ? columns - 1 : rows - 1;
    const int points = alongColumns ? rows - 1 : columns - 1;
    // Titles come from the labels of the dimension the series run along.
    const QString& titleCaption = alongColumns ? ColumnCaption : RowCaption;
    const QString& pointCaption = alongColumns ? RowCaption : ColumnCaption;
    std::vector<bool> shown;
    if (pie) {
        shown.assign(size_t(std::max(points, 0)), false);
        // Marking the shown points first lets bad entries be ignored and keeps the matrix order,
        // whatever order ShownColumns has.
        for (int i : ShownColumns)
            if (i >= 0 && i < points)
                shown[size_t(i)] = true;
    }
    for (int s = 1; s <= count; ++s) {
        TOrignTrendSeries& series = AddSeries();
        series.Title = labelOf(alongColumns ? Matrix[0][size_t(s)] : Matrix[size_t(s)][0], titleCaption);
        if (series.Title.isEmpty())
            series.Title = QStringLiteral("  ");
        TTrendArr out;
        out.reserve(size_t(std::max(points, 0)));
        for (int p = 0; p < points; ++p) {
            if (pie && !shown[size_t(p)])
                continue;
            const Variant& label = alongColumns ? Matrix[size_t(p) + 1][0] : Matrix[0][size_t(p) + 1];
            const Variant& value = alongColumns ? Matrix[size_t(p) + 1][size_t(s)] : Matrix[size_t(s)][size_t(p) + 1];
            out.push_back({Variant(labelOf(label, pointCaption)), value});
        }
        if (pie) {
            // Slices: the non-zero entries by absolute value, the smallest joined into "其他".
            TTrendArr slices;
            for (TTrendPoint& p : out) {
                Currency v = TrendValue(p.Value);
                if (v == Currency())
                    continue;
                // A slice has no sign, so a negative amount is drawn by its size.
                if (v < Currency())
                    v = -v;
                slices.push_back({Variant(p.Label.toString().trimmed()), Variant(v)});
            }
            std::stable_sort(slices.begin(), slices.end(), [](const TTrendPoint& a, const TTrendPoint& b) {
                return a.Value.toCurrency() > b.Value.toCurrency();
            });
            // With topCount 2, the amounts 50, -30, 20 and 10 become slices of 50, 30 and a joined
            // 30. A negative topCount joins nothing.
            if (topCount >= 0 && int(slices.size()) > topCount) {
                Currency rest;
                for (size_t i = size_t(topCount); i < slices.size(); ++i)
                    rest += slices[i].Value.toCurrency();
                slices.resize(size_t(topCount));
                slices.push_back({Variant(QStringLiteral("其他")), Variant(rest)});
            }
            out = std::move(slices);
        }
        series.SetPoints(out);
    }
}

void TTrendSet::BuildSeriesFromMatrix() { addSeriesFromMatrix(IsRotated(), false, -1); }

void TTrendSet::ResetShownColumns()
{
    // The count equals the points per series; an empty matrix gives -1 and leaves the list empty.
    const int n = IsRotated() ? RowCount() - 1 : ColumnCount() - 1;
    ShownColumns.clear();
    for (int i = 0; i < n; ++i)
        ShownColumns.push_back(i);
}

void TTrendSet::RebuildSeries()
{
    ResetShownColumns();
    // Building appends to the set, so the old series must go first or they would appear twice.
    ClearSeries();
    BuildSeriesFromMatrix();
}

void TTrendSet::SetCumulative(TOrignTrendSeries& series, bool on)
{
    // Without this check a second call with on would add another cumulative child.
    if (series.HasCumulative == on)
        return;
    series.HasCumulative = on;
    if (on) {
        // The child is owned by the very series it points to, so its source lives long enough. Its
        // first totals cover all points; ApplyVisibility brings them in line with the shown
        // columns.
        auto child = std::make_unique<TAddTrendSeries>(series);
        child->ShownColumns = &ShownColumns;
        series.Children.push_back(std::move(child));
        return;
    }
    const auto it = std::find_if(series.Children.begin(), series.Children.end(), [](const auto& c) { return c->Kind == 1; });
    if (it != series.Children.end())
        series.Children.erase(it);
}

std::vector<int> TTrendSet::GetVisibleSeries() const
{
    std::vector<int> out;
    for (int i = 0; i < SeriesCount(); ++i)
        if (Series[size_t(i)]->Visible)
            out.push_back(i);
    return out;
}

void TTrendSet::ApplyVisibility(const std::vector<int>& visible, const std::vector<int>& shown)
{
    // The list must change before Refresh, which reads it to decide which points enter the running
    // totals.
    ShownColumns = shown;
    for (int i = 0; i < SeriesCount(); ++i) {
        Series[size_t(i)]->Refresh();
        Series[size_t(i)]->Visible = std::find(visible.begin(), visible.end(), i) != visible.end();
    }
}

std::pair<double, double> TTrendSet::GetValueRange() const
{
    bool any = false;
    double low = 0, high = 0;
    const auto take = [&](const TTrendSeries& s) {
        const double mn = s.GetMinValue(), mx = s.GetMaxValue();
        low = any ? std::min(low, mn) : mn;
        high = any ? std::max(high, mx) : mx;
        any = true;
    };
    // Children are visited even below a hidden series, so a visible cumulative line still widens
    // the range when its source is switched off.
    std::function<void(const TTrendSeries&)> children = [&](const TTrendSeries& s) {
        for (const auto& c : s.Children) {
            if (c->Visible)
                take(*c);
            children(*c);
        }
    };
    for (const auto& s : Series) {
        if (s->Visible)
            take(*s);
        children(*s);
    }
    // Leaves a margin on both sides: 100 to 200 becomes 91 to 217, and -100 to -50 becomes -109 to
    // -45. The added 1 keeps the range open when all values are zero or nothing is visible.
    low = low >= 0 ? low * 0.92 - 1 : low * 1.08 - 1;
    high = high >= 0 ? high * 1.08 + 1 : high * 0.92 + 1;
    return {low, high};
}

void TTrendSet::BuildPieSeries(bool pie, int topCount)
{
    if (Matrix.empty())
        return;
    // Pie mode runs the series along the other dimension, so what were points become pies and what
    // were series become slices. With pie false this is the normal direction.
    const bool alongColumns = pie != IsRotated();
    addSeriesFromMatrix(alongColumns, pie, topCount);
}

void TTrendSet::SwitchPieMode(bool on, int topCount)
{
    // Series and points change places, so the two selections do as well. With 3 series over 12
    // months, series 0 and 2 visible and months 0 to 5 shown, pie mode builds 12 pies, shows the
    // first 6 and slices each by entries 0 and 2. Both lists must be read before the series are
    // cleared.
    const std::vector<int> shown = ShownColumns;
    const std::vector<int> visible = GetVisibleSeries();
    if (on) {
        // Clearing the series also destroys their cumulative children, so their positions are
        // noted here while they still exist.
        CumulativeBeforePie.clear();
        for (int i = 0; i < SeriesCount(); ++i)
            if (Series[size_t(i)]->HasCumulative)
                CumulativeBeforePie.push_back(i);
    }
    ClearSeries();
    // Must be set before building, since the slices are picked from this list.
    ShownColumns = visible;
    BuildPieSeries(on, topCount);
    for (int i = 0; i < SeriesCount(); ++i)
        Series[size_t(i)]->Visible = std::find(shown.begin(), shown.end(), i) != shown.end();
}

// ---- the grid ----

TTrendGrid BuildTrendGrid(TTrendSet& trend, const TTrendGridOptions& options)
{
    TTrendGrid grid;
    const QString corner = trend.RowCaption.isEmpty() ? trend.ColumnCaption : trend.ColumnCaption + u'\\' + trend.RowCaption;
    // The first series supplies the column count and headings even when it is hidden; the series
    // share one list of shown columns.
    const int valueColumns = trend.Series.empty() ? 0 : trend.Series.front()->ShownCount();
    QStringList head{corner};
    for (int k = 0; k < valueColumns; ++k)
        head << trend.Series.front()->GetPointLabel(k);
    grid.Cells.push_back(head);
    grid.SeriesRow.push_back(true);
    std::vector<Currency> columnSums(static_cast<size_t>(valueColumns));
    std::vector<std::optional<Currency>> rowSums;
    bool anyVisible = false;
    // Writes one series as a row. Only original series are counted in the sums; a cumulative row
    // repeats their amounts, so counting it would inflate the totals. Its entry in rowSums stays
    // empty.
    const auto writeRow = [&](TTrendSeries& s, bool counted) {
        QStringList cells{s.Title};
        std::vector<std::optional<Currency>> amounts(1);
        Currency sum;
        for (int k = 0; k < valueColumns; ++k) {
            const Currency v = s.GetPointAmount(k);
            cells << FormatTrendAmount(v);
            amounts.push_back(v);
            if (counted) {
                columnSums[size_t(k)] += v;
                sum += v;
            }
        }
        grid.Cells.push_back(cells);
        // Keeps Amounts in step with Cells: on the first call this adds the empty entry for the
        // heading row.
        grid.Amounts.resize(grid.Cells.size() - 1);
        grid.Amounts.push_back(amounts);
        grid.SeriesRow.push_back(counted);
        rowSums.push_back(counted ? std::optional<Currency>(sum) : std::nullopt);
    };
    std::function<void(TTrendSeries&)> children = [&](TTrendSeries& s) {
        for (const auto& c : s.Children) {
            if (c->Visible) {
                c->GridRow = grid.rowCount();
                writeRow(*c, false);
            }
            children(*c);
        }
    };
    for (const auto& s : trend.Series) {
        if (s->Visible) {
            // Taken before the row is added, so the count is the index the row is about to get.
            s->GridRow = grid.rowCount();
            writeRow(*s, true);
            anyVisible = true;
        }
        children(*s);
    }
    grid.Amounts.resize(grid.Cells.size());
    if (!options.SumShown || !anyVisible)
        return grid;
    const QString total = QStringLiteral("合计");
    Currency grand;
    for (Currency c : columnSums)
        grand += c;
    const auto addSumRow = [&](bool withGrand) {
        QStringList cells{total};
        std::vector<std::optional<Currency>> amounts(1);
        for (Currency c : columnSums) {
            cells << FormatTrendAmount(c);
            amounts.push_back(c);
        }
        if (withGrand) {
            cells << FormatTrendAmount(grand);
            amounts.push_back(grand);
        }
        grid.Cells.push_back(cells);
        grid.Amounts.push_back(amounts);
        grid.SeriesRow.push_back(false);
    };
    const auto addSumColumn = [&] {
        grid.Cells[0] << total;
        grid.Amounts[0].resize(size_t(grid.columnCount()));
        for (size_t r = 1; r < grid.Cells.size(); ++r) {
            // rowSums has no entry for the heading, so grid row r belongs to r - 1. The sum row
            // has no entry either, which is why the sum column must be added before it.
            const std::optional<Currency>& sum = rowSums[r - 1];
            grid.Cells[r] << (sum ? FormatTrendAmount(*sum) : QString());
            grid.Amounts[r].push_back(sum);
        }
    };
    if (options.OneDirection) {
        // Either way the sums run over the matrix's rows: rotated, these are a series' points, so
        // each grid row is summed; otherwise they are the series, so each grid column is.
        if (trend.IsRotated()) {
            addSumColumn();
            grid.SumLayout = TTrendGrid::SumColumnOnly;
        } else {
            addSumRow(false);
            grid.SumLayout = TTrendGrid::SumRowOnly;
        }
        return grid;
    }
    // For series of 10, 20 and 5, 5 the column gives 30 and 10, and the row gives 15, 25 and the
    // grand total 40.
    addSumColumn();
    addSumRow(true);
    grid.SumLayout = TTrendGrid::RowAndColumn;
    return grid;
}

void WriteTrendWorkbook(const TTrendGrid& grid, const QString& fileName)
{
    TXlsxWriter book(fileName, true);
    book.AddSheet(QStringLiteral("Sheet1"));
    std::vector<double> widths(size_t(grid.columnCount()), 8);
    for (const QStringList& row : grid.Cells)
        for (int c = 0; c < row.size() && c < int(widths.size()); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], TXlsxWriter::TextWidth(row[c]) + 2);
    // Widths first: in constant-memory mode rows go to the file as they are written.
    for (size_t c = 0; c < widths.size(); ++c)
        book.SetColumnWidth(int(c), widths[c]);
    TCellFormat amount;
    amount.numberFormat = QStringLiteral("#,##0.00");
    for (int r = 0; r < grid.rowCount(); ++r) {
        const QStringList& cells = grid.Cells[size_t(r)];
        const auto& amounts = grid.Amounts[size_t(r)];
        for (int c = 0; c < cells.size(); ++c) {
            // Amounts go out as numbers so that the sheet can calculate with them, while headings,
            // titles and cells without an amount stay text. The number keeps decimals beyond the
            // two that the format shows.
            if (r > 0 && c > 0 && c < int(amounts.size()) && amounts[size_t(c)])
                book.WriteNumber(r, c, amounts[size_t(c)]->toDouble(), amount);
            else if (!cells[c].isEmpty())
                book.WriteText(r, c, cells[c]);
        }
    }
    book.Close();
}

} // namespace orvia
