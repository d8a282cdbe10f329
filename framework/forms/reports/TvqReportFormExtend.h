#pragma once
// The standard report window. A report heir names its stored procedure,
// its group items, its aggregate columns and its pages through the virtual
// operations below; the base runs the procedure in the report thread on the
// data module's report connection, builds a group tree with sub-totals over
// the result, pages its rows into the one report grid, and offers levels,
// sorting, merged summary columns and the SYLK export.
//
// A heir, in short:
//     void InitGroupItems(TSelectItems& items) override;       // what may be grouped
//     void InitTotalVariants(TAggregateList& list) override;   // the aggregate columns
//     void CreatePages() override;                             // inherited, then Pages->AddPage(...)
//     void SetQueryParams(TParameters& p, bool emptyRun) override;
// and sets ResultDataset's procedure name in its constructor.

#include "framework/controls/TSelectItems.h"
#include "framework/data/ado/LookupFields.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/forms/reports/TControlGroup.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/forms/reports/TReportThread.h"
#include "framework/forms/rights/MonNumCostLeash.h"
#include "framework/reports/Aggregates.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QScrollBar;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolButton;

namespace orvia {

namespace print {
class TStaticTemplate;
}
class TAction;
class TActionList;
class TColumn;
class TDBGrid;
class TFrameSelectBox;
class TGridColumnAutoFit;
class TGridEhLink;
class TGroupProcess;
class TParameters;
class TMenuByBase;
class TRecordNodeTree;
class TTimeControl;

class TvqReportFormExtend : public TvqStandardForm {
    Q_OBJECT
public:
    explicit TvqReportFormExtend(QWidget* parent = nullptr);
    ~TvqReportFormExtend() override;

    // --- components -------------------------------------------------------
    QTabWidget* pcTop = nullptr;
    QWidget* TabSheet1 = nullptr; // 查询条件: heirs put their condition controls here
    QWidget* TabSheet2 = nullptr; // 汇总条件
    QWidget* TabSheet3 = nullptr; // 过滤条件
    TFrameSelectBox* frmSelectBox = nullptr;
    QCheckBox* VQ_2_UnitedColumn = nullptr;
    QCheckBox* VQ_2_OverTurn = nullptr;
    QCheckBox* VQ_2_ShowZeroCol = nullptr; // "显示为零列:"
    QWidget* pnlClient = nullptr;
    QTabBar* TabControl1 = nullptr;
    TDBGrid* ReportList = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    TRecordNodeTree* frmRecordNode1 = nullptr;
    // The report area below the conditions: the navigation splitter, then the pages.
    QWidget* VQ_2_BaseClientPanel = nullptr;
    QSplitter* VQ_2_SplitterEx = nullptr;
    // A thin strip above the report area.
    QWidget* TopStrip = nullptr;
    // The layout strip: the standard report ("通用报表") and the user layouts.
    QWidget* VQ_2_BtnPanel = nullptr;
    QWidget* VQ_2_ChangeReportPanel = nullptr;
    QLabel* CommonReport = nullptr;
    QWidget* ReportCarcasePanel = nullptr;
    // The filter conditions re-applied without a new query.
    QWidget* PanelRefresh = nullptr;
    // "全选" / "全不选" of the rows of formatted pages.
    QPushButton* ButtonSelect = nullptr;
    QPushButton* ButtonUnSelect = nullptr;
    QWidget* pnlBottom = nullptr;
    QLabel* stBusy = nullptr;
    TActionList* actListReport = nullptr;

    TADOStoredProc ResultDataset;
    TClientDataSet GridConnect;
    TDataSource dsReport;

    TAction* Action(const QString& name) const;
    // The form's class without its namespace ("TTBC003_11ReportForm").
    QString FormClassName() const;
    // Whose columns the column cache keeps: the form class, or what a form
    // showing reports of several definitions tells them apart by.
    virtual QString ColumnCacheName() const { return FormClassName(); }

    // --- state ------------------------------------------------------------
    std::unique_ptr<TReportPage> Pages;
    bool PlainView = false;
    bool Busy = false;
    bool ReportMade = false;
    bool StoredDataLoaded = false;
    // The last statement's computation was cancelled (the caption says so).
    bool ReportIncomplete = false;
    QString ResultSqlText;
    TAggregateList TotalItems;
    TSelectItems GroupItems;
    QString GroupFieldList;
    bool TotalsBelow = true;
    bool MergedOn = false;
    bool SortAfterQuery = true;
    bool SortByGroupColumn = true;
    bool SortByDataColumn = true;
    bool ReportDataEnabled = false;
    bool MayEditLayouts = false;
    bool MaySaveReportData = false;
    bool MayConfigureQuery = false;
    bool MayConfigureSummary = false;
    QString DefaultLayoutName;
    // The report object's name (VAS030_01), once shown.
    QString ObjectCaption;
    // The bill kind the operation log and the attachments name; heirs set it.
    QString LogBlKindNo;
    // An operation-log entry of the report ("制表", "导表") with the action's handle.
    void WriteReportLog(const QString& operation, int handle);
    QString ReportThreadCaption;
    // The formatted report's number, set by heirs: the attachments belong to it and LogBlKindNo.
    QString ReportNoText;
    // "附件查看": the report's files, in a window made once and read again at each showing.
    void ActOjbectSourceExecute();
    std::function<int(class TObjectSourceFrom&)> RunObjectSourceWindow;

