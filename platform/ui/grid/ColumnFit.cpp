/*
 * Measures titles and cell texts for a natural width per column, then either spreads those widths
 * over the viewport or sets them as they are. The fitter object runs this when its grid is shown
 * or resized; changed rows need a call to Fit. The widths are set within one update of the column
 * collection.
 */
#include "platform/ui/grid/ColumnFit.h"

#include "platform/ui/grid/DBGrid.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

namespace orvia {

namespace {

// Rows measured at most; the rest are assumed to be like them.
constexpr int MeasuredRows = 200;
constexpr int Padding = 12;

} // namespace

void FitColumns(TDBGrid& grid)
{
    TDataSetGridModel* model = grid.gridModel();
    const int columns = model->columnCount();
    if (columns == 0) return;
    const QFontMetrics cells(grid.font()), titles(grid.horizontalHeader()->font());
    // Narrower sections the header would widen again.
    const int MinimumWidth = grid.horizontalHeader()->minimumSectionSize();
    std::vector<TColumn*> shown;
    std::vector<int> natural;
    int total = 0;
    const int rows = std::min(model->rowCount(), MeasuredRows);
    for (int c = 0; c < columns; ++c) {
        TColumn* column = model->column(c);
        if (!column) continue;
        int widest = 0;
        for (const QString& level : column->TitleLevels()) widest = std::max(widest, titles.horizontalAdvance(level));
        for (int r = 0; r < rows; ++r)
            for (const QString& line : model->cellText(r, c).split(u'\n'))
                widest = std::max(widest, cells.horizontalAdvance(line));
        shown.push_back(column);
        natural.push_back(std::max(widest + Padding, MinimumWidth));
        total += natural.back();
    }
    if (shown.empty()) return;
    const int room = grid.viewport()->width();
    grid.Columns().BeginUpdate();
    // Stretching needs a visible grid with more room than the minimum widths take together;
    // otherwise the natural widths stand.
    if (grid.isVisible() && room > MinimumWidth * int(shown.size())) {
        int given = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            // The last column takes what is left, so rounding loses no pixel: natural widths 100
            // and 300 in a room of 800 give 100 * 800 / 400 = 200, then 800 - 200 = 600. The
            // product is taken in 64 bits against overflow.
            const int width = i + 1 == shown.size() ? room - given
                                                     : std::max(MinimumWidth, int(int64_t(natural[i]) * room / total));
            shown[i]->SetWidth(std::max(MinimumWidth, width));
            given += width;
        }
    } else {
        for (size_t i = 0; i < shown.size(); ++i) shown[i]->SetWidth(natural[i]);
    }
    grid.Columns().EndUpdate();
}

TGridColumnFitter::TGridColumnFitter(TDBGrid& grid) : QObject(&grid), m_grid(&grid) { grid.installEventFilter(this); }

void TGridColumnFitter::Fit()
{
    if (m_grid) FitColumns(*m_grid);
}

bool TGridColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) Fit();
    return QObject::eventFilter(watched, event);
}

} // namespace orvia
