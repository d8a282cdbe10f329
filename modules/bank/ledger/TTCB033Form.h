#pragma once
// "网银台账": the latest balance the bank reported for each bank account of
// the companies, with subtotals per bank kind and per company ("显示银行",
// "显示账户" choose which rows show); "查询余额" asks the bank for the
// balances of the accounts shown and lists them again. A company's name and,
// within it, a bank's name stand once over their rows, as one block.

#include "framework/forms/TvqStandardForm.h"
#include "platform/db/ClientDataSet.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
class TDBGrid;
class TVQUnionGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::bank {

class TTCB033Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB033Form(QWidget* parent = nullptr);
    ~TTCB033Form() override;

    TvqLookUpComboBox2* QComNo = nullptr;
    QComboBox *QBankKind = nullptr, *AccountType = nullptr;
    QCheckBox *chkBank = nullptr, *chkAccount = nullptr;
    TDBGrid* wwDBGrid = nullptr;
    // The rows shown: accounts and their subtotal rows, in display order.
    TClientDataSet ClientDataSet;
    TAction* ActRefreshBalance = nullptr;

    void BuildLedgerList();
    // The bank account numbers of the rows shown.
    QStringList GetShownAccounts() const;
    void RefreshBalance();

protected:
    void FormShow() override;
    void SetPope() override;

private:
    void build();

    TActionList* m_actions = nullptr;
    TDataSource* m_source = nullptr;
    std::unique_ptr<TVQUnionGrid> m_merge;
    QLabel* m_accountTypeLabel = nullptr;
    bool m_shown = false;
};

} // namespace orvia::modules::bank
