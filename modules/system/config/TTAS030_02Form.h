#pragma once
// "业务类型": the operation types of the bill kinds that carry one, numbered by
// their own sequence. Opened for one bill kind it lists and adds that kind's
// types only; opened by its module code a new type takes the kind of the bill
// form shown last. Name and mnemonic code are required; a new type is in use.

#include "modules/system/config/TConfigCodeTableForm.h"

namespace orvia::modules::system {

class TTAS030_02Form : public TConfigCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAS030_02Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The bill kind whose types the window keeps; empty: every kind.
    void SetBillKind(const QString& kind);
    const QString& BillKind() const { return m_kind; }

    TDBEdit* edtBlKindNo = nullptr;

protected:
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void SetFormState(uint8_t state) override;
    void FormShow() override;

private:
    QString m_kind;
};

} // namespace orvia::modules::system
