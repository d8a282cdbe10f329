/*
 * Shows the systems a login may see as a tree and turns the chosen nodes into lists of object
 * numbers. SetConnection() comes first: it opens the two object data sets that GetObjectNos()
 * filters and gives the tree its connection. LoadSystems() then fills the tree's own data set from
 * the SQL of systemQuery(), while SetFrameData() and FilterSystems() only narrow the rows already
 * loaded. Paths such as /2/5/ tie it all together, since a system's path is the beginning of the
 * paths below it. While m_quiet is set, changes of the current node do not reach OnSystemChange.
 */
#include "framework/controls/TSystemFoldingFrame.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/datamodules/ProductObjectLists.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <functional>

namespace orvia {

namespace {

// The login whose systems are read without a look at the rights tables TAQ001 and TAQ005.
constexpr int SuperUser = 1;

// Every object with its system and path, in menu order: the object's first
// three systems' orders, then the object's own.
const char* const ObjectSystemSql =
    "SELECT ObjectNo, SysNo, NoPath, ObjectTypeNo FROM (SELECT V.ObjectNo, V.SysNo, V.NoPath, V.ObjectTypeNo, "
    "S1.ListSn AS ListSn1, S2.ListSn AS ListSn2, V.ListSn, "
    "CASE WHEN S3.ListSn IS NOT NULL THEN S3.ListSn ELSE 0 END AS ListSn3 "
    "FROM (SELECT *, dbo.GetSubPathEx(NoPath, 1) AS LS1, dbo.GetSubPathEx(NoPath, 2) AS LS2, "
    "dbo.GetSubPathEx(NoPath, 3) AS LS3 FROM VAS030_01) AS V "
    "LEFT OUTER JOIN TAF201 AS S1 ON V.LS1 = S1.SysNo LEFT OUTER JOIN TAF201 AS S2 ON V.LS2 = S2.SysNo "
    "LEFT OUTER JOIN TAF201 AS S3 ON V.LS3 = S3.SysNo) TT ORDER BY ListSn1, ListSn2, ListSn3, ListSn";

// The stopped objects of systems in use that menus show. Only bill kinds can
// be stopped or kept out of the menus; reports and base data always count as
// in use and shown.
const char* const StoppedObjectSql =
    "SELECT DISTINCT ObjectName, ObjectNo, ObjectTypeNo, PrdNo, StopUseState, NoPath, SysNo FROM "
    "(SELECT TAS030.ObjectNo, TAS030.BlKindName AS ObjectName, 1 AS ObjectTypeNo, TAS030.StopUseState, TAF201.PrdNo, "
    "TAF201.NoPath, TAF201.SysNo, TAF201.StopUseState AS TAF201StopUseState, TAS030.IfDisplayInMenu "
    "FROM TAS030 LEFT OUTER JOIN TAS067 ON TAS030.ObjectNo = TAS067.ObjectNo "
    "LEFT OUTER JOIN TAF201 ON TAS067.SysNo = TAF201.SysNo WHERE TAS030.ObjectNo IS NOT NULL) T "
    "WHERE StopUseState = 0 AND TAF201StopUseState = 1 AND IfDisplayInMenu = 1";

// Systems under a stopped or hidden system, themselves included.
const char* const HiddenSystems =
    "(SELECT DISTINCT TAF201.SysNo FROM (SELECT * FROM TAF201 WHERE TAF201.StopUseState = 0 OR TAF201.IfDisplayInMenu = 0) TT "
    "LEFT OUTER JOIN TAF201 ON TAF201.NoPath LIKE '%/' + TT.SysNo + '/%')";

// Ends in an open WHERE, so a condition without a leading AND must follow.
const char* const SystemColumns =
    "SELECT TAF201.SysNo AS ID, TAF201.SysCode AS Code, TAF201.SysName AS Name, TAF201.ParentSysNo AS PID, TAF201.NoPath, "
    "TAF201.ListSn FROM TAF201 WHERE ";

// Kinds other than these three set no object type, so an object of any type is enough to keep a
// system. The texts begin with AND because they are appended to a running condition.
QString objectCondition(int kind)
{
    switch (kind) {
    case TSystemFoldingFrame::BaseDataObjects: return QStringLiteral(" AND VAS030_01.ObjectTypeNo = 3 ");
    case TSystemFoldingFrame::BillObjects: return QStringLiteral(" AND VAS030_01.ObjectTypeNo = 1 ");
    case TSystemFoldingFrame::ReportObjects: return QStringLiteral(" AND VAS030_01.ObjectTypeNo = 2 ");
    default: return {};
    }
}

// Two levels are told by counting slashes: /2/ has two and /2/5/ has three, so both pass, while
// /2/5/9/ has four and is left out.
QString levelCondition(int kind)
{
    if (kind == TSystemFoldingFrame::TopSystems) return QStringLiteral(" AND (TAF201.ParentSysNo IS NULL OR TAF201.ParentSysNo = '')");
    if (kind == TSystemFoldingFrame::TwoLevels)
        return QStringLiteral(" AND LEN(TAF201.NoPath) - LEN(REPLACE(TAF201.NoPath, '/', '')) <= 3 ");
    return {};
}

// The product's condition on a field; none for a list that names no product.
QString productIn(const QString& field, const QString& products)
{
    // The list goes into the SQL as it stands, so it must already be written as the inside of an
    // IN list.
    return IsBlankProductList(products) ? QString() : QStringLiteral(" AND %1 IN (%2)").arg(field, products);
}

// One system of the out filter, of the product where the list names one.
QString systemTerm(const QString& sysNo, const QString& products)
{
    // The leading "or" lets the term follow the id = '-1' that the callers start their filter
    // with.
    if (IsBlankProductList(products)) return QStringLiteral(" or (id = %1)").arg(sql::quotedLiteral(sysNo));
    return QStringLiteral(" or (id = %1 and PrdNo = %2)").arg(sql::quotedLiteral(sysNo), products);
}

QString quotedList(const QStringList& items)
{
    // An empty list gives an empty text, which IN () does not accept; systemQuery() returns before
    // that can happen.
    QStringList out;
    for (const QString& i : items) out << sql::quotedLiteral(i.trimmed());
    return out.join(u',');
}

} // namespace

TSystemFoldingFrame::TSystemFoldingFrame(QWidget* parent) : TFoldingFrame(parent)
{
    setObjectName(QStringLiteral("SystemFoldingFrame"));
    FoldingPanel()->SetTitleText(QStringLiteral("系统导航"));
    TreeView_System = new TSigleNaviTreeView(FoldingPanel());
    TreeView_System->setObjectName(QStringLiteral("TreeView_System"));
    // Systems only: no "未分配" node (this tree's FirstUnType would add one).
    TreeView_System->FirstUnType = false;
    TreeView_System->SetMutilCheck(false);
    TreeView_System->AddUnTypeNode = false;
    TreeView_System->AddUnTypeText = QStringLiteral("未分配");
    TreeView_System->AddRootNode = false;
    TreeView_System->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A widget holds one layout only, so a new one is made just when the panel has none.
    if (QLayout* l = FoldingPanel()->layout())
        l->addWidget(TreeView_System);
    else
        (new QVBoxLayout(FoldingPanel()))->addWidget(TreeView_System);
    // The connection belongs to the selection model the tree has at this moment; giving the tree
    // another model would replace it and silence this signal.
    connect(TreeView_System->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_quiet && OnSystemChange) OnSystemChange();
    });
    // Only the texts are set here; the queries run in SetConnection().
    m_objectSystems.SetCommandText(QString::fromLatin1(ObjectSystemSql));
    m_stoppedObjects.SetCommandText(QString::fromLatin1(StoppedObjectSql));
}

