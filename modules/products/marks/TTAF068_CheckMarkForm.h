#pragma once
// "商品入库检验设置": the products in use that are inspected when received,
// under the class tree; a product's mark is changed in its edit. New rows and
// deletes are not offered: they would act on the product record itself.
// "添加检验商品" and "取消检验商品" change many products at once through the
// inspection-mark form.

#include "modules/products/marks/TMarkedProductsForm.h"

#include <functional>

namespace orvia::modules::products {

class TTAF068SetInDepotMarkFrom;

class TTAF068_CheckMarkForm : public TMarkedProductsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068_CheckMarkForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // The inspection-mark form in add mode (true) or cancel mode, then the list read again.
    void SetInspection(bool add);
    // Runs the inspection-mark form (tests answer it); empty: shown modally.
    std::function<void(TTAF068SetInDepotMarkFrom&)> RunMarkForm;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void SetPope() override;
};

} // namespace orvia::modules::products
