#pragma once
// "收付明细账" (SFMXZ): the movements of every cash and bank account under
// the conditions (company, account, receipts / payments / transfers, an
// amount range, the party, settlement or confirmation dates), one row a bill
// side; "合并" / "拆分" / "全部" narrow the rows to merged bills or split
// pieces. From a row the bill behind it is edited, deleted and confirmed
// through its own form, and new receipts and payments are made on its account.

#include "framework/forms/TvqStandardForm.h"
#include "modules/cash/journals/FundBillDispatch.h"
#include "modules/cash/journals/TAccountBookEx_2Rule.h"

#include <memory>

class QRadioButton;

namespace orvia {
class TAction;
class TActionList;
class TADODataSet;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TAccountBookEx_2Frm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAccountBookEx_2Frm(QWidget* parent = nullptr);
    ~TAccountBookEx_2Frm() override;

    TvqLookUpComboBox2 *Com = nullptr, *Account = nullptr, *SquareManTypeNo = nullptr;
    QRadioButton *KindAll = nullptr, *KindReceipts = nullptr, *KindPayments = nullptr, *KindTransfers = nullptr;
    QRadioButton *BySettlement = nullptr, *ByConfirmation = nullptr;
    QRadioButton *RBtnHebing = nullptr, *RBtnChaifen = nullptr, *RBtnALL = nullptr;
    class QLineEdit *PayFrom = nullptr, *PayTo = nullptr;
    TDateEdit *DateTimeFrom = nullptr, *DateTimeTo = nullptr;
    TDBGrid* gridResult = nullptr;
    TAction *actQuery = nullptr, *actEdit = nullptr, *actDelete = nullptr, *ActGath = nullptr, *ActPay = nullptr, *ActAffirm = nullptr,
            *ActCancelAffirm = nullptr;
    // New transfers out of the current row's account: "转户" and "提现" from a bank account, "交接" and
    // "缴款" from a cash box; the other kind of account is told it is not one.
    TAction *ActConvAccount = nullptr, *ActBringCash = nullptr, *ActConnect = nullptr, *ActPayFund = nullptr;
    FundBillPrepare prepareBillForm;

    TADODataSet* Rows() const { return m_rows.get(); }
    // The bill form an action opened last (kept while it is shown).
    QWidget* OpenBillForm() const { return m_billForm.get(); }
    DetailJournalConditions Conditions() const;
    void RunQuery();

protected:
    void FormShow() override;
    void SetPope() override;

private:
    void build();
    void applyMergeFilter();
    QString current(const char* field) const;
    void rowAction(const std::function<void(int, const QString&)>& work);

    std::unique_ptr<TAccountBookEx_2Rule> m_rule;
    std::unique_ptr<TADODataSet> m_rows;
    std::unique_ptr<QWidget> m_billForm;
    TActionList* m_actions = nullptr;
    TDataSource* m_source = nullptr;
    bool m_shown = false;
};

} // namespace orvia::modules::cash
