#pragma once
// The save of an external person from the person form: the rows' rule of a
// unit's persons (name required, receive marks exclusive within the unit,
// information values deleted with the person) with what the person form adds:
// a role left blank is stored as no role, the information panel's values are
// written in the person's own save, and the person's assignments to
// employees go with the person.

#include "modules/customers/rows/TUnitRowsRule.h"

#include <QStringList>

namespace orvia::modules::customers {

class TExteriorUnitDynamicControl;

class TTAD007_RuleUnit : public TUnitRowsRule {
public:
    TTAD007_RuleUnit(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);
    // Links the persons to the employee and unlinks others from him, in one transaction under the
    // assignment operation (107 on the person object); a person linked already is not linked twice.
    static void AssignPersons(TADOConnection& connection, const QString& empNo, const QStringList& linked, const QStringList& unlinked);
    // The information panel whose values are written with the person (none: no values written).
    TExteriorUnitDynamicControl* DynamicControl = nullptr;

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void saveValues();
};

} // namespace orvia::modules::customers
