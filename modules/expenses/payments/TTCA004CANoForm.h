#pragma once
// "往来余额": the current-account entries of a claim's settlement party with
// the company, so that the user sees what the party owes or is owed before
// the claim is paid. Each entry shows its signed amount (方向 × 金额) and what
// is not verified yet; the footer sums the entries listed, and
// "不含未完结金额为零:" hides those verified to the end. A bill number opens
// its bill. The window writes nothing.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Currency.h"

class QCheckBox;
class QLabel;

namespace orvia {
class TADOConnection;
class TDBGrid;
class TVQGridEhFooter;
}

namespace orvia::modules::expenses {

class TTCA004CANoForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCA004CANoForm(QWidget* parent = nullptr);
    ~TTCA004CANoForm() override;

    TADODataSet datasetResult;
    // The party's entries with the company, the labels filled, the box unticked.
    void ShowParty(TADOConnection& connection, const QString& company, const QString& companyName, const QString& partyType, const QString& party,
                   const QString& partyName);
    QCheckBox* NoVerifyMoney() const { return m_noVerify; }
    QLabel* LBComNm() const { return m_company; }
    QLabel* LbSquareManNm() const { return m_party; }
    TDBGrid* Grid() const { return m_grid; }
    // The footer's sums over the entries listed.
    Currency BalanceSum() const;
    Currency NoVerifySum() const;
    // A click on an entry's bill number opens the bill.
    void OpenEntryBill();

private:
    void applyFilter();
    Currency sumOf(const char* field) const;

    TDBGrid* m_grid;
    std::unique_ptr<TVQGridEhFooter> m_footer;
    QCheckBox* m_noVerify;
    QLabel* m_company;
    QLabel* m_party;
};

} // namespace orvia::modules::expenses
