#pragma once
// "销售发票期初录入": the sales made before the start of use and still to be
// invoiced, one entry per earlier bill (company, settlement party, bill number,
// amount), numbered at save. An entry a verification covers stays as it is
// (the data server refuses its change and its delete); the status line totals
// what is to be invoiced, what is and what is not yet.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLabel;
class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

class TTBB005Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB005Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The query panel.
    QLineEdit *wwDBEdit6 = nullptr, *wwDBEdit9 = nullptr, *wwDBEdit7 = nullptr, *wwDBEdit8 = nullptr;
    TvqLookUpComboBox2 *QComNo = nullptr, *vqLookUpComboBox22 = nullptr, *vqLookUpComboBox23 = nullptr;
    // "应付票额合计", "实收票额合计", "未收票额合计".
    QLabel *SumLabel = nullptr, *PaySumLabel = nullptr, *UnPaySumLabel = nullptr;
    TSqlCondition GetQueryCondition() const override;
    // The three totals of the listed entries.
    void ShowTotals();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("StartNo"); }
    std::unique_ptr<TRule> CreateRule() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;

private:
    bool verified() const;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::sales