void TSystemFoldingFrame::SetConnection(TADOConnection* connection)
{
    TreeView_System->SetConnection(connection);
    for (TADODataSet* ds : {&m_objectSystems, &m_stoppedObjects}) {
        // Closed first, since the connection and lock type of an open data set cannot be changed.
        ds->Close();
        ds->SetConnection(connection);
        ds->SetLockType(ltBatchOptimistic);
        ds->Open();
    }
}

// Runs both object queries again so that GetObjectNos() sees changed objects; the tree keeps its
// rows.
void TSystemFoldingFrame::RefreshObjectData()
{
    for (TADODataSet* ds : {&m_objectSystems, &m_stoppedObjects}) {
        ds->Close();
        ds->Open();
    }
}

// Builds the query by login and kind. The super user gets systems by their state and objects,
// menus and reports go by the objects granted in TAQ001, and the other kinds by the systems listed
// in TAQ005. Only this last way fills systemFilter; the others leave it as it came.
QString TSystemFoldingFrame::systemQuery(int loginId, const QString& products, int kind, QString& systemFilter)
{
    const QString hidden = QString::fromLatin1(HiddenSystems);
    const QString columns = QString::fromLatin1(SystemColumns);
    // The bracket of EXISTS is left open: each use adds the path condition and closes it. An
    // object counts for a system when its path begins with the system's path, so a system also
    // holds the objects of its subsystems.
    const QString holding = QStringLiteral("EXISTS (SELECT * FROM VAS030_01 WHERE VAS030_01.StopUseState = 1") +
                            productIn(QStringLiteral("VAS030_01.PrdNo"), products) + u' ' + objectCondition(kind);
    if (loginId == SuperUser) {
        // This kind asks for no objects, so systems without any are listed too.
        if (kind == AllProductSystems)
            return columns + QStringLiteral("TAF201.SysNo NOT IN ") + hidden + productIn(QStringLiteral("TAF201.PrdNo"), products);
        return columns + holding + QStringLiteral(" AND VAS030_01.NoPath LIKE TAF201.NoPath + '%') AND TAF201.SysNo NOT IN ") +
               hidden + levelCondition(kind);
    }
    if (kind == MenuObjects || kind == ReportObjects)
        return columns + holding + QStringLiteral(" AND VAS030_01.NoPath LIKE TAF201.NoPath + '%' AND VAS030_01.ObjectNo IN "
                                                  "(SELECT ObjectNo FROM TAQ001 WHERE LoginID = %1)) AND TAF201.SysNo NOT IN ")
                                       .arg(loginId) +
               hidden;
    // The systems whose rights the operator administers, with their ancestors and descendants.
    TADODataSet scope;
    // Borrows the tree's connection, so SetConnection() must have run.
    scope.SetConnection(TreeView_System->GetConnection());
    scope.SetCommandText(QStringLiteral("SELECT PopeSysAggre FROM TAQ005 WHERE LoginID = %1").arg(loginId));
    scope.Open();
    const QStringList systems =
        scope.Eof() ? QStringList() : scope.Fields(0).AsString().split(u',', Qt::SkipEmptyParts);
    // This first term gives the "or" terms something to follow and lets through the row with ID -1
    // that is returned when there are no systems.
    systemFilter = QStringLiteral("id = '-1'");
    for (const QString& s : systems)
        systemFilter += systemTerm(s.trimmed(), products);
    // A single row carrying a message takes the place of the tree. Returning here also keeps an
    // empty IN list out of the query below.
    if (systems.isEmpty())
        return QStringLiteral("SELECT '-1' AS ID, '没有可管理的系统' AS Name, NULL AS SysCode, CONVERT(VARCHAR(20), NULL) AS PID, "
                              "NULL AS NoPath, NULL AS ListSn");
    // With system 8 at /3/8/ granted, the first LIKE finds 8 and those below it, such as /3/8/12/,
    // and the second finds its ancestor 3. The ancestors are there to hold the tree together;
    // systemFilter names only the granted systems.
    return columns + holding +
           QStringLiteral(" AND VAS030_01.NoPath LIKE TAF201.NoPath + '%') AND (TAF201.StopUseState = 1 AND TAF201.IfDisplayInMenu = 1)"
                          " AND TAF201.SysNo IN (SELECT TAF201.SysNo FROM TAF201, (SELECT SysNo, NoPath FROM TAF201 WHERE SysNo IN (") +
           quotedList(systems) +
           QStringLiteral(")) TAF201_1 WHERE TAF201.NoPath LIKE '%/' + TAF201_1.SysNo + '/%' OR TAF201_1.NoPath LIKE '%/' + "
                          "TAF201.SysNo + '/%') ") +
           levelCondition(kind);
}

