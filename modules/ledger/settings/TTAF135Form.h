#pragma once
// "科目类型": the types subjects stand under ("ST" and a counter value for a
// type made here), each perhaps under another type. The account set's own
// types (numbered below 10) and the types subjects carry stay.

#include "modules/ledger/settings/LedgerCodeTableForm.h"

namespace orvia::modules::ledger {

class TTAF135Form : public LedgerCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF135Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // Whether the type is one of the account set's own.
    static bool IsReserved(const QString& typeNo);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF135")}; }
};

} // namespace orvia::modules::ledger
