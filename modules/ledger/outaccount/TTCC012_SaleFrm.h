#pragma once
// The sales out-account window: the finished sales bills of a company not
// gathered yet, and the confirmed receipts and payments of the settlement
// persons those bills name, on two tick pages. The amounts of the ticked rows
// count returns and payments against the rest; when the two pages settle each
// other their amounts turn red. "出帐" gathers the ticked rows into a new
// sales out-account bill under the shared number, listed below with the ones
// made before, where one can be deleted to free its bills again.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/core/Currency.h"

class QComboBox;
class QDateEdit;

namespace orvia {
class TDBGrid;
class TVQTogetherPage;
}

namespace orvia::modules::ledger {

class TTCC012_SaleFrm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC012_SaleFrm(QWidget* parent = nullptr);
    ~TTCC012_SaleFrm() override;

    enum Page { Sales, Funds, PageCount };
    QComboBox* QComNo = nullptr;
    // "<全  部>" (no value) or the department, employee, settlement-person type and person to narrow to.
    QComboBox* DeptComboBox = nullptr;
    QComboBox* EmpComboBox = nullptr;
    QComboBox* SquareManTypeNo = nullptr;
    QComboBox* SquareManNo = nullptr;
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QDateEdit* OutAccountTime = nullptr;
    TVQTogetherPage* Pages[PageCount] = {};
    TADODataSet PageRows[PageCount];
    TADODataSet Saved;
    TDBGrid* SavedGrid = nullptr;

    // The candidates of the chosen company, days and persons, none ticked.
    void QueryCandidateBills();
    bool Tick(Page page, const QString& kind, const QString& no);
    // The signed totals of the ticked rows: amount, untaxed amount, tax.
    struct Totals {
        Currency sum, untaxed, tax;
        int count = 0;
    };
    Totals PageTotals(Page page) const;
    QString SaveOutAccount();
    bool DeleteOutAccount(const QString& outAccountNo);
    void QuerySaved();

protected:
    void FormShow() override;

private:
    void refreshSummary();
    void fillPersons();
    bool m_shown = false;
};

} // namespace orvia::modules::ledger
