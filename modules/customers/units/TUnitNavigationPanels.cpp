/*
 * Builds one stack of folding panels per view and turns the boxes checked in their trees into a
 * SQL condition. SetConnection has to come before Build, because filling a tree and reading the
 * dimensions both query the database. Build empties a view and fills it through addPanel, which
 * stores panel and tree at the same index of two parallel vectors; NodeCount relies on that
 * pairing. Clicks come back through the callbacks set in addPanel, which move the highlight shared
 * by the three views and notify the form.
 */
#include "modules/customers/units/TUnitNavigationPanels.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

const QColor Highlighted(0x87, 0xCE, 0xEB); // sky blue
const QColor Plain(Qt::white);

// The class views of the customer and supplier navigation, their unit links, and the links' unit column.
struct ClassKind {
    const char* tree;
    const char* links;
    const char* unitField;
    const char* panelPrefix;
    const char* treePrefix;
};
// Indexed by view - 1: view 1 reads the customer row, view 2 the supplier row. View 0 has no
// entry. Both panel prefixes are three characters long, which addPanel relies on when it cuts them
// off.
constexpr ClassKind Kinds[] = {{"VAD011_2", "VAD010_3", "CustNo", "Cus", "CustTreeViewNm"},
                               {"VAF040_3", "VAF041_3", "SplNo", "Spl", "SplTreeViewNm"}};

} // namespace

// The position of a name is the view number used everywhere else. `column` must already have a
// layout, since the holders are added to it.
TUnitNavigationPanels::TUnitNavigationPanels(QWidget* column) : QObject(column)
{
    const char* names[] = {"PnlAllNaTree", "PnlCustNaTree", "PnlSplNaTree"};
    for (int view = 0; view < 3; ++view) {
        auto* holder = new QWidget(column);
        holder->setObjectName(QLatin1String(names[view]));
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        layout->addStretch(1);
        column->layout()->addWidget(holder);
        m_views[view].holder = holder;
    }
}

void TUnitNavigationPanels::ShowView(int view)
{
    for (int v = 0; v < 3; ++v) m_views[v].holder->setVisible(v == view);
}

// The trees are children of their panels, so deleting a panel frees its tree and the second vector
// is merely emptied. The highlight name is dropped with its panel, so that it names no freed one;
// lastDimension stays and survives a rebuild.
void TUnitNavigationPanels::clear(int view)
{
    View& v = m_views[view];
    for (TvqFoldingPanel* p : v.panels) {
        if (p->objectName() == m_highlighted) m_highlighted.clear();
        delete p;
    }
    v.panels.clear();
    v.trees.clear();
}

void TUnitNavigationPanels::Build(int view, bool areas)
{
    // While this is set, box clicks and unfoldings raised by the filling do not reach the form's
    // callbacks.
    m_building = true;
    clear(view);
    if (view == 0) buildAreas(areas);
    else buildClasses(view, areas);
    m_building = false;
}

// Takes a tree whose options and SQL are already set, because FillTree runs here. The panel
// becomes the tree's parent and so its owner.
TvqFoldingPanel* TUnitNavigationPanels::addPanel(int view, const QString& name, const QString& title, TNavigateTreeView* tree)
{
    View& v = m_views[view];
    auto* panel = new TvqFoldingPanel(v.holder);
    panel->setObjectName(name);
    panel->SetTitleText(title);
    panel->SetTitleColor(Plain);
    auto* inner = new QVBoxLayout(panel);
    tree->setParent(panel);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    inner->addWidget(tree);
    // Stacked from the top, above the holder's stretch.
    auto* layout = static_cast<QVBoxLayout*>(v.holder->layout());
    // The stretch is the layout's last item: with it alone the count is 1 and the first panel goes
    // to index 0, the second to index 1, and so on.
    layout->insertWidget(layout->count() - 1, panel);
    tree->SetConnection(m_connection);
    tree->FillTree();
    v.panels.push_back(panel);
    v.trees.push_back(tree);
    // NodeCount finds the panel through the view's vectors, so this must follow the two push_back
    // calls. Folding before the connect below keeps it from moving the highlight.
    if (NodeCount(panel) <= 1) panel->SetExpanded(false);
    connect(panel, &TvqFoldingPanel::Expand, this, [this, panel](bool expanded) {
        Highlight(panel);
        if (expanded && !m_building && NodeCount(panel) <= 1 && OnEmptyUnfolded) OnEmptyUnfolded(panel);
    });
    tree->OnClickBoxNode = [this, view, panel](int) {
        if (m_building) return;
        // The area dimension is no class dimension to set up.
        if (view > 0 && !panel->objectName().contains(QLatin1String("DY"))) {
            Highlight(panel);
            // Cuts off the panel prefix, leaving the dimension's ID: "CusAB" becomes "AB".
            m_views[view].lastDimension = panel->objectName().mid(3);
        }
        if (OnChecksChanged) OnChecksChanged();
    };
    return panel;
}

void TUnitNavigationPanels::buildAreas(bool areas)
{
    // Without area navigation view 0 has no panel, and its Condition is the plain "(1=1)" that
    // selects every unit.
    if (!areas) return;
    auto* tree = new TSigleNaviTreeView;
    tree->setObjectName(QStringLiteral("DYAll1"));
    tree->SetMutilCheck(true);
    tree->AddRootNode = true;
    tree->FirstUnType = true;
    tree->AddUnTypeText = QStringLiteral("待分类");
    tree->SetSQL(QStringLiteral("SELECT AdminAreaNo AS ID,AdminAreaName AS Name,ParentAreaNo AS PID,NoPath,ListSn FROM TAD004 ORDER BY NoPath"));
    addPanel(0, QStringLiteral("AllFolPnlNm1"), QStringLiteral("地域"), tree);
}

