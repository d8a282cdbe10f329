#pragma once
// "审批流设置" for one bill kind, as a bill form opens it ("审批设置"): modal
// and read-only in its layout ("<object>__审批设置"), it lists the kind's
// approval flows and lets an operator who may set the kind up suspend its
// approval while he changes the set-up ("审批设置"), switch its check and
// audit steps ("复核审核启用设置") and put approval in force again
// ("开启审批", optionally building the steps of the bills under way anew).
// Closing with "关闭" while approval is suspended asks whether to open it.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Event.h"
#include "framework/forms/TvqStandardForm.h"
#include "modules/system/approval/PathCellChoice.h"

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace orvia::flow {
class TDesignControl;
}

namespace orvia {
class TVQUnionGrid;
class TClientDataSet;
class TAction;
class TActionList;
class TDBGrid;
class TDataSource;
class TGridColumnAutoFit;
}

namespace orvia::modules::system {

class THoverMenuButton;
class TPathHeaderStrip;

class TPopeExamineForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPopeExamineForm(QWidget* parent = nullptr);
    ~TPopeExamineForm() override;

    // The key (or, without one, the name) is a bill kind: a kind with an
    // object shows its flows modally; any other does nothing.
    void ShowObject(const QString& name, const Variant& key, const QString& text) override;

    // The flow ShowFlowReadOnly shows (its paths); none: the kind's first flow.
    void ChooseFlow(const QString& groupingNo) { m_chosenFlow = groupingNo.trimmed(); }
    // One kind's flow alone, modally: its paths and their approvers, without
    // the flow list and the set-up buttons, "关闭" closing it.
    void ShowFlowReadOnly(const QString& blKindNo);
    // Menu mode: the kinds taking part in approval on the left, the current
    // one's flows and paths beside them (loaded 100 ms after a move).
    void OpenBillKinds();
    // Moves the kind list to the kind (100 ms later, as the list may still be opening).
    void LocateBillKind(const QString& blKindNo);
    // The current kind of the list, loaded at once (the navigation timer's work).
    void LoadCurrentBillKind();
    // The paths of the flow list's current flow when it is another than shown
    // (the work of the timer a move in the flow list starts).
    void LoadCurrentFlow();
    // "启用审批单据": kinds that can have an approval flow put into approval.
    void AddExamineBillExecute();
    // The kinds offered by "启用审批单据" (object numbers and names) -> the chosen
    // object numbers, nullopt when cancelled (a seam for tests; by default a ticked list).
    std::function<std::optional<QStringList>(const QStringList& objects, const QStringList& names)> ChooseKindsToStart;
    TADODataSet DataSetBillObject;
    TDBGrid* GridBillObject = nullptr;
    QWidget* PanelBillTree = nullptr;

    // The object's bill kind; empty before ShowObject found one.
    const QString& BlKindNo() const { return m_blKindNo; }
    bool IsReadOnly() const { return m_readOnly; }
    // The operator may change the kind's set-up: the super user, or the
    // administrator of a system the object belongs to.
    bool CanSetUp() const { return m_setUpRight; }
    bool IsSetUpMode() const { return m_setUpMode; }
    // The kind's approval is suspended (TAS030.ExamineFlowIfInure = 0), read afresh.
    bool IsApprovalSuspended();

    TADODataSet DataSetGrouping;
    TDBGrid* GridGrouping = nullptr;
    // The paths of the current flow ("RAQ013;1").
    TADOStoredProc StoredProcTreeModal;
    TDBGrid* GridTreeModal = nullptr;
    const QString& CurrentFlow() const { return m_groupingNo; }
    QPushButton* BtnCheckAudit = nullptr;
    QPushButton* EnableSPBtn = nullptr;
    QPushButton* BtnExamineSetup = nullptr;
    QPushButton* BtnClose = nullptr;
    QWidget* PanelButton = nullptr;
    TAction* Action(const QString& name) const;

