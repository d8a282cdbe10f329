#include "database/procedures/payroll/IncomeSplit.h"

#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

QString split(ProcSql& sql, const QString& billNo, const QString& splitId)
{
    if (billNo.isEmpty()) return {};
    const Variant bill(billNo);
    sql.execute(QStringLiteral("DELETE FROM TCE002 WHERE BlNo = ? AND SplitMark = 'F' AND SplitIncomeID NOT IN "
                               "(SELECT IncomeID FROM TCE002 WHERE BlNo = ? AND ISNULL(SplitMark, '') <> 'F')"),
                {bill, bill});
    sql.execute(QStringLiteral("UPDATE TCE002 SET SplitMark = 'T' WHERE BlNo = ? AND ISNULL(SplitMark, '') <> 'F' AND IncomeID IN "
                               "(SELECT SplitIncomeID FROM TCE002 WHERE BlNo = ? AND SplitMark = 'F')"),
                {bill, bill});
    sql.execute(QStringLiteral("UPDATE TCE002 SET SplitMark = NULL WHERE BlNo = ? AND SplitMark = 'T' AND IncomeID NOT IN "
                               "(SELECT SplitIncomeID FROM TCE002 WHERE BlNo = ? AND SplitMark = 'F')"),
                {bill, bill});
    auto rows = sql.open(QStringLiteral("SELECT S.IncomeID, S.IncomeSum, SUM(P.IncomeSum) FROM TCE002 S INNER JOIN TCE002 P ON P.BlNo = S.BlNo "
                                        "AND P.SplitMark = 'F' AND P.SplitIncomeID = S.IncomeID WHERE S.BlNo = ? AND S.SplitMark = 'T' "
                                        "AND (? = '' OR S.IncomeID = ?) GROUP BY S.IncomeID, S.IncomeSum ORDER BY S.IncomeID"),
                         {bill, Variant(splitId), Variant(splitId)});
    while (rows->next()) {
        const Currency whole = rows->isNull(1) ? Currency() : rows->getCurrency(1);
        const Currency pieces = rows->isNull(2) ? Currency() : rows->getCurrency(2);
        if (whole != pieces)
            return QStringLiteral("收入记录“%1”拆分后的金额合计（%2）与原金额（%3）不符！")
                .arg(rows->getString(0).trimmed(), pieces.toString(), whole.toString());
    }
    return {};
}

} // namespace

std::vector<ProcedureDefinition> incomeSplitProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("RCE002"), {returnValue(), input("@BlNo", ftString, 30), input("@SplitIncomeID", ftString, 50)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   return split(sql, textParam(call, "@BlNo").trimmed(), textParam(call, "@SplitIncomeID").trimmed());
                               }));
    return out;
}

} // namespace orvia::procedures
