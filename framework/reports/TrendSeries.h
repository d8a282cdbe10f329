#pragma once
// What every trend window shows: a matrix of labelled values handed in by
// its opener, and the series made of it, one a matrix row (one a column when
// the view is rotated). The grid, the charts and the export read the series,
// never the matrix.
//
// Labels may carry hidden markup: a prefix ending with a tab (a sequence or
// outline number) and a suffix starting with character 1 (a level number).
// Charts, legends and choice lists show the text between the two.
//
//     TTrendSet trend;
//     trend.ColumnCaption = "年月"; trend.RowCaption = "项目";
//     trend.SetMatrixSize(3, 13); ... fill trend.Matrix ...
//     trend.RebuildSeries();
//     auto [low, high] = trend.GetValueRange();

#include "platform/core/Currency.h"
#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace orvia {

struct TTrendPoint {
    Variant Label;
    Variant Value;
};
using TTrendArr = std::vector<TTrendPoint>;

// The shown text of a label: before the first character 1, after the first tab.
QString TrendLabelText(const QString& label);
// The label cut before its first character 1 only (its prefix kept).
QString TrendLabelWithoutLevel(const QString& label);
// The level after character 1, -1 when the label carries none.
int TrendLabelLevel(const QString& label);
// A value as the grid and the sums count it: null and text as 0.
Currency TrendValue(const Variant& value);

class TTrendSeries {
public:
    TTrendSeries() = default;
    virtual ~TTrendSeries() = default;
    TTrendSeries(const TTrendSeries&) = delete;
    TTrendSeries& operator=(const TTrendSeries&) = delete;

    QString Title;
    TTrendArr Points;
    // 0 made from the matrix, 1 a running total.
    int Kind = 0;
    int GridRow = -1;
    // The chart series drawing it now, none when it is not drawn.
    QObject* ChartSeries = nullptr;
    std::vector<std::unique_ptr<TTrendSeries>> Children;
    // The window's shown point indexes, in display order; shared by every series.
    const std::vector<int>* ShownColumns = nullptr;
    bool Visible = true;

    void SetPoints(const TTrendArr& points) { Points = points; }
    int ShownCount() const { return ShownColumns ? int(ShownColumns->size()) : 0; }
    // The label and the value of the point at display position k (empty, 0 outside).
    QString GetPointLabel(int k) const;
    double GetPointValue(int k) const;
    Currency GetPointAmount(int k) const;
    // Over every point, shown or not; 0 without points.
    double GetMaxValue() const;
    double GetMinValue() const;
    virtual void Refresh();
    TTrendSeries* FirstChild() const { return Children.empty() ? nullptr : Children.front().get(); }

protected:
    int pointIndex(int k) const;
};

class TOrignTrendSeries : public TTrendSeries {
public:
    bool HasCumulative = false;
};

// The running total of a series, owned by it.
class TAddTrendSeries : public TTrendSeries {
public:
    explicit TAddTrendSeries(TOrignTrendSeries& source);
    TOrignTrendSeries* Source;
    // Taken again from the source; a hidden point is 0 and adds nothing.
    void Refresh() override;
    // "累计" before the level suffix, else at the end.
    static QString CumulativeTitle(const QString& title);
};

// The matrix and the series of one trend window, without the window.
class TTrendSet {
public:
    TTrendSet();
    virtual ~TTrendSet();
    TTrendSet(const TTrendSet&) = delete;
    TTrendSet& operator=(const TTrendSet&) = delete;

    // M[0][j] the column labels, M[i][0] the row labels, M[i][j] the values.
    std::vector<std::vector<Variant>> Matrix;
    QString ColumnCaption;
    QString RowCaption;
    std::vector<int> ShownColumns;
    std::vector<std::unique_ptr<TOrignTrendSeries>> Series;
    // A company's short code by its name; set by the window over the companies' table.
    std::function<QString(const QString&)> CompanyCodes;

    void SetMatrixSize(int rows, int columns);
    int RowCount() const { return int(Matrix.size()); }
    int ColumnCount() const { return Matrix.empty() ? 0 : int(Matrix[0].size()); }
    // Rotated: one series a matrix column.
    virtual bool IsRotated() const { return m_rotated; }
    void SetRotated(bool on) { m_rotated = on; }

    TOrignTrendSeries& AddSeries();
    TOrignTrendSeries* GetSeries(int position) const;
    int SeriesCount() const { return int(Series.size()); }
    void ClearSeries();
    void BuildSeriesFromMatrix();
    // Every point shown, the series built again from the matrix.
    void RebuildSeries();
    void ResetShownColumns();
    void SetCumulative(TOrignTrendSeries& series, bool on);
    std::vector<int> GetVisibleSeries() const;
    void ApplyVisibility(const std::vector<int>& visible, const std::vector<int>& shown);
    // The chart's axis range over the visible series and every visible child.
    std::pair<double, double> GetValueRange() const;
    QString CompanyShortCode(const QString& name) const;
    // The X axis counts time: by its choice's text, else the caption the points come from.
    bool IsTimeAxis(const QString& xChoiceText) const;
    static bool IsTimeCaption(const QString& caption);

    // Pies show one pie a matrix column: the series made along the other
    // dimension, with only the shown entries and the largest `topCount`
    // (by absolute value) before one "其他".
    void BuildPieSeries(bool pie, int topCount);
    // Enters or leaves the pies' transposed series; the shown columns become
    // the visible series and back.
    void SwitchPieMode(bool on, int topCount);
    std::vector<int> CumulativeBeforePie;

private:
    void addSeriesFromMatrix(bool alongColumns, bool pie, int topCount);
    QString labelOf(const Variant& label, const QString& caption) const;
    bool m_rotated = false;
};

// The value grid of a trend window as texts: what the grid widget shows.
struct TTrendGrid {
    enum Sums { NoSums, RowAndColumn, SumRowOnly, SumColumnOnly };
    std::vector<QStringList> Cells;
    // The amounts behind the value cells (none in label cells and empty sum cells).
    std::vector<std::vector<std::optional<Currency>>> Amounts;
    // Rows written for the series of the window (black); the others are blue.
    std::vector<bool> SeriesRow;
    Sums SumLayout = NoSums;
    int rowCount() const { return int(Cells.size()); }
    int columnCount() const { return Cells.empty() ? 0 : int(Cells[0].size()); }
};

struct TTrendGridOptions {
    bool SumShown = false;
    // One direction of sums only (the cross-trend keeps its own total row).
    bool OneDirection = false;
};

// An amount as the grid shows it: "#,##0.00".
QString FormatTrendAmount(Currency value);

// Writes the grid from the series; sets each visible series' GridRow.
TTrendGrid BuildTrendGrid(TTrendSet& trend, const TTrendGridOptions& options);
// The grid as a workbook: texts in the header row and the label column,
// amounts as numbers in the grid's format "#,##0.00".
void WriteTrendWorkbook(const TTrendGrid& grid, const QString& fileName);

} // namespace orvia
