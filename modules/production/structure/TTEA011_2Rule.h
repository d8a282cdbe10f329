#pragma once
// The rule of a product's bill of materials (TEA011 with its components in
// TEA012): a bill names its product and each component once with a quantity
// per unit above zero. An audited bill is not changed or deleted, and after
// every save the server walks all component links for a cycle (a product that
// contains itself at any depth, bought components included) and gives every
// bill its layer number, the ancestors of the changed one included, in the
// same transaction: a cycle refuses the save.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TTEA011_2Rule : public TProductionRule {
public:
    TTEA011_2Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                  TADODataSet* list);

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    void AfterDeleteSave() override;

private:
    void queueUnaudited();
};

} // namespace orvia::modules::production
