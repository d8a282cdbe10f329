#pragma once
// "仓库存货统计表": per company, depot and product, the stock at the end of a
// cut-off day as the books and the depots hold it, with what is borrowed in
// and lent out, and on request the stock's average age, whose cell opens the
// receipts it is made of ("显示库龄明细").

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

#include <utility>
#include <vector>

#include <functional>

class QCheckBox;

namespace orvia::modules::inventory_reports {

class TViewDepotNoDayForm;

class TTBC017_02ReportFormEx : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC017_02ReportFormEx(QWidget* parent = nullptr);

    QCheckBox *CheckCalcDepotAge = nullptr, *CheckJRBox = nullptr, *IncludeNRea = nullptr, *CheckIsZero = nullptr, *Horizontal = nullptr;
    // The balance groups shown (depot, books, borrowed in, lent out, lent inside, lent to a linked company),
    // offered while the lending counts.
    QCheckBox *CheckBoxCK = nullptr, *CheckBoxCW = nullptr, *CheckBoxJR = nullptr, *CheckBoxWJ = nullptr, *CheckBoxNJ = nullptr,
              *CheckBoxGJ = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBC017_02_Ex"); }
    // Shows the stock-age detail in place of the modal window (tests answer it so).
    std::function<void(TViewDepotNoDayForm&)> runAgeDetail;

protected:
    bool UseTempView() override { return false; }
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    bool CheckQueryConditions() override;
    void GetColumnOrder(QString& columns) override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void DrillDownCell(const QString& fieldName) override;
    bool HasZeroColumnSwitch() override { return true; }
    void AfterQuery(TDataSet& result) override;
    void FormCreate() override;
    void ApplyColumnVisibility() override;
    void SetupDataSetFields(TDataSet& dataSet) override;

private:
    bool m_aged = false;
    // Depots as columns in the last query, and the depots (number, name) the columns may name.
    bool m_horizontal = false;
    std::vector<std::pair<QString, QString>> m_depots;
    void HorizontalClick();
    // The lending groups no row of the last result holds anything of.
    QStringList m_emptyLending;
    void ShowColumnGroupBoxes();
};

} // namespace orvia::modules::inventory_reports
