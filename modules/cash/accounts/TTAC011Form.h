#pragma once
// "账户类型设置": the flat list of account types the company accounts are
// classified by; a type an account names is not deleted.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::cash {

class TTAC011Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC011Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("AccountTypeNo"); }
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::cash
