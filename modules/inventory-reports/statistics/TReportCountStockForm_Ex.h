#pragma once
// "存货统计报表": per company and product (and depot, when split by depot),
// what the books hold at the end of the cut-off day, what is in the depots,
// what is borrowed in and lent out externally, internally and to linked
// companies, and the stock's average age; summed by the groups chosen and
// narrowed on the result panel without a new query.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QAction;
class QCheckBox;
class QPushButton;
class QLabel;
class QLineEdit;

namespace orvia::modules::inventory_reports {

class TReportCountStockForm_Ex : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportCountStockForm_Ex(QWidget* parent = nullptr);

    QCheckBox *DistDepot = nullptr, *EntrailsLen = nullptr, *ExteriorLen = nullptr, *LinkLen = nullptr, *IncludeNRea = nullptr;
    // The result panel's switches.
    QCheckBox *WJZeroNoVisibe = nullptr, *NJZeroNoVisibe = nullptr, *JRZeroNoVisibe = nullptr, *CWZeroNoVisibe = nullptr,
              *CKZeroNoVisibe = nullptr, *FinanceStockCheck = nullptr;
    // The stock-age range in days; an empty bound is none.
    QLineEdit *AverageFrom = nullptr, *AverageTo = nullptr;
    QLabel* DistDepotHint = nullptr;
    QPushButton *AverageFilter = nullptr, *ActQueryPrdList = nullptr;
    // "存货查询", which the main window's preview button carries while the report is active.
    QAction* QueryPrdListAction = nullptr;

    QString ConditionText() override;

protected:
    bool UseTempView() override { return false; }
    void FormCreate() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    bool CheckQueryConditions() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void MapGroupFields(const QString& list, QString& mapped) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    bool HasZeroColumnSwitch() override { return true; }

private:
    QCheckBox* AddSwitch(const char* name, const char* caption);
    QLineEdit* AddAgeBound(const char* name);
};

} // namespace orvia::modules::inventory_reports
