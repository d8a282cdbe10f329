#pragma once
// The picker of existing fund bills of external units (receipts or payments):
// their conditions above, the list with a check column below, "确定" handing
// the chosen numbers over ready for an IN list. The opener may fix a
// condition, the company and the parties, and the most the chosen bills may
// add up to. The receipt and the payment pickers are this with their own
// settings.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace orvia {
class TDataSource;
class TDBGrid;
class TDateEdit;
class TGridSelect;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TFundBillSelDialog : public TvqDialog {
    Q_OBJECT
public:
    // What makes the picker a receipt or a payment picker.
    struct Settings {
        const char* objectName;
        const char* caption;
        const char* numberName; // the number edit's name
        QString keyField;       // the bill number
        // The bills listed: a statement whose columns the conditions name (ComNo, AccountNo, SquareManTypeNo,
        // SquareManNo, OperationEmpNo, RecManNo, RecDt, SquareDt, SquareSum, ProjNo) and the columns shown.
        QString listSql;
        std::vector<const char*> columns;
        // The data dictionary's tables the list's captions come from.
        QStringList captionTables;
        const char *companyCaption, *partyCaption, *accountCaption;
        // Receipts: the operating employee and the choice between the days made and the days the money arrived.
        bool byArrival;
        // Payments: a company's bills without an account belong to it.
        bool withoutAccountInCompany;
        // The refusal of a total above the maximum.
        const char* tooMuch;
    };
    TFundBillSelDialog(TvqDM& dataModule, Settings settings, QWidget* parent = nullptr);
    ~TFundBillSelDialog() override;

    // In front of every query; the opener's.
    TSqlCondition FixedCondition;
    // The most the chosen bills may add up to; 0 is no limit.
    Currency MaxTotal;
    // The chosen numbers, each in single quotes, comma separated (after OK).
    QString Result;

    TvqLookUpComboBox2* QComNo() const { return m_company; }
    TvqLookUpComboBox2* QSquareManNo() const { return m_parties; }
    TvqLookUpComboBox2* QAccountNo() const { return m_account; }
    TvqLookUpComboBox2* QOperationEmpNo() const { return m_emp; }
    TvqLookUpComboBox2* QRecMan() const { return m_maker; }
    TvqLookUpComboBox2* QProjNo() const { return m_project; }
    QLineEdit* BillNo() const { return m_billNo; }
    TDateEdit* RecDtFrom() const { return m_from; }
    TDateEdit* RecDtTo() const { return m_to; }
    // The days the money arrived, open while they are chosen (receipts only).
    QRadioButton* ByArrival() const { return m_byArrival; }
    TDateEdit* RecDtFrom1() const { return m_from1; }
    TDateEdit* RecDtTo1() const { return m_to1; }
    QLineEdit* SumFrom() const { return m_sumFrom; }
    QLineEdit* SumTo() const { return m_sumTo; }
    TGridSelect* Choice() const { return m_choice.get(); }

    TSqlCondition GetWhereCondition() const;
    // Reads the list under the condition.
    void Query();
    // "确定": the chosen bills (the current one when none is ticked) within the limit; false with a message otherwise.
    bool Import();
    // The opener's company and parties, each fixed when given, and the limit.
    void FixFor(const TSqlCondition& fixed, const QString& company, const QString& parties, Currency maxTotal);

    TADODataSet ImportMaster;

private:
    void dateKindChosen();
    void offerAccounts();

    Settings m_settings;
    TvqLookUpComboBox2 *m_company = nullptr, *m_parties = nullptr, *m_account = nullptr, *m_emp = nullptr, *m_maker = nullptr,
                       *m_project = nullptr;
    QLineEdit *m_billNo = nullptr, *m_sumFrom = nullptr, *m_sumTo = nullptr;
    QRadioButton *m_byMaking = nullptr, *m_byArrival = nullptr;
    TDateEdit *m_from = nullptr, *m_to = nullptr, *m_from1 = nullptr, *m_to1 = nullptr;
    TDBGrid* m_grid = nullptr;
    TDataSource* m_source = nullptr;
    std::unique_ptr<TGridSelect> m_choice;
};

// Opens the picker made for it, fixed for the opener, and answers the chosen numbers ready for an IN
// list, empty when cancelled.
template <class Picker>
QString SelectFundBills(Picker& dialog, const TSqlCondition& fixed, const QString& company, const QString& parties, Currency maxTotal,
                        const std::function<int(Picker&)>& run)
{
    dialog.FixFor(fixed, company, parties, maxTotal);
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return {};
    return dialog.Result;
}

} // namespace orvia::modules::cash
