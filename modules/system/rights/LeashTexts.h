#pragma once
// The texts of a restriction row (as the restriction reads give them): the
// names behind its code lists, and the lines a restriction box shows for one
// kind ("时间", "公司", "部门", "员工", "业务类型", "可见字段") or for all ("全部").

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
class TDataSet;
} // namespace orvia

namespace orvia::modules::system {

class LeashTexts {
public:
    // The kinds the restriction box offers, "全部" first.
    static QStringList Kinds();
    // Fills CompanynmList, DeptnmList and EmployeenmList of every row with
    // the names of its lists ("无约束" for "-1"), joined by "-".
    static void FillNames(TDataSet& rows, TADOConnection& connection);
    // The lines of the current row for one kind or for "全部".
    static QString Text(TDataSet& rows, const QString& kind);
};

} // namespace orvia::modules::system
