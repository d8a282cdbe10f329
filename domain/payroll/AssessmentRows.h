#pragma once
// The values of an assessment registration as one text, so that the save of a
// registration whose values are priced into income can prove, inside its own
// batch, that it leaves every row as it was: the rule sends the rows it holds,
// the server compares them with the stored rows before and after the writes.

#include <QString>
#include <vector>

namespace orvia::domain {

struct AssessmentRow {
    QString id;   // the stored row's key; empty for a row not saved yet
    QString employee;
    QString type;
    double value = 0;
};

// Rows in key order, each "id|employee|type|value" with the value to four
// decimals and the employee code in upper case, joined by ";".
QString AssessmentRowsText(std::vector<AssessmentRow> rows);

} // namespace orvia::domain
