#include "database/procedures/assets/AssetReports.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures::assets {

namespace {

const QString CostReport = QStringLiteral("TCD006_DeptReport");
constexpr int QueryHandle = 301;

std::unique_ptr<db::Cursor> depreciationCosts(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const auto object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = ?"), {CostReport});
    const int objectNo = object && !object->isEmpty() ? object->toInt() : -1;
    // Only who may run the report reads its rows: without the report's object nobody but the super user does.
    if (login && !login->isSuperUser() &&
        !sql.scalar(QStringLiteral("SELECT 1 FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? AND HandleNo = ?"),
                    {login->loginId, objectNo, QString::number(QueryHandle)}))
        throw EDatabaseError(QStringLiteral("当前操作员没有“折旧费用统计表”的查询权限。"));
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    // The form sends the operator's lists already; a call that leaves them out is cut here all the same.
    if (login && !login->isSuperUser()) {
        const OperatorRestriction r = restrictionOfOperator(call.connection(), login->loginId, objectNo);
        for (const auto& [list, column] : {std::pair{&r.companies, "ComNo"}, {&r.departments, "DeptNo"}})
            if (*list) terms.Add({ReportTerm::In, QString::fromLatin1(column), **list});
    }
    return ReportRowsOf(sql, QStringLiteral("VCD006_Dept"), terms, QStringLiteral("DepreciMonth"),
                        {QStringLiteral("DepreciMonth"), QStringLiteral("BankrollID")});
}

} // namespace

ProcedureDefinition depreciationCostProcedure()
{
    return {QStringLiteral("RCD006_Dept"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)}, depreciationCosts};
}

} // namespace orvia::procedures::assets
