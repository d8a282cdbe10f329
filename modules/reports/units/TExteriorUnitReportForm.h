#pragma once
// "外部单位统计表": the external units counted and their credit limits summed
// by area, kind and state, or by the month they started.

#include "framework/forms/reports/TvqReportFormExtend.h"

namespace orvia::modules::reports {

class TExteriorUnitReportForm : public TvqReportFormExtend {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TExteriorUnitReportForm(QWidget* parent = nullptr);

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
};

} // namespace orvia::modules::reports
