#pragma once
// The pages below the opportunity list: progress ("进度"), descriptions
// ("说明") and competitors ("竞争者") the opportunity form keeps itself; the
// work records ("工作登记") and tasks ("任务") of the listed opportunity and
// the departments ("客户部门") and persons ("客户人员") of its customer,
// which their own forms change. A row is entered or changed in the detail dialog
// and written at once, apart from the opportunity's save, as one transaction
// of the maintenance operation (维护); approving a row needs 审定. The data
// server refuses both for an operator without the right, and refuses any
// write while the opportunity is closed, as stored at that moment. One
// enterprise and one ranking appear once per opportunity: the unique indexes
// decide, also between two clients at once.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QString>
#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QLabel;
class QCheckBox;
class QSpinBox;
class QTabWidget;

namespace orvia {
class TAction;
class TvqBaseInputForm;
class TDateEdit;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TTDF005_1Form;

// In the order the pages stand, after the products of the newest cycle.
enum class TOpportunityPage { Progress, Descriptions, WorkRecords, Tasks, CustomerDepartments, CustomerPersons, Competitors };

// The small dialog a row of a page is typed in.
class TOpportunityDetailDialog : public TvqDialog {
    Q_OBJECT
public:
    TOpportunityDetailDialog(TOpportunityPage page, QWidget* parent);
    const TOpportunityPage Page;
    TvqLookUpComboBox2 *ProjRate = nullptr, *SaleRate = nullptr, *HoldRate = nullptr, *Enterprise = nullptr;
    TDateEdit* OperationDt = nullptr;
    QLineEdit* Memo = nullptr;
    QPlainTextEdit* DescrText = nullptr;
    QSpinBox* Compositor = nullptr;
    // The progress or description before the row: "原项目进度:", "原销售进度:", "原成交把握度:", "  原说明描述:".
    QLabel *PrevProjRate = nullptr, *PrevSaleRate = nullptr, *PrevHoldRate = nullptr;
    QPlainTextEdit* PrevDescr = nullptr;
    // "连续新增", shown while a row is appended: after a save the next new row in the same dialog.
    QCheckBox* Continue = nullptr;
    std::function<void()> OnContinue;
    // "确定": runs the write the page gave; a refusal is shown and the dialog stays.
    std::function<void()> OnConfirm;
    void Confirm();
    // "取消": asked first (phrase 1003, "取消" preselected); only OK leaves the row unsaved.
    void Cancel();
};

class TOpportunityPages {
public:
    explicit TOpportunityPages(TTDF005_1Form& form);
    ~TOpportunityPages();

    TADODataSet Progress, Descriptions, Competitors, WorkRecords, Tasks, CustomerDepartments, CustomerPersons;
    // Reads the pages of the opportunity (none: empty pages); the customer's pages follow its customer.
    void Load(const QString& projNo);
    // Whether the page's rows are the opportunity form's own, typed in its detail dialog.
    static bool OwnPage(TOpportunityPage page);
    static QString Caption(TOpportunityPage page);
    TOpportunityPage CurrentPage() const;
    // Shows the page, and first the detail pane when it is hidden.
    void ShowPage(TOpportunityPage page);
    // "隐藏明细列表" / "显示明细列表": the pane shrinks to a pixel, keeping its height for its return. It starts hidden.
    TAction* ActHideDetail = nullptr;
    void SetDetailShown(bool shown);
    bool DetailShown() const { return m_detailShown; }
    // "操作" beside the pane (while it shows): the mouse over it drops down the page's menu, which the
    // page control's pop-up menu also offers: append, edit, delete, approve, and on the products,
    // progress and description pages the description viewer.
    QToolButton* OperateButton = nullptr;
    QMenu* PageMenu();
    TADODataSet& Rows(TOpportunityPage page);

    TAction *ActDetailAppend = nullptr, *ActDetailEdit = nullptr, *ActDetailDelete = nullptr, *ActAudit = nullptr;
    TAction *ActNewCycle = nullptr, *ActDeleteCycle = nullptr;

    // The products by cycle: the number of cycles of the opportunity (its highest CycNo, 0 without
    // products), and the rows of a new cycle as the product dialog holds them.
    int CycleCount() const;
    TADODataSet NewCycleRows;
    // Opens the next cycle (refused while the highest one has no rows) in the product dialog; its
    // rows are written when the dialog is confirmed, each needing its unit, quantity and price.
    void NewCycle();
    // Deletes a cycle after the question; the later cycles move down in the same transaction.
    void DeleteCycle(int cycle);
    // Shows the product dialog of a new cycle and gives its result (a test seam; modal by default).
    std::function<int(TvqDialog&)> RunCycleDialog;
    // Shows the detail dialog and gives its result (a test seam; modal by default).
    std::function<int(TOpportunityDetailDialog&)> RunDetailDialog;

    // Runs another module's form after its append or edit has begun (a test seam; modal by default).
    std::function<void(TvqBaseInputForm&)> RunModuleForm;

    // The detail actions on the page shown: a new row, the current row changed,
    // deleted (after the question), approved or its approval taken back. On the
    // pages of other modules their own form does it: the task and work-record
    // forms for the opportunity, by its maintenance operation; the department
    // and person forms for its customer.
    void Append();
    void EditCurrent();
    void DeleteCurrent();
    void SwitchAudit();

private:
    void openDialog(bool appending);
    void openModuleForm(int mode);
    void write(const std::function<void()>& statements);
    void refuseClosed();
    void refresh();
    QString m_projNo;
    TTDF005_1Form& m_form;
    QTabWidget* m_tabs = nullptr;
    QMenu* m_pageMenu = nullptr;
    bool m_detailShown = true;
    QList<int> m_paneSizes;
    int m_keptMinimum = 0;
};

} // namespace orvia::modules::projects
