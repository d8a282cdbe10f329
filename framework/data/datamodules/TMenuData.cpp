/*
 * Opens seven datasets in one batch and turns their rows into the menu tree, the common menu, the
 * definition and the set of usable objects. Tree rows are flat and linked by parent number as
 * text; Arrange reshapes them by changing those links, and a fresh MenuForest is built whenever
 * the changed links have to be read again. Rows are not erased while Arrange works, only marked as
 * not alive, so indices stay valid until the result is copied out. Load writes the login, product
 * condition and stopped objects of the data module into the SQL, so these must be filled before it
 * is called.
 */
#include "framework/data/datamodules/TMenuData.h"

#include "framework/data/ado/TBatchOpenObject.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/ProductObjectLists.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

namespace orvia {

namespace {

constexpr int SuperUser = 1;

// Trimmed because NodeNo and ParentNo are later matched as text, where padding would make a child
// miss its parent.
QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }
int number(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsInteger(); }

void procedure(TADOStoredProc& proc, TvqDM& dm, const QString& name)
{
    proc.SetConnection(&dm.DBConn);
    proc.SetProcedureName(name);
    TParameters& p = proc.Parameters();
    p.Clear();
    // The return value is created first because ADO expects it at the head of the parameter
    // collection.
    p.CreateParameter(QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, Variant::null());
    p.CreateParameter(QStringLiteral("@LoginID"), ftInteger, pdInput, 0, dm.LoginInfo.LoginID);
}

void query(TADODataSet& ds, TvqDM& dm, const QString& sqlText)
{
    ds.SetConnection(&dm.DBConn);
    ds.SetCommandText(sqlText);
}

// The operator's common menu (rows of type 1; type 2 holds his common reports).
void commonQuery(TADODataSet& ds, TvqDM& dm)
{
    // DISTINCT leaves SysNo out of the joined columns, so an object the view holds under several
    // systems still appears once in the common menu.
    query(ds, dm,
          QStringLiteral("SELECT TAF307.ObjectNo AS NodeNo, V.ObjectName AS NodeName, V.BlKindNo AS NodeCode, TAF307.ListSn, "
                         "V.ObjectTypeNo FROM TAF307 INNER JOIN (SELECT DISTINCT ObjectNo, ObjectName, BlKindNo, ObjectTypeNo "
                         "FROM VAS030_01 WHERE StopUseState = 1) V ON V.ObjectNo = TAF307.ObjectNo WHERE TAF307.LoginID = %1 "
                         "AND TAF307.ObjectType = 1 ORDER BY TAF307.ListSn")
              .arg(dm.LoginInfo.LoginID));
}

} // namespace

void TMenuData::LoadCommonMenu(TvqDM& dm)
{
    TADODataSet common;
    commonQuery(common, dm);
    // Opened before readCommonMenu clears the list, so a failing read leaves the old menu in
    // place.
    common.Open();
    readCommonMenu(common);
}

void TMenuData::readCommonMenu(TDataSet& common)
{
    // Cleared first, so a second read replaces the list instead of adding to it. The entries form
    // a flat list: TypeCode is 2 throughout, and parent and path stay empty.
    CommonMenu.clear();
    for (common.First(); !common.Eof(); common.Next())
        CommonMenu.push_back({text(common, "NodeNo"), text(common, "NodeName"), text(common, "NodeCode"), QString(), QString(),
                              number(common, "ListSn"), 2, number(common, "ObjectTypeNo")});
}

QString TMenuData::SystemCondition(TvqDM& dm, const QString& field)
{
    // "1 = 1" filters nothing but keeps the WHERE clause valid where the condition is inserted.
    if (IsBlankProductList(dm.ProductNoList)) return QStringLiteral("1 = 1");
    return dm.GetProductSysCondition(field);
}

