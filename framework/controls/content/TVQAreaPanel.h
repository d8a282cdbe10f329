#pragma once
// A panel of content blocks in a fixed grid of RowCount × ColCount, with a
// spacing between blocks and a fixed block height. It does not know what the
// blocks show: its owner fills each block by its 1-based position and hears
// of clicks and double clicks. The layout may come from a one-row layout
// dataset (RowNum, ColNum, SB, IfAdaptRowHeight, RowHeight).

#include "framework/controls/content/TChartNode.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace orvia {

class TChartCell;
class TDataGrid;
class TDataSet;
class VQBlockControl;

class TVQAreaPanel : public QWidget {
    Q_OBJECT
public:
    explicit TVQAreaPanel(QWidget* parent = nullptr);
    ~TVQAreaPanel() override;

    std::function<void(VQBlockControl*, int position)> OnDrawBlock;
    std::function<void(VQBlockControl*)> OnBlockClick, OnBlockDblClick;
    int RowCount = 3;
    int ColCount = 3;
    int Spacing = 5;
    bool AdaptRowHeight = false;
    int RowHeight = 205;

    TDataGrid* grid() const { return m_grid; }
    TDataSet* LayoutDataSet() const { return m_layout.get(); }
    // The layout dataset becomes a clone of `dataSet` (which must be open).
    void SetLayoutDataSet(TDataSet& dataSet);
    // The block at a 1-based position; null when there is none.
    TChartCell* blockAt(int position) const;

    virtual void BuildNodes();
    virtual void LoadLayout();
    virtual void DoSettingsClick(VQBlockControl*) {}
    virtual void HookBlock(VQBlockControl* block);
    virtual void DoDrawBlock(VQBlockControl* block);
    virtual void DoBlockClick(VQBlockControl* block);
    virtual void DoBlockDblClick(VQBlockControl* block);
    virtual void RefreshLayout();
    virtual void ArrangeBlocks();
    void Relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateCell(TChartCell* block);
    void DrawDataCell(TChartCell* block, const QString& text);

    TDataGrid* m_grid = nullptr;
    std::unique_ptr<TChartData> m_nodes;
    std::unique_ptr<TDataSet> m_layout;
};

} // namespace orvia