    // --- menus of the operation bar ---------------------------------------------
    // "设置": the objects related to the report's registered code, opened
    // modally; the action shows only when the menu has items.
    TMenuByBase* MenuByBase = nullptr;
    QMenu* MenuByBasePopup = nullptr;
    virtual void CreateMenuByBase();
    void OpenMenuObject(QAction* item);
    // Opens a related object's form modally; tests answer in its place.
    std::function<void(const QString& code)> OnOpenMenuObject;
    // The bar's buttons of "设置" and "配置" get their menus; the "其它" menu
    // takes the related objects it lacks and serves the condition page and the
    // report area as their context menu.
    void SetOperateBarMenus(TDataSet& handleData) override;
    // The "其它" menu's "关联报表" item (the layouts' entries go below it), and the bar's "配置" item.
    QPointer<QAction> RelatedReportItem;
    QPointer<QAction> ConfigureMenuItem;
    // The drop-downs of the design.
    QMenu* popmenuExport = nullptr;
    QMenu* PrintMenu = nullptr;
    QMenu* pmOther = nullptr;
    QMenu* OpenReportCarcase = nullptr;
    QMenu* VQ_2_ConfigPopupMenu = nullptr;
    QMenu* VQ_2_ReportGridPopMenu = nullptr;
    QMenu* VQ_2_pmReportData = nullptr;
    QMenu* PopupWordScript = nullptr;
    // pmOther's switch of the grid's side box, by its state.
    void UpdateSideBoxMenu();
    // The main window hosting this form as its current form, or none.
    QWidget* FindHostMainForm(QWidget* control) const;
    // The navigation splitter's button: shows or folds the tree.
    void ToggleNavigationTree();

    // --- from cells to what lies behind them -----------------------------------------
    // A click: a detail row's bill-number cell opens its bill; a value of a
    // formatted page shows the rows behind it. Rows are the grid's dataset's.
    void ReportListCellClick(int row, const QString& fieldName);
    // A double click: the level columns open or close the row's group; a group
    // row shows its detail rows; a detail row opens a bill it references.
    void ReportListDblClick(int row, const QString& fieldName);
    virtual void DrillDownCell(const QString& fieldName);
    // A stock-quantity cell (one of SerialStockColumns) of a serial-managed product: the serial
    // numbers its depot holds ("序列号查看"), where that window is installed; false when the cell is not one.
    bool OpenSerialsInStock(const QString& fieldName);
    QStringList SerialStockColumns{QStringLiteral("SepDepotStNum")};
    virtual void ReviewGroupRows(int row, const QString& fieldName);
    virtual void ShowReviewForm(TDataSet& rows);
    virtual void ReviewGridDblClick() {}
    virtual void OpenCurrentRow(const QString& selectedField);
    // The first bill the row references (the user chooses among several); none
    // when the selected column is one of them (its click opened it).
    void OpenLinkedBill(TDataSet& rows, const QString& selectedField);
    void ToggleTreeRow(int row);
    // The rows behind a value, in the window of this report ("回溯查询窗").
    TClientDataSet ReViewDataSet;
    std::function<int(TForm&)> RunReviewWindow;
    TForm* ReviewWindow() const;
    // Chooses among a row's bills (kind, number, column in turn): the chosen ones.
    static std::function<QStringList(QWidget*, const QStringList&)>& BillChooser();
    // A double click on a group row shows its detail rows while this is on.
    bool GroupReviewEnabled = true;
    virtual void SetGroupReviewEnabled(bool enabled) { GroupReviewEnabled = enabled; }
    void ShowGroupDetailRows(const QString& selectedField = {});
    // The result rows below the current group row, with the grid's captions.
    std::unique_ptr<TClientDataSet> BuildGroupDetailDataSet();
    std::function<void(class TReportReViewDialog&)> RunGroupDetailWindow;

    // "列表字段" / "设置显示字段": the columns the grid shows, in the column dialog.
    void ShowColumnSettings(TDBGrid& grid);
    void actViewColExecute();
    std::function<int(class TDialogFilterColumn&)> RunColumnDialog;
    // The fixed and level columns the dialog keeps in front; whether it shows field groups.
    QStringList FixedColumns;
    // Columns the dialog does not offer (they keep their place and look).
    QStringList ColumnChoiceLeftOut;
    bool UseColumnGroups = true;
    virtual void AfterGridStyleChanged() {}
    // The level bar beside the title and the row pitch of the tree, from the grid.
    void ApplyTitleHeight();

    // --- the query and filter pages above the grid ------------------------------------
    // The query page's host (folded after each report) and the filter conditions' host.
    QWidget* ConditionHost = nullptr;
    QWidget* FilterHost = nullptr;
    QWidget* VQ_2_FilterPublicCondition = nullptr;
    // A thin strip in place of a folded page.
    QFrame* CollapsedStrip = nullptr;
    int ConditionHostHeight = 0;
    int DesignHostHeight = 0;
    int DesignPageHeight = 0;
    int FilterHostHeight = 0;
    bool QueryPageShown = false;
    bool FilterPageShown = false;
    // "查询条件" / "过滤条件": one page open at a time; before a report the query page stays.
    void ActQueryConditionExecute();
    void VQ_2_ActFilterConditionExecute();
    void VQ_2_ActHideConditionExecute();
    void ActHideQueryPanExecute();
    void OpenQueryPage();
    void OpenFilterPage();
    void StackTopPanels();
    void UpdateConditionButtons();
    // The filter host as high as what it shows.
    virtual void ArrangeConditionPanels();
    void UpdateFilterPanelsVisibility();
    // The condition actions the bar shows: 1 for a made report, 2 for stored report data.
    void SetConditionActionsVisible(int mode);
    static int CountVisibleControls(const QWidget* panel);
    static int GetPanelContentHeight(const QWidget* panel);
    static void MoveContentToOrigin(QWidget* panel);