void TMenuData::Load(TvqDM& dm)
{
    SuperUser = dm.LoginInfo.LoginID == SuperUser;
    // NOT IN () is not valid SQL, so an empty list is replaced by one literal. A filled
    // StoppedObjects goes into the statement as it is and must already be a comma list of SQL
    // literals.
    const QString excluded = dm.StoppedObjects.isEmpty() ? QStringLiteral("'-1'") : dm.StoppedObjects;
    TADODataSet tree, common, company, definition, mode;
    TADOStoredProc objects, started;
    // The first SELECT gives the systems (TypeCode 1), the second the objects (TypeCode 2). Column
    // names come from the first, so an object's BlKindNo is read as NodeCode and its SysNo as
    // ParentNo. An object in two systems yields two rows, one under each parent.
    query(tree, dm,
          QStringLiteral("SELECT CONVERT(VARCHAR(20),TAF201.SysNo) AS NodeNo, SysName AS NodeName, SysCode AS NodeCode, "
                         "ParentSysNo AS ParentNo, NoPath AS Nopath, ListSn, 1 AS TypeCode, 0 AS ObjectTypeNo, "
                         "ISNULL(IfUnderlingIn, 0) AS IfUnderlingIn, ISNULL(IfBased, 0) AS IfBased, "
                         "ISNULL(GodownMark, 0) AS GodownMark FROM TAF201 "
                         "WHERE (%1) AND TAF201.StopUseState = 1 AND TAF201.IfDisplayInMenu = 1 "
                         "UNION SELECT CONVERT(VARCHAR(20),ObjectNo), ObjectName, BlKindNo, SysNo, NoPath, ListSn, 2, ObjectTypeNo, "
                         "0, 0, 0 FROM VAS030_01 WHERE IfDisplayInMenu = 1 AND StopUseState = 1 AND TAF201StopUseState = 1 AND %2 "
                         "AND CONVERT(VARCHAR,ObjectNo) NOT IN (%3) ORDER BY ListSn")
              .arg(SystemCondition(dm, QStringLiteral("TAF201.SysNo")), SystemCondition(dm, QStringLiteral("SysNo")),
                   excluded));
    commonQuery(common, dm);
    query(company, dm, QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = '企业名称'"));
    query(definition, dm,
          QStringLiteral("SELECT 0 AS ObjectTypeNo, CatalogNo AS ID, CatalogName AS Name, CatalogParentNo AS ParentNo, ListSn, "
                         "0 AS SuperUserPopeMark FROM TAF226 WHERE StopUseState = 1 AND IfDisplay = 1 "
                         "UNION ALL SELECT 4, TAS066.SysObjectMark, SysObjectName, TAF227.CatalogNo, TAF227.ListSn, "
                         "SuperUserPopeMark FROM TAF227 INNER JOIN TAS066 ON TAF227.SysObjectMark = TAS066.SysObjectMark "
                         "WHERE TAS066.StopUseState = 1 AND TAS066.IfDisplayInMenu = 1 "
                         "UNION ALL SELECT V.ObjectTypeNo, TAF227.SysObjectMark, V.ObjectName, TAF227.CatalogNo, TAF227.ListSn, 0 "
                         "FROM TAF227 INNER JOIN (SELECT DISTINCT ObjectNo, ObjectName, ObjectTypeNo FROM VAS030_01 "
                         "WHERE StopUseState = 1 AND IfDisplayInMenu = 1) V ON CONVERT(VARCHAR(20),V.ObjectNo) = TAF227.SysObjectMark "
                         "ORDER BY ListSn, ObjectTypeNo"));
    query(mode, dm,
          QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = %1 AND IndividuationType = 17")
              .arg(sql::quotedLiteral(dm.LoginInfo.HandlerNo)));
    procedure(objects, dm, QStringLiteral("GetObjectList;1"));
    procedure(started, dm, QStringLiteral("GetStartedObjectList;1"));

    TBatchOpenObject batch;
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&tree, &common, &company, &definition, &mode, &objects, &started})
        batch.AddDataSet(*ds);
    // Rows can be read only after this call. An error raised here leaves the previous Tree,
    // CommonMenu and Definition untouched, since they are filled further down.
    batch.OpenAll();

    std::vector<TMenuNode> rows;
    for (tree.First(); !tree.Eof(); tree.Next()) {
        TMenuNode n{text(tree, "NodeNo"), text(tree, "NodeName"),     text(tree, "NodeCode"), text(tree, "ParentNo"),
                    text(tree, "Nopath"), number(tree, "ListSn"),     number(tree, "TypeCode"),
                    number(tree, "ObjectTypeNo"), number(tree, "IfUnderlingIn") != 0, number(tree, "IfBased") != 0,
                    number(tree, "GodownMark") != 0};
        // The object's row brings the path of its system, so its own number is appended: "/1/12/"
        // becomes "/1/12/2201/". Arrange relies on the closing slash when it searches and cuts
        // paths.
        if (n.TypeCode == 2) n.Nopath += n.NodeNo + u'/';
        rows.push_back(std::move(n));
    }
    Tree = Arrange(std::move(rows));

    readCommonMenu(common);
    company.First();
    CompanyName = company.Eof() ? QString() : text(company, "CfgText");
    Definition.clear();
    for (definition.First(); !definition.Eof(); definition.Next())
        Definition.push_back({number(definition, "ObjectTypeNo"), text(definition, "ID"), text(definition, "Name"),
                              text(definition, "ParentNo"), number(definition, "ListSn"),
                              definition.FieldByName(QStringLiteral("SuperUserPopeMark")).AsBoolean()});
    mode.First();
    StoredMenuMode = mode.Eof() ? QString() : text(mode, "IndividuationText");

    // The operator's objects: those of his rights list that lie in his started systems.
    UsableObjects.clear();
    // One list becomes a set so that the other can be filtered in a single pass: started objects 5
    // and 7 with rights to 7 and 9 leave only 7.
    QSet<int> inStarted;
    for (started.First(); !started.Eof(); started.Next()) inStarted.insert(started.Fields(0).AsInteger());
    for (objects.First(); !objects.Eof(); objects.Next()) {
        const int o = objects.FieldByName(QStringLiteral("ObjectNo")).AsInteger();
        if (inStarted.contains(o)) UsableObjects.insert(o);
    }
}

