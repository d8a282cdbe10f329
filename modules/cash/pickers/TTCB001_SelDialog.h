#pragma once
// "收款单选择窗": the receipts (cash and bank) of external units to choose
// from, one or several, for a contract's plan row that they settle. The
// opener may fix a condition, the company and the payers, and the most the
// chosen receipts may add up to.

#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <functional>
#include <memory>

class QLineEdit;

namespace orvia {
class TDataSource;
class TDBGrid;
class TDateEdit;
class TGridSelect;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB001_SelDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCB001_SelDialog(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TTCB001_SelDialog() override;

    // In front of every query; the opener's.
    TSqlCondition FixedCondition;
    // The most the chosen receipts may add up to; 0 is no limit.
    Currency MaxTotal;
    // The chosen numbers, each in single quotes, comma separated (after OK).
    QString Result;

    TvqLookUpComboBox2* QComNo() const { return m_company; }
    TvqLookUpComboBox2* QSquareManNo() const { return m_payers; }
    TvqLookUpComboBox2* QAccountNo() const { return m_account; }
    QLineEdit* BillNo() const { return m_billNo; }
    TDateEdit* RecDtFrom() const { return m_from; }
    TDateEdit* RecDtTo() const { return m_to; }
    QLineEdit* SumFrom() const { return m_sumFrom; }
    QLineEdit* SumTo() const { return m_sumTo; }
    TGridSelect* Choice() const { return m_choice.get(); }

    TSqlCondition GetWhereCondition() const;
    // Reads the list under the condition.
    void Query();
    // "确定": the chosen receipts (the current one when none is ticked) within the limit; false with a message otherwise.
    bool Import();

    TADODataSet ImportMaster;

private:
    TvqLookUpComboBox2 *m_company = nullptr, *m_payers = nullptr, *m_account = nullptr;
    QLineEdit *m_billNo = nullptr, *m_sumFrom = nullptr, *m_sumTo = nullptr;
    TDateEdit *m_from = nullptr, *m_to = nullptr;
    TDBGrid* m_grid = nullptr;
    TDataSource* m_source = nullptr;
    std::unique_ptr<TGridSelect> m_choice;
};

// Opens the picker with the company (fixed when given), the payers (a comma list, fixed when given) and the limit;
// the chosen numbers ready for an IN list, empty when cancelled.
QString SelectReceiptBills(TvqDM& dataModule, QWidget* parent, const TSqlCondition& fixed, const QString& company, const QString& payers,
                           Currency maxTotal, const std::function<int(TTCB001_SelDialog&)>& run = {});

} // namespace orvia::modules::cash
