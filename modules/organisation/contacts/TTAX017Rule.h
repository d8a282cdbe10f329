#pragma once
// The save of the staff address book: an employee's entry rows (one a
// communication kind) become his contact records of those kinds, in one
// transaction, so a failing insert keeps the old ones. A delete saves nothing.

#include "framework/forms/TBillFormDescriptor.h"
#include "framework/forms/TRule.h"

namespace orvia::modules::organisation {

class TTAX017Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    // The entry rows (EmpNo, MessageClsNo, MessageReg) of the form.
    TDataSet* Entries = nullptr;
    // Each entry row's kind: its value updates the employee's record of the kind (or becomes
    // a new one), an empty value removes it; kinds without an entry row are left as they are.
    // Nothing without an employee.
    static void SaveContacts(TADOConnection& connection, TDataSet& entries);

protected:
    void AppendSave() override;
    void EditSave() override;
    void DeleteSave() override {}
    void BeforeSave() override {}
};

} // namespace orvia::modules::organisation
