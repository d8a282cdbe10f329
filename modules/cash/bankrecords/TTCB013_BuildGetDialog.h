#pragma once
// "待转收款记录查询": the money-in records of one company account not yet made
// into receipts, in a settlement-date range; the user ticks them and "生成收款单"
// asks for the receipt type ("选择收款类型") and makes the receipts through the
// records' rule, telling how many were made and which another client took.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "modules/cash/bankrecords/TTCB013Rule.h"

#include <QSet>
#include <functional>

namespace orvia {
class TDataSource;
class TDateEdit;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

// "选择收款类型": the receipt and payment kind and, for kinds other than "1"
// and "2", the other receipt type the receipts are filed under.
class TTCB013_SelGetTypeDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCB013_SelGetTypeDlg(QWidget* parent = nullptr);
    TvqLookUpComboBox2 *GathPayTypeNo = nullptr, *OtherGathPayClsNo = nullptr;
    ReceiptTypes Chosen() const;
    // "确定": refused with its message while a needed type is missing.
    bool Accept();
};

class TTAC012InputForm;

class TTCB013_BuildGetDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCB013_BuildGetDialog(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TTCB013_BuildGetDialog() override;

    TvqLookUpComboBox2 *FCom = nullptr, *FAccount = nullptr;
    TDateEdit *FDateFrom = nullptr, *FDateTo = nullptr;
    TDBGrid* gridResult = nullptr;
    TADODataSet Records;
    // Runs the receipt-type dialog (tests choose in it); empty: modally.
    std::function<int(TTCB013_SelGetTypeDlg&)> runTypeDialog;
    // Runs the counterparty account input (tests type into it); empty: modally.
    std::function<int(TTAC012InputForm&)> runAccountInput;

    void Query();
    // Ticks or unticks the record; a record ticked whose counterparty no party
    // carries asks to register the account and is unticked unless that
    // registration finds its party.
    void Toggle(int64_t id);
    // "生成收款单"; the message shown.
    QString BuildReceipts();

private:
    void read();
    bool registerCounterparty();
    bool mayAddUnitAccounts() const;
    TTCB013Rule m_rule;
    TDataSource* m_source = nullptr;
    QSet<int64_t> m_ticked;
};

} // namespace orvia::modules::cash
