#pragma once
// The base of bill and record input forms: one kind of record, a list of the
// queried bills (datasetResult), the current bill's master on its input panel
// and, when declared, its lines (datasetDetail). The form is always in one of
// the nine states (TvqInputUIControl); its actions move it between them and
// hand every save to its rule. A module form declares its descriptor and
// overrides only the hooks whose behaviour differs.
//
// Every action carries its permission handle in its Tag; SetPope gives the
// actions the handles of the form's object and shows only those the operator
// holds, and the rule asks the rights again inside its save.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TBillFormDescriptor.h"
#include "framework/forms/TEditLimits.h"
#include "framework/forms/TvqInputUIControl.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/forms/input/TDyOperation.h"
#include "framework/forms/input/TPageRights.h"

#include <QLineEdit>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QFrame;
class QPushButton;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace orvia {

class TDialogFilterColumn;
class TvqDBLookUpComboBox2;
class TImportFromExcelFrmEx;
struct TMonNumCostEntry;

class TAction;
class TToolButton;
class TActionList;
class TDBGrid;
class TDataSource;
class TDBEdit;
class TVQQueryDlgFrm;
class TBillMessageSending;
class TBillStateField;
class TVQBlExpState;
class TFilterBuilder;
class TInputFilterBar;
class TFieldClassMenu;
class TFieldGroupNavi;
class TMasterEditsState;
class TInputFormMenus;
class TInputGridList;
class TQueryDefault;
namespace bills {
class TBillFlow;
}
namespace print {
class TBillPrintTemplate;
}

class TvqBaseInputForm : public TvqStandardForm {
    Q_OBJECT
public:
    explicit TvqBaseInputForm(const TBillFormDescriptor& descriptor, QWidget* parent = nullptr);
    ~TvqBaseInputForm() override;

    const TBillFormDescriptor& Descriptor() const { return m_descriptor; }
    TRule* GetRule() const { return m_rule.get(); }
    uint8_t GetFormState() const { return FormState; }
    TvqInputUIControl& InputControl() { return *m_control; }

