#pragma once
// "商品入库统计表" and "商品出库统计表": the lines of the stock-in or stock-out
// bills of the business days, summed by the groups chosen and always down to
// the product; the confirmation choice counts all, only the confirmed or
// only the waiting bills (hidden, and all counted, while bills are confirmed
// as they are saved).

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

namespace orvia::modules::inventory_reports {

class TStockInOutReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    // What tells the stock-in and stock-out twins apart.
    struct TKind {
        const char* className;
        const char* title;
        const char* procedure;
        const char* view;
        const char* billKind;
        const char* party; // the settling party's caption
        QStringList sourceKinds;
    };
    TStockInOutReportForm(const TKind& kind, std::vector<TColumn> columns, QWidget* parent);

    TvqLookUpComboBox2* qCust = nullptr;
    TvqLookUpComboBox2* ShiftToBlKindNo = nullptr;
    TRadioGroup *SquareManTypeNo = nullptr, *GroupAffim = nullptr;

    QString ConditionText() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;

private:
    TKind m_kind;
    bool m_confirmationOff = false;
};

class TReportTBC013FormEx : public TStockInOutReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTBC013FormEx(QWidget* parent = nullptr);
};

class TReportTBC015FormEx : public TStockInOutReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTBC015FormEx(QWidget* parent = nullptr);
};

} // namespace orvia::modules::inventory_reports
