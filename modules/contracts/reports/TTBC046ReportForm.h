#pragma once
// The contract statistics reports: the contracts under one major kind with
// their sums and what was paid of them, chosen by company, external unit,
// department, employee, class, project and signing days, grouped at will
// and totalled. The heirs name the report, its kind root and its view.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::contracts {

class TTBC046ReportForm : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    TTBC046ReportForm(const char* className, const char* title, QWidget* parent = nullptr);

    TvqLookUpComboBox2* QExteriorUnitNo = nullptr;
    TvqLookUpTreeView *QContractClsNo = nullptr, *QProjNo = nullptr;

    QString ConditionText() override;

protected:
    // The number of the top major kind whose contracts and classes the report shows.
    virtual QString GetKindRoot() const { return {}; }

    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;

private:
    QString ClassTreeSql() const;
};

// "通用合同统计表", "收款合同统计表", "付款合同统计表": every contract under the fourth kind.
class TTBC046_TYReportForm : public TTBC046ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_TYReportForm(QWidget* parent = nullptr);

protected:
    TTBC046_TYReportForm(const char* className, const char* title, QWidget* parent);
    QString GetKindRoot() const override { return QStringLiteral("4"); }
};

class TTBC046_SKReportForm : public TTBC046_TYReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_SKReportForm(QWidget* parent = nullptr);
};

class TTBC046_FKReportForm : public TTBC046_TYReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_FKReportForm(QWidget* parent = nullptr);
};

} // namespace orvia::modules::contracts
