#pragma once
// The folding panels of the unit form's navigation column, one set per view:
// all units get one panel with the area tree; customers and suppliers one
// panel per class dimension (the areas first, as the dimension "地域", while
// area navigation is in use), each with a check tree whose root reads "全部"
// and whose "待分类" node stands for the units in no class of it. The checked
// nodes of the current view's trees, joined with AND, select the units.

#include "framework/data/rights/TSqlCondition.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace orvia {
class TADOConnection;
class TNavigateTreeView;
class TvqFoldingPanel;
}

namespace orvia::modules::customers {

class TUnitNavigationPanels : public QObject {
    Q_OBJECT
public:
    // The three views' holders ("PnlAllNaTree", "PnlCustNaTree", "PnlSplNaTree") go into `column`'s layout.
    explicit TUnitNavigationPanels(QWidget* column);
    void SetConnection(TADOConnection* connection) { m_connection = connection; }

    // Frees the view's panels and builds them again; `areas`: area navigation (function 87) is in use.
    void Build(int view, bool areas);
    // Only the view's holder shows.
    void ShowView(int view);
    QWidget* Holder(int view) const { return m_views[view].holder; }
    const std::vector<TvqFoldingPanel*>& Panels(int view) const { return m_views[view].panels; }
    const std::vector<TNavigateTreeView*>& Trees(int view) const { return m_views[view].trees; }
    TvqFoldingPanel* Panel(const QString& name) const;
    // The number of nodes of a panel's tree.
    int NodeCount(const TvqFoldingPanel* panel) const;
    bool HasChecked(int view) const;
    // "(1=1)" and the trees' conditions on TAF071 aliased VI.
    TSqlCondition Condition(int view) const;

    // The panel clicked last (sky blue), and the dimension of the class tree clicked last in the customer
    // (1) and the supplier (2) view (the area dimension is never remembered).
    QString HighlightedPanel() const { return m_highlighted; }
    QString LastDimension(int view) const { return m_views[view].lastDimension; }
    void Highlight(TvqFoldingPanel* panel);

    // A click on a tree's box.
    std::function<void()> OnChecksChanged;
    // A panel of at most one node was unfolded: the form folds it again and tells why.
    std::function<void(TvqFoldingPanel*)> OnEmptyUnfolded;

private:
    struct View {
        QWidget* holder = nullptr;
        std::vector<TvqFoldingPanel*> panels;
        std::vector<TNavigateTreeView*> trees;
        QString lastDimension;
    };
    void clear(int view);
    TvqFoldingPanel* addPanel(int view, const QString& name, const QString& title, TNavigateTreeView* tree);
    void buildAreas(bool areas);
    void buildClasses(int view, bool areas);
    View m_views[3];
    TADOConnection* m_connection = nullptr;
    QString m_highlighted;
    bool m_building = false;
};

} // namespace orvia::modules::customers
