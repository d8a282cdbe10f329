#pragma once
// "公司设置": the companies of the account set, their product sales tax rate
// and cost-calculation settings, and the enterprise name. A company is
// deleted only while it is not opened and holds no business data.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;
class QPushButton;
class QCheckBox;
class QComboBox;

namespace orvia {
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::organisation {

class TTAF022Rule;

class TTAF022Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF022Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // What the input is open for: 2 the company, 1 its tax rate, 3 its cost settings.
    enum Purpose { TaxRate = 1, Normal = 2, CostCalc = 3 };
    Purpose EditPurpose() const { return m_layout; }
    void SetTaxrate();
    void SetCostCalcMeans();
    // The enterprise name from the dialog (tests answer it); empty text: cancelled.
    std::function<bool(QString& name)> runCorNameDialog;
    void SetEnterpriseName();
    void SetFormState(uint8_t state) override;

    QLineEdit* edtCorName = nullptr;
    QPushButton* btnCorName = nullptr;
    QComboBox* CostCalcComboBox = nullptr;
    QCheckBox* DepotCalc = nullptr;
    QCheckBox* AdjCostCalc = nullptr;
    QLineEdit *QComNo = nullptr, *QComNm = nullptr, *QComCode = nullptr, *QChsCode = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VAF022"); }
    QStringList GetRefreshCodes() const override
    {
        return {QStringLiteral("TAF022"), QStringLiteral("TAF022_All"), QStringLiteral("TAF022_NAll"), QStringLiteral("TAF022_1")};
    }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void SetPope() override;
    bool FormDeleteBefore() override;
    void DoPost() override;
    void DoAppend() override;
    void DoEdit() override;

private:
    TTAF022Rule* rule() const;
    QWidget* rowLabel(QWidget* field) const;
    void applyLayout(Purpose purpose);
    void loadCostSettings();
    QWidget* m_rows[8] = {};
    Purpose m_layout = Normal;
};

} // namespace orvia::modules::organisation