    // Before a change of the set-up: while approval is in force the operator
    // is asked, and Yes suspends it. False: the change does not go ahead.
    bool ConfirmEdit();
    // The set-up mode's path work (on the current flow, row and column).
    void AddPathExecute();
    void DeletePathExecute();
    void CopyExecute();
    void PasteExecute();
    void SetNodeApprovalExecute();
    void SetEditRightsExecute();
    // "设置路径条件", "按审批结点设置" and "附加条件" on the current cell.
    void EditCondFieldValueExecute();
    void SetExamineManExecute();
    void ExamineManCondExecute();
    // "按审批人设置": one approver's nodes in every path of the flow.
    void SetExamineManBatchExecute();
    // The flow work: a new flow through the flow dialog or by name alone, the
    // current flow edited, deleted, its flow conditions, path condition
    // fields and levels set.
    void NewGroupingExExecute();
    void NewGroupingExecute();
    void EditGroupingExecute();
    void DeleteGroupingExecute();
    void GroupingFixCondSetExecute();
    void GroupingCondSetExecute();
    void GroupingLaySetExecute();
    // The kind's own condition fields and levels (no button shows them).
    void CollocateCondExecute();
    void LaySetExecute();
    // How the window runs its dialogs modally (a seam for tests; empty: ShowModal / exec).
    std::function<int(TForm&)> RunDialog;
    std::function<int(QDialog&)> RunPicker;
    // A press on a path cell (after the grid moved to it).
    void PressCell(TPathCellChoice::Click how);
    TPathCellChoice& CellChoice() { return m_choice; }
    const TPathCellChoice::Copied& CopiedCells() const { return m_copied; }
    // The current path row's number; empty without one.
    QString CurrentPath() const;
    // Moves the path grid to the path and column.
    void LocateCell(const QString& path, const QString& column);
    // Seams with the dialogs by default: whether the node needs approval
    // (nullopt: cancelled), and the kind's approval editors among the candidates.
    std::function<std::optional<bool>(bool needsNow)> AskNodeApproval;
    std::function<std::optional<QStringList>(const QStringList& candidates, const QStringList& chosen)> ChooseEditors;
    // The bottom bar's set-up buttons (their menus open on hover), the strip
    // that stands for them while the flow has no path, the white page over a
    // kind without a flow, the path grid's menu and the strip above its titles.
    QWidget* PanelSetUp = nullptr;
    THoverMenuButton* SetGroupBtn = nullptr;
    THoverMenuButton* BtnSetCondField = nullptr;
    THoverMenuButton* BtnSetDot = nullptr;
    QMenu* GroupingSetMenu = nullptr;
    QMenu* SetPathPopupMenu = nullptr;
    QMenu* SetDotPopupMenu = nullptr;
    QMenu* PopupMenuTreeModal = nullptr;
    QWidget* PanelNewExaminePath = nullptr;
    THoverMenuButton* SetGroupingBtn = nullptr;
    QWidget* PanelWhite = nullptr;
    TPathHeaderStrip* GridHeaderCtrl = nullptr;
    // Shows the white page while the menu window's kind has no flow.
    void UpdateEmptyState();

    // The flow graph in place of the path grid ("显示图形"), its nodes merged
    // where a level's approvers are the same ("合并结点", on at start).
    void ChangeModeExecute();
    void UniteNodeExecute();
    // "合并显示": equal cells of a column in consecutive paths shown as one.
    // While merged, the other actions first ask to end it (phrase 2130).
    void UniteExecute();
    bool IsUnitedDisplay() const { return m_united; }
    // The size buttons: the kind and flow lists hidden, and shown again.
    void MaxFlowViewExecute();
    void ReturnFlowViewExecute();
    // Enables the path, node and flow actions by the current cell and flow.
    void UpdateActionStates();
    // The current flow's conditions above the paths; empty without any.
    QString FlowConditionText() const;
    QWidget* PanelGroupingCond = nullptr;
    // "导出": the path grid as an .xlsx workbook.
    void ExportExecute();
    bool IsGraphMode() const { return m_graphMode; }
    bool IsMergingNodes() const { return m_mergeNodes; }
    flow::TDesignControl* DesignControlGraph = nullptr;
    std::unique_ptr<TClientDataSet> VQClientDataSetGraph, VQClientDataSetLine;

    // The actions' work.
    void ExamineSetupExecute();
    void EnableExamineExecute();
    void CheckAuditExecute();
    void CloseExecute();

protected:
    void FormShow() override;
    void GetActionLists(QList<TActionList*>& list) override;
    void FormCloseQuery(bool& canClose) override;

private:
    // Runs an action's work; an error is shown to the user.
    void guarded(const std::function<void()>& work);
    void loadFlows();
    void loadPaths();
    void loadEditRight();
    void updateActionVisibility();
    void setInForce(bool inForce);
    // "单据审批已开启！", then the question whether to build the open bills' steps anew.
    void reopenApproval();

    TActionList* m_actions;
    TDataSource* m_srcGrouping;
    TDataSource* m_srcTree;
    QString m_blKindNo;
    QString m_chosenFlow;
    QString m_groupingNo = QStringLiteral("-1");
    bool m_flowOnly = false;
    bool m_readOnly = false;
    bool m_setUpRight = false;
    bool m_setUpMode = false;
    bool m_closingByAction = false;
    bool m_graphMode = false;
    bool m_mergeNodes = true;
    bool m_graphOutOfDate = true;
    QStackedWidget* m_pathViews = nullptr;
    bool m_menuMode = false;
    bool m_united = false;
    std::unique_ptr<TVQUnionGrid> m_union;
    QLabel* m_flowCondition = nullptr;
    QLabel* m_flowName = nullptr;
    void showFlowCondition();
    void showCellHint();
    void spreadColumnWidths();
    int m_normalRowHeight = 0;
    TGridColumnAutoFit* m_fitBills = nullptr;
    TGridColumnAutoFit* m_fitFlows = nullptr;
    QStackedWidget* m_body = nullptr;
    QList<QMenu*> m_approverMenus;
    bool m_kindsOffered = false;
    void applyUnion();
    QString m_locating;
    QTimer* m_navigation = nullptr;
    TDataSource* m_srcBills = nullptr;
    Event<TDataSet&>::Connection m_billScroll;
    Event<TDataSet&>::Connection m_flowScroll;
    QTimer* m_query = nullptr;
    void rebuildGraph();
    TPathCellChoice m_choice;
    TPathCellChoice::Copied m_copied;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvia::modules::system
