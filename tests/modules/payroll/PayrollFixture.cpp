/*
 * Seeds an account set for the payroll tests and wraps the stored procedures and queries they
 * share. SetUp puts in settings, companies, a department and employees; bill() then writes a bill
 * with its rows straight into TCE001 and TCE002, idsOf() turns bill numbers into the quoted ID
 * list that grant() takes, and taxes() reads back what the rows of a month hold. grant() and
 * cancel() hand back the procedure's message, an empty string standing for none. bill() names PD1,
 * E1 and P1, so it builds on the rows SetUp has inserted.
 */
#include "tests/modules/payroll/PayrollFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/schema/declarations/PayrollDeclaration.h"

#include <QDate>

namespace orvia::testing {

void PayrollTest::SetUp()
{
    ModuleFormsTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it is asked
    // for here before the inserts go to a database that may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    // The settings a payroll user keeps in his settings windows: the demo's kinds and tax table.
    for (const schema::DeclaredRow& row : schema::declarations::payrollDeclaration().demoRows) {
        // Just these two tables are copied. A test that needs another payroll setting inserts it
        // itself, as the payroll sheet test does with a TAC050 row.
        if (QLatin1String(row.table) != u"TAC051" && QLatin1String(row.table) != u"TAC057") continue;
        QStringList columns, values;
        for (const auto& [column, value] : row.values) {
            columns << QString::fromLatin1(column);
            values << (value.type() == VarType::Currency ? value.toCurrency().toString()
                       : value.isText()                  ? u'\'' + value.toString() + u'\''
                                                         : value.toString());
        }
        direct(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(row.table), columns.join(u','), values.join(u',')));
    }
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('P1', 'P1', '甲公司'), ('P2', 'P2', '乙公司')"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) VALUES ('PD1', 'PD1', '行政部', 1)"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, GH, StopUseState) VALUES ('E1', 'E1', '赵一', 'G01', 1), "
                          "('E2', 'E2', '钱二', 'G02', 1), ('E3', 'E3', '孙三', 'G03', 1)"));
}

QString PayrollTest::grant(TADOConnection& connection, const QString& ids)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QStringLiteral("RCE002_1"));
    proc.Parameters().ParamByName(QStringLiteral("@IDs")).SetValue(Variant(ids));
    proc.ExecProc();
    return proc.Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString());
}

QString PayrollTest::grant(const QString& ids, const QString& month)
{
    TADOStoredProc proc;
    proc.Prepare(dm->DBConn, QStringLiteral("RCE002_1"));
    proc.Parameters().ParamByName(QStringLiteral("@IDs")).SetValue(Variant(ids));
    // Without a month @GrantDt is left unset, which makes the call the same as that of the
    // overload above.
    if (!month.isEmpty()) proc.Parameters().ParamByName(QStringLiteral("@GrantDt")).SetValue(Variant(month));
    proc.ExecProc();
    return proc.Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString());
}

QString PayrollTest::cancel(const QString& bills)
{
    TADOStoredProc proc;
    proc.Prepare(dm->DBConn, QStringLiteral("RCE002_2"));
    proc.Parameters().ParamByName(QStringLiteral("@BlNos")).SetValue(Variant(bills));
    proc.ExecProc();
    return proc.Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString());
}

QString PayrollTest::idsOf(std::initializer_list<const char*> bills)
{
    QStringList quoted;
    for (const char* b : bills) quoted << QStringLiteral("'%1'").arg(QLatin1String(b));
    // Rows come back in text order of IncomeID, so B1 with two rows and B2 with one give
    // 'B1-1','B1-2','B2-1'.
    auto c = db->query(QStringLiteral("SELECT IncomeID FROM TCE002 WHERE BlNo IN (%1) ORDER BY IncomeID").arg(quoted.join(u',')));
    QStringList ids;
    while (c->next()) ids << QStringLiteral("'%1'").arg(c->getString(0).trimmed());
    return ids.join(u',');
}

QStringList PayrollTest::taxes(const char* month)
{
    // "2027-03" becomes 2027-03-01, from which year and month go into the query as numbers.
    const QDate first = QDate::fromString(QLatin1String(month) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    procedures::ProcSql sql(*db);
    auto c = sql.open(QStringLiteral("SELECT IncomeManNo, IncomeTaxSum FROM TCE002 WHERE YEAR(GrantDt) = ? AND MONTH(GrantDt) = ? ORDER BY IncomeID"),
                      {Variant(first.year()), Variant(first.month())});
    // A tax that is still null is written as "-", which keeps it apart from a tax of 0.
    QStringList out;
    while (c->next()) out << c->getString(0).trimmed() + u':' + (c->isNull(1) ? QStringLiteral("-") : c->getCurrency(1).toString());
    return out;
}

void PayrollTest::bill(const char* no, const char* kind, const char* state, std::initializer_list<const char*> rows, bool minus)
{
    direct(QStringLiteral("INSERT INTO TCE001 (BlKindNo, BlNo, IncomeKindNo, OperationDeptNo, OperationDt, OperationEmpNo, RecDt, RecManNo, "
                          "BlProcStateNo, BlActStateNo, IncomeName, MinusMark) VALUES ('TCE001', '%1', '%2', 'PD1', '2027-03-01 00:00:00.000', 'E1', "
                          "'2027-03-01 00:00:00.000', 'E1', '%3', 'Active', '%1收入', %4)")
               .arg(QLatin1String(no), QLatin1String(kind), QLatin1String(state), minus ? QStringLiteral("1") : QStringLiteral("0")));
    int rowNo = 0;
    for (const char* row : rows) {
        const QString r = QString::fromLatin1(row);
        // "E1=3000@2027-03" splits into E1, 3000 and 2027-03. Without the @ part the month is
        // empty and GrantDt is stored as NULL.
        const QString employee = r.section(u'=', 0, 0), amount = r.section(u'=', 1).section(u'@', 0, 0), month = r.section(u'@', 1);
        ++rowNo;
        // The arguments go in by steps: the bill number fills both %1, the row number then fills
        // %2 wherever it stands, and the last call fills %3 to %5. Row 2 of B1 thus gets the
        // IncomeID B1-2.
        direct(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, GrantComNo, GrantDt, "
                              "IncomeID, GrantState, DecreaseMark) VALUES ('TCE001', '%1', %2, %2, '%3', 'PD1', %4, 'P1', %5, '%1-%2', 0, 0)")
                   .arg(QLatin1String(no))
                   .arg(rowNo)
                   .arg(employee, amount, month.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1-01 00:00:00.000'").arg(month)));
    }
}

} // namespace orvia::testing
