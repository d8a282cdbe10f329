#pragma once
// "商品系列": the product series, each in one category.

#include "modules/products/common/TGoodsCodeForm.h"

namespace orvia::modules::products {

class TTAF065Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF065Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

} // namespace orvia::modules::products
