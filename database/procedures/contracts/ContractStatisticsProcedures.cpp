#include "database/procedures/contracts/ContractStatisticsProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

namespace {

// What the operator may see of the contract reports' object, as terms over
// the contracts: the form sends his lists already, but a call that leaves
// them out or names others is cut here all the same.
void addOperatorLimits(const ProcedureCall& call, ProcSql& sql, ReportTerms& terms, const QString& reportKind)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const auto object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = ?"), {reportKind});
    if (!object || object->isEmpty()) return;
    const OperatorRestriction r = restrictionOfOperator(call.connection(), login->loginId, object->toInt());
    for (const auto& [list, column] : {std::pair{&r.companies, "ComNo"}, {&r.departments, "OperationDeptNo"}, {&r.employees, "OperationEmpNo"}})
        if (*list) terms.Add({ReportTerm::In, QString::fromLatin1(column), **list});
}

} // namespace

std::vector<ProcedureDefinition> contractStatisticsProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The contracts (RBC046), their payment plan rows (RBC046_2) and their receipt plan rows (RBF001) of a report
    // form's temporary table, the condition as terms, in their order.
    const struct {
        const char *name, *reportKind, *dateColumn, *order;
    } reports[] = {{"RBC046", "TBC046Report", "EndorseDt", "EndorseDt,ContractNo"},
                   {"RBC046_2", "TBC046Report_2", "GathPayFundDt", "GathPayFundDt,ContractNo,RowMark"},
                   {"RBF001", "TBF001Report", "GathPayFundDt", "GathPayFundDt,ContractNo,RowMark"}};
    for (const auto& r : reports)
        out.push_back({QString::fromLatin1(r.name),
                       {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                       [r](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                           ProcSql sql(call.connection());
                           const QString table = textParam(call, "@ViewName");
                           if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
                           ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
                           addOperatorLimits(call, sql, terms, QString::fromLatin1(r.reportKind));
                           return ReportRowsOf(sql, table, terms, QString::fromLatin1(r.dateColumn), QString::fromLatin1(r.order).split(u','));
                       }});
    return out;
}

} // namespace orvia::procedures
