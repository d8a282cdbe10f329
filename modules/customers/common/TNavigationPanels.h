#pragma once
// Small behaviours of the navigation and side columns beside the customer
// lists: two folding panels stacked in one column share its height, a drag
// that pauses over a folded tree node opens it, so a deep class can be
// reached without letting go of what is dragged, and a side panel takes the
// height of the rows it shows.

#include <QObject>
#include <QTimer>

class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TvqFoldingPanel;
}

namespace orvia::modules::customers {

// How a side panel is sized: empty, its title and `emptyExtra` pixels with " (无关联信息)" after its caption;
// else its title, the rows and one `extraDivisor`-th more, and 32 pixels (48 with a horizontal scroll bar).
struct TPanelFit {
    int emptyExtra = 0;
    int extraDivisor = 9;
};
void FitPanelToRows(TvqFoldingPanel& panel, const QString& caption, TPanelFit fit);

// Both open, each takes half of the column; folding one opens the other.
class TSharedFoldingPanels : public QObject {
    Q_OBJECT
public:
    // Both panels must already stand in one vertical layout.
    TSharedFoldingPanels(TvqFoldingPanel* upper, TvqFoldingPanel* lower);
    // Both opened or folded together and enabled or not; the user's folds share again afterwards.
    void SetBoth(bool expanded, bool enabled);

private:
    void folded(TvqFoldingPanel* panel, bool expanded);
    TvqFoldingPanel* m_upper;
    TvqFoldingPanel* m_lower;
    bool m_setting = false;
};

// While a drag hovers over a folded node with children, the node opens after PauseMs.
class TDragHoverExpand : public QObject {
    Q_OBJECT
public:
    static constexpr int PauseMs = 800;
    explicit TDragHoverExpand(QTreeWidget* tree);
    // The node under the drag now (null: none, or the drag left): a folded node with children starts
    // the pause, anything else stops it.
    void HoverOver(QTreeWidgetItem* node);
    const QTimer& Timer() const { return m_timer; }

private:
    void opened();
    QTreeWidget* m_tree;
    QTreeWidgetItem* m_node = nullptr;
    QTimer m_timer;
};

} // namespace orvia::modules::customers
