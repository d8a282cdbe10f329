#pragma once
// "凭证处理": the vouchers that exist, to be checked (复核) by someone other
// than their maker (the super user excepted), posted (记账) once checked,
// and taken back (取消复核, 取消记账); each operation takes the ticked
// vouchers, or the current one, whole or not at all. Vouchers are made,
// changed and deleted here as in the entry form.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "platform/ui/tree/TreeComboBox.h"

#include <functional>
#include <memory>

class QLineEdit;
class QTabBar;

namespace orvia {
class TDBGrid;
class TDateEdit;
class TvqLookUpComboBox2;
}

namespace orvia::modules::ledger {

class TTCC001proandloss;
class TTCC002_PForm;
class TVoucherQueryDialog;

class TTCC001Check_AcountForm : public TTCC001Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC001Check_AcountForm(QWidget* parent = nullptr);
    ~TTCC001Check_AcountForm() override;
    static TBillFormDescriptor Describe();

    // Runs a state operation (VoucherModes) on the ticked vouchers or the
    // current one; false with the box shown when it failed.
    bool RunStateOperation(int mode);
    // The vouchers an operation would take: the ticked ones, else the current one.
    QStringList ChosenVouchers();
    // "全部", "未复核", "未记账", "已记账" above the list: the vouchers of that state.
    QTabBar* TabControl3() const { return m_states; }
    TSqlCondition GetStartCondition() const override;
    // The filter above the list: company, voucher type, number from - to,
    // date from - to, out-account type and a subject the vouchers have a row
    // of; the list is read again as any of them changes.
    TvqLookUpComboBox2* FComNo = nullptr;
    TvqLookUpComboBox2* FVoucherTypeNo = nullptr;
    TvqLookUpComboBox2* FShiftToType = nullptr;
    // The subjects as a tree that drops down; any node may be chosen.
    TTreeComboBox* FSubjectTree = nullptr;
    // "切换公司": the company chosen in ComNo (stopped ones too) becomes the
    // filter's; ComNo follows the filter's company.
    TvqLookUpComboBox2* ComNo = nullptr;
    void SwitchCompany();
    QLineEdit *FVoucherIDfrom = nullptr, *FVoucherIDto = nullptr;
    TDateEdit *FVoucherDtFrom = nullptr, *FVoucherDtTo = nullptr;

    // "凭证分录" and "关联单据" below the list: the current voucher's rows, or
    // the business bills posted to it (each found by its kind and number,
    // with its party and date), summed in the footer.
    QTabWidget* TabControl2() const { return PageControl1(); }
    TADODataSet LinkedBills;
    TDBGrid* TCC007Grid = nullptr;
    // A click on a bill number opens that bill in its own form.
    void OpenLinkedBill();
    std::function<void(const QString& kind, const QString& billNo, const QString& column)> OnOpenBill;

    // "查询": the query dialog's makers, checkers, posters, row summary,
    // subject, amounts and linked bill narrow the list further, on top of the
    // filter above it. False when the user cancelled.
    bool QueryVouchers();
    TVoucherQueryDialog* QueryDialog();
    // How the dialog is answered (tests); empty: modally.
    std::function<int(TVoucherQueryDialog&)> runQueryDialog;

    // "结转": the month's posted profit and loss of the company carried to the
    // year's profit subject in a new voucher, which the user saves in the
    // entry form (nothing is saved when he does not).
    void CarryForwardProfit();
    // How the question and the voucher are shown (tests answer them); empty: modally.
    std::function<int(TTCC001proandloss&)> runCarryForwardDialog;
    std::function<void(TTCC001Form&)> showCarryForwardVoucher;

    // "存为常用凭证": the rows of the chosen vouchers (else the current one)
    // become a new common voucher, which the user names and saves in the
    // common-voucher window; "查看常用凭证" opens that window (with the
    // operator's rights on common vouchers); "现金项目归集" the
    // collection of cash-flow items. False when there was nothing to open.
    bool SaveAsCommonVoucher();
    bool ShowCommonVouchers();
    bool CollectCashFlowItems();
    // How those windows are shown (tests); empty: modally.
    std::function<void(TvqRootForm&)> runChildWindow;
    // "导入": vouchers from a workbook (a file chosen; "是否同步基础数据？"
    // adds the base-data sheets), each saved whole through the voucher rule
    // as if typed, the refused ones listed at the end. False when no file
    // was chosen or the operator may not enter vouchers.
    bool ImportVouchers();
    // "项目归集": the current row of the current voucher (one voucher only)
    // spread over projects in the spread dialog (runProjectDialog answers
    // it) and saved with its voucher through the rule, as the entry form
    // does. False when nothing was saved.
    bool SetCurrentRowProjects();
    // "打印凭证汇总": the voucher summary print of a company's month.
    void PrintSummary();
    std::function<int(TTCC002_PForm&)> runSummaryPrint;

protected:
    void LoadCurrentBill() override;
    // The list names the out-account type; its code stays out of sight.
    void DataSetOpened(TDataSet& dataSet) override;
    // The filter's subject box offers the subject tree.
    void FormShow() override;

private:
    void makeLinkedBills();
    void loadLinkedBills();
    std::unique_ptr<TVoucherQueryDialog> m_query;
    void makeFilterPanel();
    void queryAgain();
    QTabBar* m_states = nullptr;
};

} // namespace orvia::modules::ledger
