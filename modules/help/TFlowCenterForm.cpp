/*
 * Reads a product's flows into two lists, then builds a tree of its systems and cuts that tree
 * down by how many flows lie under each node. The tiles on the right are made from the same two
 * lists for the current node, so choosing a node needs no further query. ShowFlows drives the
 * order: flows first, because the pruning counts them, then tree, pruning, choice of node and
 * tiles. A click on a tile opens the flow's chart in a separate window.
 */
#include "modules/help/HelpItems.h"
#include "modules/help/TFlowCenterForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "modules/help/TFlowLabel.h"
#include "platform/db/Field.h"
#include "platform/ui/ProgressWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia::help {

namespace {

// Column 0 of each tree item carries its node number and its path; the pruning, the choice of node
// and the tiles read them from there.
constexpr int NodeNoRole = Qt::UserRole;
constexpr int PathRole = Qt::UserRole + 1;
constexpr int GroupCaptionLeft = 20;
constexpr int TilesTop = 40;

QString field(TDataSet& rows, const char* name) { return FieldText(rows, name); }

QList<TFlowCenterForm::FlowRow> flowRows(TADOConnection& c, const QString& sql, const QString& productNo)
{
    auto rows = bills::openRows(c, sql, {{QStringLiteral("Prd"), Variant(productNo)}});
    QList<TFlowCenterForm::FlowRow> out;
    for (rows->First(); !rows->Eof(); rows->Next())
        out.append({field(*rows, "FlowNo"), field(*rows, "FlowName"), rows->FieldByName(QStringLiteral("FlowType")).AsInteger(),
                    field(*rows, "NoPath"), field(*rows, "SysNo")});
    return out;
}

// Whether the flow lies under the path (a path names whole keys, "/01/02/").
bool under(const TFlowCenterForm::FlowRow& flow, const QString& path)
{
    // The slashes at both ends make the match whole-key: "/01/" is found in "/01/02/", but "/1/"
    // is not. The check for an empty path is needed because every string contains the empty one,
    // which would put all flows under a node without a path.
    return !path.isEmpty() && flow.noPath.contains(path);
}

// The panel has no layout: the caption is placed by hand here and the tiles by layoutGroup, which
// also has to fix the panel's height, as nothing else would reserve room for them.
QWidget* groupPanel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* group = new QWidget(parent);
    group->setObjectName(name);
    auto* title = new QLabel(caption, group);
    title->setObjectName(name + QStringLiteral("Caption"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->move(GroupCaptionLeft, 12);
    return group;
}

} // namespace

TFlowCenterForm::TFlowCenterForm(QWidget* parent) : TvqStandardForm(parent)
{
    // The loading notice stays up from here until FormShow takes it down; the destructor does so
    // too, for a form that is destroyed without having been shown.
    ShowLoadingForm(QStringLiteral("正在载入流程，请等待......"));
    setObjectName(QStringLiteral("FlowCenterForm"));
    setCaption(QStringLiteral("流程中心"));
    resize(860, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, ClientArea());
    layout->addWidget(m_splitter, 1);

    TreePanel = new QWidget(m_splitter);
    TreePanel->setObjectName(QStringLiteral("TreePanel"));
    auto* treeLayout = new QVBoxLayout(TreePanel);
    treeLayout->setContentsMargins(4, 4, 0, 4);
    treeLayout->addWidget(new QLabel(QStringLiteral("系统导航："), TreePanel));
    SysTreeView = new QTreeWidget(TreePanel);
    SysTreeView->setObjectName(QStringLiteral("SysTreeView"));
    SysTreeView->setHeaderHidden(true);
    treeLayout->addWidget(SysTreeView);

    auto* scroll = new QScrollArea(m_splitter);
    scroll->setObjectName(QStringLiteral("FlowPanel"));
    // The inner widget follows the width of the scroll area, while the fixed heights of the groups
    // can still make it taller and bring up the scroll bar.
    scroll->setWidgetResizable(true);
    auto* flows = new QWidget(scroll);
    flows->setAutoFillBackground(true);
    auto* flowsLayout = new QVBoxLayout(flows);
    flowsLayout->setContentsMargins(0, 0, 0, 0);
    flowsLayout->setSpacing(0);
    SysFlowPanel = groupPanel(QStringLiteral("SysFlowPanel"), QStringLiteral("系统流程"), flows);
    ObjectFlowPanel = groupPanel(QStringLiteral("ObjectFlowPanel"), QStringLiteral("对象流程"), flows);
    flowsLayout->addWidget(SysFlowPanel);
    flowsLayout->addWidget(ObjectFlowPanel);
    // Takes up the spare height, so the groups stay together at the top.
    flowsLayout->addStretch(1);
    scroll->setWidget(flows);
    // The flow side gets the extra width when the window grows; the tree keeps its own.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({200, 640});

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 8, 4);
    buttons->addStretch();
    CloseBtn = new QPushButton(QStringLiteral("关 闭"), ClientArea());
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        // A modal run has to end with a result; otherwise the form is simply closed.
        if (isModalRunning()) setModalResult(mrCancel);
        else close();
    });
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);

    connect(SysTreeView, &QTreeWidget::currentItemChanged, this, [this] { buildTiles(); });
}

