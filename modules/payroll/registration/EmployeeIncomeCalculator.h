#pragma once
// The amounts of a computed income kind for chosen employees in one business
// month: the kind's expanded formula valued per employee, with the month's
// registered income of each kind it reads (IVCE001, read once for all of them),
// the month's working days (KQWorkDaysS, Monday to Friday) and days (RS3S). An
// income the employee has not registered counts 0; an error of the formula is
// the employee's, not a silent 0.

#include "modules/payroll/formula/TExpression.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

// Monday-to-Friday days of the month.
int WorkingDaysOf(const QDate& month);

class EmployeeIncomeCalculator {
public:
    // Reads the kind's formula and the month's values of the employees; a kind without a formula computes nothing.
    EmployeeIncomeCalculator(TADOConnection& connection, const QString& incomeKindNo, const QDate& month, const QStringList& employees);
    bool HasFormula() const { return m_hasFormula; }
    // The employee's amount rounded half to even to the fen, or why there is none.
    struct Result {
        std::optional<Currency> amount;
        QString error;
    };
    Result Calculate(const QString& employee);

private:
    TExpression m_formula;
    bool m_hasFormula = false;
    QString m_formulaError;
    QDate m_month;
    QString m_employee;
    QHash<QString, QHash<QString, QString>> m_values; // employee -> item -> value
};

} // namespace orvia::modules::payroll
