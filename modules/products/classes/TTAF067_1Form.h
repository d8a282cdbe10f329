#pragma once
// "末级商品类别": the flat list of the last-level product classes. Here they
// are made (last-level, without parent until grouped in the class tree),
// edited, marked as service-equipment or business-opportunity classes,
// priced ("设置价格": an edit of the price alone) and deleted.

#include "modules/products/common/TGoodsCodeForm.h"

namespace orvia::modules::products {

class TTAF067_1Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF067_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "设置价格": the current class's price edited alone.
    void ActSetPriceExecute();
    bool PriceMode() const { return m_priceMode; }
    void SetFormState(uint8_t state) override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;

private:
    bool m_priceMode = false;
};

} // namespace orvia::modules::products