TFlowCenterForm::~TFlowCenterForm() { HideLoadingForm(); }

void TFlowCenterForm::FormShow()
{
    TvqStandardForm::FormShow();
    HideLoadingForm();
}

// Can be called again for another product: the lists, the tree and the tiles are all replaced.
// Without a data module it returns before changing anything.
void TFlowCenterForm::ShowFlows(const QString& productNo, const QString& key, int keyKind)
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    TADOConnection& c = dm->DBConn;
    // System "0" is given the path "/0/" in the query, the same path loadTree gives its product
    // node, so the product's own flows are found under that node.
    m_sysFlows = flowRows(c,
                          QStringLiteral("SELECT DISTINCT TAS171.FlowNo, TAS094.FlowName, 1 AS FlowType, "
                                         "CASE WHEN TAS171.SysNo = '0' THEN '/0/' ELSE TAF201.NoPath END AS NoPath, TAS171.SysNo "
                                         "FROM TAS171 LEFT JOIN TAF201 ON TAS171.SysNo = TAF201.SysNo "
                                         "INNER JOIN TAS094 ON TAS171.FlowNo = TAS094.FlowNo "
                                         "WHERE TAS171.PrdNo = :Prd AND ISNULL(TAS171.NoType, 1) = 1"),
                          productNo);
    // In rows with NoType 2, TAS171.SysNo is compared with an object number, hence the conversion
    // to text. The left join to VAS030_01 yields a row for each place of the object, so one flow
    // can come several times with different paths; buildGroup drops the repeats.
    m_objectFlows = flowRows(c,
                             QStringLiteral("SELECT TAS096.FlowNo, TAS096.FlowName, 2 AS FlowType, VAS030_01.NoPath, VAS030_01.SysNo "
                                            "FROM TAS096 LEFT JOIN TAS171 ON TAS171.SysNo = CONVERT(VARCHAR(20), TAS096.ObjectNo) "
                                            "LEFT JOIN VAS030_01 ON VAS030_01.ObjectNo = TAS096.ObjectNo "
                                            "WHERE TAS171.NoType = 2 AND TAS171.PrdNo = :Prd ORDER BY TAS096.ID"),
                             productNo);
    // Clearing, filling and pruning the tree would otherwise fire currentItemChanged and rebuild
    // the tiles from a half-built tree. The blocker lasts to the end of the method, which is why
    // buildTiles is called by hand there.
    const QSignalBlocker quiet(SysTreeView);
    loadTree(productNo);
    // Runs backwards because prune may delete the item, which shifts the indexes after it.
    for (int i = SysTreeView->topLevelItemCount() - 1; i >= 0; --i) prune(SysTreeView->topLevelItem(i));
    int nodes = 0;
    for (QTreeWidgetItemIterator it(SysTreeView); *it; ++it) ++nodes;
    // With one node or none there is nothing to choose, so the tree is hidden and the tiles get
    // the whole width.
    TreePanel->setVisible(nodes > 1);
    chooseNode(key, keyKind);
    buildTiles();
}

