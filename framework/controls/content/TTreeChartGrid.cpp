/*
 * Builds a tree of boxes from parent and child records, one column per level, with optional title
 * boxes. Rebuild drops the old cells and nodes, lets BeforeBuild make the title nodes, and hands
 * their root to the chart data that loads the records. ArrangeCells sizes the boxes, heights from
 * the leaves up and then widths per level, before placing them. Cells point at nodes held by
 * m_titleData and m_chartData, so they have to be cleared before those are reset.
 */
#include "framework/controls/content/TTreeChartGrid.h"

#include "platform/db/DataSet.h"

#include <QFontMetrics>
#include <map>

namespace orvia {

TTreeChartGrid::TTreeChartGrid(QWidget* parent) : TChartGrid(parent)
{
    setObjectName(QStringLiteral("TTreeChartGrid"));
}

// The node holders are members and are destroyed right after this body, so the cells pointing at
// their nodes go first.
TTreeChartGrid::~TTreeChartGrid() { ClearCells(); }

TChartCell* TTreeChartGrid::NewCell(QWidget* parent) { return new TTreeChartCell(parent); }
TChartGrid* TTreeChartGrid::NewGrid(QWidget* parent) { return new TTreeChartGrid(parent); }

// Makes two chains of nodes, one node per level deep: the groups and the titles proper. The texts
// "A|x", "A|y", "B|z" give the groups A (ColSpan 2) and B, and the titles x, y, z. Without an open
// title data set only the bare root remains.
void TTreeChartGrid::BeforeBuild()
{
    m_titleData = std::make_unique<TChartData>();
    Root = m_titleData->Root;
    if (!TitleDataSet || !TitleDataSet->Active())
        return;
    TDataSet& titles = *TitleDataSet;
    // The key order decides which level a title heads, and only neighbouring records with the same
    // group text share one group box.
    titles.SetSort(TitleKeyField);
    TChartNode* lastGroup = Root;
    TChartNode* lastTitle = Root;
    titles.DisableControls();
    try {
        for (titles.First(); !titles.Eof(); titles.Next()) {
            const Variant key = titles.FieldByName(TitleKeyField).Value();
            const QStringList parts = titles.FieldByName(TitleDisplayField).AsString().split(u'|');
            QString own = parts.value(0);
            if (parts.size() > 1) {
                if (lastGroup == Root || parts[0] != lastGroup->Text) {
                    TChartNode* group = m_titleData->newNode();
                    group->Kind = TChartNode::Title;
                    group->Key = key;
                    group->Text = parts[0];
                    lastGroup->AddChild(group);
                    lastGroup = group;
                } else {
                    ++lastGroup->ColSpan;
                }
                own = parts[1];
            }
            TChartNode* title = m_titleData->newNode();
            title->Kind = TChartNode::Title;
            title->Key = key;
            title->Text = own;
            lastTitle->AddChild(title);
            lastTitle = title;
        }
    } catch (...) {
        // Controls are enabled again on the failing path too, otherwise the data set would stay
        // disabled after the exception.
        titles.EnableControls();
        throw;
    }
    titles.EnableControls();
}

void TTreeChartGrid::Rebuild()
{
    if (DataSet) {
        ClearCells();
        m_chartData.reset();
        m_titleData.reset();
        Root = nullptr;
    }
    if (ShowTitle && TitleDataSet)
        BeforeBuild();
    if (DataSet) {
        // Root is the title root when BeforeBuild ran just above, otherwise null.
        m_chartData = std::make_unique<TTreeChartData>(Root);
        m_chartData->SortStr = SortStr;
        m_chartData->KeyField = KeyField;
        m_chartData->DisplayField = DisplayField;
        m_chartData->ParentKeyField = ParentKeyField;
        m_chartData->IsDisplayField = IsDisplayField;
        if (DataSet->Active())
            m_chartData->Load(*DataSet);
        Root = m_chartData->Root;
    }
    rebuildBase();
}

int TTreeChartGrid::GetContentHeight() { return (RootCell ? RootCell->height() : 0) + Topborder; }

bool TTreeChartGrid::LocateCurrentRecord()
{
    if (!DataSet || !m_currentCell || !m_currentCell->Node)
        return false;
    // Moves the data set to the record whose key the current cell's node carries.
    return DataSet->Locate(KeyField, m_currentCell->Node->Key);
}

void TTreeChartGrid::GrowLastChild(TChartCell* cell, int amount)
{
    if (!cell || cell->Children.empty())
        return;
    TChartCell* last = cell->Children.back();
    last->SetCellHeight(last->GetCellHeight() + amount);
    // The extra height goes down the whole chain of last children, so that their lower edges stay
    // level with the parent's.
    GrowLastChild(last, amount);
}

// Works bottom up: a parent is as high as its children plus the gaps between them. Three children
// of 40 with a gap of 4 give 128; if the parent's own text needs 150, the last child grows by 22.
int TTreeChartGrid::FitHeights(TChartCell* cell)
{
    if (!cell || (cell->isHidden() && !m_building))
        return 0;
    const int rb = rowGap();
    int h = 0;
    if (cell->HasChildren()) {
        for (TChartCell* child : cell->Children)
            h += FitHeights(child) + rb;
        h -= rb;
        if (AutoFitRowHeights && h < cell->GetPreferredHeight()) {
            GrowLastChild(cell, cell->GetPreferredHeight() - h);
            h = cell->GetPreferredHeight();
        }
    } else if (cell->Node && cell->Node->Kind == TChartNode::Title) {
        h = TitleHeight;
    } else {
        h = AutoFitRowHeights ? std::max(CellDefaultHeight, cell->GetPreferredHeight()) : CellDefaultHeight;
    }
    cell->SetCellHeight(h);
    return h;
}

void TTreeChartGrid::ArrangeCells(bool force)
{
    if (UpdateCount > 0 || !RootCell)
        return;
    // fitWidths may change CellDefaultWidth, so the old value is kept to tell whether the cells
    // have to move sideways.
    const int oldWidth = CellDefaultWidth;
    FitHeights(RootCell);
    m_contentHeight = GetContentHeight();
    fitWidths(force, oldWidth);
    const bool lefts = force || CellDefaultWidth != oldWidth;
    placeCells(true, lefts);
}

void TTreeChartGrid::fitWidths(bool force, int oldWidth)
{
    if (FitToText) {
        if (!force)
            return;
        // The widest text of each level, measured in the grid's font.
        const QFontMetrics metrics(font());
        std::map<int, int> widest;
        for (TChartCell* c : m_cells) {
            const int level = static_cast<TTreeChartCell*>(c)->Level();
            for (const QString& line : c->GetContentText().split(u'\r'))
                widest[level] = std::max(widest[level], metrics.horizontalAdvance(line));
        }
        // A box spanning several levels gets their widths plus the gaps: levels of 50 and 70 with
        // a gap of 10 make 130 for ColSpan 2.
        const int cb = colGap();
        for (TChartCell* c : m_cells) {
            const int level = static_cast<TTreeChartCell*>(c)->Level();
            int w = widest[level];
            for (int l = level + 1; l < level + c->ColSpan; ++l)
                w += widest[l] + cb;
            c->SetCellWidth(w);
        }
        if (RootCell)
            RootCell->SetCellWidth(0);
        return;
    }
    if (AutoFitColWidths)
        fitDefaultWidth();
    if (force || CellDefaultWidth != oldWidth) {
        for (TChartCell* c : m_cells)
            c->SetCellWidth(c->ColSpan * CellDefaultWidth + (c->ColSpan - 1) * CoumlnBorder);
        if (RootCell)
            RootCell->SetCellWidth(0);
    }
}

} // namespace orvia