namespace {

// Rows with their children by parent, siblings ordered by ListSn (equal ones
// keep their order); a row whose parent is not a listed system is a top row.
struct MenuForest {
    // Both vectors are held by reference and must outlive the forest. Links and order are fixed in
    // the constructor, so a later change to ParentNo, ListSn or alive shows only in a new forest.
    const std::vector<TMenuNode>& rows;
    const std::vector<bool>& alive;
    std::vector<int> top;
    QHash<QString, std::vector<int>> children;

    MenuForest(const std::vector<TMenuNode>& r, const std::vector<bool>& a) : rows(r), alive(a)
    {
        QHash<QString, int> systemAt;
        for (int i = 0; i < int(rows.size()); ++i)
            if (alive[i] && rows[i].TypeCode == 1) systemAt.insert(rows[i].NodeNo, i);
        for (int i = 0; i < int(rows.size()); ++i) {
            if (!alive[i]) continue;
            const TMenuNode& n = rows[i];
            // Only living systems are in systemAt, so a row below a dropped system becomes a top
            // row instead of getting lost. A system naming itself as its parent also goes to the
            // top, where the walk can reach it.
            if (!n.ParentNo.isEmpty() && systemAt.contains(n.ParentNo) && n.ParentNo != n.NodeNo)
                children[n.ParentNo].push_back(i);
            else
                top.push_back(i);
        }
        const auto bySn = [&](int x, int y) { return rows[x].ListSn < rows[y].ListSn; };
        std::stable_sort(top.begin(), top.end(), bySn);
        for (auto it = children.begin(); it != children.end(); ++it) std::stable_sort(it->begin(), it->end(), bySn);
    }

    // Depth-first, a node before its children; a cycle of parents is walked once.
    std::vector<int> depthFirst() const
    {
        std::vector<int> out;
        std::vector<bool> seen(rows.size(), false);
        std::function<void(int)> walk = [&](int i) {
            // Two system rows with the same NodeNo share one child list; the first one reached
            // takes the children, and the second finds them already seen.
            if (seen[i]) return;
            seen[i] = true;
            out.push_back(i);
            // Objects are leaves. Without this test an object whose number equals a system's
            // number would pull in that system's children.
            if (rows[i].TypeCode == 1)
                for (int c : children.value(rows[i].NodeNo)) walk(c);
        };
        for (int i : top) walk(i);
        return out;
    }
};

} // namespace