// Works in two passes, first making the items and then linking them, so a child may come before
// its parent in the list order. It uses the data module unchecked, relying on the check in
// ShowFlows.
void TFlowCenterForm::loadTree(const QString& productNo)
{
    SysTreeView->clear();
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    // The systems of the product handed in, in use, in their order; the
    // product's own flows hang under "产品流程".
    auto rows = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT SysNo AS NodeNo, SysName AS NodeName, ParentSysNo AS ParentNo, NoPath AS Nopath, "
                                               "ListSn FROM TAF201 WHERE StopUseState = 1 AND ISNULL(PrdNo, '') = ISNULL(:Prd, '') ORDER BY ListSn, SysNo"),
                                {{QStringLiteral("Prd"), Variant(productNo)}});
    struct Node {
        QString no, name, parent, path;
        int listSn;
    };
    // The product node is put in front with order number 0; the stable sort keeps it ahead of
    // systems that also have 0 and leaves equal numbers in the query's order.
    QList<Node> list{{QStringLiteral("0"), QStringLiteral("产品流程"), QString(), QStringLiteral("/0/"), 0}};
    for (rows->First(); !rows->Eof(); rows->Next())
        list.append({field(*rows, "NodeNo"), field(*rows, "NodeName"), field(*rows, "ParentNo"), field(*rows, "Nopath"),
                     rows->FieldByName(QStringLiteral("ListSn")).AsInteger()});
    std::stable_sort(list.begin(), list.end(), [](const Node& a, const Node& b) { return a.listSn < b.listSn; });
    QHash<QString, QTreeWidgetItem*> byNo;
    for (const Node& n : list) {
        auto* item = new QTreeWidgetItem(QStringList{n.name});
        item->setData(0, NodeNoRole, n.no);
        item->setData(0, PathRole, n.path);
        byNo.insert(n.no, item);
    }
    for (const Node& n : list) {
        QTreeWidgetItem* item = byNo.value(n.no);
        // A node without a parent, one naming itself, or one whose parent is not among the rows
        // read goes to the top level, so it is not lost from the tree.
        QTreeWidgetItem* parent = n.parent.isEmpty() || n.parent == n.no ? nullptr : byNo.value(n.parent);
        if (parent) parent->addChild(item);
        else SysTreeView->addTopLevelItem(item);
    }
    SysTreeView->expandAll();
}

// Counts rows of both lists, not distinct flows: a flow listed for two systems under the path
// counts twice.
int TFlowCenterForm::flowsBelow(const QString& path) const
{
    int count = 0;
    for (const FlowRow& f : m_sysFlows) count += under(f, path) ? 1 : 0;
    for (const FlowRow& f : m_objectFlows) count += under(f, path) ? 1 : 0;
    return count;
}

// Has three outcomes. A node with 0 flows is deleted along with its children; one with 1 to 42
// loses its children and becomes a leaf; one with 43 or more keeps them, and each child is judged
// in the same way. A leaf shows everything under its path, so the flows of the removed children
// remain reachable. The node may be gone on return.
void TFlowCenterForm::prune(QTreeWidgetItem* node)
{
    const int count = flowsBelow(node->data(0, PathRole).toString());
    if (count == 0) {
        delete node;
        return;
    }
    if (count <= FlowsOfOneNode) {
        qDeleteAll(node->takeChildren());
        return;
    }
    for (int i = node->childCount() - 1; i >= 0; --i) prune(node->child(i));
}

// The first node is chosen at once and remains the choice whenever the key is empty, unknown or
// leads to no node in the tree.
void TFlowCenterForm::chooseNode(const QString& key, int keyKind)
{
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(SysTreeView); *it; ++it) nodes << *it;
    if (nodes.isEmpty()) return;
    SysTreeView->setCurrentItem(nodes.first());
    if (key.isEmpty() || (keyKind == kkSystem && key == QLatin1String("0"))) return;
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    QString path;
    if (keyKind == kkSystem) {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT NoPath FROM TAF201 WHERE SysNo = :Key"),
                                    {{QStringLiteral("Key"), Variant(key)}});
        if (!rows->IsEmpty()) path = rows->Fields(0).AsString();
    } else if (keyKind == kkObject) {
        bool number = false;
        const int objectNo = key.trimmed().toInt(&number);
        if (!number) return;
        // An object can have several places; the first by ListSn decides.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT NoPath FROM VAS030_01 WHERE ObjectNo = :Key ORDER BY ListSn"),
                                    {{QStringLiteral("Key"), Variant(objectNo)}});
        if (!rows->IsEmpty()) path = rows->Fields(0).AsString();
    }
    if (path.isEmpty()) return;
    // The tree was listed parents first, so going backwards meets the deepest match first. For the
    // path "/01/02/" node 02 is taken; if it was pruned away, the search goes on to 01.
    for (qsizetype i = nodes.size() - 1; i >= 0; --i)
        if (path.contains(u'/' + nodes[i]->data(0, NodeNoRole).toString() + u'/')) {
            SysTreeView->setCurrentItem(nodes[i]);
            return;
        }
}