    TADODataSet datasetResult, datasetMaster, datasetDetail;
    TDataSource* DataSourceResult() const { return m_srcResult; }
    TDataSource* DataSourceMaster() const { return m_srcMaster; }
    TDataSource* DataSourceDetail() const { return m_srcDetail; }
    QFrame* panSingleTable() const { return m_panSingleTable; }
    TDBGrid* ResultGrid() const { return m_resultGrid; }
    // The remarks of the shown bill, beside its memo (never written into it).
    QLabel* RemarkView() const { return m_remarkView; }
    // The column chooser of the form's grids, opened from their side boxes'
    // fields button; made on first use and kept.
    void ShowColumnChooser(TDBGrid* grid);
    // The column dialog over the grid ("字段"): numeric fields first; the
    // grid's layout is saved whatever the answer; true when it was taken.
    bool ShowColumnView(TDBGrid* grid);
    // The float, currency and BCD fields of the grid's open dataset.
    QStringList GetNumericFieldList(TDBGrid* grid) const;
    TDialogFilterColumn* ColumnChooser() const { return m_columnChooser; }
    // Runs the chooser (tests answer it); empty: shown modally.
    std::function<int(TDialogFilterColumn&)> runColumnChooser;
    // Runs the remark, attachment and related-bill windows (tests answer them); empty: shown modally.
    std::function<int(TForm&)> runChildDialog;
    // Runs the query dialog (tests answer it); empty: shown modally.
    std::function<int(TvqRootForm&)> runQueryDialog;
    TDBGrid* DetailGrid() const { return m_detailGrid; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The drop-down of "新增" (ToolButton1): "手工新增" and the heirs' items.
    QMenu* NewMenu() const { return m_newMenu; }
    // The print button's drop-down: print, batch print, design, preview and the print permit.
    QMenu* PopupMenuPrint() const { return m_printMenu; }
    TToolButton* AppendButton() const { return m_appendButton; }
    // At the first show: a drop-down with exactly one visible item becomes a
    // plain "新增" button running that item.
    void AdjustAppendButton();
    // The strip above the bill (panTitle, with its title LabTitle; heirs add
    // their controls) and the record navigator at the right end of the tool
    // bar (PanNavigator holding wwDBNavigator).
    QFrame* panTitle() const { return m_panTitle; }
    // The title's panel with the copy-append button (hidden by the rights step).
    QFrame* CheckPanel1() const { return m_checkPanel1; }
    QFrame* PanNavigator() const { return m_panNavigator; }
    QWidget* Navigator() const { return m_navigator; }
    // The title strip collapses when it holds nothing but the title, navigators and check panels.
    void FitTitlePanel();
    // The navigator panel shows while its navigator does; an empty title strip collapses.
    void PlaceNavigator();
    // In the empty state the bill-number edit can be read (and copied) though nothing can be entered.
    void MakeBillNoEditReadable();
    bool MakeFieldEditReadable(const QString& fieldName, QWidget& container);
    TActionList* ActionList() const { return m_actions; }
    TActionList* ActionList1() const { return m_actions1; }
    TActionList* DyActList() const { return m_dyActions; }
    TActionList* NewMenuActionList() const { return m_newMenuActions; }
    // The action of that name in any of the form's lists.
    TAction* Action(const QString& name) const;
    // A labelled edit of a master field on the input panel, below the ones
    // made before. The label shows the field's display label: the data
    // dictionary's, or the caption given here when there is one.
    TDBEdit* MasterEdit(const QString& field, const QString& caption = {});
    // The same with the data-aware lookup combo of the dispatch code.
    TvqDBLookUpComboBox2* MasterLookup(const QString& field, const QString& dispatchCode, const QString& caption = {});
    // Names a master field otherwise than its row was made with: its label now, and whenever the record is read again.
    void SetMasterCaption(const QString& field, const QString& caption);
    // The control and the label of a master field on the input panel, or none.
    QWidget* MasterControl(const QString& field) const;
    QLabel* MasterLabel(const QString& field) const;
    // Every label directly on the container named three letters and a field
    // of the dataset ("lab" + field) takes the field's display label.
    virtual void FillLabelCaptions(TDataSet& dataSet, QWidget& container);
    // Hides the money, quantity and cost fields the operator may not see
    // (those the kind's built-in tables name and those of the descriptor) in
    // the grids, the master panel, the footers and the print fields.
    void ApplyFieldRights();
    // The restricted fields of the form's datasets, once the form was shown; none before.
    const std::vector<TMonNumCostEntry>* LeashList() const { return m_leash.get(); }
    // The "导入" action of an importable bill form (made at creation); none otherwise.
    TAction* ImportAction() const { return m_importAction; }
    // Runs the Excel import window (tests answer it); empty: shown modally.
    std::function<int(TImportFromExcelFrmEx&)> runImportWindow;

    // The actions' work.
    void Append();
    void Edit();
    // Saves through the post guard: no re-entry, a failure keeps the state and the input.
    void Post();
    // Drops the entry, after asking whether to (not when `ask` is false: the
    // form's own work ends an entry the user did not start by hand).
    void Cancel(bool ask = true);
    void Delete();
    void Refresh();
    // Prints the shown bill (its permit, its print record): with the chosen
    // print template of its kind, else on the plain layout.
    void PrintBill();

    // ---- print templates (the base steps are in framework/forms/BillPrinting)
    // The bill template of the form's kind: key field, master view, bill
    // style, state fields and the print hook set.
    virtual std::unique_ptr<print::TBillPrintTemplate> CreatePrintTemplate();
    // The first template laid out from the form: cleared, head, detail, detail check.
    virtual void FillPrintTemplate(print::TBillPrintTemplate& printTemplate);
    // The title cell and the controls of panSingleTable.
    virtual void FillPrintTemplateHead(print::TBillPrintTemplate& printTemplate);
    // Bill forms add their detail tables.
    virtual void FillPrintTemplateDetail(print::TBillPrintTemplate&) {}
    // Before the designer opens a template for the form: the print fields (SetPrintDataSets).
    virtual void PreparePrintData(print::TBillPrintTemplate& printTemplate);
    // The fields the template offers for the tables of the lines, the list and
    // the list's lines: those their grids show.
    virtual void SetPrintDataSets(print::TBillPrintTemplate& printTemplate);
    // Merges the comma list into the template's fields of the table.
    void SetPrintDataSet(print::TBillPrintTemplate& printTemplate, const QString& table, const QString& fields);
    // The table of the rule's dataset of that kind (the last one when several); empty without one.
    QString GetTableNameOfKind(uint8_t kind) const;
    // Runs when the template reports its data done.
    virtual void DoPrintHook(const QVariant&) {}
    // Remarks, attachments, related bills and the approval of the shown bill.
    void BillRemark();
    void BillAttach();
    // The files attached to the form's bill kind itself ("种类附件").
    void KindAttach();
    // "审批设置": the approval set-up of the object's kind; the check and audit levels are read again.
    void SetPopeExamine();
    // "查看审批权限": the operators' rights on the check and audit operations the kind uses.
    void ViewAuditPope();
    // The bill's pop-up of the check and audit steps, the approval answers and the approval views.
    QMenu* DyPopMenu() const { return m_dyPopMenu; }
    // Before that pop-up shows: the bill on screen follows the list, and only what may run now is offered.
    void UpdateExamineActions();
    // "查看审批信息" switches the approval information of the current bill on and off in the result's side box.
    void SwitchApprovalInfo(bool on);
    bool ApprovalInfoShown() const { return m_showApprovalInfo; }
    void ShowApprovalInfo();
    // The handles of the kind's check and audit levels: "236", "236,223", … "236,223,2324,2326".
    QString AuditHandleList() const;
    // The related bills of the list's current bill and of the bill it was made from.
    virtual void ViewBackBill();
    // The current bill and its source (both empty when the list does not name
    // one); false, after "未选择单据", without a row.
    virtual bool GetViewBackInfo(QString& billNo, QString& blKindNo, QString& sourceKind, QString& sourceNo);
    // "ViewBack" while the related bills are shown, else empty.
    QString ViewBackMode;
    // Forms whose list rows are vouchers: the bills of the shown voucher, one
    // page per kind of the voucher's bills ("无关联单据" without any).
    virtual void ViewVoucherBills();
    // The voucher of the list row, the form's kind and the voucher's bills of
    // `linkedKind` (a comma list; the kind is cleared when there are none);
    // false, after "未选择单据", without a row.
    virtual bool GetVoucherBillInfo(QString& voucherId, QString& blKindNo, QString& linkedKind, QString& billNos);
    void Examine(int how); // 1 agree, 0 disagree, -1 cancel the last approval
    void ExamineView();
    // The operator's list of the older approval engine for the form's kind.
    void BillExamine();
    void First();
    void Prior();
    void Next();
    void Last();
    // "启用" / "停用" of the shown record, after the question: its use-state field
    // (StopUseState, StartUseState, Start1State; StartState on its own) set
    // through the form's Edit and Post, with the day of the start or stop.
    void SetStartUseExecute();
    void SetStopUseExecute();
    virtual void SetStartUse();
    virtual void SetStopUse();
    virtual QString GetStopUseConfirmText() const { return GetPhrase(1055); }
    bool StartingUse = false, StoppingUse = false;
    // Runs actAppend from code: the action guard lets it pass for the time of the call.
    void ExecuteAppend();
    // Reads the bills of the condition (the default condition when empty).
    virtual void Query(const QString& condition = {});
    // Opens the query dialog; on OK its condition is read. Closed otherwise,
    // the list follows the bill on screen again: its row comes back when the
    // dialog read another list, and becomes current.
    void QueryByDialog();
    // Runs the form modally as a dialog: a save ends the run with mrOk, a
    // cancelled entry with mrCancel.
    int ShowAsDialog();
    bool IsShownAsDialog() const { return ShownAsDialog; }
    // Restarted after list moves and deletes; heirs read what follows the list's current row when it fires.
    QTimer* TimerRefresh() const { return m_refreshTimer; }
    void OpenBillForView(const QString& condition);
    // The bill of the condition deleted as "删除" deletes it here, with the
    // form's own checks, question and right; whether it went. A bill not found
    // and a delete the operator may not do are told to him.
    bool DeleteBillWhere(const QString& condition);
    // The bills of the condition, the current one shown for its approval (state 6).
    void OpenBillForExamine(const QString& condition);
    // The object of the form's bill kind becomes the form's object; the
    // remark, attachment and related-bill actions follow its type.
    virtual void LoadObjectNo();
    // Shows the bill the form holds, modally: a list-first form and a code
    // table in their input dialogs, any other input form itself.
    virtual void ShowBillModal() { ShowModal(); }
    // Makes the form one whose input dialog alone is seen (placed off screen);
    // nothing for a form without an input dialog of its own.
    virtual void UseInputDialogOnly() {}
    // Whether the form keeps a code table (opened with the rights 101 or 201).
    virtual bool IsCodeTableForm() const { return false; }

    // The form's part of a state change; heirs call the base first.
    virtual void SetFormState(uint8_t state);
    // 2: master and lines, read and saved together; any other mode: the
    // master alone (the lines stay open empty, so nothing of them is saved).
    virtual void SetBillMode(uint8_t mode) { BillMode = mode; }
    uint8_t GetBillMode() const { return BillMode; }
    bool IsMasterDetail() const { return BillMode == 2 && m_descriptor.Detail.declared(); }
    // "新增" of the lines: only while a bill is entered and its lines may grow.
    virtual void AppendDetailUpdate(TAction* action);
    void SetState(uint8_t state);
    virtual QString GetKeyFieldName() const { return m_descriptor.KeyField; }
    virtual QString GetBlNoFieldName() const { return m_descriptor.BillNoField; }
    virtual QString GetBlProcStateNoFieldName() const { return QStringLiteral("BlProcStateNo"); }
    virtual QString GetBlActStateNoFieldName() const { return QStringLiteral("BlActStateNo"); }
    virtual QString GetReferBlNoFieldName() const { return QStringLiteral("ShiftToBN"); }
    // The list's fields naming the bill a bill was made from.
    virtual QString GetShiftToBlNoFieldName() const { return QStringLiteral("shifttobn"); }
    virtual QString GetShiftToBlKindNoFieldName() const { return QStringLiteral("ShiftToBlKindNo"); }
    virtual QString GetDefaultCondition() const { return QStringLiteral("1=1"); }
    virtual QString GetDeleteConfirmText() const { return GetPhrase(1002); }
    // The window that owns the form's message boxes: the form itself; heirs
    // name a dialog of theirs while it shows.
    virtual QWidget* GetMessageParent() { return this; }
    // The owner of a box: the active window, else the window of GetMessageParent.
    virtual QWidget* GetMessageParentHandle();
    // A text the opener hands over before the form shows; bill forms that take one keep it.
    virtual void SetOpenParam(const QString&) {}
    virtual void SetOpenParam2(const QString&) {}
    virtual bool GetContinueAppend() const { return ContinueAppend; }
    virtual void SetContinueAppend(bool on) { ContinueAppend = on; }

    void HandOverToRule(const QString& handlerNo) override;
    // Gives the actions the handles of the object and shows those the operator holds.
    void SetPope() override;
    const QList<int>& PermittedHandles() const { return m_permittedHandles; }

    // ---- edit limits from related bills
    void AddEnabledControlList(const QString& code, const QString& fields) { m_limits.Add(code, fields); }
    const TEditLimits& EditLimits() const { return m_limits; }
    bool IsEditLimited() const { return EditLimited; }
    bool IsDetailAppendAllowed() const { return DetailAppendAllowed; }
    // The found relation codes and their messages for the mode (0 edit, 1 delete).
    virtual bool CheckRelatedBills(QStringList& kinds, QString& messages, const QString& billNo, int mode,
                                   QStringList* fieldLines);
    virtual bool CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message,
                                   const QString& key);
    // The controls and grid columns (grid.field) switched off by the limit.
    const QStringList& DisabledControls() const { return m_disabledControls; }
    // The limit took the grid's new and deleted rows until the next state change.
    bool IsGridLocked(const TDBGrid& grid) const;

