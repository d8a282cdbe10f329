#pragma once
// "计提费用余额表": up to a chosen month, the accruals of the expense accrual
// bills, the claims set against them and the balance left, per company,
// accrual subject and month.

#include "framework/forms/reports/TvqReportFormExtend.h"

class QDateEdit;

namespace orvia {
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
} // namespace orvia

namespace orvia::modules::ledger {

class TTCC026_JTFYYEReport : public TvqReportFormExtend {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC026_JTFYYEReport(QWidget* parent = nullptr);

    QDateEdit* DateTimePickerTo = nullptr;
    TvqLookUpComboBox2* qCom = nullptr;
    TvqLookUpTreeView* ReportSubjectNo2 = nullptr;

protected:
    void FormCreate() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void InitGroupItems(TSelectItems& items) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    void GetColumnOrder(QString& columns) override;
    bool UseTempView() override { return false; }
    void InitTotalVariants(TAggregateList& list) override;
    void ApplyDataLimits() override;

private:
    QString companyList() const;
    std::unique_ptr<TDataSet> m_subjects;
};

} // namespace orvia::modules::ledger
