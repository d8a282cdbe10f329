#pragma once
// What the main window's menus show, read after the login in one batch: the
// systems and objects of the account set as one tree, the objects the
// operator may use (his rights list and the systems he has started, both
// answered by the server), his common menu, the main-menu definition, the
// company name and his stored menu mode. No widget.

#include <QSet>
#include <QString>
#include <vector>

namespace orvia {

class TDataSet;
class TvqDM;

// One row of the tree: a system (TypeCode 1) or an object (TypeCode 2).
struct TMenuNode {
    QString NodeNo;   // system number or object number
    QString NodeName;
    QString NodeCode; // the object's code (bill kind); a system's code
    QString ParentNo; // a system's parent, an object's system
    QString Nopath;   // "/1/12/" for a system, "/1/12/2201/" for an object
    int ListSn = 0;
    int TypeCode = 0;
    int ObjectTypeNo = 0; // 1 bill, 2 report, 3 base data
    bool IfUnderlingIn = false; // a system not shown itself: its rows stand in its place
    bool IfBased = false;       // a basic sub-system: it does not count when folding
    bool GodownMark = false;    // a system shown in the navigation column, not in the tree
    int ObjectNo() const { return TypeCode == 2 ? NodeNo.toInt() : 0; }
    // A system the menu pages show under `sysNo`; at the top ("0" or empty)
    // the top systems but those of the navigation column.
    bool ShownUnder(const QString& sysNo) const
    {
        if (TypeCode != 1) return false;
        if (!sysNo.isEmpty() && sysNo != u"0") return ParentNo == sysNo;
        return (ParentNo.isEmpty() || ParentNo == u"0") && !GodownMark;
    }
};

// A row of the main-menu definition (catalogues, objects and system functions).
struct TMenuDefinitionRow {
    int ObjectTypeNo = 0; // 0 catalogue, 1-3 object, 4 system function
    QString ID;           // catalogue number, object number or action name
    QString Name;
    QString ParentNo;
    int ListSn = 0;
    bool SuperUserOnly = false;
};

class TMenuData {
public:
    // Reads everything in one request; raises the data layer's error.
    void Load(TvqDM& dm);
    // Reads the common menu again (after the operator changed it).
    void LoadCommonMenu(TvqDM& dm);

    // Systems with objects (or with sub-systems that have them), each followed
    // by its objects and sub-systems in ListSn order; empty systems are dropped.
    std::vector<TMenuNode> Tree;
    // The operator's common objects in his order.
    std::vector<TMenuNode> CommonMenu;
    std::vector<TMenuDefinitionRow> Definition;
    // Objects the operator may use: every object for the super user.
    QSet<int> UsableObjects;
    bool SuperUser = false;
    QString CompanyName;
    // The menu mode stored at the last close (TAS068 type 17); empty when none.
    QString StoredMenuMode;

    bool IsUsable(int objectNo) const { return SuperUser || UsableObjects.contains(objectNo); }

    // Arranges the rows as the menus show them: systems marked IfUnderlingIn
    // give way to their rows, systems without objects below them are dropped,
    // a system with one working sub-system is folded into it; then ordered
    // depth-first by ListSn. Rows whose system is missing become top rows.
    static std::vector<TMenuNode> Arrange(std::vector<TMenuNode> rows);
    // The system condition of the account set's product; every system when
    // the login has no product.
    static QString SystemCondition(TvqDM& dm, const QString& field);

private:
    void readCommonMenu(TDataSet& common);
};

} // namespace orvia
