#pragma once
// "进货返款转出单": the purchase rebates a company transfers out in a month,
// one bill a company and month. The input panel shows what is left to
// transfer ("结存返款": the rebates of the company's receipts, less those of
// its returns and of its transfer-out bills) and previews the amount's tax.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

#include <vector>

class QComboBox;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA009Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA009Form(QWidget* parent = nullptr);
    ~TTBA009Form() override;
    static TBillFormDescriptor Describe();

    // "结存返款" of the company in the input panel.
    QLineEdit* Balance() const { return m_balance; }
    Currency CompanyBalance(const QString& company);
    // The query panel: company, number, months from and to, maker and approval state.
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TDateEdit* QueryMonthFrom() const { return m_qFrom; }
    TDateEdit* QueryMonthTo() const { return m_qTo; }
    TvqLookUpComboBox2* QueryMaker() const { return m_qMaker; }
    QComboBox* QueryApproval() const { return m_qApproval; }
    TSqlCondition GetQueryCondition() const override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetViewName() override { return QStringLiteral("VBA009"); }
    QString GetFixedFilter() const override { return QStringLiteral("BlKindNo='TBA009'"); }
    bool NeedResultMark() const override { return true; }
    bool HasResultFooter() const override { return true; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void RefreshActionStates() override;
    bool FormEditBefore() override;

private:
    void refreshBalance();
    // The rate and the split the rule will store, shown while the amount or the company changes.
    void previewTax();
    void warnTakenMonth();

    QLineEdit* m_balance = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qMaker = nullptr;
    QLineEdit* m_qBlNo = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr;
    QComboBox* m_qApproval = nullptr;
    std::vector<Event<TField&>::Connection> m_links;
    DateTime m_dayBeforeEdit;
    bool m_taxOfCompany = false;
};

} // namespace orvia::modules::purchasing