std::vector<TMenuNode> TMenuData::Arrange(std::vector<TMenuNode> rows)
{
    // The passes run in a fixed order: dissolve, drop, fold. Dropping comes before folding so that
    // an empty sub-system does not count as a working one.
    std::vector<bool> alive(rows.size(), true);
    QHash<QString, int> systemAt;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[i].TypeCode == 1) systemAt.insert(rows[i].NodeNo, i);

    // Dissolving: every row takes its depth-first place, and a row below a
    // dissolved system hangs under the nearest ancestor that is shown.
    {
        // Renumbering over the whole tree makes ListSn comparable between rows of different
        // parents. If system A (1) is dissolved and holds X (5) and Y (9), and B (2) follows it,
        // the walk gives A 1, X 2, Y 3, B 4; X and Y then stand before B, in A's place, although
        // their old numbers were higher.
        const std::vector<int> order = MenuForest(rows, alive).depthFirst();
        for (int pos = 0; pos < int(order.size()); ++pos) rows[order[pos]].ListSn = pos + 1;
        for (TMenuNode& n : rows) {
            QString parent = n.ParentNo;
            // Climbs over dissolved systems, which systemAt still lists. The hop limit ends the
            // climb if dissolved systems name each other as parents.
            for (int hops = 0; systemAt.contains(parent) && rows[systemAt.value(parent)].IfUnderlingIn && hops <= int(rows.size()); ++hops)
                parent = rows[systemAt.value(parent)].ParentNo;
            // A known system becomes the parent. An unknown parent that was there from the start
            // keeps its text, such as "0", while a climb that ran out above the top leaves it
            // empty.
            n.ParentNo = systemAt.contains(parent) ? parent : (parent == n.ParentNo ? n.ParentNo : QString());
        }
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[i].TypeCode == 1 && rows[i].IfUnderlingIn) alive[i] = false;
    }

    const auto childSystems = [&](const MenuForest& f, const QString& sysNo) {
        std::vector<int> out;
        for (int c : f.children.value(sysNo))
            if (rows[c].TypeCode == 1) out.push_back(c);
        return out;
    };
    // Dropping: a system without an object below it, deepest first.
    const auto dropEmpty = [&] {
        const MenuForest f(rows, alive);
        const std::vector<int> order = f.depthFirst();
        QSet<int> holds;
        // Reversed depth-first order meets children before their parent, so one pass is enough. If
        // system 1 holds only system 12 and 12 holds nothing, 12 is dropped first, and 1 then
        // finds no object and no holding child and is dropped too.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const TMenuNode& n = rows[*it];
            if (n.TypeCode != 1) continue;
            bool any = false;
            for (int c : f.children.value(n.NodeNo)) any = any || rows[c].TypeCode != 1 || holds.contains(c);
            if (any) holds.insert(*it);
            else alive[*it] = false;
        }
    };
    dropEmpty();

    // Folding, top first: a system with exactly one working sub-system gives
    // that sub-system its place and name; a basic sub-system moves below it.
    for (int s : MenuForest(rows, alive).depthFirst()) {
        if (!alive[s] || rows[s].TypeCode != 1) continue;
        // Built anew on each turn because an earlier fold may have changed parents and places.
        const MenuForest f(rows, alive);
        std::vector<int> working, basic;
        for (int c : childSystems(f, rows[s].NodeNo)) (rows[c].IfBased ? basic : working).push_back(c);
        if (working.size() != 1) continue;
        const int c = working.front();
        const QString sNo = rows[s].NodeNo, cNo = rows[c].NodeNo;
        const auto objectsBelow = [&](const QString& sysNo, const std::function<void(TMenuNode&)>& change) {
            // The slashes on both sides keep system 1 from matching inside "/12/".
            const QString mark = u'/' + sysNo + u'/';
            for (int i = 0; i < int(rows.size()); ++i)
                if (alive[i] && rows[i].TypeCode == 2 && rows[i].Nopath.contains(mark)) change(rows[i]);
        };
        if (!basic.empty()) {
            // With a basic sub-system beside it, the working one is folded only if it has
            // sub-systems of its own; otherwise the group stays as it is.
            if (childSystems(f, cNo).empty()) continue;
            TMenuNode& b = rows[basic.front()];
            b.ParentNo = cNo;
            // Sorts it behind its new siblings, whose numbers come from the renumbering above. The
            // final numbering replaces this value.
            b.ListSn = 999999;
            // Rewritten before the cut below, so that the moved objects are covered by it. With c
            // at "/1/12/" and b as 13, object 2301 gets "/1/12/13/2301/", which the cut then
            // shortens to "/12/13/2301/".
            const QString path = rows[c].Nopath + b.NodeNo + u'/';
            objectsBelow(b.NodeNo, [&](TMenuNode& o) { o.Nopath = path + o.NodeNo + u'/'; });
        }
        // Going top first carries the name down a chain: in 1 > 12 > 121, system 12 takes the name
        // of 1, and on its own turn passes that name and place to 121.
        rows[c].ParentNo = rows[s].ParentNo;
        rows[c].NodeName = rows[s].NodeName;
        rows[c].ListSn = rows[s].ListSn;
        objectsBelow(cNo, [&](TMenuNode& o) {
            const qsizetype at = o.Nopath.indexOf(u'/' + sNo + u'/');
            // Removes the folded system with both its slashes and puts one back: for system 1,
            // three characters of "/1/12/2201/" are replaced, leaving "/12/2201/".
            if (at >= 0) o.Nopath.replace(at, sNo.size() + 2, QStringLiteral("/"));
        });
        // The folded system may still have rows, such as objects of its own. It goes only when no
        // living row names it as parent, since those rows would otherwise become top rows.
        bool left = false;
        for (int i = 0; i < int(rows.size()); ++i) left = left || (alive[i] && i != s && rows[i].ParentNo == sNo);
        if (!left) alive[s] = false;
    }

    std::vector<TMenuNode> out;
    for (int i : MenuForest(rows, alive).depthFirst()) out.push_back(rows[i]);
    // ListSn ends as the position in the result, counted from 1, so sorting by it again gives the
    // same order.
    for (int i = 0; i < int(out.size()); ++i) out[i].ListSn = i + 1;
    return out;
}

} // namespace orvia
