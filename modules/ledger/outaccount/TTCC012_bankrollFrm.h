#pragma once
// The fund out-account window: the confirmed receipts, payments and
// transfers of a company not gathered yet, on three tick pages with the
// amount and count of the ticked rows of each; "出帐" gathers the ticked ones
// into a new out-account bill under the shared number, which then lists
// below with the bills made before, where one can be deleted to free its
// bills again.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/core/Currency.h"

class QComboBox;
class QDateEdit;
class QLabel;

namespace orvia {
class TDBGrid;
class TVQTogetherPage;
}

namespace orvia::modules::ledger {

class TTCC012_bankrollFrm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC012_bankrollFrm(QWidget* parent = nullptr);
    ~TTCC012_bankrollFrm() override;

    enum Page { Receipts, Payments, Transfers, PageCount };
    QComboBox* QComNo = nullptr;
    // "<全  部>" (no value) or the receipt/payment kind, account and settlement-person type to narrow the pages to.
    QComboBox* PayTypeBox = nullptr;
    QComboBox* AccBox = nullptr;
    QComboBox* SquareManTypeNo = nullptr;
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QDateEdit* OutAccountTime = nullptr;
    TVQTogetherPage* Pages[PageCount] = {};
    TADODataSet PageRows[PageCount];
    TADODataSet Saved;
    TDBGrid* SavedGrid = nullptr;

    // The candidates of the chosen company and days on the three pages, none ticked.
    void QueryCandidateBills();
    // Ticks a candidate of a page; false when it is not listed.
    bool Tick(Page page, const QString& kind, const QString& no);
    Currency PageTotal(Page page) const;
    int PageCount_(Page page) const;
    // Gathers the ticked rows into a new out-account bill; its number, or empty when refused (the user was told).
    QString SaveOutAccount();
    // Deletes a saved out-account bill of the list; true when gone.
    bool DeleteOutAccount(const QString& outAccountNo);
    // The saved fund out-account bills of the company.
    void QuerySaved();

protected:
    void FormShow() override;

private:
    void refreshSummary();
    void fillAccounts();
    bool m_shown = false;
};

} // namespace orvia::modules::ledger