    // ---- remarks, related bills
    // The remark lines of the current bill ("【" name time text "】"), empty without any.
    QString ComposeRemarks();
    bool GetBillRemarkKey(QString& kind, QString& key);
    bool CanModifyBill();

    // ---- first values of a new record
    void AddDefaultValue(const QString& fieldName, const Variant& value);
    // Null when the field has none.
    Variant GetDefaultValue(const QString& fieldName) const;
    void ClearDefaultValues() { m_defaults.clear(); }
    // Reads the bills whose fields hold the default values.
    virtual void QueryByDefaults();
    // The input panel's controls of the default fields off and on again.
    virtual void DisableDefaultControls();
    virtual void EnableDefaultControls();

    bool CancelDone = false, DeleteDone = false, EditStarted = false;

    // ---- the bill workflow: dynamic operations, approval, filing, list services
    // The bills an operation applies to, a comma list of bill numbers: the current row here.
    virtual QString GetOperateKeys() { return GetCurrentKey(); }
    // The current result row's bill number (its key for a record without one); empty without a row.
    QString GetCurrentKey() const;
    virtual QString GetBlKindNo() const;
    // The kind whose object's rights a code-table form is opened with: its own
    // kind, unless a narrowed heir keeps rights of its own.
    virtual QString RightsKind() const { return GetBlKindNo(); }
    virtual QString GetCurrentBillNo() const;
    virtual QString GetBlProcStateNameFieldName() const { return QStringLiteral("BlProcStateName"); }
    // The state name shown for the row of `field` (the list's or a print
    // template's state-name field): the step the bill waits at where the
    // approval-state cache knows one, else the stored name.
    QString GetStateNameText(const TField& field) const;
    // Runs the check, audit, cancel, close or reopen of the action over the
    // bills; the flow actions show the current bill's approval state instead.
    virtual void DoDyOperate(TAction* action, const QString& billNos);
    // "查看审批状态" of the current bill.
    void ShowFlowView();
    // Pre-checks of the dynamic operations: they raise with the refusal.
    virtual bool CanDyCheck(const QString& billNo);
    virtual bool CanDyAudit(const QString& billNo, int level);
    virtual bool CanDyCancelCheck(const QString& billNo);
    virtual bool CanDyCancelAudit(const QString& billNo);
    virtual bool CanPauseBill(const QString& billNo);
    virtual bool CanActiveBill(const QString&) { return true; }
    // True when the bill is not closed; a closed one raises, or with showBox is told and answers false.
    bool CheckBillActive(const QString& billNo, bool showBox);
    // The bill's flow object on the form's connection and field names.
    std::unique_ptr<bills::TBillFlow> MakeBillFlow(const QString& billNo) const;
    // The answers of the approval engine on the operated bills: 1 agree, 0 disagree, -1 take back.
    virtual void DoExamine(int how, const QString& billNos);
    // Reloads the saved bill's row (mode 0 append, 1 edit) and the rows of listed bills.
    virtual void RefreshResultRow(int mode, const QString& keyField);
    void RefreshResultRows(const QString& billNos, const QString& keyField);
    // The state columns of the listed bills' rows.
    virtual void RefreshBillStates(const QString& billNos);
    // The check, audit and close actions after the rights, and for the current bill.
    void InitDyOperateActions();
    void UpdateDyOperateActions();
    void UpdateBillControlActions();
    void RefreshWorkflowActions();
    // When the check and audit menu opens: only the steps of the current bill
    // that are due now (or take back its last one) and that the operator may run.
    void UpdateDyOperateMenu();
    const TDyLevels& DyLevels() const { return m_dyLevels; }
    // The bills the last operation changed, quoted ('B1','B2').
    QString OperatedKeys;
    // The opinion of the last approval dialog, written with every logged step.
    QString AffirmNotion;
    bool AffirmAgree = false;
    void ReloadCurrentBill() { LoadCurrentBill(); }
    // Reads the shown bill's lines again, while it is shown and not entered.
    virtual void ReloadDetail();
    // Runs a child dialog of the form (tests answer it through runChildDialog).
    int RunDialog(TForm& dialog) { return runChild(dialog); }
    // Loads the bills of the condition, shows the named one and stays in state 8.
    virtual void OpenBillsFromApprovalList(const QString& condition, const QString& billNo);
    // Forward and reverse answers of the approval engine: the sender's tag is
    // the step's handle, its caption the step's name.
    void ForwardApprove(TAction* sender);
    void ReverseApprove(TAction* sender);
    // The forward and reverse actions for the current bill.
    void UpdateApprovalDirectionActions();
    // Files the current bill ("归档") and removes its filing ("取消归档").
    void Pigeonhole();
    void CancelPigeonhole();
    // Page actions: shown only to an operator with a TAQ016 row of one of their keys.
    void RegisterPageAction(const QString& pageCode, int handleNo, TAction* action);
    virtual void ApplyPageRights(int objectNo, int loginId);
    virtual void BeforeApplyPageRights() {}
    // ---- new bills from prepared data, the opener's value, attachments
    // A new bill filled from the sources (source i into target i through the
    // "target=source" pairs of map i); then only the listed controls stay enabled.
    virtual void AppendFromDataSets(const std::vector<TDataSet*>& sources, const std::vector<TDataSet*>& targets,
                                    const QStringList& maps, const QString& enabledFields);
    // A value the opener hands to new bills; heirs write it into a master field when it is not null.
    void SetPresetValue(const Variant& value) { PresetValue = value; }
    Variant PresetValue;
    // The attachment actions show for bills of a kind that keeps attachments.
    void UpdateAttachActions();
    // ---- the form's grids: the current one, its list information, ticked values
    // The grid the column, print and list-information actions work on; a default one when none is.
    virtual TDBGrid* GetCurrentGrid();
    // Makes the grid current and sends the list information of its row.
    virtual void SetCurrentGrid(TDBGrid* grid);
    // The first grid of the form that shows with all its parents (not one on a hidden page).
    virtual void SelectDefaultGrid();
    // Kind 1 on a shown form: the hidden columns of the current grid's row to the data module.
    void SendListInfo(int kind) override;
    // The values of valueField of the rows whose markField is true, a comma
    // list (the selected keys first, when heirs give them); the shown bill's
    // key when nothing is ticked.
    virtual void GetMarkedValues(TDataSet& dataSet, const QString& valueField, const QString& markField, bool markedOnly,
                                 QString& text);
    // The fields a print template takes from the grid of the dataset, a comma text.
    virtual void GetGridFieldList(TDataSet& dataSet, QString& text);
    virtual QString GetSelectedKeys() { return {}; }
    TInputGridList* GridList() const { return m_gridList; }
    // ---- bill messages: a message about the current bill to employees
    virtual QString GetBillMessageType() { return QStringLiteral("0"); }
    virtual QString GetBillMessageText() { return {}; }
    // The recipients, a comma list of employee numbers.
    virtual QString GetBillMessageExtra() { return {}; }
    virtual QString GetBillCaption() { return windowTitle(); }
    // Sends it through the message service; a refusal is shown in an error box and answers false.
    bool SendBillMessage();
    // ---- pool, print permits, posting
    // The bills the pool actions apply to (an unquoted comma list); none here.
    virtual QString GetPoolKeys() { return {}; }
    // Shows the bills of a pool condition; heirs with a list query it.
    virtual void ShowPoolBills(const QString&) {}
    // The bills to post, quoted ('B1','B2'), and the posting slots heirs fill.
    virtual QString GetVoucherBlNos() { return {}; }
    virtual void GetRelatedVoucherBills(QString& condition, QString& bills) { condition.clear(), bills.clear(); }
    virtual QString GetVoucherBlKindNo() { return {}; }
    virtual QString GetVoucherExtra() { return {}; }
    virtual QString GetVoucherComNoFieldName() { return QStringLiteral("ComNo"); }
    virtual QString GetRelatedVoucherExtra() { return {}; }
    // False, after telling the user, when later bills depend on the current one.
    virtual bool CanCancelReceipt();
    virtual bool CanCancelPayment();
    // The approvers' column of the result ("ExamineEmp"); none when the form shows no bill states.
    TBillStateField* BillStateField() const { return m_billState.get(); }
    bool BillStateFlag = false;
    // The result list has a state-name column: the state combo of the master
    // is covered by the text of the step the current bill waits at.
    bool ShowExpState = false;
    TVQBlExpState* ExpState() const { return m_expState.get(); }
    QLineEdit* BlExpStateEdit() const { return m_blExpState; }
    // Evaluates the result's filter again: state 3 with a row left, else 0 (never while entering).
    virtual void RefreshFilterState();
    // ---- query defaults and the quick-filter bar of the result list
    // Stores the query panel's values as the operator's defaults (with a
    // query-default object and a panel; silently nothing otherwise).
    virtual void ApplyQueryDefault();
    // Heirs load the stored defaults into their panel here.
    virtual void InitQueryDefault(int) {}
    virtual QWidget* GetQueryDefaultPanel() { return nullptr; }
    // "设置为默认" on the panel: its click stores the panel's values.
    QPushButton* CreateQueryDefaultButton(QWidget* panel);
    TQueryDefault* QueryDefault() const { return m_queryDefault.get(); }
    // The bar, when the form named a panel and a grid for it.
    TInputFilterBar* FilterBar() const { return m_filterBar.get(); }
    // The field choice of the bar ("过滤").
    void FilterSet();
    // Told after the bar filtered the result again.
    virtual void FilterChanged() {}
    // Heirs set the bar up before its controls are built.
    virtual void InitFilterBuilder(TFilterBuilder&) {}
    // Asked for every record before the bar's own rule; heirs decide per record.
    virtual void FilterRecord(TDataSet&, bool&) {}
    // The operator's data-right condition for the kind's lists, built once.
    QString GetRightsCondition();
    // 202 for object type 1, 104 for type 3, -1 otherwise.
    static int GetRightsHandleNo(int objectType);
    // The object type of the kind, asked once; -1 without a rule.
    int GetObjectType();
    // At creation: the lookup controls of the form narrowed to the
    // companies, departments, employees and business types the operator may
    // use on the form's object.
    void ApplyFormLeash();
    // Locks the input when the bill has check, audit or approval records; true then.
    bool LockIfApprovalRecords(QString& message);
    // One log entry for an executed action: its caption and handle, or the save and cancel.
    void LogActionExecute(TAction* action);
    void WriteOperationLog(const Variant& blKindNo, const Variant& blNo, const Variant& operation,
                           const Variant& remark) override;
    // ---- related objects, user configurations, settings and help
    // The menus of related objects ("设置", "报表"), the configuration menu and the settings and help actions.
    TInputFormMenus& Menus() const { return *m_menus; }
    // The field classes of the form's grids ("字段设置", IndividuationPopupMenu).
    TFieldClassMenu& FieldClasses() const { return *m_fieldClasses; }
    // Run after every change of a grid's class or columns.
    virtual void AfterGridStyle() {}
    // True for a grid of the result list.
    virtual bool IsResultGrid(const TDBGrid* grid) const;
    // Heirs that show the class tabs above their result grid name the panel
    // that holds them; the form makes the tabs there as it is created.
    virtual QWidget* GetFieldNaviPanel() { return nullptr; }
    // The class tabs of the result grid, or none.
    virtual TFieldGroupNavi* FieldGroupNavi() const { return m_fieldNavi; }
    // The grid's shown columns into the class of the selected tab.
    void RefreshFieldGroupNavi();
    void RefreshView() override;
    // Builds the three menus of related objects (made with the form).
    void DisposeMenuByBase();
    // The action "actDetailPope" of ActionList (any letter case), or none.
    TAction* FindDetailPopeAction() const;
    void OpenRelatedObject(QAction* item);
    void OpenRelatedObjectModal(QAction* item);
    void SetOperateBarMenus(TDataSet& handleData) override;
    // Run at the end of the rights set-up.
    virtual void AfterApplyRights() {}
    // Heirs register their query-condition fields with the query dialog here.
    virtual void RegisterQueryConditions() {}
    // Heirs return the menu of their saved queries.
    virtual QMenu* GetQueryListMenu() { return nullptr; }

protected:
    // Run once as the form is created: heirs make their query-default object here.
    virtual void DoFormCreate() {}
    void SetQueryDefault(std::unique_ptr<TQueryDefault> queryDefault);
    // Heirs name the panel and grid of the quick-filter bar here (both, or no bar).
    virtual void SetFilterPanelAndGrid() {}
    QWidget* FilterPanel = nullptr;
    TDBGrid* FilterGrid = nullptr;
    // Heirs with save hooks of their own make their rule here.
    virtual std::unique_ptr<TRule> CreateRule();
    // The query dialog, owned by the form: the registered one, else the condition template.
    virtual TvqRootForm* CreateQueryDialog();
    // The relations the form cares about (AddEnabledControlList); the
    // descriptor's relation codes by default.
    virtual void FillEnabledControlList();
    // The defaults of a new record (master and its first line).
    virtual void InitNewRecord();
    // A new or edited bill starts in the first control of the input panel.
    virtual void FocusFirstControl();
    // Checks before a save; raise to refuse it.
    virtual void BeforePost() {}
    // False stops the save quietly.
    virtual bool CheckBeforePost() { return true; }
    virtual void AfterPost() {}
    virtual void AfterBillSaved();
    // After every save the user started, saved or refused: what the save's own
    // changes of the lines left for later (totals, action states) is brought up to date.
    virtual void AfterSaveRan() {}
    // A save runs: each change it makes to the lines need not refresh what
    // depends on all of them; AfterSaveRan does that once.
    bool SaveRunning() const { return !PostGuard; }
    virtual bool FormEditBefore();
    virtual bool FormDeleteBefore();
    virtual void ShowOperateError(const std::exception& e);
    // After a query: a list not sorted yet takes the order of its
    // description, else its key; a sort the user chose stays over later queries.
    virtual void SortListByDefault();
    // The work of TimerRefresh; nothing in the base.
    virtual void TimerRefreshTimer() {}
    // Run before every action's work; heirs write pending input here.
    virtual void FocusBeforeAction() {}
    virtual void RefreshActionStates();
    virtual void OpenEmptyMaster();
    virtual void OpenEmptyDetail();
    virtual void DataSetOpened(TDataSet&) {}
    // Loads the master and lines of the current result row.
    virtual void LoadCurrentBill();
    // The master read from and written to another table of the same columns
    // (one form over two tables of one shape); the rule's master follows.
    void SwitchMasterTable(const QString& table);
    virtual void DisableInputControls();
    virtual void RestoreDisabledControls();
    virtual void EnableControlsByList(const QString& names);
    virtual void EnableControlByName(const QString& name);
    virtual bool ShowEditLimitNotice() const { return true; }
    // The detail rows before a save (heirs drop empty rows here).
    virtual void PrepareDetailForSave() {}
    // The save itself, between the form's checks and its reload (heirs that must retry a save call it again).
    virtual void SaveCurrentBill();
    // Opens the dataset on the bill of the field and value ("1=2" without a
    // field), keeping the keys of the rows read for the save's deletes.
    void readBill(TADODataSet& ds, const TDataSetDecl& decl, const QString& field, const Variant& value);
    // The grids whose columns the edit limit locks.
    virtual QList<TDBGrid*> InputGrids() const;

    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

