#pragma once
// The unit navigation frame other forms embed to narrow a list of external
// units: an area tree, a customer-class tree and a supplier-class tree, of
// which the owner makes one current. Only the current tree shows; its
// checked nodes become a condition on TAF071 (aliased VI), so the owner ANDs
// it into its own list query. Each tree keeps its checks while another one
// is current.

#include "framework/controls/TFoldingFrame.h"
#include "framework/data/rights/TSqlCondition.h"

namespace orvia {
class TADOConnection;
class TNavigateTreeView;
class TSigleNaviTreeView;
class TMutilNaviTreeView;
} // namespace orvia

namespace orvia::modules::customers {

class TCAUnitTrees : public TFoldingFrame {
    Q_OBJECT
public:
    explicit TCAUnitTrees(QWidget* parent = nullptr);

    TSigleNaviTreeView* AreaTree = nullptr;
    TMutilNaviTreeView* CustAreaTree = nullptr;
    TMutilNaviTreeView* SplAreaTree = nullptr;
    // One of the three trees, or none.
    TNavigateTreeView* ActiveTree = nullptr;

    void SetConnection(TADOConnection* connection);
    // The condition of the current tree's checked nodes; "1=1" with no tree current.
    TSqlCondition GetUnitCondition() const;
    // Shows the current tree alone, titled by its kind; nothing changes with none current.
    void ShowActiveTree();
    // Whether the current tree has a checked node.
    bool HasCheckedValues() const;
};

} // namespace orvia::modules::customers
