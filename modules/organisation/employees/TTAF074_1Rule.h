#pragma once
// The save of an employee's automatic verification mark: his name, job
// number and mnemonic code must be filled; an employee appended through it
// gets his first company and department records in the same save.

#include "framework/forms/TRule.h"

namespace orvia::modules::organisation {

class TTAF074_1Rule : public TRule {
public:
    TTAF074_1Rule(TADOConnection& connection, TADODataSet& master, TADODataSet& list);
    // The company, department and post of an appended employee.
    QString ComNo, DeptNo, PostNo;

protected:
    void AppendSave() override;
    void EditSave() override;
    void AfterAppendPost() override;
};

} // namespace orvia::modules::organisation