    // Whether the bill kind runs the approval flow.
    bool ExamineFlowStarted() { return examineFlowStarted(); }

    uint8_t FormState = 0;
    uint8_t PreviousState = 0;
    uint8_t OperationMode = 0;
    uint8_t BillMode = 2;
    bool PostGuard = true, PostChecked = false, ContinueAppend = false, ContinueAppendPending = false,
         CopyAppend = false, InternalAppend = false;
    bool EditLimited = false, PartialEditAllowed = true, DetailAppendAllowed = true;
    bool RemarkAllowed = true, BillKeyed = false;
    // The form runs modally as a dialog (ShowAsDialog).
    bool ShownAsDialog = false;

private:
    void makeActions();
    void bindWork();
    void openEmpty(TADODataSet& ds, const TDataSetDecl& decl);
    // Reads the list (the read given), then shows its current bill.
    void readList(const std::function<void()>& read);
    void enableDefaultControls(bool enabled);
    // The field and value that find the current result row's bill (none without a row);
    // true when that is its number, by which its lines are found too.
    bool currentBillKey(QString& field, Variant& value) const;
    void storeRowIdsInFilter(TDataSet& ds);
    // The captions of the input panel as the master fields' display labels.
    void applyCaptions();
    void refreshNavigation();
    // A navigator step: the move now, the bill when the steps pause.
    void navigate(const std::function<void()>& move);
    void navigated();
    bool m_navigating = false;
    void doPost();
    // The list row, the reload and the browse state after a save.
    void afterSave(bool appending);
    bool applyRelatedEditLimits();
    void fillRuleFromMaster();
    void updateBillKindActions();
    void fillRemarks();
    void showRefusal(const QString& reason);
    int runChild(TForm& dialog);
    // The bill number of the selected row; "未选择单据" and empty without one.
    QString selectedBillNo();
    QString closedOrInApproval(int closedPhrase, int inApprovalPhrase) const;
    bool guardAction(TAction* action);
    // Runs the work; an error is shown to the user.
    void guarded(const std::function<void()>& work);

