#pragma once
// "信誉设置": the customers under credit control with the totals of their
// credit lines on the left, the lines of the customer at the cursor on the
// right. New lines come from the batch dialog for the checked customers (or
// the current one); an audited line is neither changed nor deleted, a line
// bills use is not deleted, one with a used amount is not stopped (the
// server refuses each in the batch as well). In the hidden launch mode the
// form is never seen: it opens the batch dialog for the preset customers
// and closes itself.

#include "modules/customers/rows/TUnitRowsForm.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <map>
#include <memory>

class QButtonGroup;
class QTimer;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDBGrid;
class TGridSelect;
class TLeastDialog;
class TSqlCondition;
class TVQGridEhFooter;
class TvqBaseCustDialog;
class TvqLookUpComboBox2;
}

namespace orvia::modules::customers {

class TTAF217_1Form;
class TSetCustCredFrom;

class TTAF217Form : public TUnitRowsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF217Form(QWidget* parent = nullptr);
    ~TTAF217Form() override;
    static TBillFormDescriptor Describe();

    TADODataSet CustDataSet;
    TDBGrid* CustGrid = nullptr;
    bool HiddenAppendMode = false;
    QStringList PresetCustNos;
    // The check column of the customer list.
    TGridSelect* CustSelect() const { return m_custSelect.get(); }
    // Shows the batch dialog (tests fill and save it; empty: modal).
    std::function<void(TTAF217_1Form&)> RunBatchDialog;

    // The customer list again (under the last query and the name filter), on the customer that was current.
    void RefreshCustomers();

    // The query panel: customers, kind (0 all, 1 fixed, 2 temporary), valid-until, amount and period
    // bounds, the lines' state (0 all, 1 in use, 2 stopped).
    TvqLookUpComboBox2* QCustNo = nullptr;
    QButtonGroup* QTypeMark = nullptr;
    QDateEdit *QVolidFrom = nullptr, *QVolidTo = nullptr;
    QLineEdit *QSumFrom = nullptr, *QSumTo = nullptr, *QPeriodFrom = nullptr, *QPeriodTo = nullptr;
    QButtonGroup* QCustState = nullptr;
    // The lines' condition of the query panel; reversed bounds raise phrase 8062, 8063 or 8064.
    TSqlCondition CreditQueryCondition() const;
    // Above the customers: the name filter (200 ms after Enter or leaving it) and the lines' state
    // and audit choices (0 all, 1 in use / audited, 2 stopped / not audited; 100 ms after a change).
    QLineEdit* CustFilter = nullptr;
    QButtonGroup* StopUseStateRadio = nullptr;
    QButtonGroup* AuditRadio = nullptr;
    void FilterCustomers();
    // The edit panel's kind.
    QRadioButton *FixedRadio = nullptr, *TemporaryRadio = nullptr;

    // "查看销货单": the bills that use the current line; RunBillsDialog shows the dialog (tests read it).
    void ActViewTBC003Execute();
    std::function<void(TvqBaseCustDialog&)> RunBillsDialog;
    // The control flags of the customer list, edited in the list and written by ActOkSet together:
    // 授信控制 shows the flag column, a title click sets or clears every row's flag, a flag taken off a
    // customer whose lines bills use goes back on (phrase 8071).
    void EditControlFlags();
    bool SetControlFlag(bool on);
    void ToggleAllControlFlags();
    void ActOkSetExecute();
    void ActCancelSetExecute();
    // "批量新增信誉金" for the preset, the checked or the current customer.
    void actPLAppendExecute();
    // "添加授信客户" / "取消授信客户": the relation form, modal (RunCreditCustomers shows it in tests).
    void ActSetContExecute();
    void actReSetContExecute();
    std::function<void(TSetCustCredFrom&)> RunCreditCustomers;
    // "审核" / "取消审核" of the current line.
    void AuditCurrentLine(bool audit);
    // The departments of the edited line, chosen within the operator's rights on the form's object and
    // shown by their names; RunChooser shows the chooser (tests answer it), empty: modal.
    QLineEdit* DeptListText = nullptr;
    void DeptListCustomDlg();
    std::function<int(TLeastDialog&)> RunChooser;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    TSqlCondition GetQueryCondition() const override;
    QString GetDefaultCondition() const override;
    void ApplyResultFilter() override;
    void InitNewRecord() override;
    void BeforePost() override;
    void DoPost() override;
    void SetFormState(uint8_t state) override;
    void DoAppend() override;
    void DoEdit() override;
    bool FormDeleteBefore() override;
    void SetStopUse() override;
    void SetStartUse() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    // The actions that go together show together: the add button and "添加授信客户" as 添加, "取消授信客户" as
    // "添加授信客户", "取消审核" as 审核.
    void SetPope() override;

private:
    void makeQueryPanel();
    void makeCustomerBar(QWidget* panel);
    void customersOpened();
    void linesScrolled();
    bool refuseAudited(int phrase);
    void runCreditCustomers(TSetCustCredFrom& window);
    void setLineInUse(bool inUse);
    TDataSource m_custSource;
    bool m_shown = false;
    // The lines' condition of the last query ("1=1" before one), as literal text for the rule's condition.
    QString m_lineCondition;
    std::unique_ptr<TSqlCondition> m_customerQuery;
    std::unique_ptr<TGridSelect> m_custSelect;
    std::unique_ptr<TVQGridEhFooter> m_custFooter;
    std::map<QString, bool> m_changedFlags;
    bool m_editingFlags = false, m_titleFlag = true;
    QTimer *m_linesTimer = nullptr, *m_custTimer = nullptr;
};

} // namespace orvia::modules::customers
