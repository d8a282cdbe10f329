#pragma once
// Field controls (TAS159) are the data fields of objects that functions switch
// off: directly (TAS158), or through a unified field (TAS157 to TAS156) that
// stands for the same field wherever it appears and has its own functions
// (TAS155) and its own user value. The components (TAS160) and grid fields
// (TAS161) tied to a field control go with it. The client (report forms) and
// the per-product rebuild on the server read which field controls are off now
// from this one text.

#include <QString>

namespace orvia::switches {

enum class FieldControlReading {
    // As the forms see it: the effective states of the linked functions.
    Now,
    // As the per-product rebuild writes it: the fixed states of those linked
    // functions that are not offered or that the user stopped.
    Rebuild,
};

// The select of the field controls switched off (duplicates kept): columns
// FieldContlNo, ObjectNo, DataTableNo, FieldNo. A row is off when
//  1. all the functions of its unified field are off (a unified field without
//     functions is not switched off this way),
//  2. all the functions linked to the field control itself are off (likewise),
//  3. a function of its unified field is off for the row's own object, or
//  4. its unified field, when the system does not govern it, has the value 0:
//     where the user may configure it his choice, else its default, else 0;
//     elsewhere its default (null as 0).
QString HiddenFieldControlsSql(FieldControlReading reading = FieldControlReading::Now);

} // namespace orvia::switches
