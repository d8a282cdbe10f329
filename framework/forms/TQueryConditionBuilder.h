#pragma once
// The condition of a form's query panel from its declared terms: each term
// takes the value of its control (an edit's text, a lookup combo's key, a
// date edit's day, a check box's state) and compares the field with it; a
// control left empty (or "<全  部>") adds nothing. Values travel as
// parameters; the field names are checked identifiers. The code-table
// forms' GetQueryCondition and the list-first bills' GetStartCondition both
// answer this one shape.

#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TBillFormDescriptor.h"

class QWidget;

namespace orvia {

class TQueryConditionBuilder {
public:
    // " 1=1 " and the terms of the filled controls, joined with AND.
    static TSqlCondition Build(const QWidget& form, const std::vector<TQueryConditionDecl>& terms);
    // The value a control holds for a condition; empty when it holds none.
    static QString ControlValue(const QWidget& control);
};

} // namespace orvia
