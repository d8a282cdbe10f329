#pragma once
// "往来查询": a company's current-account entries, either an employee's own
// (his claims and advances) or those he handles or is responsible for, with
// the signed open amount, debit and credit, the running balance in the order
// shown and the sums below. The companies are listed with their open sums;
// verified and hung entries, one party and some types can be left out; the
// rows sort by date, by verification or by party and amount.

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/current/common/TCurrentListForm.h"
#include "platform/core/Currency.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orvia::modules::current {

class TEntryGridLook;

class TTCC010_5Form : public TCurrentListForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_5Form(QWidget* parent = nullptr);
    ~TTCC010_5Form() override;

    // Only the employee's own entries; the mode and employee boxes hidden (the expense claim's view).
    void SetPersonalMode(bool enable);
    // The companies and employees the boxes may offer (comma lists; empty: not limited).
    void SetLimitLists(const QString& companies, const QString& employees);

    // Reads the list again under the boxes' choices.
    void RunQuery();
    void ActSortByVerifyExecute();
    void ActCompanyExecute();

    TADOStoredProc datasetResult;
    QComboBox* QComNo = nullptr;
    QComboBox* QSelQueryType = nullptr;
    QLineEdit* QEmpNo = nullptr;
    QCheckBox *UnHX = nullptr, *HX = nullptr, *UnHangUpMark = nullptr, *HangUpMark = nullptr;
    QCheckBox *All = nullptr, *UnPayExpense = nullptr, *JZ = nullptr;
    QComboBox* QSquareManNo = nullptr;
    QComboBox* QGathPayTypeNo = nullptr;
    QPushButton *BtnSort = nullptr, *BtnCompany = nullptr, *BtnExport = nullptr;
    // The list's links and colours.
    TEntryGridLook& GridLook() { return *m_look; }

    // The final running balance and the sums of the rows shown.
    Currency DebitSum, CreditSum, OpenSum, Balance;

protected:
    void FormShow() override;

private:
    void buildControls();
    void fillCompanies();
    void fillParties();
    void showSums();
    void pair(QCheckBox* on, QCheckBox* off);
    QString employees() const;

    bool m_sortByVerify = false;
    bool m_sortByParty = false;
    bool m_loading = true;
    QStringList m_allowedCompanies;
    std::unique_ptr<TEntryGridLook> m_look;
};

} // namespace orvia::modules::current
