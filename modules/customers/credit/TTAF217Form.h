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

class QLineEdit;

namespace orvia {
class TDBGrid;
class TLeastDialog;
}

namespace orvia::modules::customers {

class TTAF217_1Form;
class TSetCustCredFrom;

class TTAF217Form : public TUnitRowsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF217Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TADODataSet CustDataSet;
    TDBGrid* CustGrid = nullptr;
    bool HiddenAppendMode = false;
    QStringList PresetCustNos;
    // The checked customers of the list (empty: none checked).
    QStringList CheckedCustomers;
    // Shows the batch dialog (tests fill and save it; empty: modal).
    std::function<void(TTAF217_1Form&)> RunBatchDialog;

    // The customer list again, on the customer that was current.
    void RefreshCustomers();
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
    void DoAppend() override;
    void DoEdit() override;
    bool FormDeleteBefore() override;
    void SetStopUse() override;
    void SetStartUse() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    bool refuseAudited(int phrase);
    void runCreditCustomers(TSetCustCredFrom& window);
    void setLineInUse(bool inUse);
    TDataSource m_custSource;
    bool m_shown = false;
};

} // namespace orvia::modules::customers