void TUnitNavigationPanels::buildClasses(int view, bool areas)
{
    const ClassKind& kind = Kinds[view - 1];
    const QString table = QLatin1String(kind.tree);
    const QString notAreas = areas ? QString() : QStringLiteral(" AND NOT (NoPath LIKE '/DY/%')");
    TADODataSet dims;
    dims.SetConnection(m_connection);
    // Rows without a PID are the dimensions; each one becomes a panel of its own.
    dims.SetCommandText(QStringLiteral("SELECT ID, Name, NoPath FROM %1 WHERE PID IS NULL%2 ORDER BY NoPath, ListSn").arg(table, notAreas));
    dims.Open();
    struct Dimension {
        QString id, name, path;
    };
    std::vector<Dimension> order;
    for (dims.First(); !dims.Eof(); dims.Next()) {
        Dimension d{dims.FieldByName(QStringLiteral("ID")).AsString().trimmed(), dims.FieldByName(QStringLiteral("Name")).AsString(),
                    dims.FieldByName(QStringLiteral("NoPath")).AsString().trimmed()};
        // The areas come first, the dimensions keep their order.
        if (d.id == u"DY") order.insert(order.begin(), d);
        else order.push_back(d);
    }
    int number = 0;
    for (const Dimension& d : order) {
        auto* tree = new TMutilNaviTreeView;
        tree->setObjectName(QLatin1String(kind.treePrefix) + QString::number(++number));
        tree->SetMutilCheck(true);
        tree->AddUnTypeNode = true;
        tree->UnTypeTopOnly = true;
        tree->AddUnTypeText = QStringLiteral("待分类");
        // The dimension's classes under its root "全部"; a dimension with no class shows its root alone.
        tree->SetSQL(QStringLiteral("SELECT ID, CASE WHEN PID IS NULL THEN '全部' ELSE Name END AS Name, PID, NoPath, ListSn FROM %1 "
                                    "WHERE NoPath LIKE %2 ESCAPE '\\' AND (PID IS NOT NULL OR ID IN (SELECT DISTINCT PID FROM %1 WHERE PID IS NOT NULL))"
                                    " ORDER BY NoPath, ListSn")
                         .arg(table, sql::quotedLiteral(TNavigateTreeView::LikePrefixPattern(d.path))));
        TvqFoldingPanel* panel = addPanel(view, QLatin1String(kind.panelPrefix) + d.id, d.name, tree);
        // More than one node means there is a root, so front() is valid here.
        if (NodeCount(panel) > 1) tree->expand(tree->treeModel()->indexOf(tree->Nodes().Roots().front()));
    }
}

// Searches all three views. An empty name finds nothing, because addPanel is always given a name
// with a prefix.
TvqFoldingPanel* TUnitNavigationPanels::Panel(const QString& name) const
{
    for (const View& v : m_views)
        for (TvqFoldingPanel* p : v.panels)
            if (p->objectName() == name) return p;
    return nullptr;
}

int TUnitNavigationPanels::NodeCount(const TvqFoldingPanel* panel) const
{
    for (const View& v : m_views)
        for (size_t i = 0; i < v.panels.size(); ++i)
            if (v.panels[i] == panel) return v.trees[i]->Nodes().Count();
    return 0;
}

// One name serves all views, so highlighting a panel in one view turns the former one white even
// if it sits in another.
void TUnitNavigationPanels::Highlight(TvqFoldingPanel* panel)
{
    if (TvqFoldingPanel* old = Panel(m_highlighted)) old->SetTitleColor(Plain);
    panel->SetTitleColor(Highlighted);
    m_highlighted = panel->objectName();
}

bool TUnitNavigationPanels::HasChecked(int view) const
{
    for (TNavigateTreeView* t : m_views[view].trees)
        if (!t->GetValues().isEmpty()) return true;
    return false;
}

// Trees with nothing checked add no term. Two checked trees give "(1=1) AND (first) AND (second)";
// the leading term lets each tree add its part with the same " AND ". The parentheses keep an OR
// inside a tree's condition from reaching its neighbours.
TSqlCondition TUnitNavigationPanels::Condition(int view) const
{
    TSqlCondition out(QStringLiteral("NaviU"));
    out.sql(QStringLiteral("(1=1)"));
    for (TNavigateTreeView* t : m_views[view].trees) {
        if (t->GetValues().isEmpty()) continue;
        TSqlCondition c;
        if (auto* area = qobject_cast<TSigleNaviTreeView*>(t))
            c = area->GetCondition(QStringLiteral("VI.ExteriorUnitAreaNo"), QStringLiteral("AdminAreaNo"), QStringLiteral("NoPath"),
                                   QStringLiteral("TAD004"));
        else {
            // View 0 holds only a TSigleNaviTreeView, handled above, so view is 1 or 2 here and
            // the index stays in range.
            const ClassKind& kind = Kinds[view - 1];
            c = static_cast<TMutilNaviTreeView*>(t)->GetNotExistsCondition(
                QStringLiteral("CAUnitNo"), QLatin1String(kind.unitField), QLatin1String(kind.links), QStringLiteral("ID"),
                QStringLiteral("NoPath"), QLatin1String(kind.tree), 1);
        }
        out.sql(QStringLiteral(" AND (")).statement(c.Text(), c.Params()).sql(QStringLiteral(")"));
    }
    return out;
}

} // namespace orvia::modules::customers
