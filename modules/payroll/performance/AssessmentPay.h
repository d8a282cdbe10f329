#pragma once
// Measured pay of assessment registrations: the values of each employee for
// an assessment type summed and priced by the formula the type's price type
// selects (the type's own, his class's or his own), read in one pass of the
// type's standards. The income an assessment bill brings is one income bill
// per assessment type it holds, made of the values no income bill holds yet.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

struct MeasuredValue {
    QString empNo;
    QString rowId; // TCE013.ID
    double num = 0;
};

struct EmployeePay {
    QString empNo;
    QStringList rowIds; // the employee's rows, in their order
    Currency quantity;  // the sum of their values
    Currency pay;
};

// The income one assessment type of the chosen registrations brings.
struct AssessmentIncome {
    QString assessTypeNo, assessTypeName, incomeKindNo;
    bool minus = false; // the pay reduces income
    QString deptNo, operatorNo, billNos;
    QDate date;
    std::vector<EmployeePay> employees; // in the order of each employee's first row
    QStringList rowIds() const;
};

class AssessmentPay {
public:
    explicit AssessmentPay(TADOConnection& connection) : m_connection(connection) {}

    // The pay of each employee of the values for one type (values of one employee summed).
    std::vector<EmployeePay> price(const QString& assessTypeNo, const std::vector<MeasuredValue>& values) const;
    // The income of the unpriced values of the registrations, one entry per type in the order of
    // their first rows. Raises what stops the income: a bill already priced whole, a type without
    // income kind or formula, an employee of a type priced per person without his price.
    std::vector<AssessmentIncome> incomeOf(const QStringList& billNos) const;

    // The income of chosen values (TCE013 IDs) of one type; raises values an income bill holds already.
    AssessmentIncome incomeOfValues(const QString& assessTypeNo, const QStringList& rowIds) const;
    // Why the type's values cannot be priced yet (no income kind, or no formula where its price type
    // looks: its own, a class's or an employee's); empty when they can.
    QString unreadiness(const QString& assessTypeNo) const;

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::payroll
