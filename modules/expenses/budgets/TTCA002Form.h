#pragma once
// "支出预算": how much a department may spend per expense subject in a
// period. The list shows the budgets with what they have used; a budget is
// entered in the input dialog with its kind, department, preparer, period
// and one line per budget subject. "审批" puts the listed (or ticked) budgets
// in force, "关闭" and "取消关闭" close and reopen them, all through the
// server's state procedure, which answers the budgets it leaves out.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/expenses/budgets/TBudgetQueryPanel.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class QButtonGroup;
class QDialog;
class QTabWidget;
class QLabel;
class QMenu;
class QLineEdit;

namespace orvia::modules::cash {
class TTCB020Form;
}

namespace orvia::modules::budgets {

class TTCA002Rule;
class TTCA002SplitForm;
class TOverBudgetSumDlg;
class TTCA002_TCA004DetailForm;
class TTCA002_TCB002DetailForm;
class TMultiSubjectSelForm;
class TTCA010Form;

// The period types of a budget (AreaCourseTypeNo).
enum class BudgetPeriod { Year = 0, Quarter = 1, Month = 2, Other = 9 };

class TTCA002Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA002Form(QWidget* parent = nullptr);
    ~TTCA002Form() override;
    static TBillFormDescriptor Describe();

    TTCA002Rule* BudgetRule() const { return m_rule; }
    QLineEdit* QBlNo() const { return m_query.Number; }
    TBudgetQueryPanel& QueryPanel() { return m_query; }

    // The first and last day a period stands for: year `year`, quarter or
    // month `n`; a sub-budget (`child`) of a yearly type is the month `n`.
    // Invalid dates when the period gives none.
    static std::pair<QDate, QDate> PeriodRange(BudgetPeriod type, int year, int n, bool child, const QDate& today);
    // The lines made to match the chosen subjects: lines of other subjects go, each
    // chosen subject without a line gets one at the end, in the list's order, and
    // the lines are numbered 1..n as they stand; the total follows.
    void ApplySubjectList(const QStringList& subjects);
    // "选择预算科目" (actAddReleSubjects), while a budget is entered: the subjects of its
    // kind chosen in the subject chooser, the lines' subjects pre-chosen; the lines then match them.
    void ChooseLineSubjects();
    std::function<int(TMultiSubjectSelForm&)> runSubjectChooser;
    // Sets the master's period dates and type from the period controls' values.
    void ApplyPeriod(BudgetPeriod type, int year, int n);