    // --- printing through a static template ------------------------------------------
    // Reports over two or more periods print no template (the user is told).
    bool CheckSingleMonth();
    // The active page's shown rows as printable rows, labelled as the grid shows them.
    void BuildPrintData();
    virtual print::TStaticTemplate* GetPrintTemplate();
    virtual void BuildStaticTemplate(print::TStaticTemplate& printTemplate);
    void BindPrintTable(print::TStaticTemplate& printTemplate);
    virtual void PrintDesign();
    void PreviewReport();
    void PrintReport();
    // The code the templates and print records are kept under.
    QString PrintStyle() const;
    std::unique_ptr<print::TStaticTemplate> PrintTemplate;
    TClientDataSet PrintData;
    bool PrintTextRows = true;
    // A formatted page prints its items with the statement's heading rows, in
    // blocks of columns side by side: "RowNo_n", "A_n", "B_n" and the other
    // printable fields with the suffix "_n" for block n.
    TClientDataSet PrintBlocks;
    // The print rows' fields shown as "A" (the opening or first period) and "B" (the last period).
    QString FirstAmountField;
    QString LastAmountField;
    // The statement's number and the one read when it has no items (heirs set both).
    QString AltReportNoText;
    // Completes the print rows from the statement's items (headings, block starts,
    // rows never printed) and lays out the blocks.
    virtual void FillReportTree(TClientDataSet& rows);
    virtual void BuildPrintColumns(TClientDataSet& rows);
    // The print designer's "是否打印标签:": the heading rows printed or not.
    virtual void SetPrintTextRows(bool on);
    bool PrintsBlocks() const;
    class TvqPrintDialog* PrintDialog = nullptr;
    // Answers the preview in place of the user (tests).
    std::function<void(QDialog&)> RunPreview;

    // --- the chart's target on a group page -------------------------------------------
    // The group whose next two levels a chart shows, for the row's node (null: none);
    // ChartOnLastLevel: the next level is the last group level.
    TRecordNode* GetChartNode(TRecordNode* node);
    bool ChartOnLastLevel = false;
    // The group node of that level (the last one a depth-first walk finds), or null.
    TRecordNode* FindGroupNodeByLevel(int level) const;
    // "查看 … 关于 … 和 … 的图表", or why no chart can be drawn; empty when none.
    QString GetChartHint();
    // True when the two levels below the current row are the same field; builds GroupPathText.
    bool CheckChartLevels();
    QString GroupPathText;
    QString GroupPathValues[101];
    int GroupPathDepth = 0;
    void CollectGroupPath(TRecordNode* node, int slot);
    void BuildGroupPath(TRecordNode* node);
    void ClearGroupPath();

    // --- a made report kept as a document, shown again without its query --------------
    // The document (root "ReportData") of the form's state: its identity and
    // name, pages, condition controls, group and total items, tree, rows,
    // columns, maker and the conditions as text.
    void BuildReportXml(QString& out);
    // Restores the form from a document; nothing for an empty text. A document
    // of another report is refused; any other error is shown and stops there.
    virtual void LoadReportXml(const QString& text);
    // The saved report's name (the document's title) and, once one is shown, its maker and date.
    QString SavedReportName;
    QString StoredReportMaker;
    QDate StoredReportDate;
    // The conditions a shown document was made with, as labels above the report.
    QWidget* VQ_2_pnlQueryCondition = nullptr;
    // Rows of a restored formatted page, moved into its report data by CopyRestoredRows.
    TClientDataSet RestoreData;
    void CopyRestoredRows(class TActiveReport& report);
    // The document's rows into the active page (its pages rebuilt), and its shown columns.
    void LoadStoredRows(const struct TXmlNode& doc);
    void RestoreStoredColumns(const struct TXmlNode& visible);

