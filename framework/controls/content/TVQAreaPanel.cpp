/*
 * Shows a fixed raster of numbered blocks inside an embedded grid and passes their drawing and
 * clicks on to the host's handlers. The raster's values come from a layout data set:
 * SetLayoutDataSet takes it over, LoadLayout reads it into the fields, and Relayout builds the
 * nodes and the grid from those fields. RefreshLayout does the last two in that order, while a
 * resize only arranges the existing blocks again.
 */
#include "framework/controls/content/TVQAreaPanel.h"

#include "framework/controls/content/TDataGrid.h"
#include "platform/db/DataSet.h"

#include <QVBoxLayout>
#include <cmath>

namespace orvia {

TVQAreaPanel::TVQAreaPanel(QWidget* parent) : QWidget(parent), m_layout(std::make_unique<TDataSet>())
{
    setObjectName(QStringLiteral("TVQAreaPanel"));
    setAutoFillBackground(true);
    QPalette p = palette();
    // Auto-fill paints with the Window role, so that role is given the Base colour.
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new TDataGrid(this);
    layout->addWidget(m_grid);
    m_grid->OnDrawDataCell = [this](TChartCell* c, const QString& text) { DrawDataCell(c, text); };
    m_grid->OnCreateCell = [this](TChartCell* c) { CreateCell(c); };
    m_grid->OnCellClick = [this](TChartCell* c) { DoBlockClick(c); };
}

TVQAreaPanel::~TVQAreaPanel()
{
    // The cells point at the nodes: they go first.
    m_grid->ClearCells();
    // m_nodes is destroyed before the QWidget base deletes the child grid, which must not keep a
    // pointer to its root.
    m_grid->Root = nullptr;
}

void TVQAreaPanel::SetLayoutDataSet(TDataSet& dataSet)
{
    m_layout->Close();
    m_layout->Clone(dataSet, ltBatchOptimistic);
}

void TVQAreaPanel::LoadLayout()
{
    // With no layout record the fields keep their current values.
    if (!m_layout->Active() || m_layout->IsEmpty())
        return;
    RowCount = m_layout->FieldByName(QStringLiteral("RowNum")).AsInteger();
    ColCount = m_layout->FieldByName(QStringLiteral("ColNum")).AsInteger();
    Spacing = int(std::lround(m_layout->FieldByName(QStringLiteral("SB")).AsFloat()));
    AdaptRowHeight = m_layout->FieldByName(QStringLiteral("IfAdaptRowHeight")).AsBoolean();
    RowHeight = m_layout->FieldByName(QStringLiteral("RowHeight")).AsInteger();
}

void TVQAreaPanel::RefreshLayout()
{
    LoadLayout();
    Relayout();
}

// Each row becomes a chain, so a block's depth in the tree is its column. With 2 rows and 3
// columns, 1 and 4 hang under the root, 2 under 1, 3 under 2, 5 under 4 and 6 under 5. The first
// block always takes the root branch, so previous is set before it is used.
void TVQAreaPanel::BuildNodes()
{
    m_grid->ClearCells();
    m_grid->Root = nullptr;
    m_nodes = std::make_unique<TChartData>();
    TChartNode* root = m_nodes->Root;
    TChartNode* previous = nullptr;
    for (int i = 1; i <= RowCount * ColCount; ++i) {
        TChartNode* node = m_nodes->newNode();
        node->Key = Variant(i);
        node->Text = QString::number(i);
        if ((i - 1) % std::max(ColCount, 1) == 0)
            root->AddChild(node);
        else
            previous->AddChild(node);
        previous = node;
    }
    m_grid->Root = root;
}

void TVQAreaPanel::Relayout()
{
    m_grid->CoumlnBorder = Spacing;
    BuildNodes();
    m_grid->AutoFitRowHeights = AdaptRowHeight;
    m_grid->RowBorder = Spacing;
    m_grid->CellDefaultHeight = RowHeight;
    m_grid->Rebuild();
    // The height is known only after the rebuild; it is fixed here so that the panel is exactly as
    // high as its blocks.
    setFixedHeight(std::max(m_grid->ContentHeight(), 0));
}

void TVQAreaPanel::ArrangeBlocks() { m_grid->ArrangeCells(false); }

void TVQAreaPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeBlocks();
}

// Positions count from 1 along the rows, as in BuildNodes; a position outside the raster gives
// null.
TChartCell* TVQAreaPanel::blockAt(int position) const
{
    for (TChartCell* c : m_grid->Cells())
        if (c != m_grid->RootCell && c->Node && c->Node->Key.toString() == QString::number(position))
            return c;
    return nullptr;
}

void TVQAreaPanel::CreateCell(TChartCell* block)
{
    block->SetContentScrollable(true);
    block->SetMoreBarVisible(false);
    block->SetMaxButtonVisible(false);
    block->OnSettingsClick = [this](VQBlockControl* b) { DoSettingsClick(b); };
    block->OnCaptionDblClick = [this](VQBlockControl* b) { DoSettingsClick(b); };
    HookBlock(block);
}

void TVQAreaPanel::HookBlock(VQBlockControl* block)
{
    block->OnContentDblClick = [this](VQBlockControl* b) { DoBlockDblClick(b); };
}

void TVQAreaPanel::DrawDataCell(TChartCell* block, const QString& text)
{
    // Stored before the draw handler runs, so that the handler can read the text from the block.
    block->setProperty("cellText", text);
    DoDrawBlock(block);
}

void TVQAreaPanel::DoDrawBlock(VQBlockControl* block)
{
    if (!OnDrawBlock)
        return;
    // The cast relies on the block being one of the grid's cells. The handler receives the node's
    // key as the position, or 0 for a cell without a node.
    auto* cell = static_cast<TChartCell*>(block);
    OnDrawBlock(block, cell->Node ? cell->Node->Key.toInt() : 0);
}

void TVQAreaPanel::DoBlockClick(VQBlockControl* block)
{
    if (OnBlockClick)
        OnBlockClick(block);
}

void TVQAreaPanel::DoBlockDblClick(VQBlockControl* block)
{
    if (OnBlockDblClick)
        OnBlockDblClick(block);
}

} // namespace orvia
