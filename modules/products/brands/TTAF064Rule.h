#pragma once
// The save of a brand: name and code filled and trimmed; an edit renames the
// brand's categories (brand name + class name, brand code + class code); a
// delete takes the brand's picture and is refused while categories name it,
// and before anything is asked while a purchase rebate bill names one of them.
// A picture held by the form's picture control goes into TAF308 with the save.

#include "modules/products/common/TGoodsCodeRule.h"

class QImage;

namespace orvia::modules::products {

class TTAF064Rule : public TGoodsCodeRule {
public:
    TTAF064Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

    // The form's picture control (a null image: no picture, nothing written).
    const QImage* Picture = nullptr;
    // The picture as the brand's TAF308 row (made named after the brand when
    // missing); above the size limit the save fails.
    void SavePicture();

protected:
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    void DeleteSave() override;
};

} // namespace orvia::modules::products
