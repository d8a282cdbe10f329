#pragma once
// The operator register's rule: an operator is made, given a new password or
// removed through the account set's procedures (which allow it to the super
// user alone, store a salted verifier and remove the operator's rights with
// him), never by writing the operator table.

#include "framework/forms/TBillFormDescriptor.h"

#include <functional>

namespace orvia::modules::system {

class TTAQ005Rule : public TDescribedRule {
public:
    TTAQ005Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

    // The password typed for the operator being made or changed.
    std::function<QString()> Password;

protected:
    void DoSave(int mode) override;

private:
    QString checkedPassword() const;
};

} // namespace orvia::modules::system
