#pragma once
// The boxes of a chart grid: content blocks that know their node, their
// parent and child cells, their span, and how to place themselves in the
// grid. Tree cells expand and fold their children; data-grid cells sit on
// a regular rows × columns grid.

#include "framework/controls/content/VQBlockControl.h"
#include "platform/core/Variant.h"

#include <QRect>

namespace orvia {

class TChartGrid;
class TChartNode;

enum TNodeOrientation { noPortrait, noLandscape };

class TChartCell : public VQBlockControl {
    Q_OBJECT
public:
    explicit TChartCell(QWidget* parent = nullptr);
    ~TChartCell() override;

    int Index = 0;
    int ColSpan = 1;
    TChartGrid* Grid = nullptr;
    TChartNode* Node = nullptr;
    std::vector<TChartCell*> Children;
    std::vector<TChartCell*> Parents;
    bool Expanded = true;

    void AddChild(TChartCell* cell);
    bool HasChild(const TChartCell* cell) const;
    bool HasParent(const TChartCell* cell) const;
    TChartCell* GetChild(int index) const { return Children.at(size_t(index)); }
    TChartCell* GetParent(int index) const { return Parents.at(size_t(index)); }
    int ChildCount() const { return int(Children.size()); }
    int ParentCount() const { return int(Parents.size()); }
    bool HasChildren() const { return !Children.empty(); }
    Variant GetKey() const;
    TNodeOrientation GetOrientation() const;
    int ColumnBorder() const;
    int RowBorder() const;
    void SetCellHeight(int h);
    void SetCellWidth(int w);
    int GetCellHeight() const { return m_cellHeight; }
    int GetCellWidth() const { return m_cellWidth; }
    // Fills the grid (all other cells hidden) or goes back to its place.
    void SetCellMaximized(bool maximized);
    bool CellMaximized() const { return m_cellMaximized; }
    void AdjustSpans();
    // The bounds kept while maximized.
    QRect SavedBounds() const { return m_saved; }

    virtual TChartCell* HitTest(int x, int y);
    virtual TChartCell* CellAtPos(int x, int y);
    virtual void SetExpanded(bool expanded);
    virtual void ShowChildren(bool show);
    virtual void PlaceTop();
    virtual void PlaceLeft();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The hidden root: the grid's root cell when the root node is no data node.
    bool isHiddenRoot(const TChartCell* cell) const;
    void placedLeft(int left);
    void placedTop(int top);

    int m_cellHeight = 25;
    int m_cellWidth = 100;
    bool m_cellMaximized = false;
    QRect m_saved;
};

class TTreeChartCell : public TChartCell {
    Q_OBJECT
public:
    using TChartCell::TChartCell;
    int Level() const;
    void SetExpanded(bool expanded) override;
    void ShowChildren(bool show) override;
};

class TDataGridChartCell : public TTreeChartCell {
    Q_OBJECT
public:
    using TTreeChartCell::TTreeChartCell;
    int RowSpan = 1;
    int Column() const;
    int Row() const;
    void PlaceTop() override;
    void PlaceLeft() override;
};

} // namespace orvia