    // --- the shown conditions laid out in three columns -------------------------------
    // Whenever the shown conditions differ from the design: the query page's
    // groups (and with a user layout the filter panel's) in a grid of three columns.
    virtual void BuildConditionControls();
    void LayoutConditionGroups(QWidget* target);
    int GetConditionColumnWidth(int column) const;
    int GetConditionLabelWidth(int column) const;
    int GetConditionRowHeight(int row) const;
    bool AlignWithGroupAbove(int group, int position, int rowsUp, int& x) const;
    void FitConditionHostHeight();
    void ShiftConditionsIntoView();
    void HideStrayPanels(QWidget* target);
    bool IsRealConditionGroup(int group) const;
    bool IsQueryConditionShown(const QString& name) const;
    // The groups being laid out, and whether they are the filter panel's (all of them placed).
    TControlGroup* LayoutGroups = &QueryGroups;
    bool FilterLayoutMode = false;
    // The caption controls' names of the shown query conditions (empty: all), the
    // applied layout's captions in order (with "空格" and "换行"), the shown captions in order.
    QStringList ShownQueryConditions;
    QStringList LayoutConditionList;
    QStringList ShownQueryCaptions;
    // The user layout applied (0: the standard report), its caption, whether the standard report is applied.
    int LayoutNo = 0;
    QString LayoutName;
    bool DefaultLayout = true;
    // The shown query conditions of TAF337: the others hidden, the shown ones in their order.
    void LoadShownQueryConditions(TControlGroup& groups);
    void BuildShownGroupNames();
    // Whether the conditions must be laid out again: a user layout, fewer shown than
    // there are, or another number of groups than the design's.
    virtual bool IsLayoutChanged(int layoutNo);
    // A user layout (number above 0) or the standard report applied to the conditions and actions.
    void ApplyLayoutNumber(int layoutNo, const QString& name);
    // The form opened on a custom object number opens on that layout.
    void SetCustomObjectNo(const QString& text) override;
    // Once the conditions are scanned: the shown list read and applied.
    void PrepareShownConditions();
    // The designed places of the condition controls, restored before a layout re-arranges them.
    struct TControlInfo {
        QPoint Position;
        QPointer<QWidget> Parent;
    };
    QHash<QString, TControlInfo> ControlPositions;
    QHash<QString, TControlInfo> GroupBoxPositions;
    void RecordFilterPositions(QWidget* panel);
    void RestorePanelPositions(QWidget* panel);
    void RestoreFilterPositions();
    void RecordGroupBoxPositions(QWidget* page);
    // The group boxes' controls handed to the page where they stand (the boxes hidden), and back.
    bool FlattenGroupBoxes(QWidget* page);
    void RestoreGroupBoxes(QWidget* page);
    // After a user layout was opened or edited: the condition hosts sized for it.
    void RefreshConditionPanels(int layoutNo);
    // "选择报表": the standard report and the user layouts of the report the operator may use.
    void BuildLayoutMenu();
    void openReportClick(QAction* item);
    // A layout row (ReportHandlerNo, ReportAccessingManList) the employee may use:
    // his own, one naming him among its viewers, or one naming no viewers.
    static bool LayoutOfferedTo(TDataSet& row, const QString& employee);

    // --- the user layouts of the report -------------------------------------------------
    // The layouts' model, bound to the query page, the filter panel, the chooser and the
    // grid once the conditions are scanned: the window as first shown is the standard layout.
    std::unique_ptr<class TReportTemplate> LayoutTemplate;
    // "格式报表维护窗", made on first use.
    std::unique_ptr<class TReportEditForm> LayoutEditor;
    void CreateLayoutTemplate();
    // A layout's conditions, group fields and columns onto the form (0: the standard layout).
    void ApplyLayout(int layoutNo);
    // The summary side of applying a layout: which group items are offered and chosen.
    void ApplyLayoutGroups(int layoutNo, const QString& name);
    void MarkLayoutGroupItems();
    void ApplyLayoutGroupItems();
    // 1 and 2: a layout chosen in the window (2 says when there is none); 3: the upkeep prepared.
    void EditLayouts(int mode);
    // "维护报表架" ("报表自定义"): the layouts kept, the form set up again afterwards.
    void ActEditReportCarcaseExecute();
    // "刷新报表架": the applied layout read and applied again.
    void ActRefreshExecute();
    // "设置查询条件", "设置汇总条件", "设置可见字段": one step of the upkeep on the applied layout.
    void VQ_2_ActSetQueryConExecute();
    void VQ_2_ActSetColConExecute();
    void VQ_2_ActSetVisFieldsExecute();
    // The captions of the shown query conditions in their order (with a layout's blank cells).
    QStringList CurrentConditionOrder() const;
    // The shown columns of the applied layout (empty: none named).
    QString LayoutListFields;
    // The layout's group fields that stay chosen.
    QStringList FixedLayoutItems;
    bool EditLayoutStep = false;
    bool EditQueryStep = false;
    bool EditSummaryStep = false;
    bool EditFieldsStep = false;
    // Runs the upkeep or choice window; tests answer in its place.
    std::function<int(class TReportEditForm&)> RunLayoutWindow;
    // Runs the layout list of the upkeep ("自定义"); tests answer in its place.
    std::function<int(class TCustomShowForm&)> RunLayoutList;
    // "配置报表查询条件": the shown query conditions and their order, for the standard report.
    void VQ_2_ActQueryConIndivExecute();
    std::function<int(class TQueryConSettingForm&)> RunQuerySettingWindow;

