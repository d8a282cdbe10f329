#pragma once
// A chart grid that builds its graph from a dataset with key, parent-key and
// display columns, and its title boxes from a second dataset whose texts
// may name a group ("group|level"). Box heights follow the subtrees.

#include "framework/controls/content/TChartGrid.h"
#include "framework/controls/content/TChartNode.h"

#include <memory>

namespace orvia {

class TTreeChartGrid : public TChartGrid {
    Q_OBJECT
public:
    explicit TTreeChartGrid(QWidget* parent = nullptr);
    ~TTreeChartGrid() override;

    QString KeyField, SortStr, DisplayField, ParentKeyField, IsDisplayField;
    bool FitToText = false;
    TTreeChartData* ChartData() const { return m_chartData.get(); }

    void BeforeBuild() override;
    TChartCell* NewCell(QWidget* parent) override;
    TChartGrid* NewGrid(QWidget* parent) override;
    int GetContentHeight() override;
    bool LocateCurrentRecord() override;
    void Rebuild() override;
    void ArrangeCells(bool force) override;
    virtual void GrowLastChild(TChartCell* cell, int amount);
    virtual int FitHeights(TChartCell* cell);

protected:
    void fitWidths(bool force, int oldWidth);

    std::unique_ptr<TChartData> m_titleData;
    std::unique_ptr<TTreeChartData> m_chartData;
};

} // namespace orvia
