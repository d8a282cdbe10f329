#pragma once
// The texts of a restriction row (as the restriction reads give them): the
// names behind its code lists, and the lines a restriction box shows for one
// kind ("时间", "公司", "部门", "员工", "业务类型", "可见字段") or for all ("全部").

#include <QDate>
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
    // Fills the display columns of every row: the names of its lists joined
    // by "-" (companies by their short name, "无约束" for "-1", an empty list
    // the operator's own companies, departments or self, business types by
    // name), "不可见" for each hidden column kind, and the time text.
    static void FillNames(TDataSet& rows, TADOConnection& connection);
    // The moving range of the months up to today, "2023-1-30 ～ 2023-4-30".
    static QString MonthsBackRangeText(int months, const QDate& today);
    // The lines of the current row for one kind or for "全部".
    static QString Text(TDataSet& rows, const QString& kind);
};

} // namespace orvia::modules::system
