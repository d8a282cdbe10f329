#pragma once
// What the report windows, the set-up form and the formula editors read of
// the report definitions: names, whether a report has a structure, the grid
// of a report's rows with a field per column, the parts of a cell
// reference, a function call as its users read it, and the readable forms of
// stored formulas:
//
//     DescribeFunctionCall(conn, "DNP01[DateType=1;DeptNo=01|02]")  // 预算数(期间类型=上月;部门=中心,市场)
//     FormulaToDisplayEx(conn, "CELL[RN1|COL1]*2", rows, columns, "R1") // 单元格(收入,本月) * 2

#include "framework/data/ado/TADOConnection.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace orvia::formula {

QString GetReportName(TADOConnection& connection, const QString& report);
bool ReportHasStructure(TADOConnection& connection, const QString& report);
QString GetParallelExpressions(TADOConnection& connection, const QString& report);
// (level - 1) times two blanks.
QString IndentText(int level);
// The row and column of "CELL[row|column]" (any case); nullopt for another text.
std::optional<std::pair<QString, QString>> ParseCellReference(const QString& text);
// Whether a code names a function with parameters (it holds "DNP" or "DPN", any case).
bool IsFunctionCode(const QString& text);
QString DescribeFunctionCall(TADOConnection& connection, const QString& call);

// The grid of a report's rows in tree order: RowNo "行号", Level, ReportProjNo,
// ReportProjName "项目" (indented by level), ListSn, NoPath, and one read-only
// field per report column named by its number and labelled by its name.
// `fillRow`, when given, fills the column fields of each row as it is added.
void BuildStructureDataset(TADOConnection& connection, TDataSet& grid, const QString& report, int columnWidth = 50,
                           TFieldType columnType = ftString, const std::function<void(TDataSet&)>& fillRow = {});

// The tokens of a stored formula as a comma list (blanks dropped, full-width operators in ASCII).
QString SplitFormulaTokens(const QString& stored);
// Each token the list names (ID -> name) shown by its name, the others as they are.
QString FormulaToDisplay(const QHash<QString, QString>& names, const QString& stored);

// The names a read-only formula display shows.
struct FormulaNames {
    struct Row {
        QString name;
        QString reportName;
    };
    struct Column {
        QString name;
        QString report;
    };
    QHash<QString, Row> rows;
    QHash<QString, Column> columns;
    // The rows and columns of every report.
    static FormulaNames Read(TADOConnection& connection);
};
QString FormulaToDisplayEx(TADOConnection& connection, const QString& stored, const FormulaNames& names, const QString& report);

} // namespace orvia::formula
