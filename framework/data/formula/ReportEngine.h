#pragma once
// The calculation of a user report (or a statement template) under every
// condition of a run: figures entered by hand, get-data functions run by
// their stored procedures, references to cells of the same or another
// report, and the previous period's figures. Figures are exact currency.
//
//     ReportCalculation run(conn);
//     auto values = run.CalculateReportValues({"R1", begin, end, "JQ_1", "ComNo=01", RunMode::None});
//     values->Find("RN1", "COL1", "2008年01月");  // the record of a cell under a condition
//     run.Errors;                                // every cell that could not be valued, with why
//
// A cell that cannot be valued (a division by zero, a formula that does not
// parse, an unknown function or row, a failing procedure) is an error cell
// listed once in the run's errors, never a silent 0. Another report reached
// through a cell reference is calculated once per run.

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/formula/FormulaLists.h"
#include "framework/data/formula/ReportCells.h"
#include "framework/data/formula/ReportConditions.h"
#include "platform/core/Currency.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {
class TADOStoredProc;
}

namespace orvia::formula {

struct RunArguments {
    QString report;
    QDate begin;
    QDate end;
    QString grouping;
    QString parameters; // the report parameters, Name=Value;...
    RunMode mode = RunMode::None;
    // A run an operator asked for: the data server first checks he may view the report.
    bool checkViewRight = false;
};

// One cell under one condition.
struct ReportValue {
    QString row;
    QString column;
    QString formula;       // in cell form
    QString codes;         // SumParms: the condition's code text
    QString names;         // SumParmsChs
    QString previousNames; // PMSumParmsChs
    QString periodName;    // JQName
    QString unit;          // NoField
    std::optional<Currency> value;
    QString error; // why the cell has no value
};

struct CellError {
    QString report;
    QString row;
    QString column;
    QString condition;
    QString message;
    bool operator==(const CellError&) const = default;
};

class ReportValueSet {
public:
    std::vector<ReportValue>& Records() { return m_records; }
    const std::vector<ReportValue>& Records() const { return m_records; }
    void Add(ReportValue v);
    // The record of a cell under a condition; -1 when there is none. The key is
    // the three texts apart, so that "COL1"+"1公司" is not "COL11"+"公司".
    int IndexOf(const QString& row, const QString& column, const QString& names) const;
    const ReportValue* Find(const QString& row, const QString& column, const QString& names) const;
    // The same look-up in two steps, for a calculation that asks for the same
    // cells under every condition: the cell's and the condition's places among
    // those of the set (-1 when it has none), then the record they make.
    int CellSlot(const QString& row, const QString& column) const { return m_cellSlots.value({row, column}, -1); }
    int ConditionSlot(const QString& names) const { return m_conditionSlots.value(names, -1); }
    int IndexAt(int conditionSlot, int cellSlot) const;

private:
    std::vector<ReportValue> m_records;
    QHash<std::pair<QString, QString>, int> m_cellSlots;
    QHash<QString, int> m_conditionSlots;
    std::vector<std::vector<int>> m_places; // by condition slot, then cell slot: the record added last
    int m_lastCondition = -1;
};

class ReportCalculation {
public:
    explicit ReportCalculation(TADOConnection& connection);
    ~ReportCalculation();
    ReportCalculation(const ReportCalculation&) = delete;
    ReportCalculation& operator=(const ReportCalculation&) = delete;

    // The value set of the report, every figure calculated; the cache of
    // other reports is emptied afterwards. Raises ECellCycle and database errors.
    std::shared_ptr<ReportValueSet> CalculateReportValues(const RunArguments& args);

    // The steps, for the callers that put their own figures in between (the
    // entry grid of the manual report data).
    std::shared_ptr<ReportValueSet> BuildValueSet(const RunArguments& args, const ReportCellList& cells);
    void FetchManualFigures(const RunArguments& args, ReportValueSet& values);
    void CalculateValueSet(const RunArguments& args, ReportValueSet& values);
    // Calculates again only the records given (in the order given, which is
    // the calculation order), with what the last calculation of the same
    // arguments read besides the cells: an entry grid recalculates what a
    // typed figure reaches without reading the report again.
    void CalculateRecords(const RunArguments& args, ReportValueSet& values, const std::vector<size_t>& records);

    // What the run could not value, cell by cell, in the order met.
    std::vector<CellError> Errors;
    // Round trips of the run, for the benchmarks and tests.
    int ProcedureCalls = 0;
    int ParameterFetches = 0;
    int ReportsCalculated = 0;

private:
    struct Run;
    struct Inputs;
    void readInputs(const RunArguments& args);
    void calculateRecords(const RunArguments& args, ReportValueSet& values, const std::vector<size_t>* only);
    struct ItemFigures;
    struct FormulaPlan;
    class FormulaPlans;
    std::shared_ptr<ReportValueSet> calculate(const RunArguments& args);
    std::optional<Currency> otherReportCell(const RunArguments& args, const QString& row, const QString& column,
                                            const QString& names, QString& error);
    // `callKey` is the record's place and the operand's: a call bound while the groups were gathered is answered
    // without binding it again (its items are joined only when it is not).
    std::optional<Currency> callFunction(const QString& procedure, const std::function<ParameterList()>& items, const QString& row,
                                         QString& error, ItemFigures& figures, const std::pair<size_t, size_t>& callKey);
    // The figures of the records' calls (of those at `only`, when given) read by item groups.
    void FetchItemFigures(const std::vector<ReportValue>& records, const std::vector<size_t>* only,
                          const std::function<ParameterList(const ReportValue&)>& itemsOf, ItemFigures& figures, FormulaPlans& plans);
    struct RunProcedure;
    RunProcedure& procedure(const QString& name);
    QString reportOfRow(const QString& row);

    TADOConnection& m_connection;
    QHash<QString, std::shared_ptr<ReportValueSet>> m_cache;
    QHash<QString, QString> m_functions; // code (upper case) -> stored procedure
    bool m_functionsRead = false;
    QHash<QString, QString> m_rowReports;
    QHash<QString, std::shared_ptr<RunProcedure>> m_procedures; // by the name as the catalogue gives it (any case)
    std::shared_ptr<Inputs> m_inputs;
};

// The key of the report cache: the report, the grouping and the parameters.
QString ReportCacheKey(const RunArguments& args);

// The cells a run could not calculate, as the user is told of them: a line
// "以下单元格无法计算：" and one line per cell (row/column condition: why).
QString CellErrorsText(const std::vector<CellError>& errors);

} // namespace orvia::formula
