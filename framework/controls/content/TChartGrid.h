#pragma once
// A scroll box that shows a node graph as boxes: one content block per
// node, level by level (left to right in landscape, top to bottom in
// portrait), with optional title boxes naming the levels. The owner builds
// the graph and hands over its root; the grid owns the cells it makes.

#include "framework/controls/content/TChartCell.h"

#include <QScrollArea>
#include <functional>
#include <vector>

namespace orvia {

class TChartNode;
class TDataSet;

class TChartGrid : public QScrollArea {
    Q_OBJECT
public:
    using CellEvent = std::function<void(TChartCell*)>;
    using DrawCellEvent = std::function<void(TChartCell*, const QString&)>;

    explicit TChartGrid(QWidget* parent = nullptr);
    ~TChartGrid() override;

    int Topborder = 5, Leftborder = 5;
    int RowBorder = 0, CoumlnBorder = 0;
    int CellDefaultWidth = 52, CellDefaultHeight = 25;
    bool AutoFitColWidths = true, AutoFitRowHeights = true;
    bool ShowTitle = true;
    CellEvent OnCellClick, OnCellDbClick, OnCreateCell;
    TDataSet* DataSet = nullptr;
    TDataSet* TitleDataSet = nullptr;
    QString TitleKeyField = QStringLiteral("LayNo");
    QString TitleDisplayField = QStringLiteral("Title");
    int TitleHeight = 30;
    DrawCellEvent OnDrawDataCell, OnDrawTitleCell;
    bool NullCellVisible = false;
    QColor FrameColor = QColor(231, 239, 248);

    TNodeOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TNodeOrientation orientation);
    bool TitleEnable() const { return m_titleEnable; }
    void SetTitleEnable(bool enable);
    int ContentHeight() { return GetContentHeight(); }

    TChartNode* Root = nullptr;
    TChartCell* RootCell = nullptr;
    int RowCount = 0, ColCount = 0;
    int UpdateCount = 0;
    bool Building() const { return m_building; }

    const std::vector<TChartCell*>& Cells() const { return m_cells; }
    TChartCell* GetCell(int index) const { return m_cells.at(size_t(index)); }
    int CellCount() const { return int(m_cells.size()); }
    TChartCell* FindCell(const TChartNode* node) const;
    void ClearCells();
    TChartCell* CurrentCell() const { return m_currentCell; }
    TChartCell* GetCurrentCell() const { return m_currentCell; }
    void SetCurrentCell(TChartCell* cell);
    // The widget the cells sit on.
    QWidget* canvas() const { return widget(); }
    // Sizes the canvas to the cells shown.
    void fitCanvas();

    virtual void BeforeBuild() {}
    virtual void CellClick(TChartCell* cell);
    virtual void CellDblClick(TChartCell* cell);
    virtual int GetSpan(const TChartNode* node);
    virtual TChartCell* NewCell(QWidget* parent);
    virtual TChartGrid* NewGrid(QWidget* parent);
    virtual void SetupCell(TChartCell*) {}
    virtual int GetColCount();
    virtual int GetContentHeight();
    virtual bool LocateCurrentRecord() { return false; }
    virtual void Rebuild();
    virtual void DrawDataCells();
    virtual void DrawTitleCells();
    virtual void DrawCells();
    virtual void ArrangeCells(bool force);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void buildCells(TChartNode* node, TChartCell* parentCell);
    void rebuildBase();
    // The default column width that fills the grid's width.
    void fitDefaultWidth();
    void placeCells(bool tops, bool lefts);
    int rowGap() const { return RowBorder == 0 ? -1 : RowBorder; }
    int colGap() const { return CoumlnBorder == 0 ? -1 : CoumlnBorder; }

    std::vector<TChartCell*> m_cells;
    TChartCell* m_currentCell = nullptr;
    int m_contentHeight = 0;
    bool m_building = false;
    TNodeOrientation m_orientation = noLandscape;
    bool m_titleEnable = true;
};

} // namespace orvia
