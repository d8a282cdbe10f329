#pragma once
// The conditions of a report run: the date range cut into periods (JQ_1
// months, JQ_2 quarters, JQ_3 years, JQ_4 the whole range) and into the codes
// of parameters (companies, departments, levels of their trees), every
// combination one condition. The engine and the structure builder both call
// it and so find each other's figures by the conditions' names.
//
//     BuildConditions(conn, begin, end, "JQ_1;ComNo", ParameterList::Parse("ComNo=01|02"), 1)
//     // 2008年01月|总公司, 2008年02月|总公司, ..., then the same months of the second company

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/formula/FormulaLists.h"

#include <QDate>
#include <QString>
#include <vector>

namespace orvia::formula {

struct RunCondition {
    int id = 0;              // position of its entry in the list merged last
    QString names;           // ConditionChs: the entries' names joined with "|"
    QString codes;           // ConditionNo: each entry's code and ";"
    QString previousNames;   // PMConditionChs: the condition of the period before, the other entries alike
    QString periodName;      // JQName
    QString unit;            // NoField: the company or department of the run mode's breakdown
    QDate first, last;       // the condition's period (the whole range without a period item)
    bool operator==(const RunCondition&) const = default;
};

struct ConditionEntry {
    QString code;
    QString name;
    QDate first, last; // periods only
};

enum class RunMode { None = 0, Companies = 1, Departments = 2 };

std::vector<ConditionEntry> BuildPeriodList(const QDate& begin, const QDate& end, GroupingItem::Kind period);
// The codes of a parameter's code table (TAF320) that the report parameters
// give (all without), or the codes and names of the levels of its tree.
// The table and its columns are checked against the account set's schema.
std::vector<ConditionEntry> BuildDimensionList(TADOConnection& connection, const GroupingItem& item, const ParameterList& parameters);
std::vector<RunCondition> BuildConditions(TADOConnection& connection, const QDate& begin, const QDate& end, const QString& grouping,
                                          const ParameterList& parameters, RunMode mode);

// Merges one list into the conditions (the entries of the list merged last vary slowest).
// kind: 1 a period list, 2 the run mode's breakdown, 0 any other.
void MergeDimension(const std::vector<ConditionEntry>& list, int kind, std::vector<RunCondition>& conditions);

// A date text of the engine's arguments ("BeginDate='2008-01-01'") or a plain
// date; raises EConvertError naming it when it is no date.
QDate DateOfText(const QString& text);

} // namespace orvia::formula
