#pragma once
// "期初存货录入": the opening stock entered one record at a time, the quantity
// of a product in a company's depot on the day before the company's opening
// date and its cost, which goes into the company's total of the product; the
// list shows each entry's share of that total (average cost × quantity) and
// their sum. The list starts empty; entries appear after a query.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

class QLabel;
class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::stock_receipts {

class TTBC019Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC019Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TvqLookUpComboBox2 *QComNo = nullptr, *QDepotNo = nullptr, *QPrdWithinNo = nullptr;
    QLineEdit *QStNum = nullptr, *QStCost = nullptr;
    // "结存成本合计".
    QLabel* CostSumLabel = nullptr;
    TSqlCondition GetQueryCondition() const override;
    void ShowCostSum();

protected:
    void DataSetOpened(TDataSet& dataSet) override;
    void InitNewRecord() override;

private:
    bool entering() const;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::stock_receipts
