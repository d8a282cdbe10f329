#pragma once
// The rebate statistics of both sides: what the approved receipts (or sales)
// took of their parties' rebates and what the returns gave back (negative),
// by month, company, party, brand class, department levels, employee and
// the levels of the party's classes; the contract number typed matches
// exactly.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QLineEdit;

namespace orvia::modules::inventory_reports {

class TRebateStatisticsForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    struct TSide {
        const char *className, *title, *procedure, *logKind, *view;
        const char16_t* party;
        const char* dispatchCode;
        QStringList kinds;
        bool customers;
    };

    TvqLookUpComboBox2 *qCust = nullptr, *qBrdClsNo = nullptr;
    TvqLookUpTreeView* QPartyCls = nullptr;
    QLineEdit* QContractNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QString::fromLatin1(m_side.view); }

protected:
    TRebateStatisticsForm(const TSide& side, std::vector<TColumn> columns, QWidget* parent);
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;

private:
    TSide m_side;
};

// "采购返款返还统计表".
class TTBC001_7ReportForm : public TRebateStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001_7ReportForm(QWidget* parent = nullptr);
};

// "销售返款返还统计表".
class TTBC003_8ReportForm : public TRebateStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_8ReportForm(QWidget* parent = nullptr);
};

} // namespace orvia::modules::inventory_reports
