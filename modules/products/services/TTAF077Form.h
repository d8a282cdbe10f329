#pragma once
// "服务收入分类编码": the service-income classes as a tree. Name and mnemonic
// code are unique over all classes; a class that holds service items gets no
// sub-class.

#include "modules/products/common/TGoodsTreeForm.h"

namespace orvia::modules::products {

class TTAF077Form : public TGoodsTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF077Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    bool CheckBeforePost() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;
};

} // namespace orvia::modules::products
