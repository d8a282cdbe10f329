#pragma once
// The pay standards of one assessment type, as the standards window keeps
// them: its price type, its own formula, its classes with their formulas and
// the employees of its classes with theirs. Every change is one operation of
// the standards object in one transaction. A type priced per employee keeps
// its employees in the class "待分类"; an employee is in one class of a type.

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class IncomeStandards {
public:
    IncomeStandards(TADOConnection& connection, int objectNo, QString assessTypeNo);

    const QString& AssessTypeNo() const { return m_type; }
    QString PriceTypeNo() const;
    // What a change of the price type deletes, in words; empty when nothing goes.
    QString KindChangeLoss(const QString& priceTypeNo) const;
    // Sets the price type: the classes and employee standards the new one does not use go, a type
    // priced per employee gets its class "待分类", a type leaving its own formula loses it.
    void SetPriceType(const QString& priceTypeNo);

    // Sets the formula of the type ("1"), of a class ("2") or of an employee ("3"); raises a formula that does not read.
    void SetTypeFormula(const QString& kind, const QString& text);
    void SetClassFormula(const QString& clsNo, const QString& kind, const QString& text);
    void SetEmployeeFormula(const QString& empNo, const QString& kind, const QString& text);

    // A new class (its number drawn); raises an empty or taken name.
    QString AddClass(const QString& name);
    void RenameClass(const QString& clsNo, const QString& name);
    // The class and the standards of its employees.
    void DeleteClass(const QString& clsNo);

    // The employees in use that no class of the type holds yet, by code.
    QStringList OfferedEmployees() const;
    // Puts the employees into the class; raises one the type already holds.
    void AddEmployees(const QString& clsNo, const QStringList& employees);
    void RemoveEmployees(const QStringList& employees);
    // Unit prices of employees (a type priced per employee): each becomes the one-rate formula
    // "1,1,<price>", the employee put into "待分类" when the type does not hold him yet.
    void SetUnitPrices(const std::vector<std::pair<QString, Currency>>& prices);

    // Unit prices of rows of a department name, an employee name and a price: each employee found by
    // his name and department takes the price of his row, all in one transaction; the rows that
    // could not be taken are said in the answer, each with its row number (the first row 1).
    struct PriceRow {
        QString Department, Employee, Price;
    };
    struct PriceImport {
        int Rows = 0, Imported = 0;
        QStringList EmptyEmployees, BadPrices, NotFound;
    };
    PriceImport ImportUnitPrices(const std::vector<PriceRow>& rows);

    static inline const QString DefaultClassName = QStringLiteral("待分类");

private:
    void checkFormula(const QString& kind, const QString& text) const;
    void checkClassName(const QString& clsNo, const QString& name) const;
    QString defaultClass() const;
    QString insertClass(const QString& name);

    TADOConnection& m_connection;
    int m_objectNo;
    QString m_type;
};

} // namespace orvia::modules::payroll
