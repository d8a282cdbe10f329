#pragma once
// The rule of the external-unit maintenance form: the unit with its contact
// address, department and person, the name checked against every unit,
// employee and company, and the class lists of the class setting applied in
// the same save.

#include "modules/customers/units/TUnitRule.h"

namespace orvia::modules::customers {

class TTAF071_Rule : public TUnitRule {
public:
    TTAF071_Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);
    static TUnitRuleVariant Variant();
};

} // namespace orvia::modules::customers
