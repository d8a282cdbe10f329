#pragma once
// "凭证类型": the voucher types with their word (记, 收, 付, 转 ...) and order;
// at most one type is the type of the vouchers posting makes ("自动出账标识").
// A type vouchers carry is not deleted.

#include "modules/ledger/settings/LedgerCodeTableForm.h"

namespace orvia::modules::ledger {

class TTAF133Form : public LedgerCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF133Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF133")}; }
    void InitNewRecord() override;
};

} // namespace orvia::modules::ledger
