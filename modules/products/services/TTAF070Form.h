#pragma once
// "服务收入编码": the service-income items with the classes each is filed in.

#include "modules/products/common/TGoodsCodeForm.h"

namespace orvia::modules::products {

class TTAF070Rule;

class TTAF070Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF070Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    TTAF070Rule* rule() const;
    // The classes the item being edited is filed in (saved with it).
    void SetItemClasses(const QStringList& classes);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    bool NeedResultMark() const override { return true; }
    void InitNewRecord() override;
    void DoEdit() override;
};

} // namespace orvia::modules::products