    // --- the layout chooser beside the operation bar, and stored report data ------------
    // The speed buttons right of the operation bar: "选择报表", "配置", "自定义报表管理",
    // "报表自定义", "报表数据"; hovering the first and the last opens their entries.
    QWidget* ButtonPanel = nullptr;
    QToolButton* VQ_2_btnOpenReportCarcase = nullptr;
    QToolButton* VQ_2_btnConfigReport = nullptr;
    QToolButton* VQ_2_CustomReortManageBtn = nullptr;
    QToolButton* VQ_2_btnEditReportCarcase = nullptr;
    QToolButton* VQ_2_ViewReportDataBtn = nullptr;
    QToolButton* VQ_2_ShowPanelBtn = nullptr;
    QToolButton* VQ_2_HidePanelBtn = nullptr;
    // The applied layout's name in the bar's left tool bar, made again by each arrangement.
    QWidget* LayoutSelector = nullptr;
    QPointer<QAction> LayoutSelectorItem;
    QLabel* VQ_2_pnlIcon1 = nullptr;
    QLabel* VQ_2_pnlSelReport = nullptr;
    QLabel* VQ_2_pnlIcon2 = nullptr;
    QWidget* LayoutSpacer = nullptr;
    // The hover panels: the layouts of the report, and its stored report data.
    QFrame* VQ_2_PopupPanel = nullptr;
    QFrame* VQ_2_ReportDataPopupPnl = nullptr;
    // A stored report's data is shown ("-1" before any, "0" after leaving one).
    bool ReportDataMode = false;
    QString StoredReportNo = QStringLiteral("-1");
    QStringList VisibleButtonNames;
    // Heirs without layouts hide the layout buttons.
    virtual bool ShowLayoutButtons() { return true; }
    void ArrangeLayoutButtons();
    // Kind 1: layout entries from TAF225 rows; kind 2: stored-report entries from TAF215 rows.
    void FillLayoutPanel(QFrame* panel, TDataSet& rows, int kind);
    void VQ_2_btnOpenReportCarcaseMouseMove();
    void VQ_2_ViewReportDataBtnMouseMove();
    void VQ_2_btnEditReportCarcaseMouseMove();
    void VQ_2_pnlSelReportMouseMove();
    void VQ_2_btnEditReportCarcaseClick();
    // Opens the report on a layout as a window of the main window (0: the standard report).
    void OpenLayoutWindow(const QString& number, const QString& caption);
    // "报表数据": a stored report chosen and shown, or back to the standard report.
    void VQ_2_actViewReportDataExecute();
    void OpenStoredReport(const QString& entryName, const QString& caption);
    void SetReportDataMode(bool on);
    void ShowDataModeConditions();
    // A still picture of the form over it while it rebuilds; freed by the caller.
    std::unique_ptr<QWidget> ShowSnapshotOverlay();
    void OpenReportDataMaintenance();
    // The leaf of the menu whose data, as text, is the tag.
    static QAction* FindMenuItemByTag(const QString& tag, const QMenu* menu);
    // "保存到文件": the report into a ".repo" file the save-as window names.
    void VQ_2_actSaveReportToFileExecute();

    // --- saved reports in the stored-reports table or in ".repo" files ----------------
    // The document in its container, and a container read back (nothing shown for a damaged one).
    void WriteReportStream(QByteArray& stream);
    void LoadReportStream(const QByteArray& stream);
    void SaveReportToTable();
    void SaveReportToFile();
    void SaveReportToDialogFile();
    void LoadReportFile(const QString& fileName);
    void LoadStoredReport(const QString& storageNo);
    // "保存", "载入" and "保存数据" (the last does nothing here).
    void ActionSaveExecute();
    bool ActionSaveEnabled() const;
    void ActionSaveToFileExecute() { SaveReportToFile(); }
    void ActionOpenExecute();
    void ActSaveFinanceDataExecute() {}
    class TvqReportSaveDlg* ReportSaveDlg = nullptr;
    class TvqReportOpenDlg* ReportOpenDlg = nullptr;
    // "自定义报表管理": the window registered under this code, made on first use.
    static constexpr const char16_t* CustomReportManagerCode = u"ReportManager";
    QPointer<TForm> CustomReportManager;
    void VQ_2_CustomReortManageBtnClick();
    // Runs the management window; tests answer in its place.
    std::function<int(TForm&)> RunCustomReportManager;
    // "选择报表" of the report data, made on first use.
    class TLoadReportDataDlg* LoadReportDataDlg = nullptr;
    void PrepareStoredReportChoice();
    bool ReportDataLoaded = false;
    // The chooser's items as a report was stored or opened.
    TSelectItems SavedGroupItems;
    // Asks for the ".repo" file to save to (empty: cancelled); tests answer in its place.
    std::function<QString(QWidget*)> AskSaveFileName;

    // --- "图表": the marked items over the periods, or the groups below a group row ---------
    void actCheckDirectionExecute();
    bool CheckDirectionEnabled() const;
    // The period fields a formatted page charts (empty in the base).
    virtual void GetTrendPeriods(QStringList& fields) {}
    // The chart lines of a checked item row: a name and the field of each period (in the base the
    // item's name over the period fields).
    struct TTrendLine {
        QString Name;
        QStringList Fields;
    };
    virtual QList<TTrendLine> GetTrendLines(const TDataSet& row, const QStringList& periods);
    // The shown statistic columns in grid order.
    void BuildShownStatColumns();
    const TColumn* FindGridColumn(const QString& fieldName) const;
    bool IsInMergedRange(const TRecordNode* node) const { return isMergedLevel(node); }
    TRecordNode* ClimbToMergedStart(TRecordNode* node) const { return upToMergeStart(node); }
    static TRecordNode* FindGroupOfLevel(TRecordNode* node, int level);
    TRecordNode* FindLastMergedGroup(TRecordNode* node) const { return FindGroupOfLevel(node, MergeLast); }
    // The chart of a formatted page, and the one of a group page, made once each.
    class TvqTrendDialog* TrendDialog = nullptr;
    class TvqReportTrendDialog* ReportTrendDialog = nullptr;
    // Set by each query and merge; a chart with the same marks is shown again only while clear.
    bool ChartStale = true;
    QString LastMarkedKeys;
    QString TrendCaptionBase;
    QStringList ShownStatColumns;
    QStringList LevelFieldNames;
    QStringList LevelCaptions;
    // Shows a chart window modally; tests answer in its place.
    std::function<int(TForm&)> RunTrendWindow;

