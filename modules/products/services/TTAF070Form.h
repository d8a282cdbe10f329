#pragma once
// "服务收入编码": the service-income items with the classes each is filed in.

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/db/Event.h"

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
    // "设置服务分类" in the list: the ticked items (or the current one) filed
    // in the classes at once, "设置成功!" or "设置失败!" after.
    void AssignClasses(const QStringList& classes);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    bool NeedResultMark() const override { return true; }
    void InitNewRecord() override;
    void DoEdit() override;
    void SetFormState(uint8_t state) override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    Event<TField&>::Connection m_taxMark;
    // While adding or editing, the rate is typed only with value-added tax; without it the rate is 0.
    void applyTaxRule();
};

} // namespace orvia::modules::products