QString TSystemFoldingFrame::LoadSystems(int loginId, const QString& productList, int kind, const QString& startSystem)
{
    TADODataSet& rows = TreeView_System->DataSet();
    QString systemFilter;
    // Rows already loaded for the same product text are kept, and only filtered and shown again.
    if (!rows.Active() || m_productText != productList) {
        m_productText = productList;
        const QString query = systemQuery(loginId, productList, kind, systemFilter);
        rows.Close();
        rows.SetFiltered(false);
        rows.SetCommandText(query);
        rows.Open();
    }
    // A filter left from an earlier call would hide top systems from the loop below.
    rows.SetFiltered(false);
    // For the super user the returned filter names the systems without a parent. More than one of
    // them also calls for a common root node, which has to be decided before RefreshTree().
    if (loginId == SuperUser && systemFilter.isEmpty()) {
        systemFilter = QStringLiteral("id = '-1'");
        int tops = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (!rows.FieldByName(QStringLiteral("PID")).AsString().isEmpty()) continue;
            ++tops;
            systemFilter += systemTerm(rows.FieldByName(QStringLiteral("ID")).AsString(), productList);
        }
        TreeView_System->AddRootNode = tops > 1;
    }
    // A start system of -1 means the whole tree. For 5, /2/5/9/ passes, while /2/5/ matches the
    // path but is dropped by its ID, so the start system itself is not shown.
    if (startSystem != u"-1") {
        rows.SetFilter(QStringLiteral("NoPath like '%/%1/%' and ID <> %2")
                           .arg(sql::doubledQuotes(startSystem), sql::quotedLiteral(startSystem)));
        rows.SetFiltered(true);
    }
    // Sorting by path puts a parent before its children, as /2/ comes before /2/5/.
    rows.SetSort(QStringLiteral("NoPath ASC"));
    {
        // Rebuilding can move the current node, which must not count as a choice by the user. The
        // rollback restores the earlier value, so nested use works.
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        TreeView_System->RefreshTree();
    }
    if (FoldingPanel()->IfShowCheck) FoldingPanel()->SetShowCheck(TreeView_System->HasCode());
    return systemFilter;
}

