#pragma once
// The built-in tables of the fields and controls that show amounts (kind 1,
// money), quantities (kind 2, number) and costs (kind 3) per form code.

#include <QString>

namespace orvia {

// "Code-DataSet,Field,Field-DataSet,...;" rows; "*" as a field list stands
// for every name of the kind (MonNumCostFieldNames).
QString MonNumCostFieldTable(int kind);
// The money and number fields' names, joined by ","; empty for costs.
QString MonNumCostFieldNames(int kind);
// "Code,Component,Component;" rows.
QString MonNumCostLabelTable(int kind);

} // namespace orvia
