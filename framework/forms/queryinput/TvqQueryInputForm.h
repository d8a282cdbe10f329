#pragma once
// The list-first bill form: the queried bills on top in a grid with ticks and
// footer sums, the detail rows of the current bill (or, merged, of the ticked
// bills) below, and the bill itself entered or changed in a pop-up input
// dialog into which the form moves its own input panels. Queries run through
// the query-template window, the query list menu ("查询直通车") and "我的单据",
// always under the operator's data rights.
//
// A module form declares its descriptor as for the input form and answers the
// hooks that differ: as a rule only GetStartCondition (its query panel) and
// perhaps the footer's field lists.

#include "framework/controls/TImageList.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TvqInputForm.h"

#include <QPoint>
#include <QPointer>
#include <memory>
#include <vector>

class QComboBox;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace orvia {

class TColumn;
class TFieldGroupNavi;
class TToolButton;
class TQueryListMenu;
class TResultMarks;
class TVQDetailForm;
class TVQMyBillQueryFrm;
class TVQQueryTemplateDlg;
class TvqQueryInputDialog;

class TvqQueryInputForm : public TvqInputForm {
    Q_OBJECT
public:
    explicit TvqQueryInputForm(const TBillFormDescriptor& descriptor, QWidget* parent = nullptr);
    ~TvqQueryInputForm() override;

    // ---- parts
    TADODataSet dataSetResultDetail;
    TDataSource* DataSourceResultDetail() const { return m_srcResultDetail; }
    TDBGrid* GridDetail() const { return m_gridDetail; }
    QTabWidget* PageControlMaster() const { return m_pageMaster; }
    QTabWidget* PageControl1() const { return m_pageDetail; }
    QTabWidget* PgCtlDetail() const { return m_pageInput; }
    QFrame* panDetail() const { return m_panDetail; }
    // The foot of the bill (bottom of the dialog) and its tool bar.
    QFrame* panSingleTable2() const { return m_panSingleTable2; }
    QFrame* panSingleTable3() const { return m_panSingleTable3; }
    // The condition controls of the query window.
    QFrame* panQuery() const { return m_panQuery; }
    QCheckBox* IfCheckAll() const;
    QCheckBox* VQ_3_AddUpDetailBox() const { return m_addUpBox; }
    QCheckBox* VQ_3_FilterRecordsBox() const { return m_filterTicked; }
    QMenu* MenuQueryList() const;
    TResultMarks& Marks() const { return *m_marks; }
    TvqQueryInputDialog* InputDialog() const { return m_dialog; }
    TVQQueryTemplateDlg* QueryTemplateDialog() const { return m_templateDialog; }

    // The key of the listed bills: their number (the record key for a form without one).
    QString ResultKeyField() const;

    // ---- settings heirs and other forms set
    bool KeepDialogOpen = false;   // post and cancel leave the dialog open
    bool ModalInputDialog = false; // the dialog shows modally
    bool DialogOnly = false;       // another form uses this one only for its dialog
    bool ShowContinueBox = true;   // the dialog offers "连续录入" while appending
    // Switch 1: query through the plain query dialog; switch 2: enter in place
    // (set before the form is made; the forms the input-style table lists take theirs).
    uint8_t InputStyle = 0;
    // Above this many rows check-all asks first; 0 or less never asks.
    int CheckAllLimit = 200;
    // The phrase that asks before several ticked bills are printed (their count in it).
    int PrintTickedPhrase = 1102;
    TvqQueryInputForm* SetShowContinueBox(bool on);
    void MoveOffScreen();
    // Runs the query-template window (tests answer it); empty: shown modally.
    std::function<int(TVQQueryTemplateDlg&)> runQueryTemplateDialog;

    // ---- querying
    // Every query ends here: the rule reads the list (with the data rights
    // unless joined to the last query), the state follows the result, and an
    // error is shown without losing the former list.
    void RunQuery(const TSqlCondition& condition, bool addToLast, bool withRights);
    // The list of the heir's default condition under the operator's data
    // rights; the form browses it afterwards, rows or none.
    virtual void QueryWithRights();
    // The query action of actQuery and of every query list entry.
    void QueryExecute(TAction* action);
    void QueryExecute(QAction* action);
    // "我的单据": the my-bill window asks which of the operator's bills; on OK
    // they are listed (under his data rights like every list).
    void MyBillQuery();
    // Lists the bills of the window's present choice.
    void RunMyBillQuery();
    // Made and set up on first use; kept with the form.
    TVQMyBillQueryFrm* MyBillWindow();
    // Runs the my-bill window (tests answer it); empty: shown modally.
    std::function<int(TVQMyBillQueryFrm&)> runMyBillWindow;
    void BuildQueryListMenu();
    // The quick-query combo ("查询直通车") over the list: the query list's
    // entries by caption. This form keeps it hidden (the query list is the
    // way to pick a query); heirs may show it.
    QFrame* VQ_2_QueryBoxPanel() const { return m_queryBoxPanel; }
    QComboBox* VQ_2_QueryComBox() const { return m_queryCombo; }
    // "自定义查询" (VQ_2_ActCustiom_2): a new condition of the query window,
    // offered to the operators who may define queries (VQ_2_ActCustiom).
    void CustomQuery();
    QString CurrentQueryKey, CurrentTemplateKey;
    // A query of the heir's own: its action lists the bills itself from the
    // panel's conditions. The panel is a tab of the query window and the query
    // an entry ("F_" + the action's name) of the query list; a direct one runs
    // without the window.
    void RegisterQueryCondition(TAction* action, QWidget* panel, bool directRun = false);
    // Runs the registered query of that key, then the list and state follow as after every query.
    void RunRegisteredCondition(const QString& key);

