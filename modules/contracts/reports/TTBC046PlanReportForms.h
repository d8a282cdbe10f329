#pragma once
// The plan statistics: the payment-plan rows (purchase and expense
// contracts) or the receipt-plan rows (sales contracts) falling due up to a
// cut-off day (the start day and as many days after it as asked), with what
// was planned, settled and is left of each, chosen by company, external unit,
// department, employee, class, contract number and project, only of approved
// contracts and, for payments, confirmed rows unless asked otherwise; grouped
// at will and totalled. The heirs name the report and its kind root.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

class QCheckBox;
class QSpinBox;

namespace orvia::modules::contracts {

class TContractPlanReportForm : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    // `receipts`: the receipt plans of the sales contracts, else the payment plans.
    TContractPlanReportForm(bool receipts, const char* className, const char* title, const char* procedure, QWidget* parent);

    TDateEdit* FromDate = nullptr;
    QSpinBox* Between = nullptr;
    TvqLookUpComboBox2* QExteriorUnitNo = nullptr;
    TvqLookUpTreeView *QContractClsNo = nullptr, *QProjNo = nullptr;
    QLineEdit* QContratNo = nullptr;
    QCheckBox *ContendUnExamine = nullptr, *ContendUnAudit = nullptr;
    // The receipt plans': the plan state, and whether receipts not yet confirmed count ("含未确认收款").
    TRadioGroup* PlanStateState = nullptr;
    QCheckBox* RecMonCheck = nullptr;

    // The start day and, where more than 0, that many days after it.
    QDate CutOff() const;
    QString ConditionText() override;

protected:
    virtual QString GetKindRoot() const { return {}; }
    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    bool CheckQueryConditions() override;
    void SetupFieldEvents(TDataSet& dataSet) override;

private:
    bool m_receipts;
};

// "合同付款计划统计表" and its kinds.
class TTBC046_2ReportForm : public TContractPlanReportForm {
    Q_OBJECT
public:
    TTBC046_2ReportForm(const char* className, const char* title, QWidget* parent);
};

class TTBC046_TY2ReportForm : public TTBC046_2ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_TY2ReportForm(QWidget* parent = nullptr);

protected:
    QString GetKindRoot() const override { return QStringLiteral("4"); }
};

class TTBC046_CG2ReportForm : public TTBC046_2ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_CG2ReportForm(QWidget* parent = nullptr);

protected:
    QString GetKindRoot() const override { return QStringLiteral("1"); }
};

class TTBC046_ZC2ReportForm : public TTBC046_2ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_ZC2ReportForm(QWidget* parent = nullptr);

protected:
    QString GetKindRoot() const override { return QStringLiteral("3"); }
};

// "合同收款计划统计表" and its kinds.
class TTBC046_3ReportForm : public TContractPlanReportForm {
    Q_OBJECT
public:
    TTBC046_3ReportForm(const char* className, const char* title, QWidget* parent);
};

class TTBC046_TY3ReportForm : public TTBC046_3ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_TY3ReportForm(QWidget* parent = nullptr);

protected:
    QString GetKindRoot() const override { return QStringLiteral("4"); }
};

class TTBC046_XS3ReportForm : public TTBC046_3ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_XS3ReportForm(QWidget* parent = nullptr);

protected:
    QString GetKindRoot() const override { return QStringLiteral("2"); }
};

} // namespace orvia::modules::contracts