QString TFlowCenterForm::CurrentNodeNo() const
{
    QTreeWidgetItem* node = SysTreeView->currentItem();
    return node ? node->data(0, NodeNoRole).toString() : QString();
}

void TFlowCenterForm::buildTiles()
{
    QTreeWidgetItem* node = SysTreeView->currentItem();
    buildGroup(SysFlowPanel, m_sysTiles, m_sysFlows, node);
    buildGroup(ObjectFlowPanel, m_objectTiles, m_objectFlows, node);
}

// Also copes with a null node: the old tiles go and the empty group is hidden.
void TFlowCenterForm::buildGroup(QWidget* group, QList<TFlowLabel*>& tiles, const QList<FlowRow>& flows, QTreeWidgetItem* node)
{
    qDeleteAll(tiles);
    tiles.clear();
    if (node) {
        const QString no = node->data(0, NodeNoRole).toString();
        const QString path = node->data(0, PathRole).toString();
        const bool branch = node->childCount() > 0;
        QSet<QString> seen;
        for (const FlowRow& f : flows) {
            // A branch shows just the flows of its own system, as its children show theirs; a leaf
            // shows all flows under its path.
            if (branch ? f.sysNo != no : !under(f, path)) continue;
            if (seen.contains(f.flowNo)) continue;
            seen << f.flowNo;
            auto* tile = new TFlowLabel(f.flowNo, f.flowName, f.sysNo, f.flowType, group);
            connect(tile, &TFlowLabel::clicked, this, [this](TFlowLabel* t) { OpenFlow(t); });
            // A child added to a parent already on screen stays hidden until it is shown.
            tile->show();
            tiles << tile;
        }
    }
    // All tiles of a group share the width of the widest, at least 180, so the columns line up;
    // layoutGroup reads that width from the first tile.
    int width = 180;
    for (TFlowLabel* t : tiles) width = std::max(width, t->NaturalWidth());
    for (TFlowLabel* t : tiles) t->setFixedWidth(width);
    layoutGroup(group, tiles);
}

// Sets three tiles to a row, 2 pixels apart. With 7 tiles 180 wide, the fifth (index 4) goes to x
// = 20 + 182 = 202 and y = 40 + 28 + 2 = 70; there are (7 + 2) / 3 = 3 rows, so the height is 28 *
// 3 + 72 = 156.
void TFlowCenterForm::layoutGroup(QWidget* group, const QList<TFlowLabel*>& tiles)
{
    group->setVisible(!tiles.isEmpty());
    if (tiles.isEmpty()) return;
    const int width = tiles.first()->width();
    const int height = TFlowLabel::TileHeight;
    for (qsizetype i = 0; i < tiles.size(); ++i)
        tiles[i]->move(GroupCaptionLeft + int(i % 3) * (width + 2), TilesTop + int(i / 3) * (height + 2) + 2);
    const int rows = int((tiles.size() + 2) / 3);
    group->setFixedHeight((height + 2) * rows + 72);
}

void TFlowCenterForm::resizeEvent(QResizeEvent* event)
{
    TvqStandardForm::resizeEvent(event);
    layoutGroup(SysFlowPanel, m_sysTiles);
    layoutGroup(ObjectFlowPanel, m_objectTiles);
}

void TFlowCenterForm::OpenFlow(TFlowLabel* tile)
{
    if (!tile) return;
    // The window lives on the stack, so ShowFlowWindow, overrides included, must be done with it
    // before returning.
    TObjectFlowViewForm window;
    window.setDataModule(DataModule());
    window.resize(888, 634);
    window.move(pos() + QPoint(30, 30));
    window.LoadFlow(tile->FlowNo(), tile->FlowType(), 4);
    window.setCaption(QString());
    ShowFlowWindow(window);
}

void TFlowCenterForm::ShowFlowWindow(TObjectFlowViewForm& window) { window.ShowModal(); }

} // namespace orvia::help