    // --- formatted pages: the rows' check marks -----------------------------------
    // Formatted pages show the "Mark" column and the two buttons.
    bool SelectableRows = true;
    // The fixed columns in front (the levels, the item names, the marks).
    int FixedColumnCount = 0;
    // Key "ID", check "Mark"; made the first time a formatted page shows.
    std::unique_ptr<class TGridSelect> RowMarks;
    // "全选": every item row of the active formatted page; "全不选": none.
    void ButtonSelectClick();
    void ButtonUnSelectClick();
    // The "Mark" column first and fixed, with the buttons, on a formatted page that has it.
    void ShowRowMarks();
    bool FormattedPageActive() const;
    // The condition groups of the query page and of the filter panel, and the
    // query page as designed (its count kept; its date pickers coupled).
    TControlGroup QueryGroups;
    TControlGroup FilterGroups;
    TControlGroup DesignGroups;
    int DesignGroupCount = 0;
    // The period pickers of heirs stay inside the operator's date range on the
    // report (bind them in ApplyDataLimits: DateGuard->AttachDatePickers(...)).
    TTimeControl* DateGuard = nullptr;

    // --- the query path -------------------------------------------------------
    void actQueryExecute();
    // "#Z_" + MD5 of computer, operator and form: a temporary table of the
    // report connection's session.
    QString GetTempViewName();
    void CreateTempView();
    virtual void DropTempView();
    // The report's rows read from its procedure: the temporary table made first
    // (when the report uses one) and dropped once the rows are read, so that the
    // data server's session of the report connection keeps no database
    // connection while the user reads the report. Rows read later by group
    // (a grouped result) keep it until the next run or the form's close.
    void ReadReportRows(bool emptyRun);
    void BeginBusy();
    void EndBusy();
    // Shown while a report runs.
    std::unique_ptr<class TVQLoadDataFrm> LoadingFrame;
    bool ReportRunning() const { return m_thread != nullptr; }
    // The export to a SYLK file the user chooses.
    void ExportToFile();
    // A statement's form sets these to export a formatted page laid out as
    // the printed statement (company, four-digit year, two-digit month).
    QString StatementCompanyName;
    QString StatementYear;
    QString StatementMonth;
    bool StatementFormat = false;
    // The statement's report object and template for that layout; empty: the
    // form's object number and its report number.
    QString StatementNo;
    QString StatementTemplateNo;
    bool CanExport() const;
    // Rows that fit in the grid: (client height - title - 2) / ((row height + 1) x (row lines + 1)).
    int GetRowsPerPage() const;
    int GetTitleHeight() const;
    // The tree node of the grid's current row.
    TRecordNode* GetCurrentNode() const;
    // A date group item of the field: its levels year, quarter, month, week
    // and day are the computed columns "<field>E_D_Nm0" ... of the result.
    // `kind` ("Y", "YM", anything else; letters in any case) offers the year
    // only, year to month, or year to day.
    static void SetDateGroupItem(TSelectItem& item, const QString& dateField, const QString& caption,
                                 const QString& kind = QStringLiteral("YMD"));
    // Points the chooser's first date item (and its offered twin) at another
    // date field, keeping its periods; a caption that is not empty replaces its caption.
    void SetDateGroupField(const QString& caption, const QString& dateField);

    // --- summary conditions (the group items the chooser offers) ----------------
    // The offered fields in order, from TAF337 (empty: every item the form offers).
    QStringList ShownSummaryFields;
    // ",A,B": the fields the form's design does not offer.
    QString HiddenSummaryFields;
    // The offered items, handed to the set-up windows.
    TSelectItems ShownSummaryItems;
    // The chooser's items before the summary-condition window, put back on cancel.
    TSelectItems LayoutGroupItems;
    // The group fields of the applied layout (of the standard layout: those it chooses).
    QString LayoutGroupFields;
    void LoadShownSummaryConditions();
    bool IsSummaryConditionShown(const QString& fieldName) const;
    void BuildHiddenSummaryList();
    static void CopyOfferedItems(const TSelectItems& source, TSelectItems& target);
    // Items of components the product switches off for this form: neither chosen nor offered nor fixed.
    void HideSwitchedOffGroupItems(TSelectItems& items);
    void OrderGroupItemsByLayout();
    // "汇总条件": the chooser in a window of its own; "配置报表汇总条件": the offered fields.
    void ActCollectConditionExecute();
    // True when the set-up ended with OK.
    bool VQ_2_ActCollectConIndivExecute();
    // Run the two windows; tests answer in their place.
    std::function<int(class TVQCollectConditionForm&)> RunCollectConditionWindow;
    std::function<int(class TCollectConSettingForm&)> RunCollectSettingWindow;
    // Captions of the last report's group fields: the grid's labels, or the
    // level captions ("产品类别一级", "月") of level fields; " " for a field the grid lacks.
    QString GetGroupFieldCaptions() const;
    QString GetGroupLevelCaptions() const;
    int GetGroupFieldCount() const;
    // The bill-state condition for the kinds, under this form's registered code.
    QString GetBillStateCondition(const QString& billKinds, int mode = 0) const;

