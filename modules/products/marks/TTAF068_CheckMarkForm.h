#pragma once
// "商品入库检验设置": the products in use that are inspected when received,
// under the class tree; a product's mark is changed in its edit. New rows and
// deletes are not offered: they would act on the product record itself.

#include "modules/products/marks/TMarkedProductsForm.h"

namespace orvia::modules::products {

class TTAF068_CheckMarkForm : public TMarkedProductsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068_CheckMarkForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void SetPope() override;
};

} // namespace orvia::modules::products
