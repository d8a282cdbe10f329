#pragma once
// "采购发票报表": what each settlement party of a company is owed for its
// approved receipts (returns negative) and what of it is paid, from the first
// of the cut-off day's month, each bill with whether its payment and its
// invoices are settled; a party's opening balance first, and a bill's
// balance shown as the party's running balance. "含余额为零" off hides the
// lowest groups that end at 0; the type choice keeps the bills of one
// payment-and-invoice state.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::purchasing {

class TTBA004ReportForm : public TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA004ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qCust = nullptr, *QRecManNo = nullptr, *QEmpNo = nullptr;
    TRadioGroup *SquareManTypeNo = nullptr, *wwRadioGroup1 = nullptr;
    QCheckBox* wwCheckBox1 = nullptr;

    QString ConditionText() override { return {}; }
    QString GetViewName() const { return QStringLiteral("VBA004,VBA005"); }
    // An emptied company chooser takes the first company again.
    void qComChange();

protected:
    void FormCreate() override;
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void SetupFieldEvents(TDataSet& dataSet) override;
    bool UseTempView() override { return false; }
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;

private:
    bool m_shown = false;
};

} // namespace orvia::modules::purchasing