    // --- virtual operations (heirs override) -----------------------------------
    void SetPope() override;
    void SendListInfo(int kind) override;
    // Shows and hides the remembered columns by what the active page shows:
    // detail columns only while detail rows are open.
    virtual void ApplyColumnVisibility();
    virtual void GetViewSql(TSelectItems& items, QString& sql) {}
    virtual void SetQueryParams(TParameters& params, bool emptyRun) {}
    // Whether the query's parameters are set on the window's thread before the
    // report's thread starts, and the thread takes those values: the heir's
    // SetQueryParams then reads its condition controls where they live.
    virtual bool SetsQueryParamsBeforeThread() const { return false; }
    virtual void BeforeQuery(TDataSet& result) {}
    virtual void AfterQuery(TDataSet& result);
    virtual void InitGroupItems(TSelectItems& items) {}
    virtual void SetupDataSetFields(TDataSet& dataSet) {}
    // The field's label, or the caption of the grouping it is the code or name of when the label is its name.
    QString groupedFieldTitle(const TField& field) const;
    virtual void GetColumnOrder(QString& columns) {}
    virtual bool UseTempView() { return true; }
    // Whether a query may ask the report's procedure for its groups and read
    // a group's rows only when they are shown (TGroupedResult).
    virtual bool QueriesGroups() const { return false; }
    // Reads the rows of every group not read yet, for what walks all rows:
    // sorting by a column, export, print, drill, trends, a saved report.
    void ReadAllRows();
    virtual bool CanSortByColumn() { return true; }
    virtual void InitTotalVariants(TAggregateList& list) {}
    virtual void CreatePages();
    virtual void AfterRowsShown() {}
    virtual void MapGroupFields(const QString& list, QString& mapped) { mapped = list; }
    virtual void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) {}
    virtual void CanLinkColumn(TVariant& aggregate, bool& include) {}
    virtual void AfterFilterChanged(const QString& filter) {}
    virtual void SetupFieldEvents(TDataSet& dataSet) {}
    virtual void AfterPageChanged();
    virtual void SortAllLevels(bool ascending);
    virtual void BeforeExport() {}
    virtual void AfterExport() {}
    virtual void ExpandDeepestLevel();
    virtual void ApplyDataLimits() {}
    virtual QString AddExportRows(int row, int columnCount) { return {}; }
    virtual void AfterCreate() {}
    virtual bool HasZeroColumnSwitch() { return false; }
    virtual bool CheckQueryConditions() { return true; }
    // Opens the bill of the current row that the clicked bill-number column
    // names (its kind column from the bill-trace mapping of this form's class).
    virtual void OpenSourceBill(const QString& columnFieldName);
    // The bill-number columns the bill-trace mapping names for this class, drawn as links that open the row's bill.
    TGridEhLink* GridLink = nullptr;
    // Opens a bill (kind, number); tests answer in its place.
    std::function<void(const QString&, const QString&)> OnOpenBill;
    // The grid printer's texts: six lines above the grid (line 2 the title,
    // line 6 empty) and the footer's centre with the date and the operator.
    virtual void SetPrintHeader();
    QStringList PrintBeforeGridText;
    QString PrintFooterCentre;
    QString PrintTitle;
    // The statistic (numeric aggregate) fields, lower case; heirs may name
    // them instead (a comma list) through GetZeroCheckFields.
    QStringList StatFields;
    virtual QString GetZeroCheckFields() { return {}; }
    // The grid's columns between queries.
    QStringList RememberedColumns;
    bool GroupTotalColumnsOn = false;
    bool NoSavedLayout = true;
    // The columns that may show (the heir's column order and its lookup fields); empty: every data column.
    QString ShownColumnList;
    // Lookup fields heirs declare (in AfterCreate): the names and other
    // columns a lookup source holds for a code of the result join the result
    // after each query, and may show in the grid.
    std::vector<TInfoObject> LookupBindings;
    void AddLookupBinding(ISelectSource* control, TDataSet& dataSet, const QString& fieldName);
    // The lookup fields of all bindings, a comma list.
    QString LookupFieldList() const { return JoinField3Lists(LookupBindings); }
    // The column widths: fitted to titles and texts after pages, levels and layouts change.
    TGridColumnAutoFit* ColumnFit = nullptr;
    void AutoFitColumns();
    // Fits the widths once, 100 ms later (after a saved report is shown).
    QTimer* TimerColWidth = nullptr;
    void StartColumnWidthTimer();
    // The column groups registered for the form's class: grouped titles
    // ("进货|单价") and their columns kept together.
    std::unique_ptr<TGroupProcess> GroupProcess;
    void ApplyGroupedTitles();
    void ArrangeGroupedColumns();
    // The operator's layout of the report grid ("GridConnect" under the
    // form's name); without one the statistic columns are arranged by code.
    void StoreGridLayout();
    void LoadGridLayout();
    // After a report layout was applied to the form.
    void RefreshColumnsAfterCondition();
    // The chooser's lists one height, within the condition pages.
    void FitLevelChooserHeights();
    // Total columns that are zero on every shown detail row (of a real-number
    // type, remembered as visible); heirs that offer the switch (HasZeroColumnSwitch) hide them on request.
    QStringList ZeroColumns;
    bool ShowZeroColumns = true;
    void FindZeroColumns(const QStringList& totals);
    void UpdateZeroColumnSwitch();
    void ApplyZeroColumnVisibility(bool show);
    void SetZeroColumnSwitchVisible(bool visible);
    // "隐藏为零列" / "显示为零列", and the check box's click.
    void VQ_2_ActShowZerocolExecute();
    void VQ_2_ShowZeroColClick();
    // "行高": the grid's rows made higher or lower, the pages paged again; tests answer the dialog.
    void VQ_2_ActSetRowHeightExecute();
    std::function<int(class TForm&)> RunRowHeightDialog;
    // Shows or hides the columns of one column group (their titles read "caption|title").
    void SetColumnGroupVisible(const QString& caption, bool visible);
    // The login of the super user: every right, every stored report.
    static constexpr int SuperUserLogin = 1;
    // The handle whose money, quantity and cost rights decide the grid's columns.
    static constexpr int MonNumCostHandle = 301;
    // The statistic columns, in their order, directly behind the fixed (level) columns.
    void GroupTotalColumns();
    void SetAutoFit(bool on);
    void RememberVisibleColumns();
    void RestoreVisibleColumns();
    bool HasDetailRowsShown() const;
    // "输出XML": the grid as an XML file in the temporary folder, then opened.
    void actExportXMLExecute();
    // Writes a grid as XML (the import-and-export routines give it); opens a file (tests answer).
    static std::function<void(TDBGrid&, const QString&)>& GridXmlWriter();
    std::function<void(const QString&)> OpenFile;
    // Put back a level column moved by the user, or a data column moved in front of one.
    void ReportListColumnMoved(int from, int to);

