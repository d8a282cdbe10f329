#pragma once
// "商品品牌编码": the product brands.

#include "modules/products/common/TGoodsCodeForm.h"

namespace orvia::modules::products {

class TTAF064Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF064Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

} // namespace orvia::modules::products