    // The budgets a state action works on: the ticked ones, else the current one.
    QStringList ChosenBudgets();
    // Runs a state action ("approve", "close", "reopen") on them; the text the user was shown last.
    void ChangeStates(const QString& action);
    QString LastStateMessage;
    // "预算分解" (ActSplitBudget): the split window of the listed budget, made on
    // first use and kept; run modally unless a test answers it.
    void SplitBudget();
    TTCA002SplitForm* SplitWindow() const { return m_split; }
    std::function<int(TTCA002SplitForm&)> runSplitWindow;
    // "设置可超金额" (ActBachSetOverSum), while an executable budget is entered:
    // the allowance of every line by the dialog's way and value.
    void SetOverBudgetSums();
    std::function<int(TOverBudgetSumDlg&)> runOverBudgetDialog;
    // "超预算额度设置" (ActOutBudgetSet): the listed budget edited for its lines' allowances
    // only, when it is one budget, open, in force and executable; the refusal, empty when
    // the edit started. The mode ends when the edit is saved or cancelled.
    QString SetOverBudgetAllowances();
    bool OverBudgetSetMode() const { return m_overBudgetMode; }
    // "其它" (ActOther): the menu of the allowance setting and the list's less used actions.
    QMenu* PopupMenuOther() const { return m_otherMenu; }
    // "预算调整" (ActAdj): the adjustment form, kept, started on the listed budget; none when refused.
    TTCA010Form* AdjustBudget();
    // "导入" (ActImportFromExcel), while a budget is entered: the amounts of a
    // workbook's rows (as "导出" writes them) put on the lines of their subjects;
    // nothing changes when a row names a subject the lines lack. The refusal, empty when imported.
    QString ImportLines(const QString& fileName);
    std::function<QString()> chooseImportFile;
    // "导出" (ActExportData): the lines as a workbook, named after the kind.
    void ExportLines(const QString& fileName);
    // "付款申请" (ActApplyPay): a payment application for what the listed budget has
    // left, only from an executable budget in force and open with money still open
    // for applications; the application form is kept. None when refused.
    cash::TTCB020Form* ApplyPay();
    // What the budget has left less what its applications not yet paid ask.
    Currency GetBudgetPayableSum(const QString& budgetNo);
    // "查看调整" (ActBrowseAdj): the listed budget's adjustments in a window of their
    // own, managed when the operator may adjust, else only listed; the list is read again after.
    void ShowAdjustments();
    std::function<int(TTCA010Form&)> runAdjustmentsWindow;
    // "查看分解" (actBrowseSplit): the month budgets of the listed planning budget in a
    // second budget form ("分解预算浏览窗"), listed under the operator's data rights; a
    // month budget and an executable one have none. The refusal, empty when shown.
    QString BrowseSplit();
    std::function<int(TTCA002Form&)> runSplitBrowser;
    bool SplitBrowseMode = false;
    // Lays this form out as the split-browse window of the budget: the split month by month in front,
    // the month budgets behind it, the bar trimmed to the state work and the way out.
    void PrepareSplitBrowse(const QString& budgetNo);
    // "查看分解明细" (ActViewSplitDetial, split-browse window only): the month budgets and their lines
    // in a window of their own ("分解明细浏览窗"); afterwards the split is in front again.
    void ViewSplitDetail();
    std::function<int(QDialog&)> runSplitDetailWindow;
    QTabWidget* ModePages() const { return m_modePages; }
    QWidget* BillModePage() const { return m_billPage; }
    QWidget* SubjectModePage() const { return m_subjectPage; }
    // The read-only split shown on the subject-mode page.
    TTCA002SplitForm* BrowsedSplit() const { return m_browseSplit; }
    // The split-browse window's head: the split budget's kind, number, department, period type and amount.
    QLabel* SplitHead() const { return m_splitHead; }
    // "报销分页" (page "BXD"): the claims of the listed budget; made with the form's data module.
    TTCA002_TCA004DetailForm* Claims();
    // The payments page "付款分页" (made on first need).
    TTCA002_TCB002DetailForm* Payments();
    // Whether the claims page (function 71) and the payments page (function 72) are in use; a page
    // not in use is never made.
    bool ClaimsPageInUse();
    bool PaymentsPageInUse();
    // The pages "细表权限" sets the rights of: "BXD,FKD", "BXD" or "FKD" as they are in use, else empty.
    QString DetailPageCodes();
    // The quick filters above the list: "支出状态:" (全部, 已支出, 未支出) and "审批状态:" (全部, 已审, 未审).
    QButtonGroup* FQpayoutState() const { return m_payoutState; }
    QButtonGroup* FQRadioGroupState() const { return m_approvalState; }
    // The rights applied, then the operations switched off for the product: a stopped
    // adjustment takes both adjust actions and the adjustment amounts of the lists along,
    // a stopped split both split actions.
    void SetPope() override;
    // The pages' lists are printed below the lines, each under its caption.
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DoDyOperate(TAction* action, const QString& billNos) override;
    void RefreshActionStates() override;
    TSqlCondition GetStartCondition() const override;
    QPoint GetInputDialogSize2() const override;
    void FormShow() override;
    void BeforeShowEditDialog() override;
    void FilterRecord(TDataSet& ds, bool& accept) override;
    QString GetNoSumFieldNames() const override { return QStringLiteral("Price,Taxrate,DoRate"); }
    bool GetDetailPageOption() const override { return true; }
    // A listed budget's lines with what the claims charged at or under their subjects.
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VCA003"); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readPageSwitches();
    void hideAdjustedAmounts(TDataSet& rows, std::initializer_list<const char*> fields) const;
    void applyQuickFilters();
    void buildQuickFilters();
    // The state actions follow the listed budget's states as the list scrolls.
    void refreshStateActions();
    TTCA002Rule* m_rule = nullptr;
    TBudgetQueryPanel m_query;
    TTCA002SplitForm* m_split = nullptr;
    TOverBudgetSumDlg* m_overBudget = nullptr;
    TTCA002_TCA004DetailForm* m_claims = nullptr;
    TTCA002_TCB002DetailForm* m_payments = nullptr;
    std::unique_ptr<TTCA010Form> m_adjust;
    std::unique_ptr<cash::TTCB020Form> m_application;
    QButtonGroup* m_payoutState = nullptr;
    QButtonGroup* m_approvalState = nullptr;
    bool m_quickHooked = false;
    bool m_adjustStopped = false;
    bool m_overBudgetMode = false;
    void addFieldClassItems();
    QMenu* m_otherMenu = nullptr;
    std::optional<QString> m_pagesShowFor; // the budget the pages show, unset when the list was read again
    QLabel* m_splitHead = nullptr;
    QTabWidget* m_modePages = nullptr;
    QWidget* m_billPage = nullptr;
    QWidget* m_subjectPage = nullptr;
    TTCA002SplitForm* m_browseSplit = nullptr;
    void showSplitHead(const QString& budgetNo);
    // Whether the budgets are put in force by audit instead of approval (read once).
    bool auditMark();
    std::optional<bool> m_auditMark;
    void endOverBudgetMode();
    void showOverBudgetLayout(bool on);
    std::optional<int> m_frozenBefore;
    bool m_switchesRead = false;
    bool m_claimsInUse = true;
    bool m_paymentsInUse = true;
};

} // namespace orvia::modules::budgets
