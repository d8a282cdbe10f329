#pragma once
// "资产结帐": a company's fixed-asset month closes only after the month's
// depreciation has run in the depreciation dialog, opened locked to the
// company and month; cancelling it closes nothing. The server removes the
// month's depreciation when the month reopens. Below the closed months,
// "月结账数据" shows the chosen month's depreciation by asset type, which
// exports to a sheet and prints as the depreciation summary.

#include "modules/ledger/closing/TAreaClosingForm.h"

#include <functional>

namespace orvia::modules::assets {
class TTCD006CostingOnMonth;
}

namespace orvia::modules::ledger {

class TTCC004_3PForm;

class TTCC004_3ExForm : public TAreaClosingForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC004_3ExForm(QWidget* parent = nullptr);
    ~TTCC004_3ExForm() override;

    // Shows the depreciation dialog; tests run it in their place.
    std::function<int(assets::TTCD006CostingOnMonth&)> RunDepreciation;
    // Shows the summary's print preview; tests look at it in its place.
    std::function<void(TTCC004_3PForm&)> RunPreview;

    TADODataSet DataSetSummary;
    TDBGrid* GridSummary = nullptr;
    QPushButton* actExport = nullptr;
    QPushButton* actPreview = nullptr;
    QPushButton* actPrint = nullptr;

    // The summary of the current closed month (none while no month is listed).
    void OpenDepreciationSummary();
    // The key of the current month's summary: year, two-digit month and company.
    QString GetSummaryKey() const;
    void ShowSummaryPreview();
    void ExportSummary();

protected:
    bool BeforeClose(const QString& company, int ym) override;

private:
    Event<TDataSet&>::Connection m_monthScrolled;
};

} // namespace orvia::modules::ledger
