#pragma once
// "辅助材料领料统计表": the auxiliary materials drawn by requisitions and
// production issues, their returns taken off, summed by the levels chosen:
// business day, company, department levels, business type, the levels of the
// material class and the material.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::production {

class TTEC001_02ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC001_02ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qOperationTypeNo = nullptr, *qPrd = nullptr;
    TvqLookUpTreeView* PrdClassTree = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VEC001_03"); }
    // The business types offered are those of issues and their returns.
    void qOperationTypeNoEnter();

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
};

} // namespace orvia::modules::production
