#pragma once
// "往来余额表": the balances of the settlement parties on the current-account
// subjects as the vouchers give them ("RCC001_Balance;1"): per party (and
// company, subject type, subject level when chosen) the opening balance, the
// movement and the closing balance, down to the voucher rows, each running
// into its party's balance as in the subject balance report.

#include "modules/statements/ledgerreports/TReportTCC003Form.h"

namespace orvia {
class TRadioGroup;
} // namespace orvia

namespace orvia::modules::statements {

class TTCC001_BalanceReportForm : public TReportTCC003Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC001_BalanceReportForm(QWidget* parent = nullptr);

    // "全部", "外部单位", "员工", "公司": the kind of settlement party.
    TRadioGroup* SquareManTypeNo = nullptr;
    TvqLookUpComboBox2* qCust = nullptr;

    // The party key the server reads ("WLDW_", "YG_" or "GS_" and the number) of a key of the
    // settlement-party lookup ("WL", "YG" or "GS" and the number).
    static QString PartyOfLookupKey(const QString& key);

protected:
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void InitGroupItems(TSelectItems& items) override;
    void GetColumnOrder(QString& columns) override;

private:
    void kindChanged();
};

} // namespace orvia::modules::statements
