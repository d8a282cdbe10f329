/*
 * Values an income kind's formula per employee in two stages: the constructor reads the formula
 * and the employees' values from the database, and Calculate then works from memory. The formula
 * fetches its items through a callback that looks them up for m_employee, which Calculate sets
 * just before the evaluation. An error found while the formula is loaded is kept and returned by
 * each later Calculate.
 */
#include "modules/payroll/registration/EmployeeIncomeCalculator.h"

#include <algorithm>

#include "framework/data/bills/BillSql.h"
#include "modules/payroll/kinds/IncomeKindFormula.h"
#include "platform/db/Field.h"

namespace orvia::modules::payroll {

// Counts weekdays by the calendar alone, without regard to public holidays: February 2024 has 29
// days, 8 of them on weekends, which gives 21. An invalid date gives 0.
int WorkingDaysOf(const QDate& month)
{
    if (!month.isValid()) return 0;
    int days = 0;
    for (QDate d(month.year(), month.month(), 1); d.month() == month.month(); d = d.addDays(1))
        if (d.dayOfWeek() <= 5) ++days;
    return days;
}

EmployeeIncomeCalculator::EmployeeIncomeCalculator(TADOConnection& connection, const QString& incomeKindNo, const QDate& month,
                                                   const QStringList& employees)
    : m_month(month)
{
    auto kind = bills::openRows(connection, QStringLiteral("SELECT CalcExpressions, PrimalExpressions FROM TAC051 WHERE IncomeKindNo = :No"),
                                {{QStringLiteral("No"), Variant(incomeKindNo.trimmed())}});
    // Leaving before m_hasFormula is set makes an unknown kind look like one without a formula.
    if (kind->IsEmpty()) return;
    QString formula = kind->FieldByName(QStringLiteral("PrimalExpressions")).AsString().trimmed();
    // PrimalExpressions is preferred; CalcExpressions is used when it is blank.
    if (formula.isEmpty()) formula = kind->FieldByName(QStringLiteral("CalcExpressions")).AsString().trimmed();
    if (formula.isEmpty()) return;
    m_hasFormula = true;
    LoadFormulaItems(connection, m_formula);
    // HasFormula() stays true after a failed load, so a caller still asks for the amount and gets
    // the error instead of taking the kind for one entered by hand.
    if (!m_formula.SetExpression(formula)) m_formulaError = m_formula.LastError();
    // The callback holds this object's address, so the calculator must not be copied or moved once
    // constructed. Employee and item are looked up in upper case, as they are stored below, so the
    // case of a number does not matter.
    m_formula.SetOnGetValue([this](const QString& item) -> QString {
        const QString code = item.trimmed();
        if (code.compare(QLatin1String("KQWorkDaysS"), Qt::CaseInsensitive) == 0) return QString::number(WorkingDaysOf(m_month));
        if (code.compare(QLatin1String("RS3S"), Qt::CaseInsensitive) == 0) return QString::number(m_month.daysInMonth());
        const QString value = m_values.value(m_employee.toUpper()).value(code.toUpper()).trimmed();
        return value.isEmpty() ? QStringLiteral("0") : value;
    });
    // With an empty list no values are read, which suits a caller that just wants HasFormula().
    if (employees.isEmpty() || !m_formulaError.isEmpty()) return;
    // One read for all the employees of the choice, in reads of at most 2,000 when the choice is larger (a
    // statement carries at most 2,100 parameters).
    constexpr qsizetype Chunk = 2000;
    // 4500 employees take three reads, of 2000, 2000 and 500; the month adds one more parameter to
    // each.
    for (qsizetype from = 0; from < employees.size(); from += Chunk) {
        bills::SqlArgs args{{QStringLiteral("Month"), Variant(month.toString(QStringLiteral("yyyyMM")))}};
        QStringList marks;
        for (qsizetype i = from; i < std::min(employees.size(), from + Chunk); ++i) {
            marks << QStringLiteral(":E%1").arg(i);
            args.push_back({QStringLiteral("E%1").arg(i), Variant(employees[i].trimmed())});
        }
        auto rows = bills::openRows(connection, QStringLiteral("SELECT EmpNo, ParameNo, ParameValue FROM IVCE001 WHERE YearMonth = :Month AND EmpNo IN (%1)")
                                                    .arg(marks.join(u',')),
                                    args);
        for (rows->First(); !rows->Eof(); rows->Next())
            m_values[rows->FieldByName(QStringLiteral("EmpNo")).AsString().trimmed().toUpper()].insert(
                rows->FieldByName(QStringLiteral("ParameNo")).AsString().trimmed().toUpper(),
                rows->FieldByName(QStringLiteral("ParameValue")).AsCurrency().toString());
    }
}

// There are three outcomes: an amount, an error, or neither when the kind has no formula. Callers
// test HasFormula() first to tell the last one apart.
EmployeeIncomeCalculator::Result EmployeeIncomeCalculator::Calculate(const QString& employee)
{
    if (!m_hasFormula) return {};
    if (!m_formulaError.isEmpty()) return {std::nullopt, m_formulaError};
    m_employee = employee.trimmed();
    const FormulaValue v = m_formula.Calculate();
    if (!v.ok()) return {std::nullopt, v.error.isEmpty() ? QStringLiteral("公式没有结果") : v.error};
    // A half goes to the even digit: 2.345 becomes 2.34 and 2.355 becomes 2.36. The result passes
    // through text because Currency::parse reports an amount it cannot hold, where the message
    // below needs to be given.
    const Decimal fen = roundHalfEven(*v.number, 2);
    const std::optional<Currency> amount = Currency::parse(decimalText(fen));
    if (!amount) return {std::nullopt, QStringLiteral("金额超出范围")};
    return {amount, {}};
}

} // namespace orvia::modules::payroll
