#pragma once
// "银行收付管理": the bank's records of one company account between two days,
// with the account's bank, number and latest balance, the number of records,
// the opening and closing balances and the sums of each direction below.
// Records come from a statement file ("从网银文件导入") or from the bank link
// ("从工行互联系统导入"); "匹配结算人" names the parties whose account numbers
// the records carry, "生成收款单" makes the money-in records into bank
// receipts, "刷新余额" runs the account's balances again from a day, and a
// record deleted has the balances after it run again.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Variant.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/forms/rights/MonNumCostLeash.h"
#include "modules/bank/records/TBankRecordQueryDialog.h"

#include <QDate>
#include <functional>

class QLabel;
class QLineEdit;

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TvqDialog;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {
class TTCB013_BuildGetDialog;
}

namespace orvia::modules::bank {

class TBankOpeningsDialog;
class TStatementRowsDialog;
class TTCB013ImportBankForm;

class TTCB013Form_Bank : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB013Form_Bank(QWidget* parent = nullptr);
    ~TTCB013Form_Bank() override;

    TvqLookUpComboBox2 *FCom = nullptr, *FAccount = nullptr;
    TDateEdit *FDateFrom = nullptr, *FDateTo = nullptr;
    QLineEdit *FOpenAccountBank = nullptr, *FAccounts = nullptr, *FBalance = nullptr;
    QLabel* Totals = nullptr;
    TDBGrid* gridResult = nullptr;
    TADODataSet datasetResult;
    TAction *ActImportFile = nullptr, *ActImportFromBank = nullptr, *ActGuideStartData = nullptr, *ActMatchSquareMan = nullptr, *ActBuildPay = nullptr,
            *ActRefreshBalance = nullptr, *ActDelete = nullptr, *ActQuery = nullptr, *ActEdit = nullptr;

    // Seams of the dialogs (tests work in them); by default each is modal.
    std::function<QString()> ChooseStatementFile;              // the file's path; empty: cancelled
    std::function<QDate()> AskStatementDate;                   // the day a day statement is of; invalid: cancelled
    std::function<void(TTCB013ImportBankForm&)> RunImportBank;
    std::function<void(TBankOpeningsDialog&)> RunOpenings;
    // "从网银文件导入": the new transactions looked over; true to save those left.
    std::function<bool(TStatementRowsDialog&)> RunStatementRows;
    std::function<void(cash::TTCB013_BuildGetDialog&)> RunBuildReceipts;
    // "刷新余额": the account and the day it runs from (the filter's account, the filter's first day).
    std::function<bool(QString& account, QDate& from)> AskRefreshBalance;
    std::function<bool(const QString& question)> Confirm;
    // "查询": true when confirmed.
    std::function<bool(TBankRecordQueryDialog&)> RunQuery;

    // The filter panel's records.
    void Query();
    // "查询": the records of the dialog's conditions, its company, account and days then on the filter panel.
    void QueryByDialog();
    // "修改": a downloaded record keeps what the bank said.
    void EditCurrent();
    // "记录数:…  期初金额:…  余额:…  借方金额合计:…  贷方金额合计:…".
    QString TotalsText() const;
    void ImportStatementFile();
    void ImportFromBank();
    // "期初维护" of the filter's company.
    void EditOpenings();
    void MatchSquareMen();
    void BuildReceipts();
    void RefreshBalance();
    void DeleteCurrent();

protected:
    void FormShow() override;
    void SetPope() override;

private:
    void build();
    void showAccount();
    BankRecordConditions filterConditions() const;
    void runList(const BankRecordConditions& c);
    // Hides the amounts the operator may not see; false when they are hidden.
    bool applyAmountRights();
    void recalcFrom(const QString& account, const Variant& from);

    TActionList* m_actions = nullptr;
    TDataSource* m_source = nullptr;
    bool m_shown = false;
    std::unique_ptr<TMonNumCostList> m_leash;
};

} // namespace orvia::modules::bank
