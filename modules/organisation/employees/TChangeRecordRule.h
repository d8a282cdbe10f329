#pragma once
// The company records (TAF182) and the department and post records (TAF183)
// of the employees: a change adds a record in use and closes the one in use
// with the new record's start date, in one save; the last change is
// cancelled in one transaction, the record before it back in use.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::organisation {

struct TChangeRecordKind {
    const char* table;      // TAF182 / TAF183
    const char* useField;   // Start1State / StopUseState
    const char* required;   // the fields a save needs
    const char* cancelOrder; // the newest record first
    bool requiredOnDelete;
    bool closesWithoutCurrent; // a first record closes nothing unless it knows the current one
};

class TChangeRecordRule : public TDescribedRule {
public:
    TChangeRecordRule(const TChangeRecordKind& kind, TADOConnection& connection, const TBillFormDescriptor& descriptor,
                      TADODataSet* master, TADODataSet* list);

    // The ID of the employee's record in use and the new record's start date
    // ("yyyy-MM-dd"), handed over by the form before a change is saved.
    Variant CurrentID;
    QString CloseDate;

    // Deletes the employee's newest record and puts the one before it back in
    // use; false (nothing written) with fewer than two records.
    bool CancelLastChange(const QString& empNo);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;

private:
    const TChangeRecordKind& m_kind;
};

const TChangeRecordKind& CompanyRecords();
const TChangeRecordKind& DeptRecords();

} // namespace orvia::modules::organisation
