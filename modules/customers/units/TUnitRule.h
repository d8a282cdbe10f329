#pragma once
// The save of an external unit, shared by the rule of the maintenance form
// and the rule the other unit forms use; what differs between them is data
// (TUnitRuleVariant). A save checks the required fields (append and modify),
// the name against every unit, employee and company, writes the unit with its
// first address, department and person (a new unit's become its receive and
// contact defaults), applies the class lists, logs a rename, and, when the
// manager changes, drops the old manager's assignment of the unit. A delete
// takes the unit's side rows with it in the same transaction.
//
// Setting the classes or the area of several units is one transaction with
// its operation first; inside the unit's save it joins that save.

#include "framework/forms/TBillFormDescriptor.h"

#include <functional>

namespace orvia::modules::customers {

struct TUnitRuleVariant {
    // The required fields of every save but a delete, and those added on append and modify.
    QString requiredFields;
    QString requiredOnWrite;
    bool checkName = true;       // the name check against units, employees and companies
    bool markFirstRows = true;   // a new unit's first rows become its receive defaults
    bool addressNeedsText = true; // a new unit's address is written only with an address or post code
    QString addressFields, departmentFields, personFields;
    bool classesInSave = true;   // the class lists are applied by the unit's own save
};

class TUnitRule : public TDescribedRule {
public:
    TUnitRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
              TUnitRuleVariant variant);

    QString GetBillNoField() override { return QStringLiteral("CAUnitNo"); }

    // The unit's rows the form edits beside it (one current row each); none: not written.
    TADODataSet* Addresses = nullptr;
    TADODataSet* Departments = nullptr;
    TADODataSet* Persons = nullptr;

    // The name shown when the edit began.
    QString OldName;
    // Comma lists of class numbers, or "-1": the classes of that kind are left alone.
    QString CustClassList = QStringLiteral("-1");
    QString SplClassList = QStringLiteral("-1");
    // Set around a start or stop: the save runs without checks, classes, rows or log.
    bool SkipDetails = false;
    // Called inside the save after the unit is written (its number given): the unit's
    // information values, say. A failure fails the save.
    std::function<void(const QString& unitNo)> SaveExtra;

    // Mode 0 new units, 1 replace their classes, 2 remove them.
    void SetUnitClasses(const QStringList& units, int mode);
    // The statements of SetUnitClasses, inside the caller's transaction and operation.
    static void WriteUnitClasses(TADOConnection& connection, const QStringList& units, const QString& custList, const QString& splList,
                                 int mode);
    // The area of the units (none: not classified).
    void SetUnitsArea(const QStringList& units, const QString& areaNo);
    void WriteNameChangeLog(const QString& unitNo, const QString& oldName);

    // The tables whose rows of a unit go with it, in the order they are deleted:
    // table, column, and the statement's condition on that column.
    struct SideRows {
        const char* table;
        const char* where; // ":Unit" is the unit's number
    };
    static const std::vector<SideRows>& UnitSideRows();

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

    TADODataSet& master() const;
    QString unitNo() const;
    // Writes the address, department and person rows (a new unit's when `append`).
    void saveRows(bool append);

private:
    void checkFilled(const QString& fields);
    // Runs the work in the open save, or in a transaction of its own with its operation.
    void inOperation(int handleNo, const std::function<void()>& work);
    TUnitRuleVariant m_variant;
    QString m_storedManager;
};

} // namespace orvia::modules::customers
