#pragma once
// The save of a class in the list of last-level classes: name and code filled
// and trimmed; an edit renames the class's categories in use; a delete is
// refused while a category, a business opportunity or an equipment
// registration names the class (asked first, checked again by the server
// inside the delete).

#include "modules/products/common/TGoodsCodeRule.h"

namespace orvia::modules::products {

class TTAF067_1Rule : public TGoodsCodeRule {
public:
    TTAF067_1Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

protected:
    void BeforeSave() override;
    void BeforeDeleteBill() override;
    void AfterEditPost() override;
};

} // namespace orvia::modules::products
