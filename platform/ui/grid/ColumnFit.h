#pragma once
// Fits the shown columns of a grid to its visible width: each column gets a
// share in proportion to its widest text (title or cell), so that together they
// fill the width without a horizontal scroll bar when there is room. A grid not
// shown yet gets the natural widths.

#include <QObject>
#include <QPointer>

namespace orvia {

class TDBGrid;

void FitColumns(TDBGrid& grid);

// Fits a grid's columns again whenever the grid changes its size; Fit() after
// new rows.
class TGridColumnFitter : public QObject {
    Q_OBJECT
public:
    explicit TGridColumnFitter(TDBGrid& grid);
    void Fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<TDBGrid> m_grid;
};

} // namespace orvia
