#pragma once
// "营运资金结构表": the working capital of the chosen companies month by
// month, a row per item of its structure, with the figure at the start of
// the year ("年初数") and a column per month of the chosen range.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include <QDate>

class QDateEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::ledger {

class TReportAccountManageForm : public TvqReportFormExtend {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportAccountManageForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2* qCom = nullptr;
    QDateEdit* DateTimePickerFrom = nullptr;
    QDateEdit* DateTimePickerTo = nullptr;
    // The month columns of the last query, "yyyyMM", in order.
    const QStringList& Months() const { return m_months; }

protected:
    void FormCreate() override;
    bool CheckQueryConditions() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void InitGroupItems(TSelectItems& items) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    void GetColumnOrder(QString& columns) override;
    bool UseTempView() override { return false; }
    bool CanSortByColumn() override { return false; }
    void InitTotalVariants(TAggregateList& list) override;
    void GetTrendPeriods(QStringList& fields) override { fields = m_months; }
    void ApplyDataLimits() override;

private:
    QString companyList() const;
    QDate m_begin, m_end;
    QStringList m_months;
};

} // namespace orvia::modules::ledger
