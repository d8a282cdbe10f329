#pragma once
// "核算项目统计表": the subject balance report for the voucher rows kept by
// auxiliary accounting item ("RCC025;1"): per item level, month, subject level
// and company the opening balance, the movement, the closing balance and the
// year's movement, down to the voucher rows. The server refuses a start before
// the chosen companies' stored item openings.

#include "modules/statements/ledgerreports/TReportTCC003Form.h"

namespace orvia::modules::statements {

class TReportTCC025Form : public TReportTCC003Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCC025Form(QWidget* parent = nullptr);

    TvqLookUpComboBox2* QCalcProjNo = nullptr;

    // The deepest item level offered as a group.
    static constexpr int ItemLevels = 3;

protected:
    // The first company is chosen where several may be: each company opens on its own item openings.
    void FormCreate() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void InitGroupItems(TSelectItems& items) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    void GetColumnOrder(QString& columns) override;
};

} // namespace orvia::modules::statements
