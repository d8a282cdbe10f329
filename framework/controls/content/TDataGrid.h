#pragma once
// A chart grid that places its graph on a regular rows × columns grid of
// equal boxes (the block pages of the area panel).

#include "framework/controls/content/TTreeChartGrid.h"

namespace orvia {

class TDataGrid : public TTreeChartGrid {
    Q_OBJECT
public:
    explicit TDataGrid(QWidget* parent = nullptr);
    int GetSpan(const TChartNode* node) override;
    TChartCell* NewCell(QWidget* parent) override;
    TChartGrid* NewGrid(QWidget* parent) override;
    void SetupCell(TChartCell* cell) override;
    int GetColCount() override;
    int FitHeights(TChartCell* cell) override;
};

} // namespace orvia
