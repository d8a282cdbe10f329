#pragma once
// The save of a brand: name and code filled and trimmed; an edit renames the
// brand's categories (brand name + class name, brand code + class code); a
// delete takes the brand's picture and is refused while categories name it,
// and before anything is asked while a purchase rebate bill names one of them.

#include "modules/products/common/TGoodsCodeRule.h"

namespace orvia::modules::products {

class TTAF064Rule : public TGoodsCodeRule {
public:
    TTAF064Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

protected:
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    void DeleteSave() override;
};

} // namespace orvia::modules::products