    // ---- ticks, merged details, keys
    // The ticked keys for the rule's detail read: quoted, at most CheckAllLimit.
    QString GetSelectedKeyList();
    // "合计细表": the details of the ticked bills.
    void RefreshDetail();
    void AddUpDetailBoxClick();
    void FilterRecordsBoxClick();
    // The ticked keys (or the current row's) as the operations take them.
    QString GetOperateKeys() override;
    QString GetPoolKeys() override;
    // The bills of the pool's condition, listed under the operator's data rights.
    void ShowPoolBills(const QString& condition) override;
    void DoDyOperate(TAction* action, const QString& billNos) override;
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    QString GetVoucherBlNos() override;
    QString GetVoucherBlKindNo() override;
    // The source bills of the ticked rows (else of the current row) that the
    // voucher posting takes with them: "(BlKindNo = .. AND BlNo = ..)" terms
    // joined by " or ", and their numbers each followed by ",".
    void GetRelatedVoucherBills(QString& condition, QString& bills) override;

    // ---- detail pages
    // A detail tab form on a new page of PageControl1: it follows the current
    // bill, its page shows only while it has rows, and its saves reload the
    // bill's row and bring its page to the front.
    void CreateDetailPage(TVQDetailForm* tab, const QString& caption, const QString& pageCode, int rightsMode);
    const QList<TVQDetailForm*>& DetailPages() const { return m_detailPages; }
    // Each page's tab is visible while its tab form has rows.
    void RefreshDetailPages();
    // The operation buttons of the detail tab forms on the active page and on
    // the pages whose tab is hidden: a plain button for a single operation, a
    // drop-down captioned with the page for several; none without bills.
    void LoadDetailPages();
    // "设置" shown for the page in front where its tab form offers an operation and the detail pane is shown.
    void PlaceOperateButton();
    QFrame* VQ_2_PanelDetailBtn() const { return m_detailButtons; }
    // "设置": the operations of the detail tab form on the page in front (with GetDetailPageOption).
    QToolButton* VQ_2_OperateBtn() const { return m_operateButton; }
    // The pages (by object name) whose tab showed at the first show: only they
    // are shown, hidden and given buttons afterwards. Heirs may rebuild it.
    QStringList VisiblePages;

    // ---- the quick-filter bar over the list
    QFrame* PanQueryClient() const { return m_panQueryClient; }
    // "ActFilterSet": shows or hides the bar once it has fields, else asks for its fields.
    void FilterBarSet();
    // "设置过滤条件" (VQ_2_ActSetFilter): the bar's field choice.
    void SetFilterFields();
    // "隐藏条件"/"显示条件" (ActiHideNavigationPan), offered while the bar has fields.
    void HideNavigationPane();

    // ---- panes
    // "隐藏明细列表" and "隐藏主表" (the maximize buttons run them): each hides
    // its pane or brings it back, restoring the other pane first when that one
    // is hidden, so that one pane always shows.
    void HideDetailPane();
    void HideMasterPane();
    // "最大化显示表格" in the dialog (ActHideInputPan): the bill's head and foot
    // leave the lines the whole dialog, or come back.
    void HideInputPane();
    // The maximize buttons at the top right corner of the pane they act on.
    void LayoutCornerButtons();
    QToolButton* bnMaxMastPan() const { return m_bnMaxMast; }
    // The tabs of the list's column classes, beside the list's own tab (made at the first show).
    TFieldGroupNavi* FieldNavi() const { return m_fieldNavi; }
    // The class menu and dialog refresh these tabs and select the chosen class's.
    TFieldGroupNavi* FieldGroupNavi() const override { return m_fieldNavi; }
    QToolButton* bnMaxDetailPan() const { return m_bnMaxDetail; }
    // The hosts of the side-box buttons of the list (FBitBn) and of the details (FBitBnDetail).
    QFrame* FBitBn() const { return m_masterStyleHost; }
    QFrame* FBitBnDetail() const { return m_detailStyleHost; }
    // In the 30-px right part of the bottom bar: merges the ticked bills' details (VQ_2_ActAddup).
    TToolButton* VQ_3_AddUpButton() const { return m_addUpButton; }

