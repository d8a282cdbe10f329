#pragma once
// Grouping a report by the levels of a class tree: for the levels a user
// ticks in the group-level chooser, a query that returns per record of a
// coded table one code and one name column per level, cut out of the class
// path columns (/code1/code2/...) by dbo.GetSubPathEx (1-based positions).
// Level i makes the columns CodeField + i and NameField + i from path
// position i + 1. Level flag 0 stands for level OffIndex, everywhere.

#include <QString>

namespace orvia {

class TSelectItem;
class TSelectItems;
}
class QTreeWidgetItem;
namespace orvia {

// The largest depth among a tree node and its descendants (0 for a top node).
int GetTreeNodeMaxLevel(const QTreeWidgetItem& node);

// Code and name columns of the selected items, in selection order.
QString GetLevelFieldList(const TSelectItems& items);
// Name columns of the selected items, in selection order.
QString GetGroupFieldList(const TSelectItems& items);
struct LevelFieldMatch {
    bool found = false;
    int itemIndex = -1;
    int level = -1;
};
// Which selected item and level a level name column belongs to (the last match).
LevelFieldMatch FindLevelField(const QString& columnName, const TSelectItems& items);

QString BuildCustomerClassSql(const TSelectItems& items, int groupIndex);
QString BuildServiceChargeClassSql(const TSelectItems& items, int groupIndex);
QString BuildSupplierClassSql(const TSelectItems& items, int groupIndex);
QString BuildProductClassSql(const TSelectItems& items, int groupIndex);
QString BuildDeptLevelSql(const TSelectItems& items, int groupIndex, int suffix);
QString BuildDeptLevelSql2(const TSelectItems& items, int groupIndex, int suffix);
QString BuildChargeSubjectLevelSql(const TSelectItems& items, int groupIndex);
QString BuildSubjectLevelSql(const TSelectItems& items, int groupIndex);
QString BuildGathPayTypeLevelSql(const TSelectItems& items, int groupIndex, int suffix);
QString BuildBankTypeLevelSql(const TSelectItems& items, int groupIndex, int suffix);
QString BuildProjectLevelSql(const TSelectItems& items, int groupIndex, int suffix);
QString BuildContractClassLevelSql(const TSelectItems& items, int groupIndex, int suffix);
QString BuildTypeSubLevelSql(const TSelectItems& items, int groupIndex);
QString BuildBankrollTypeLevelSql(const TSelectItems& items, int groupIndex, int suffix);
QString BuildAssessTypeLevelSql(const TSelectItems& items, int groupIndex, int suffix);

// The processing-state condition of one bill kind (" BlProcStateNo IN('REA')"),
// empty for a kind the state table does not list. Mode 1 also counts the
// ready states of TBC013 and TBC015, mode 2 counts only those.
QString GetBillStateFilter(const QString& billKind, int mode);
// The condition for a comma list of bill kinds: a listed kind passes in its
// states, any other kind always passes; " 1=1 " when nothing restricts.
QString BuildBillStateCondition(const QString& billKinds, int mode);
// The same states as data, for a procedure to bind: one line "kind<TAB>state,state"
// per listed kind the state table names (no states after the tab: none counts).
QString BuildBillStateList(const QString& billKinds, int mode);

} // namespace orvia
