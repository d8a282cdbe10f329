/*
 * Holds three independent helpers for side columns: one sizes a panel from its grid's row count,
 * one listens to two panels' Expand signals so that folding one opens the other, and one opens a
 * tree node after a timed hover. The last two are QObjects parented to a widget they serve, so
 * they live as long as it does.
 */
#include "modules/customers/common/TNavigationPanels.h"

#include "framework/controls/TvqFoldingPanel.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QScrollBar>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace orvia::modules::customers {

void FitPanelToRows(TvqFoldingPanel& panel, const QString& caption, TPanelFit fit)
{
    auto* grid = panel.findChild<TDBGrid*>();
    TDataSet* rows = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    // A missing grid, a missing data source and a closed dataset all count as zero rows and take
    // the empty layout.
    const int count = rows && rows->Active() ? rows->RecordCount() : 0;
    if (count == 0) {
        panel.SetTitleText(caption + QStringLiteral(" (无关联信息)"));
        panel.SetPanelHeight(panel.TitleHeight() + fit.emptyExtra);
        return;
    }
    panel.SetTitleText(caption);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar maximum above zero means the columns are wider than the grid, so room for the
    // horizontal bar is added.
    const bool wide = grid->horizontalScrollBar() && grid->horizontalScrollBar()->maximum() > 0;
    // With 20 rows and a divisor of 9 the height is for 20 + 2 = 22 rows; with 8 rows nothing is
    // added. A divisor of 0 turns the extra off.
    const int shown = count + (fit.extraDivisor > 0 ? count / fit.extraDivisor : 0);
    panel.SetPanelHeight(panel.TitleHeight() + shown * grid->RowHeight() + (wide ? 48 : 32));
}

TSharedFoldingPanels::TSharedFoldingPanels(TvqFoldingPanel* upper, TvqFoldingPanel* lower) : QObject(upper), m_upper(upper), m_lower(lower)
{
    connect(upper, &TvqFoldingPanel::Expand, this, [this](bool expanded) { folded(m_upper, expanded); });
    connect(lower, &TvqFoldingPanel::Expand, this, [this](bool expanded) { folded(m_lower, expanded); });
}

void TSharedFoldingPanels::folded(TvqFoldingPanel* panel, bool expanded)
{
    if (m_setting || expanded) return;
    // The column is never left with both folded by the user.
    TvqFoldingPanel* other = panel == m_upper ? m_lower : m_upper;
    m_setting = true;
    other->SetExpanded(true);
    m_setting = false;
}

void TSharedFoldingPanels::SetBoth(bool expanded, bool enabled)
{
    // The flag makes folded() ignore these changes; otherwise folding one panel here would open
    // the other again.
    m_setting = true;
    for (TvqFoldingPanel* panel : {m_upper, m_lower}) {
        panel->SetExpanded(expanded);
        panel->setEnabled(enabled);
    }
    m_setting = false;
}

TDragHoverExpand::TDragHoverExpand(QTreeWidget* tree) : QObject(tree), m_tree(tree)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(PauseMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { opened(); });
}

void TDragHoverExpand::HoverOver(QTreeWidgetItem* node)
{
    // A drag reports the same node repeatedly, and restarting the timer each time would keep the
    // pause from ever running out.
    if (node && node == m_node && m_timer.isActive()) return;
    m_node = node;
    // For a new node start() restarts a running timer, so each node gets the full pause.
    if (node && !node->isExpanded() && node->childCount() > 0) m_timer.start();
    else m_timer.stop();
}

void TDragHoverExpand::opened()
{
    // The tree may have been read again meanwhile: only a node it still holds opens.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (*it == m_node) {
            // m_node is dereferenced only after the walk has found the same pointer in the tree,
            // since a node deleted during the pause would leave it dangling.
            if (!m_node->isExpanded()) m_node->setExpanded(true);
            break;
        }
    m_node = nullptr;
}

} // namespace orvia::modules::customers
