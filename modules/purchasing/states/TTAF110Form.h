#pragma once
// "采购订单状态设置": the states a purchase order can be given, in the order
// of their sequence numbers; a state that orders reached is not deleted.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::purchasing {

class TTAF110Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF110Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    QLineEdit* QueryNo() const { return m_qNo; }
    QLineEdit* QueryCode() const { return m_qCode; }
    QLineEdit* QueryName() const { return m_qName; }
    TSqlCondition GetQueryCondition() const override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("OrderStateNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF110"), QStringLiteral("TAF110_All")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;

private:
    QLineEdit *m_qNo = nullptr, *m_qCode = nullptr, *m_qName = nullptr;
};

} // namespace orvia::modules::purchasing
