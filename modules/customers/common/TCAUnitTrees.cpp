/*
 * Builds three check-box trees in one folding panel, each filled by its own SQL text, and turns
 * the checks of the current one into a TSqlCondition. The constructor creates the trees without a
 * connection; SetConnection then gives the same one to all three, and ShowActiveTree reads it back
 * from AreaTree to look up the title. Setting ActiveTree changes the condition at once, but the
 * visible tree and the title follow only when ShowActiveTree runs.
 */
#include "modules/customers/common/TCAUnitTrees.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/datamodules/ConfigTexts.h"

#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// The parent must already have a layout, because the tree is added through parent->layout()
// without a test. The parent owns the tree from then on.
template <class Tree>
Tree* makeTree(QWidget* parent, const char* name, const char* sql)
{
    auto* tree = new Tree(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->SetMutilCheck(true);
    tree->AddUnTypeNode = true;
    tree->AddUnTypeText = QStringLiteral("未分类");
    tree->SetSQL(QLatin1String(sql));
    parent->layout()->addWidget(tree);
    return tree;
}

} // namespace

TCAUnitTrees::TCAUnitTrees(QWidget* parent) : TFoldingFrame(parent)
{
    setObjectName(QStringLiteral("CAUnitTrees"));
    QWidget* panel = FoldingPanel();
    if (!panel->layout()) new QVBoxLayout(panel);
    AreaTree = makeTree<TSigleNaviTreeView>(
        panel, "AreaTree", "SELECT AdminAreaNo AS ID,AdminAreaName AS Name,ParentAreaNo AS PID,NoPath,ListSn FROM TAD004 ORDER BY NoPath");
    AreaTree->AddRootNode = true;
    AreaTree->FirstUnType = true;
    CustAreaTree = makeTree<TMutilNaviTreeView>(panel, "CustAreaTree", "SELECT * FROM VAD011_1 ORDER BY NoPath");
    SplAreaTree = makeTree<TMutilNaviTreeView>(panel, "SplAreaTree", "SELECT * FROM VAF040_1 ORDER BY NoPath");
    for (TMutilNaviTreeView* tree : {CustAreaTree, SplAreaTree}) tree->CheckRoot = false;
}

void TCAUnitTrees::SetConnection(TADOConnection* connection)
{
    // The pointers are of two classes, so the casts give the braced list the single element type
    // it needs.
    for (TNavigateTreeView* tree : {static_cast<TNavigateTreeView*>(AreaTree), static_cast<TNavigateTreeView*>(CustAreaTree),
                                    static_cast<TNavigateTreeView*>(SplAreaTree)})
        tree->SetConnection(connection);
}

TSqlCondition TCAUnitTrees::GetUnitCondition() const
{
    // The area tree is asked with a unit column, ExteriorUnitAreaNo, and the area table alone. The
    // class trees also name a second source keyed by CAUnitNo: VAD010_1 with CustNo, or VAF041_1
    // with SplNo.
    if (ActiveTree == AreaTree)
        return AreaTree->GetCondition(QStringLiteral("ExteriorUnitAreaNo"), QStringLiteral("AdminAreaNo"), QStringLiteral("NoPath"),
                                      QStringLiteral("TAD004"));
    if (ActiveTree == CustAreaTree)
        return CustAreaTree->GetNotExistsCondition(QStringLiteral("CAUnitNo"), QStringLiteral("CustNo"), QStringLiteral("VAD010_1"),
                                                   QStringLiteral("ID"), QStringLiteral("NoPath"), QStringLiteral("VAD011_1"), 1);
    if (ActiveTree == SplAreaTree)
        return SplAreaTree->GetNotExistsCondition(QStringLiteral("CAUnitNo"), QStringLiteral("SplNo"), QStringLiteral("VAF041_1"),
                                                  QStringLiteral("ID"), QStringLiteral("NoPath"), QStringLiteral("VAF040_1"), 1);
    // A condition that is true for every row can still follow an AND in the owner's query.
    TSqlCondition none;
    none.sql(QStringLiteral("1=1"));
    return none;
}

// The pointer is tested first, so no current tree counts as nothing checked.
bool TCAUnitTrees::HasCheckedValues() const { return ActiveTree && !ActiveTree->GetValues().isEmpty(); }

void TCAUnitTrees::ShowActiveTree()
{
    if (!ActiveTree) return;
    for (TNavigateTreeView* tree : {static_cast<TNavigateTreeView*>(AreaTree), static_cast<TNavigateTreeView*>(CustAreaTree),
                                    static_cast<TNavigateTreeView*>(SplAreaTree)})
        tree->setVisible(tree == ActiveTree);
    // 2077 is the fallback, so it is right only while ActiveTree is one of the three trees.
    const int phrase = ActiveTree == AreaTree ? 1117 : ActiveTree == CustAreaTree ? 2076 : 2077;
    FoldingPanel()->SetTitleText(GetPhraseText(phrase, AreaTree->GetConnection()));
}

} // namespace orvia::modules::customers