    // ---- listeners
    // Files a form that is sent a TBillSavedEvent after each saved bill; a
    // listener that is gone or fails on it is dropped.
    void AddListenerForm(const QString& name, QWidget* form);
    QStringList ListenerFormNames() const;

    // ---- the dialog
    void ShowCurrentInDialog();
    void ShowBillModal() override { ShowCurrentInDialog(); }
    void UseInputDialogOnly() override;
    // The panel that takes the focus before each action (so that an edit
    // still open is written): the dialog's title panel while the dialog shows,
    // else the list's page.
    QWidget* GetFocusPanel() const;
    // The owner of the form's boxes: the query window while it shows, else
    // the input dialog while it shows, else the form.
    QWidget* GetMessageParent() override;
    void SetPope() override;
    void ExportResult();
    // The current bill's memo and remarks as the list's hint ("备注：").
    void ShowMemoHint();
    // "打印": all ticked bills (after asking) when more than one is ticked, else the current bill.
    void Print();
    // "打印预览": the ticked bills when more than one is ticked, else the current bill.
    void Preview();

protected:
    // The details, detail pages and footers of the current list row.
    void TimerRefreshTimer() override { refreshTimer(); }
    // After the product's switches, once: the input and condition panels close their gaps.
    void ApplyFunctionConfig() override;
    // ---- hooks
    // The condition of the form's query panel; its values are parameters.
    virtual TSqlCondition GetStartCondition() const;
    virtual QString GetQueryTemplateKind() const { return {}; }
    // The condition QueryWithRights lists (SQL of the heir's own).
    virtual QString GetDefaultQueryCondition() const { return QStringLiteral("1=1"); }
    virtual void DoAtBeforeQueryPost() {}
    // The my-bill window of the form (heirs with more choices give their own).
    virtual TVQMyBillQueryFrm* CreateMyBillQuery(QWidget* parent);
    // Runs before the my-bill window is used.
    virtual void AfterMyBillQuery() {}
    virtual QString GetNoSumFieldNames() const { return QStringLiteral("Price,Taxrate"); }
    virtual QString GetDetailNoSumFieldNames() const { return QStringLiteral("Price,Taxrate"); }
    virtual QString GetFooterCountField() const;
    // The result's fields of the related source bill's kind and number ("JGBlKindNo", "JGBlNo"); none here.
    virtual QString GetRelatedVoucherKind() const { return {}; }
    virtual QString GetRelatedVoucherNos() const { return {}; }
    virtual QPoint GetInputDialogSize() const;
    virtual QPoint GetInputDialogSize2() const { return GetInputDialogSize(); }
    virtual void BeforeShowAppendDialog() {}
    virtual void BeforeShowEditDialog() {}
    virtual void RefreshBeforeDialog();
    virtual void DoRefreshTimer() {}
    // The input timer's work: the input dialog made, set to the state and shown. Heirs that must touch the
    // shown dialog (after its controls were enabled for the state) do so after calling this.
    virtual void InputTimerTimer();
    virtual QString GetDetailSelectSQL() const;
    virtual QString GetResultMarkFieldName() const { return QStringLiteral("VQResultMark"); }
    // Whether the panes' maximize buttons are offered.
    virtual bool CanShowMaxButtons() const { return true; }
    // Whether the lists' side-box buttons stand at the top right corner of their panes.
    virtual bool CanShowStyleButtons() const { return true; }
    // Lays the column-class tabs out: shown only with two classes or more.
    virtual void PlaceFieldNavi();
    // Whether the "设置" button offers the front page's tab operations.
    virtual bool GetDetailPageOption() const { return false; }
    // Fills the quick-query combo from the query list (and keeps it hidden).
    virtual void FillQueryComboBox();