// Replaces the filter on the loaded rows without a new query. It does not set m_quiet itself, so
// OnSystemChange may run during the rebuild unless the caller has muted it, as FilterSystems()
// does.
void TSystemFoldingFrame::SetFrameData(const QString& filter)
{
    TADODataSet& rows = TreeView_System->DataSet();
    rows.SetFilter(filter);
    rows.SetFiltered(true);
    TreeView_System->RefreshTree();
}

QString TSystemFoldingFrame::GetFrameText(const QString& field)
{
    return TreeView_System->GetCondition(field, QStringLiteral("SysNo"), QStringLiteral("NoPath"), QStringLiteral("TAF201"))
        .LiteralText();
}

void TSystemFoldingFrame::DoFrameAction(bool flag) { TreeView_System->SetShowCode(flag); }

// Picks a first node and reports it exactly once. The call at the end is made even when the tree
// is empty or the current node stays the same, so the listener can bring its view up to date.
void TSystemFoldingFrame::ChooseStartNode()
{
    const TTreeNodes& nodes = TreeView_System->treeModel()->nodes();
    std::vector<int> order; // the nodes as the tree lists them
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const std::vector<int>&)> walk = [&](const std::vector<int>& level) {
        for (int n : level) {
            order.push_back(n);
            walk(nodes[n].Children);
        }
    };
    walk(nodes.Roots());
    int chosen = -1;
    if (order.size() == 1) chosen = order[0];
    // Takes the second node in tree order, or its first child if it has any. With A over B over C
    // the choice is C; with A over the leaves B and C it is B.
    if (order.size() >= 2) chosen = nodes.HasChildren(order[1]) ? nodes[order[1]].Children.front() : order[1];
    {
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        if (chosen >= 0) {
            // Opens the ancestors from the parent upwards so that the chosen node can be seen.
            for (int p = nodes[chosen].Parent; p >= 0; p = nodes[p].Parent) TreeView_System->expand(TreeView_System->treeModel()->indexOf(p));
            TreeView_System->setCurrentIndex(TreeView_System->treeModel()->indexOf(chosen));
        }
    }
    // Called after the muted block, so that selection changes made by the handler itself are
    // reported again.
    if (OnSystemChange) OnSystemChange();
}

