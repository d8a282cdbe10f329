#pragma once
// "货币设置": the currencies with their code, name and way of conversion,
// the base currency ("本币设置", offered only while no subject keeps another
// foreign currency; changed by the server in one step) and the daily rates
// of the current currency ("汇率设置", the rate dialog).

#include "framework/forms/TvqDialog.h"
#include "modules/ledger/settings/LedgerCodeTableForm.h"

#include <functional>

class QComboBox;

namespace orvia::modules::ledger {

class TVqSetExchangeRateFm;

class TTAC062Form : public LedgerCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC062Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    void ActSetExchangeRateExecute();
    void ActSetBookMoneyExecute();
    // True while "BWB" is not set or no subject keeps a foreign currency other than the base one.
    bool CanChangeBookCurrency() const;
    QString BaseCurrency() const;

    // Show the rate dialog and the base-currency choice; tests answer in their place.
    std::function<int(TVqSetExchangeRateFm&)> RunRates;
    std::function<int(TvqDialog&, QComboBox&)> RunBookCurrency;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC062"), QStringLiteral("TAC062_BX")}; }
    void InitNewRecord() override;
    void SetFormState(uint8_t state) override;

private:
    void tell(const QString& text);
};

} // namespace orvia::modules::ledger
