/*
 * Answers the accrual balance report from the view VCC026_JTFYYE, narrowed by company, month and
 * subject. Each filter that is given appends its condition to the text and its values to the
 * argument list, so both must grow in the same order. The rows are then copied into a new cursor
 * with one added column, the month taken from the operation date.
 */
#include "database/procedures/ledger/AccrualBalances.h"

#include "database/procedures/ProcedureSupport.h"

#include <QDate>
#include <QRegularExpression>

namespace orvia::procedures {

namespace accrualbalances {

// Turns a list parameter into bare codes, splitting at line breaks and commas and removing single
// quotes: "'A1'", a line break and "B2," give A1 and B2. A list of blanks alone comes out empty
// and so sets no filter.
QStringList lines(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\r\\n,]")), Qt::SkipEmptyParts))
        if (const QString code = QString(line).remove(u'\'').trimmed(); !code.isEmpty()) out << code;
    return out;
}

std::unique_ptr<db::Cursor> accrualBalances(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    call.setReturnValue(0);
    // The condition that is true for every row lets each filter start with AND, whichever of them
    // comes first.
    QString where = QStringLiteral(" WHERE 1=1");
    std::vector<Variant> args;
    if (const QStringList companies = lines(textParam(call, "@ComNo")); !companies.isEmpty()) {
        where += QStringLiteral(" AND V.ComNo IN (%1)").arg(parameterMarks(companies.size()));
        args.insert(args.end(), companies.begin(), companies.end());
    }
    // Up to the end of the month: before the first day of the next.
    if (const Variant& month = call.param(QStringLiteral("@UpperMonth")).value; !month.isEmpty() && !month.isNull()) {
        const QDate day = month.toDateTime().toQDateTime().date();
        where += QStringLiteral(" AND V.OperationDt < ?");
        // Any day of the month gives the same bound: 15 February becomes 1 March, and a day in
        // December becomes 1 January of the next year. With "less than", entries at any time of
        // the last day are included.
        args.emplace_back(DateTime::fromQDate(QDate(day.year(), day.month(), 1).addMonths(1)));
    }
    // P is a chosen subject and S the subject of the row, kept when S's path begins with P's. A
    // path also begins with itself, so the chosen subject's own rows stay in. EXISTS keeps a row
    // single even when both a subject and its parent are chosen.
    if (const QStringList subjects = lines(textParam(call, "@Subjects")); !subjects.isEmpty()) {
        where += QStringLiteral(" AND EXISTS (SELECT 1 FROM TAC001 S INNER JOIN TAC001 P ON S.Nopath LIKE P.Nopath || '%' "
                                "WHERE S.ChargeSubjectNo = V.ChargeSubjectNo AND P.ChargeSubjectNo IN (%1))")
                     .arg(parameterMarks(subjects.size()));
        args.insert(args.end(), subjects.begin(), subjects.end());
    }
    auto rows = sql.open(QStringLiteral("SELECT V.ComNo, V.ComNm, V.ChargeSubjectNo, V.ChargeSubjectName, V.ChargeSubjectNm, V.BlKindName, V.BlNo, "
                                        "V.ApportSum, V.ExpenseSum, V.RealJTFYSum, V.RecManNm, V.RecDt, V.OperationDt, V.Memo FROM VCC026_JTFYYE V") +
                             where + QStringLiteral(" ORDER BY V.ComNo, V.ChargeSubjectNo, V.OperationDt, V.BlNo"),
                         std::span<const Variant>(args));
    // The columns must follow the order of the SELECT, with YearMonth put in sixth place; the
    // copying below goes by position and not by name.
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ComNo", ftString, 20), column("ComNm", ftString, 500), column("ChargeSubjectNo", ftString, 20),
        column("ChargeSubjectName", ftString, 100), column("ChargeSubjectNm", ftString, 100), column("YearMonth", ftString, 7),
        column("BlKindName", ftString, 50), column("BlNo", ftString, 30), column("ApportSum", ftCurrency), column("ExpenseSum", ftCurrency),
        column("RealJTFYSum", ftCurrency), column("RecManNm", ftString, 50), column("RecDt", ftDateTime), column("OperationDt", ftDateTime),
        column("Memo", ftString, 500)});
    while (rows->next()) {
        std::vector<Variant> row;
        for (int i = 0; i < rows->columnCount(); ++i) {
            // Before source column 5, BlKindName, the month is inserted from source column 12,
            // OperationDt, so 14 columns read become 15 written. Changing the SELECT list means
            // changing both indexes. A null date gives an empty month.
            if (i == 5) row.emplace_back(rows->isNull(12) ? QString() : rows->getDateTime(12).toQDateTime().date().toString(QStringLiteral("yyyy-MM")));
            row.push_back(rows->value(i));
        }
        out->addRow(std::move(row));
    }
    return out;
}

} // namespace accrualbalances

std::vector<ProcedureDefinition> accrualBalanceProcedures()
{
    return {{QStringLiteral("RCC026_JTFYYE"),
             {returnValue(), input("@ComNo", ftString, 4000), input("@UpperMonth", ftDateTime), input("@Subjects", ftString, 4000),
              input("@SumKind", ftInteger)},
             accrualbalances::accrualBalances}};
}

} // namespace orvia::procedures
