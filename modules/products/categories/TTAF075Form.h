#pragma once
// "品牌类别编码": the categories, each a brand in a last-level class; choosing
// the brand and the class names and codes the category after them.

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/db/Event.h"

namespace orvia::modules::products {

class TTAF075Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF075Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // Name and code from the chosen brand and class.
    void NameFromBrandAndClass();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void InitNewRecord() override;
    void ShowOperateError(const std::exception& e) override;

private:
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::products