// Keeps the systems on the way to the given objects. The paths /2/5/ and /2/7/ give the prefixes
// /2/, /2/5/ and /2/7/, each once, so no shown node lacks its ancestors.
void TSystemFoldingFrame::FilterSystems(const QStringList& objectPaths)
{
    QStringList prefixes;
    for (const QString& path : objectPaths) {
        const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
        QString prefix = QStringLiteral("/");
        for (const QString& part : parts) {
            prefix += part + u'/';
            if (!prefixes.contains(prefix)) prefixes << prefix;
        }
    }
    QString filter;
    for (const QString& p : prefixes) filter += QStringLiteral(" or NoPath = %1").arg(sql::quotedLiteral(p));
    const QScopedValueRollback<bool> quiet(m_quiet, true);
    // mid(4) cuts the leading " or ". Without paths a condition that is false for all rows empties
    // the tree, where an empty filter would not narrow it.
    SetFrameData(filter.isEmpty() ? QStringLiteral("1 = 0") : filter.mid(4));
}

QSet<int> TSystemFoldingFrame::ChosenObjects()
{
    QSet<int> out;
    if (TreeView_System->SelectedNode() < 0) return out;
    // A 0 stands for "no object", as in the result of GetObjectNos(), and is not taken into the
    // set.
    for (const QString& no : GetChosenObjectNos().split(u',', Qt::SkipEmptyParts))
        if (no != u"0") out.insert(no.toInt());
    return out;
}

// Lists the objects under the chosen systems, separated by commas. Type 0 takes all types, 4 reads
// the stopped objects instead, and other values are matched with ObjectTypeNo. The result is "0"
// rather than empty when nothing is found, so it can still stand inside an IN list.
QString TSystemFoldingFrame::GetObjectNos(int type)
{
    TADODataSet& ds = type == 4 ? m_stoppedObjects : m_objectSystems;
    if (!ds.Active()) return QStringLiteral("0");
    const QString typeCondition = type != 0 && type != 4 ? QStringLiteral("ObjectTypeNo = %1").arg(type) : QString();
    const QStringList chosen = TreeView_System->GetValues().split(u',', Qt::SkipEmptyParts);
    if (chosen.isEmpty()) return QStringLiteral("0");
    QString filter;
    // A chosen 0 lifts the limit to certain systems, whatever else is chosen; only the type
    // condition remains.
    if (chosen.contains(QStringLiteral("0"))) {
        filter = typeCondition;
    } else {
        for (const QString& s : chosen) {
            const QString path = QStringLiteral("NoPath like '%/%1/%'").arg(sql::doubledQuotes(s));
            // The type is repeated in each group because ADO filters do not accept an "or" group
            // joined to another condition by "and". Type 2 with systems 5 and 7 gives
            // (ObjectTypeNo = 2 and path of 5) or (ObjectTypeNo = 2 and path of 7).
            filter += typeCondition.isEmpty() ? QStringLiteral(" or (%1)").arg(path)
                                              : QStringLiteral(" or (%1 and %2)").arg(typeCondition, path);
        }
        filter = filter.mid(4);
    }
    ds.SetFilter(filter);
    // Type 0 with a chosen 0 leaves the filter empty, and the whole data set is read.
    ds.SetFiltered(!filter.isEmpty());
    QStringList objects;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString no = ds.FieldByName(QStringLiteral("ObjectNo")).AsString();
        // An object can have a row for each system it belongs to; the first one keeps its place in
        // the order.
        if (!no.isEmpty() && !objects.contains(no)) objects << no;
    }
    // The data set is shared between calls, so it is left unfiltered.
    ds.SetFiltered(false);
    return objects.isEmpty() ? QStringLiteral("0") : objects.join(u',');
}

} // namespace orvia
