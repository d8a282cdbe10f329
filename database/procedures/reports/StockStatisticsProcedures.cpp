#include "database/procedures/reports/StockStatisticsProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

void addOperatorLimits(const ProcedureCall& call, ProcSql& sql, const QString& reportCode, ReportTerms& terms, const QStringList& columns)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const auto object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = ?"), {reportCode});
    if (!object || object->isEmpty()) return;
    const OperatorRestriction r = restrictionOfOperator(call.connection(), login->loginId, object->toInt());
    for (const auto& [list, column] : {std::pair{&r.companies, "ComNo"}, {&r.departments, "DeptNo"}, {&r.employees, "EmpNo"},
                                       {&r.operationTypes, "OperationTypeNo"}})
        if (*list && (columns.isEmpty() || columns.contains(QString::fromLatin1(column), Qt::CaseInsensitive)))
            terms.Add({ReportTerm::In, QString::fromLatin1(column), **list});
}

namespace {

// A report of bill lines: the temporary table's rows that meet the terms
// and the operator's limits of the report `reportCode`.
ProcedureDefinition billLinesReport(const char* name, const char* reportCode)
{
    const QString code = QString::fromLatin1(reportCode);
    return {QString::fromLatin1(name),
            {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
            [code](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                ProcSql sql(call.connection());
                const QString table = textParam(call, "@ViewName");
                if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
                ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
                addOperatorLimits(call, sql, code, terms);
                return ReportRowsOf(sql, table, terms, QStringLiteral("OperationDt"),
                                    {QStringLiteral("OperationDt"), QStringLiteral("BlNo"), QStringLiteral("RowNo")});
            }};
}

// The sales lines of the temporary table that meet the terms; with the cost
// flag the accounted cost stands for the sale cost, and the cost price, margin
// and margin rate follow it. Date kind 1 dates the rows by their verification.
// The rows with the sale cost are those of the report `plainCode`, with the
// accounted cost those of `accountedCode`, each within its own object's limits.
ProcedureDefinition salesLinesReport(const char* name, const char* plainCode, const char* accountedCode)
{
    const QString plain = QString::fromLatin1(plainCode), accounted = QString::fromLatin1(accountedCode);
    return {QString::fromLatin1(name),
            {returnValue(), input("@Where", ftMemo), input("@CostFlag", ftInteger), input("@ViewName", ftString, 100), input("@DateKind", ftInteger)},
            [plain, accounted](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                ProcSql sql(call.connection());
                const QString table = textParam(call, "@ViewName");
                if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
                ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
                const bool accountedCost = intParam(call, "@CostFlag") != 0;
                addOperatorLimits(call, sql, accountedCost ? accounted : plain, terms);
                const QString day = intParam(call, "@DateKind") == 1 ? QStringLiteral("VerifyDt") : QStringLiteral("OperationDt");
                auto rows = ReportRowsOf(sql, table, terms, day, {day, QStringLiteral("BlNo"), QStringLiteral("RowNo")});
                if (!accountedCost) return rows;
                std::vector<db::ColumnInfo> columns;
                QHash<QString, int> at;
                for (int i = 0; i < rows->columnCount(); ++i) {
                    columns.push_back(rows->column(i));
                    at.insert(rows->column(i).name.toUpper(), i);
                }
                for (const char* needed : {"NUM", "UNTXSUM", "SALECOST", "CBDJ", "XHML", "MLL_2", "CONSULTCOST", "CCOSTTOTAL"})
                    if (!at.contains(QString::fromLatin1(needed))) throw EDatabaseError(QStringLiteral("销售明细缺少列：%1").arg(QLatin1String(needed)));
                const auto col = [&at](const char* n) { return at.value(QString::fromLatin1(n)); };
                auto out = std::make_unique<RowsCursor>(columns);
                while (rows->next()) {
                    std::vector<Variant> row;
                    for (int i = 0; i < rows->columnCount(); ++i) row.push_back(rows->value(i));
                    const double cost = rows->isNull(col("CONSULTCOST")) ? 0 : rows->getDouble(col("CONSULTCOST"));
                    const double num = rows->isNull(col("NUM")) ? 0 : rows->getDouble(col("NUM"));
                    const double untaxed = rows->isNull(col("UNTXSUM")) ? 0 : rows->getDouble(col("UNTXSUM"));
                    row[size_t(col("SALECOST"))] = Variant(cost);
                    row[size_t(col("CCOSTTOTAL"))] = Variant(cost);
                    row[size_t(col("CBDJ"))] = Variant(num == 0 ? 0.0 : cost / num);
                    row[size_t(col("XHML"))] = Variant(untaxed - cost);
                    row[size_t(col("MLL_2"))] = Variant(untaxed == 0 ? 0.0 : (untaxed - cost) / untaxed);
                    out->addRow(std::move(row));
                }
                return out;
            }};
}

} // namespace

std::vector<ProcedureDefinition> stockStatisticsProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(billLinesReport("RBC013_02", "TBC013Report"));
    out.push_back(billLinesReport("RBC015_02", "TBC015Report"));
    out.push_back(billLinesReport("RBC013_04", "TBC013_04Report"));
    out.push_back(billLinesReport("RBC011_02_Ex", "TBC011Report"));
    out.push_back(billLinesReport("RBC007_02_Ex", "TBC007Report"));
    out.push_back(billLinesReport("RBC028", "TBC028Report"));
    out.push_back(billLinesReport("RBC028_02", "TBC028_02Report"));
    out.push_back(billLinesReport("RBC001_02_Ex", "TBC001Report"));
    out.push_back(billLinesReport("RBC001_04", "TBC001_4Report"));
    out.push_back(billLinesReport("RBC001_07", "TBC001_7Report"));
    out.push_back(billLinesReport("RBC003_08", "TBC003_8Report"));
    out.push_back(billLinesReport("RBC009_03", "TBC009_03Report"));
    out.push_back(billLinesReport("RBC009_03Ex", "TBC009_03ExReport"));
    out.push_back(billLinesReport("RBC005_03", "TBC005_03Report"));
    out.push_back(billLinesReport("RBC009_02_Ex", "TBC009Report"));
    out.push_back(salesLinesReport("RBC003_02_Ex", "TBC003Report", "TBC003_1Report"));
    return out;
}

} // namespace orvia::procedures
