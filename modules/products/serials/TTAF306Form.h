#pragma once
// "序列号编码设置": the serial-number kinds, a code table whose code the
// numbering gives; the query panel finds kinds by code and name.

#include "modules/products/common/TGoodsCodeForm.h"

class QLineEdit;

namespace orvia::modules::products {

class TTAF306Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF306Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* QListNo = nullptr;
    QLineEdit* QListName = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    TSqlCondition GetQueryCondition() const override;
};

} // namespace orvia::modules::products