    QString GetDefaultCondition() const override;
    // The query panel keeps the operator's defaults ("设置为默认" of the query window).
    QWidget* GetQueryDefaultPanel() override;
    void DoFormCreate() override;
    void SetFilterPanelAndGrid() override;
    void SetOperateBarMenus(TDataSet& handleData) override;
    // After the bar filtered: a query under way drops every tick, else the
    // ticks of rows no longer shown; the footer follows.
    void FilterChanged() override;
    void RefreshFilterState() override;
    // Heirs that add their own rule call this one too.
    void FilterRecord(TDataSet& ds, bool& accept) override;
    void AfterBillSaved() override;
    bool GetContinueAppend() const override;
    // The data-aware combos of the bill's head and foot (of the details for
    // OpenEmptyDetail) let go of their fields while the dataset reopens, so
    // that no change handler runs on the emptied record.
    void OpenEmptyMaster() override;
    void OpenEmptyDetail() override;
    void FocusBeforeAction() override;
    void SetFormState(uint8_t state) override;
    void FormCreate() override;
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_panelsCompacted = false;
    void layoutParts();
    void createRowNoField();
    struct RegisteredCondition {
        QAction* entry;
        TAction* action;
        QPointer<QWidget> panel;
        bool directRun;
    };
    const RegisteredCondition* registeredOf(const QString& key) const;
    int filterBarHeight() const;
    bool takesPart(const QWidget* sheet) const;
    void updateNavigationAction();
    void bindActions();
    void detailTitleClick(TColumn& column);
    void createFieldNavi();
    void queryComboChanged(int index);
    // The combo shows the query window's group tab (none for "通用查询").
    void syncQueryCombo();
    // Merged details show picture 15, else 14.
    void showAddUpPicture();
    // The current bill taken up after the list moved: its hint, its place and its details.
    void resultScrolled();
    // The side-box buttons of the list and of the details' front grid into their corner hosts.
    void placeStyleButtons();
    void createInputDialog();
    void queryTimer();
    void refreshTimer();
    void onAppend();
    void onEdit();
    void onPost();
    void onCancel();
    void runTemplateQuery();
    // The start condition of the query panel ("1 = 2" when empty) under the fixed condition.
    TSqlCondition withFixedCondition(const TSqlCondition& start) const;
    void closeDialog();
    // Viewing from the approval list: the dialog's buttons run the approval steps.
    void bindApprovalButtons();
    // "record / count" on the dialog's navigator bar, when it has one.
    void showPosition();
    void ensureTemplateDialog();
    void resultOpened();
    void ticksChanged();
    void updateRefreshDetail();
    void initFooters();
    void refreshDetailFooter();
    void loadDetails(bool merged);
    // Runs the work with a routine that brings a ticked bill onto the form;
    // the list returns to its former row afterwards.
    void forEachTicked(const std::function<void(const std::function<bool(const QString&)>&)>& work);
    QStringList sumFieldsOf(TDataSet& ds, const QString& noSum, const QString& countField) const;

    // Events reach the form while its parts are made: every part is none until made.
    TDataSource* m_srcResultDetail = nullptr;
    TDBGrid* m_gridDetail = nullptr;
    QTabWidget *m_pageMaster = nullptr, *m_pageDetail = nullptr, *m_pageInput = nullptr;
    QFrame *m_panDetail = nullptr, *m_panSingleTable2 = nullptr, *m_panSingleTable3 = nullptr, *m_panQuery = nullptr;
    QFrame* m_panQueryClient = nullptr;
    std::vector<RegisteredCondition> m_registered;
    bool m_pagesRecorded = false;
    QToolButton* m_setFilterButton = nullptr;
    QCheckBox *m_addUpBox = nullptr, *m_filterTicked = nullptr;
    QTimer *m_inputTimer, *m_queryTimer, *m_refreshTimer;
    std::unique_ptr<TResultMarks> m_marks;
    std::unique_ptr<TResultMarks> m_detailMarks; // only its footer is used
    TvqQueryInputDialog* m_dialog = nullptr;           // a child of the form
    TVQQueryTemplateDlg* m_templateDialog = nullptr;   // a child of the form
    std::unique_ptr<TQueryListMenu> m_queryList;
    bool m_showingCurrent = false;
    bool m_stepsMenuChained = false;
    bool m_footersReady = false;
    bool m_filterHooked = false;
    QList<TVQDetailForm*> m_detailPages;
    uint8_t m_stateBeforeQuery = 0;
    QList<QPair<QString, QPointer<QWidget>>> m_listeners;
    QToolButton *m_bnMaxMast = nullptr, *m_bnMaxDetail = nullptr;
    TFieldGroupNavi* m_fieldNavi = nullptr; // a child of PageControlMaster
    QFrame *m_masterStyleHost = nullptr, *m_detailStyleHost = nullptr;
    QFrame *m_hideInputHost = nullptr, *m_inputStyleHost = nullptr; // made with the dialog
    TToolButton* m_addUpButton = nullptr;
    TImageList m_images;
    QAction* m_poolEntry = nullptr;
    QFrame* m_queryBoxPanel = nullptr;
    QComboBox* m_queryCombo = nullptr;
    QFrame* m_detailButtons = nullptr;
    QToolButton* m_operateButton = nullptr;
    QStringList m_chosenAtRefresh; // the keys whose details were read last
    TVQMyBillQueryFrm* m_myBillWindow = nullptr; // a child of the form
    TDataSet m_myBillGroups;                     // the kind's registered my-bill groups
    QList<int> m_paneSizes; // the panes' sizes before one was hidden
};

} // namespace orvia
