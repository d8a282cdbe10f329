#pragma once
// "服务收入分类编码": the service-income classes as a tree. Name and mnemonic
// code are unique over all classes; a class that holds service items gets no
// sub-class, nor is it deleted. A class moves within its top-level branch.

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
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    void FormShow() override;
};

} // namespace orvia::modules::products
