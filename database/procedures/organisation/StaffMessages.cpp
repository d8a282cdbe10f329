#include "database/procedures/AccountSetProcedures.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

namespace {

// The employees' communication records, one a row; @Where holds terms over
// the rows' columns (never SQL), "1=1" or nothing for all.
std::unique_ptr<db::Cursor> staffMessages(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString whereText = textParam(call, "@Where").trimmed();
    const ReportTerms terms = whereText.isEmpty() || whereText == u"1=1" ? ReportTerms() : ReportTerms::Parse(whereText);
    QStringList columns;
    {
        auto shape = sql.open(QStringLiteral("SELECT * FROM VAX017_2 WHERE 1=2"));
        for (int i = 0; i < shape->columnCount(); ++i) columns << shape->column(i).name;
    }
    const BoundWhere where = BindReportTerms(terms, columns, QStringLiteral("VAX017_2"));
    call.setReturnValue(0);
    return sql.open(QStringLiteral("SELECT * FROM VAX017_2 WHERE %1 ORDER BY EmpNm, EmpNo, MessageClsNo").arg(where.text), where.args);
}

} // namespace

std::vector<ProcedureDefinition> staffMessageProcedures()
{
    return {{QStringLiteral("RAF074Message"), {returnValue(), input("@Where", ftString, 4000)}, staffMessages}};
}

} // namespace orvia::procedures
