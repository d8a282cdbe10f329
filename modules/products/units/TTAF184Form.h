#pragma once
// "计量单位编码": the measure units, arranged under parent units in a tree; a
// unit is added under the selected node and moved with its subtree by drag
// and drop. A unit that products or service items name is not deleted.

#include "modules/products/common/TGoodsTreeForm.h"

namespace orvia::modules::products {

class TTAF184Form : public TGoodsTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF184Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    void FormShow() override;
};

} // namespace orvia::modules::products