    TBillFormDescriptor m_descriptor;
    // A labelled data-aware control of a master field on the input panel.
    template <class Control>
    Control* addMasterRow(const QString& field, const QString& caption, const char* prefix);
    // The declared master controls, the detail columns' editors and footers.
    void declareControls();
    void applyDetailColumns();
    void hideRestrictedControls();
    void importLines();
    TAction* m_importAction = nullptr;
    bool m_secondPhaseDone = false;
    std::unique_ptr<std::vector<TMonNumCostEntry>> m_leash;
    std::unique_ptr<TRule> m_rule;
    std::unique_ptr<TvqInputUIControl> m_control;
    TActionList* m_actions;
    TActionList* m_actions1;
    TActionList* m_dyActions;
    TActionList* m_vq2DyActions;
    TDialogFilterColumn* m_columnChooser = nullptr; // a child of the form
    TvqRootForm* m_queryDialog = nullptr;            // a child of the form
    TActionList* m_newMenuActions;
    TDataSource* m_srcResult;
    TDataSource* m_srcMaster;
    TDataSource* m_srcDetail;
    QFrame* m_panSingleTable;
    QFrame* m_panTitle;
    QFrame* m_checkPanel1 = nullptr;
    int m_titleHeight = 0;
    int m_objectType = 0; // 0 or -1: not known yet
    std::pair<int, int> m_typeOfObject{0, -1}; // the form's object and its type (-1: none found)
    QFrame* m_panNavigator;
    QWidget* m_navigator;
    std::unique_ptr<TMasterEditsState> m_masterEdits;
    QLabel* m_remarkView;
    TDBGrid* m_resultGrid;
    TDBGrid* m_detailGrid = nullptr;
    QToolBar* m_toolBar;
    QMenu* m_newMenu;
    QMenu* m_printMenu;
    TToolButton* m_appendButton;
    QTimer* m_navigatorTimer;
    QTimer* m_refreshTimer;
    // While set, a move in the list does not load its bill (a query dialog walks it).
    bool m_listHeld = false;
    // The edit limit gave the entry to a lookup column.
    bool m_entryPlaced = false;
    // The field that finds a list row's bill: its number, else its key.
    QString listKeyField() const;
    // After a query dialog closed without OK (the list's text before it).
    void listFollowsMaster(const QString& listText);
    std::vector<std::pair<QString, QString>> m_captions;
    TEditLimits m_limits;
    QStringList m_disabledControls;
    QList<int> m_permittedHandles;
    std::vector<std::pair<QString, Variant>> m_defaults;
    TDyLevels m_dyLevels;
    std::unique_ptr<TBillStateField> m_billState;
    bool m_billStateDecided = false;
    bool m_showApprovalInfo = false;
    QMenu* m_dyPopMenu = nullptr;
    std::vector<std::pair<QAction*, TAction*>> m_dyPopItems;
    void attachBillStates();
    bool m_expStateDecided = false;
    std::unique_ptr<TVQBlExpState> m_expState;
    Event<TField&, QString&, bool>::Connection m_stateNameText;
    QPointer<QLineEdit> m_stateCombo;
    QPointer<QLineEdit> m_blExpState;
    void refreshExpStates();
    void showExpState();
    // The lookups narrowed for the handle of the action run last (kept in the rule).
    void leashForCurrentHandle();
    bool examineFlowStarted();
    // The older approval engine's switch of the kind (TAW011) and what it shows.
    bool olderExamineFlowStarted();
    void applyOlderExamineFlow();
    bool m_olderExamineFlowOn = false; // as the rights set-up read it
    TPageRights m_pageRights;
    std::unique_ptr<TQueryDefault> m_queryDefault;
    std::unique_ptr<TInputFilterBar> m_filterBar;
    std::unique_ptr<TBillMessageSending> m_billMessages;
    TInputGridList* m_gridList = nullptr; // a child of the form
    TInputFormMenus* m_menus;             // a child of the form
    TFieldClassMenu* m_fieldClasses;      // a child of the form
    TFieldGroupNavi* m_fieldNavi = nullptr; // a child of its panel
    void createFieldNavi();
    // The voucher lines, read at their first use.
    std::unique_ptr<TADODataSet> m_voucherLinks;
};

} // namespace orvia
