#pragma once
// "资产期初录入": the assets a company owns when it starts keeping them here.
// A row names an asset code with its quantity, the value of one unit, its life
// and method, the month it came into use, the months already depreciated and
// the depreciation so far. The use month lies after the company's fixed-asset
// opening month and the months already depreciated are at least those between
// the two; the form mends either with a message as it is typed.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <QDate>

#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::assets {

class TTCD001Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD001Form(QWidget* parent = nullptr);
    ~TTCD001Form() override;
    static TBillFormDescriptor Describe();
    TSqlCondition GetStartCondition() const override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    bool entering() const;
    std::optional<QDate> openingMonth();
    void numChanged(TField& num);
    void rateChanged(TField& rate);
    // The use month after the opening month and the months already depreciated since; `tell`: say so when moved.
    bool checkUsedMonth(bool tell);
    void checkAllUsedMonths();
    void checkKeptMonth();
    QLineEdit* m_qBlNo = nullptr;
    QButtonGroup* m_approval = nullptr;
    int m_approvalChoice = 0;
    Event<TDataSet&, bool&>::Connection m_approvalFilter;
    void approvalChanged(int choice);
    TvqLookUpComboBox2 *m_qCompany = nullptr, *m_qDept = nullptr, *m_qEmp = nullptr, *m_qRecMan = nullptr;
    TDateEdit *m_qRegFrom = nullptr, *m_qRegTo = nullptr, *m_qRecFrom = nullptr, *m_qRecTo = nullptr;
    bool m_busy = false;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_rowLinks;
    std::vector<Event<TField&, QString&, bool>::Connection> m_texts;
};

} // namespace orvia::modules::assets