    // The merged summary column and the place of the totals.
    bool NotMerged = true;
    QString MergedFields;
    int MergeFirst = 0;
    int MergeLast = 0;
    int MergedCount = 0;
    // "合并汇总列": chooses the columns in the merged-columns window (merging
    // on OK), or, while merged, merges no more.
    void ActUnitedColumnExecute();
    // Runs the merged-columns window; tests answer in its place.
    std::function<int(class TVQUnitedColumnForm&)> RunMergeWindow;
    // True (after its message) when a chosen group field has no visible grid column.
    bool CheckMergeFieldsPresent();
    bool MergeCheckFailed = false;
    // Keeps a merge over a new grouping only while its fields stay a run of
    // whole neighbouring group fields.
    void SyncMergedColumns();
    void SetMergedOn(bool on);
    void SetTotalsBelow(bool below);
    // Rebuilds the active page's screen after the scroll bar moved; the
    // current row stays current while it is on the screen.
    void ScrollBarChange();
    // The scroll position before the latest move, and the wheel's turn not yet a whole row.
    int LastScrollPos = 0;
    int WheelDelta = 0;
    // Sorts by a grid column as a title click does: up first, down next.
    void SortByColumn(const QString& fieldName);

signals:
    void reportFinished();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(TCloseAction& action) override;
    void FormDestroy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A hidden report leaves the side display empty when it showed this report's fields.
    void hideEvent(QHideEvent* event) override;

private:
    friend class TReportPage;
    // The parameters SetQueryParams gave on the window's thread for the running query.
    std::unique_ptr<TParameters> m_queryParams;
    void buildMenus();
    bool isMergedLevel(const TRecordNode* node) const;
    TRecordNode* upToMergeStart(TRecordNode* node) const;
    QString columnTitleOf(const QString& fieldName) const;
    void updateChartHint(TAction* action);
    bool choosePrintTemplate(bool preview);
    void setHostHeight(QWidget* host, int height);
    void foldConditionHost();
    void moveToTop(QWidget* panel, int index);
    void afterConditionToggle();
    void buildConditionHosts();
    void foldConditionsAfterReport();
    static bool hasShownCondition(const TControlGroup& groups);
    void printTemplateNow();
    bool commonReportHover(QObject* watched, QEvent* event);
    friend class TReportThread;
    void buildLayout();
    void buildActions();
    void refreshScrollBar();
    // A row down or up, as the arrow keys move on the page: at its edge the page moves.
    void moveOneRow(bool down);
    void prepareGridColumns();
    // Hides the money, quantity and cost columns the operator may not see.
    void applyMonNumCostLeash();
    void arrangeLevelColumns();
    // A formatted page: the item names (and the marks) in front, fixed.
    void arrangeItemColumns();
    void hideGroupingOnFormattedPage();
    // The filter panel shows while it holds a shown control.
    void updatePanelRefresh();
    void showReportError(const QString& text);
    // The report thread's steps that run on the GUI thread.
    Q_INVOKABLE void threadBegin();
    Q_INVOKABLE void threadBeforeQuery();
    Q_INVOKABLE void threadBuildPages();
    Q_INVOKABLE void threadAfterQuery();
    Q_INVOKABLE void threadFinish(const QString& error);

    bool groupIsShown(int group) const;
    // Writes the report to the ".repo" file typed (the extension added when missing).
    // The file written, empty when none was.
    QString writeReportFile(const QString& typed);
    // Position -> group index of the last layout.
    std::map<int, int> m_layoutPositions;
    QString m_completeCaption;
    QString m_tempViewName;
    // Whether the temporary table is made (the dialect has no DROP … IF EXISTS).
    bool m_tempViewMade = false;
    Event<TDataSet&>::Connection m_dateLevelEvent;
    Event<TDataSet&>::Connection m_gridScroll;
    std::unique_ptr<class TOperationLogByDB> m_operationLog;
    std::unique_ptr<TMonNumCostList> m_leash;
    std::unique_ptr<class TObjectSourceFrom> m_objectSource;
    std::unique_ptr<class TVQCollectConditionForm> m_collectWindow;
    std::unique_ptr<class TCollectConSettingForm> m_collectSetting;
    std::unique_ptr<class TQueryConSettingForm> m_querySetting;
    void prepareSummaryConditions();
    void applyShownSummaryFields(bool withLayout);
    bool m_shownOnce = false;
    QPointer<TReportThread> m_thread;
    TDataSource m_reviewSource;
    std::unique_ptr<TForm> m_reviewWindow;
    QString m_sortField;
    bool m_sortAscending = true;
};

// The caption of a group column that is a level of a class item ("产品类别一级",
// "月"); empty for any other column.
QString LevelCaption(const TSelectItems& items, const QString& column);

// Rows of `lineHeight` pixels (plus a one-pixel line) and `extraLines` more
// lines each that fit below the title: (client - title - 2) div ((line + 1) x (extra + 1)).
int ReportRowsPerPage(int clientHeight, int titleHeight, int lineHeight, int extraLines);

} // namespace orvia
