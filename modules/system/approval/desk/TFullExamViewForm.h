#pragma once
// "审批台面": the approver's workbench. Per bill kind whose approval is started
// and whose list view is registered (TAS089), how many bills wait for the
// operator (four kinds to a row of the kind grid, most first); the waiting
// bills ("待审的") or those he answered ("已审的", chosen in the query window);
// approving or taking back the ticked bills (or the current one) in one run,
// each bill in its own engine transaction; the state, the read-only browse
// and the attachments of the current bill.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/system/approval/desk/DeskBatch.h"
#include "modules/system/approval/desk/DeskLists.h"
#include "platform/ui/DataSource.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class QToolBar;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
class TFilterBuilder;
class TGridSelect;
class TVQBlExpState;
class TVQDyOperateViewDialog;
}

namespace orvia::modules::system {

class TFullExamViewForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFullExamViewForm(QWidget* parent = nullptr);
    ~TFullExamViewForm() override;

    // The list of the kind for the operator (waiting or answered as the radio
    // buttons say). The quick-filter bar is made anew for the kind unless
    // `keepFilterBar` (back to the waiting bills of the same kind).
    void LoadBillList(const QString& kind, const QString& operatorNo, bool keepFilterBar = false);
    // "过滤": the fields of the quick-filter bar chosen; the bar is rebuilt on OK.
    void ChooseFilterFields();
    TFilterBuilder* FilterBar() const { return m_filterBar.get(); }
    // The kinds' waiting counts and the kind grid.
    void LoadKindCounts();
    // The ticked bills, or the current one when none is ticked; empty for an empty list.
    QStringList GetSelectedBills() const;
    // Shows "审批" and "取消审批" as the current bill allows.
    void RefreshBillActions();
    // The answered list's choice as the query window's fields say.
    desk::DoneFilter EnteredDoneFilter() const;
    // Chooses the kind (and loads its list).
    void ChooseKind(const QString& kind);
    QString CurrentKind() const;
    // The kind grid cell's kind chosen, and "待审的" checked.
    void KindCellClicked(int row, int column);
    // Switches between waiting and answered bills; answered opens the query window unless `ask` is false.
    void ShowAnswered(bool answered, bool ask = true);

    // The actions' work.
    void Approve();
    void TakeBack();
    void ViewState();
    void Browse();
    void ViewAttachments();
    void CheckAll();
    void Refresh();
    // "字段": which columns show, in which order (amount columns as a group of their own).
    void ChooseColumns();

    // The answer asked before a batch (opinion, and the changes of
    // "修改且同意"): 3 cancelled, 1 agree, 2 disagree. A seam for tests, set
    // to the opinion dialog by default.
    std::function<int(const QStringList& bills, bool takeBack, desk::BatchAnswer& answer)> AskOpinion;
    // The query window of the answered bills; true on "确定". A seam for tests.
    std::function<bool()> RunQueryWindow;

    TAction* Action(const QString& name) const;
    QComboBox* QBlKindNo = nullptr;
    QRadioButton* UnExRadioButton = nullptr;
    QRadioButton* ExRadioButton = nullptr;
    QPushButton* btnQuery = nullptr;
    QLabel* AffirmMan = nullptr;
    QLabel* LabelCount = nullptr;
    QTableWidget* BlKindGrid = nullptr;
    TDBGrid* Grid = nullptr;
    QCheckBox* IfCheckAll = nullptr;
    QWidget* pnlQuery = nullptr;
    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;
    QLineEdit* QBlNo = nullptr;
    QComboBox* QBlKindNoEx = nullptr;
    QCheckBox* QExamineAgree = nullptr;
    QCheckBox* QExamineUnAgree = nullptr;
    QMenu* PopDyOperator = nullptr;
    QWidget* VQPanQueryClient = nullptr;
    TADODataSet datasetResult;
    const std::vector<desk::KindCount>& KindCounts() const { return m_counts; }
    TGridSelect* RowChoice() const { return m_choice.get(); }
    // The most rows "全选" ticks.
    static constexpr int MaxCheckAll = 200;

protected:
    void FormShow() override;

private:
    void guarded(const std::function<void()>& work);
    void fillKindList();
    void syncKindGrid();
    void runBatch(bool takeBack);
    bool execQueryWindow();
    QString operatorNo() const;
    TADOConnection& connection() const;

    TActionList* m_actions;
    QToolBar* m_toolBar = nullptr;
    TDataSource m_resultSource;
    std::unique_ptr<TGridSelect> m_choice;
    std::unique_ptr<TFilterBuilder> m_filterBar;
    std::unique_ptr<TVQBlExpState> m_states;
    std::unique_ptr<TVQDyOperateViewDialog> m_stateDialog;
    QTimer* m_scrollTimer = nullptr;
    std::vector<desk::DeskKind> m_kinds;
    std::vector<desk::KindCount> m_counts;
    desk::DeskRegistration m_reg;
    QString m_listKind;
    bool m_starting = true;
    bool m_fillingKinds = false;
    bool m_shown = false;
};

} // namespace orvia::modules::system
