#pragma once
// The rule the other external-unit forms save a unit with: the same rows as
// the maintenance form's with shorter field lists and no receive marks of its
// own, the area required, no name check, the classes set only by its own
// operations, and the list narrowed by the form's extra condition.

#include "modules/customers/units/TUnitRule.h"

namespace orvia::modules::customers {

class TExteriorUnitDynamicControl;

class TTAF071Rule : public TUnitRule {
public:
    TTAF071Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);
    static TUnitRuleVariant Variant();

    // The unit's information fields, written with it in its save (none: not written).
    TExteriorUnitDynamicControl* DynamicControl = nullptr;
    // Joined to every query of the list; empty: none.
    QString ExtraCondition;
    void Query(const QString& condition, bool addToCurrent, bool withRights) override;
};

} // namespace orvia::modules::customers
