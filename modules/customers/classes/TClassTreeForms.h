#pragma once
// "客户分类编码" and "供应商分类编码": the customer and supplier classes,
// each tree holding its dimensions (维度) as top rows with their classes
// below. Deleting a class takes its subtree and, after the operator agrees,
// the units' links to every class in it; declining keeps everything.

#include "modules/customers/common/TCustomerTreeForm.h"

namespace orvia::modules::customers {

class TTAD011Form : public TCustomerTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD011Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
};

class TTAF040Form : public TCustomerTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF040Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    // The supplier classes' use state is Start1State; the tree reads it under the common name too.
    QString GetTreeSQL() const override { return QStringLiteral("SELECT TAF040.*, Start1State AS StopUseState FROM TAF040"); }
};

} // namespace orvia::modules::customers
