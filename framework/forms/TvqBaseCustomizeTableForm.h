#pragma once
// The base of the code-table forms (departments, products, customers, units
// and the like): one table as a result grid, one record at a time edited in
// the input panel (embedded, or in a pop-up input dialog), records started
// and stopped with the 显示启用 / 显示停用 / 显示全部 choice below the grid,
// title-click sorting, footer sums, the current row as a field/value list,
// the Excel import and embedded child forms. Queries run through the
// query-template window with the form's condition panel, the query list of
// the query button and the quick-query combo ("查询直通车"). A module form
// declares its descriptor and answers the hooks that differ; the rest is here.
//
// After every save, start, stop or import the form tells the code-table
// dispatcher that the rows of its codes changed (GetRefreshCodes), so the
// lookups of every open form see the change.

#include "framework/forms/TConditionRows.h"
#include "framework/forms/TvqBaseInputForm.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTabBar;

namespace orvia {

class TColumn;
class TGridSelect;
class TGroupProcess;
class TImportFromExcelFrmEx;
class TQueryListMenu;
class TVQQueryTemplateDlg;
class TVQGridEhFooter;
class TValueListEditor;
class TvqCodeInputDialog;

namespace UseStates {
// The fields that mark a record in use (True) or stopped (False), in the
// order every check looks for them.
inline const char* const Fields[] = {"StopUseState", "StartUseState", "Start1State", "StartState"};
} // namespace UseStates

// Which rows the result shows.
enum class TUseView : uint8_t { InUse, Stopped, All };

class TvqBaseCustomizeTableForm : public TvqBaseInputForm {
    Q_OBJECT
public:
    explicit TvqBaseCustomizeTableForm(const TBillFormDescriptor& descriptor, QWidget* parent = nullptr);
    ~TvqBaseCustomizeTableForm() override;

    void SetFormState(uint8_t state) override;

    // Bit 1: conditions entered in the embedded panel; bit 2: records edited in
    // the embedded panel. Cleared bits use the pop-up dialogs.
    uint8_t LayoutFlags = 0;
    bool EditsEmbedded() const { return LayoutFlags & 2; }
    // Whether the input dialog offers its continuous-input box when appending.
    bool ShowContinueBox = true;
    // Set by forms that open the code table only to add or edit one record.
    bool InputOnly = false;
    // The control that shows the field/value list of the current row; none in the base.
    QPointer<QWidget> ListPanelHost;

    // The use-state field the result has (the first of UseStates::Fields), or empty.
    QString GetUseStateFieldName() const;
    // Whether the current result row is stopped (its use-state field not True).
    bool CurrentRowStopped() const;
    TUseView UseView() const { return m_useView; }
    // 显示启用 / 显示停用 / 显示全部: the result's filter on the use-state field.
    void ShowInUse();
    void ShowStopped();
    void ShowAll();
    // Starts or stops the current record after the operator confirms.
    void SetStartUse() override;
    void SetStopUse() override;
    // Double click on a row: the current row in the input dialog.
    virtual void ShowInputDialog();
    void CloseInputDialog();
    // The current record in the input dialog, modally.
    void ShowBillModal() override;
    void UseInputDialogOnly() override;
    bool IsCodeTableForm() const override { return true; }
    TvqCodeInputDialog* InputDialog() const { return m_inputDialog; }
    // The result's record count in the status strip (phrase 1086).
    virtual void ShowRecordCount();
    // A code-table form opened from a lookup for one unit is told it here (the text a unit number, or
    // "unit;department"); by default it ignores it.
    virtual void WMOpenForUnit(const QString& text) {}
    // The field/value list from an XML text (children of the root with
    // attributes "caption" and "value").
    virtual void FillValueList(const QString& xml);
    // The current result row as that XML text, under the root "WLDW".
    QString CurrentRowXml() const;
    // Footer sums of the result grid (HasResultFooter).
    void RefreshResultFooter(bool recalc, bool reset);
    TVQGridEhFooter* ResultFooter() const { return m_footer.get(); }
    // The Excel import of the form's object (only with a TAS144 row for it).
    void Import();
    // Runs the import window (tests answer it); empty: shown modally.

    // Embedded child forms: a code-table form of the class (a form with a
    // Q_INVOKABLE constructor taking the parent) made on the form, its main
    // panel moved into the host. An existing child of the class is shown
    // again and the answer is null. A failure is raised with its reason.
    TvqBaseCustomizeTableForm* CreateChildForm(const QMetaObject& formClass, QWidget* host, const QString& key,
                                               bool keepPopupMenu, const QString& componentName, int objectNo);
    TvqBaseCustomizeTableForm* FindChildForm(const QString& key) const;

    // The check column (NeedResultMark): the ticked rows are what footers and operations act on.
    static inline const QString ResultMarkField = QStringLiteral("VQResultMark");
    TGridSelect* RowSelect() const { return m_rowSelect.get(); }
    QCheckBox* CheckAllBox() const { return m_checkAll; }
    // Above this count check-all asks whether to tick only the first rows; below 1 it ticks all.
    int CheckAllLimit = 200;
    bool AllChecked() const { return m_allChecked; }
    void ToggleCheckAll();

    QLabel* LabCount() const { return m_labCount; }
    QWidget* ShowOption() const { return m_showOption; }
    TValueListEditor* ListEditor() const { return m_listEditor; }
    QWidget* ListPanel() const { return m_listPanel; }
    QCheckBox* ContAppendBox() const { return m_contAppendBox; }
    // Whether the next record follows the one being added: the input dialog's continue box, or the
    // embedded panel's.
    bool ContinueInputChecked() const;
    QWidget* ChildHost() const { return m_childHost; }

    // ---- querying
    // Reads the list under the condition (the default condition alone when
    // empty); before the first list the default condition is added to it.
    void Query(const QString& condition = {}) override;
    // The query of actQuery ("查询"), of the query list's entries and of the
    // quick-query combo: the query window opens on the sender's query (a
    // fixed one runs at once); OK reads the list, Cancel restores the state.
    void QueryExecute(QAction* sender);
    // The query list: the operator's saved templates, the fixed query
    // panels, the bill-pool query and the general and custom queries.
    void BuildQueryList();
    void FillQueryComboBox();
    void SyncQueryComboBox();
    // "自定义查询": a new query template in the query window.
    void CustomQuery();
    // Goes to the row whose field chosen in cbxLocate holds the typed text.
    void LocateByInput();
    // A fixed query panel (a heir's own condition controls) offered in the
    // query list and as a tab of the query window; a direct one runs at
    // once. The panel's object name names the query, its window title is the caption.
    void AddQueryPanel(QWidget* panel, bool directRun = false);
    QMenu* MenuQueryList() const;
    const QList<QAction*>& QueryListActions() const;
    TVQQueryTemplateDlg* QueryDialog() const { return m_queryDialog; }
    // Runs the query window (tests answer it); empty: shown modally.
    std::function<int(TVQQueryTemplateDlg&)> runQueryTemplateDialog;
    // The query the query window shows: "0" general, a template number, or "F_" + a panel's name.
    QString CurrentQueryId;
    // The integer column the order field sorts on, when the list has one.
    static inline const QString OrderAliasName = QStringLiteral("PKCompositorField");
    QString OrderAlias;

    // The condition controls of the query window (heirs put theirs here),
    // with the locate panel.
    QFrame* panCondition() const { return m_panCondition; }
    // The rows of the heir's own conditions in panCondition ("panConditionEdits", made on first use).
    TConditionRows QueryPanelRows();
    QTabBar* TabSet() const { return m_tabSet; }
    QWidget* PanLocate() const { return m_panLocate; }
    QComboBox* cbxLocate() const { return m_cbxLocate; }
    QLineEdit* EdtLocate() const { return m_edtLocate; }
    QComboBox* QueryComboBox() const { return m_queryCombo; }
    QWidget* QueryBoxPanel() const { return m_queryBoxPanel; }
    QWidget* PanQueryClient() const { return m_panQueryClient; }

    // 打印: the ticked rows one after the other (after a question) when more
    // than one is ticked, else the current one.
    void PrintResult();
    // 打印预览: the ticked rows' records on one preview when more than one is
    // ticked, else the current one's.
    void PreviewResult();
    // The list's hint: the current row's memo and its remarks ("备注：").
    void ShowMemoHint();
    // The column groups of the list (those registered for the form's class
    // and gridResult): after each open the grouped fields' labels take their
    // group's caption ("进货|单价") unless some label carries one already.
    TGroupProcess* ColumnGroups() const { return m_columnGroups.get(); }
    void CheckColumnGroups();
    // 导出: the result grid to a workbook named the caption and the server's date.
    void ExportResult();

    // The ticked rows when there are any, else the current one.
    QString GetOperateKeys() override;
    QString GetVoucherBlNos() override;
    QString GetVoucherBlKindNo() override;
    // The query panel's condition as text ("1 = 1" when it holds none).
    QString GetDefaultCondition() const override;

protected:
    // The list keeps the statement's order: its title sort starts from none.
    void SortListByDefault() override {}
    // After the product's switches, once: the input and condition panels close their gaps.
    void ApplyFunctionConfig() override;
    // ---- hooks, in the order a heir usually needs them
    // The condition of the query panel: the descriptor's QueryConditions by default.
    virtual TSqlCondition GetQueryCondition() const;
    // The field that orders the rows by number when the table's keys are sequence numbers.
    virtual QString GetOrderFieldName() const { return GetKeyFieldName(); }
    // A condition the query window always keeps (a fixed bill kind, say).
    virtual QString GetFixedFilter() const { return {}; }
    // The query window's size for the controls of panCondition.
    virtual QSize GetConditionDialogSize() const;
    // The dispatch codes whose shared rows this table feeds.
    virtual QStringList GetRefreshCodes() const { return {}; }
    // Fields whose values no other row may have (the form's check beside the table's unique index).
    virtual QString GetUniqueFieldNames() const { return {}; }
    QString GetStopUseConfirmText() const override { return QStringLiteral("确定要停用当前记录吗？"); }
    // Footer: whether there is one, the fields never summed, the field that shows the count.
    virtual bool HasResultFooter() const { return false; }
    // Whether the result has the check column.
    virtual bool NeedResultMark() const { return false; }
    virtual void GridSelectChanged();
    virtual QString GetNoSumFieldNames() const { return QStringLiteral("Price,Taxrate"); }
    virtual QString GetFooterCountField() const
    {
        return datasetResult.FindField(ResultMarkField) ? ResultMarkField : GetKeyFieldName();
    }
    // Input dialog steps.
    virtual bool CanShowInputDialog() const { return true; }
    // Makes the input dialog once (later calls do nothing): the input panel moved into it, sized to
    // the panel's controls.
    void CreateInputDialog();
    // The sizes the dialog takes at each show when shown non-modally and modally; (-1, -1) keeps the
    // size it was made with (a non-modal show without a size of its own takes the modal one).
    virtual QPoint GetNonModalDialogSize() const { return {-1, -1}; }
    virtual QPoint GetInputDialogSize() const { return {-1, -1}; }
    virtual void BeforeShowAppendDialog() {}
    virtual void BeforeShowInputDialog() {}
    virtual void InputDialogPrepared() {}
    // After a title click sorted the result, and after a row change while child forms exist.
    virtual void ResultSorted() {}
    virtual void CreateChildForms() {}
    // Import settings.
    virtual QString GetImportTableName() const { return {}; }
    virtual QString GetImportExtra() const { return {}; }
    virtual bool GetImportAppendMode() const { return true; }
    virtual void RefreshAfterChange(const Variant& value);
    // The result's filter for the use view (the tree form adds its subtree).
    virtual void ApplyResultFilter();
    // After the operator chose another use view.
    virtual void UseViewChanged() {}

    void BeforePost() override;
    void SetPope() override;
    // The quick-filter bar works on the result grid; after it filtered, the count and the footer follow.
    void SetFilterPanelAndGrid() override;
    // The bar's query button gets the query list; the use choice shows only
    // when the bar has both the start and the stop button.
    void SetOperateBarMenus(TDataSet& handleData) override;
    void FilterChanged() override;
    void RefreshFilterState() override;
    void FormCreate() override;
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    // The keyboard rule of the input dialog: Enter or Tab in its last field goes to 确定, Enter there saves.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The work of the actions, for heirs that extend them.
    virtual void DoAppend();
    virtual void DoEdit();
    virtual void DoPost();
    virtual void DoCancel();
    // Refreshes the codes of GetRefreshCodes in the data module's dispatcher.
    void NotifyCodesChanged();
    // Reads the list again under the rule's condition and goes back to the key.
    void RequeryAndLocate(const Variant& key);
    // Reads the list under GetQueryCondition (with the rights), back on the key when one is given, and shows the
    // first or that row with its count; a failure is shown and answered false.
    bool ReadListUnderCondition(const Variant& key = Variant());
    // The master table of the form (the rule's master description).
    QString MasterTable() const;
    // Whether the post of the last DoPost got through.
    bool LastPostSaved() const { return m_lastPostSaved; }

private:
    bool m_panelsCompacted = false;
    void makeParts();
    void applyUseView();
    void showView(TUseView view);
    void initResultFooter();
    void refreshValueList();
    void showInputForEntry();
    void setUseState(bool inUse);
    void resultOpened();
    void makeRowSelect();
    QWidget* lastInputControl() const;
    void makeQueryParts();
    void ensureQueryDialog();
    void queryTimer();
    void queryPost();
    void queryCancel();
    void titleClicked(TColumn& column);
    void fillLocateFields();
    void addOrderAlias();
    QStringList tickedKeys() const;
    std::unique_ptr<TGroupProcess> m_columnGroups;
    // Runs the work with a routine that brings a ticked row's record onto the
    // form; the list returns to its former row afterwards.
    void withTickedShown(const std::function<void(const std::function<bool(const QString&)>&)>& work);

    TUseView m_useView = TUseView::InUse;
    QFrame* m_panelStatue = nullptr;
    QWidget* m_showOption = nullptr;
    QButtonGroup* m_showGroup = nullptr;
    QLabel* m_labCount = nullptr;
    QWidget* m_listPanel = nullptr;
    TValueListEditor* m_listEditor = nullptr;
    QWidget* m_checkPanel = nullptr;
    QCheckBox* m_contAppendBox = nullptr;
    QWidget* m_childHost = nullptr;
    TvqCodeInputDialog* m_inputDialog = nullptr; // a child of the form
    QWidget* m_panelHome = nullptr;                // where panSingleTable stood before the dialog took it
    std::unique_ptr<TVQGridEhFooter> m_footer;
    std::unique_ptr<TGridSelect> m_rowSelect;
    QCheckBox* m_checkAll = nullptr;
    bool m_allChecked = false;
    bool m_keyRuleOn = false;
    bool m_footerReady = false;
    bool m_lastPostSaved = false;
    bool m_listHostVisible = false;
    std::map<QString, QPointer<TvqBaseCustomizeTableForm>> m_childForms;
    // querying
    QPointer<QFrame> m_panCondition; // a child form's goes down with its host
    QTabBar* m_tabSet = nullptr;
    QWidget* m_panLocate = nullptr;
    QComboBox* m_cbxLocate = nullptr;
    QLineEdit* m_edtLocate = nullptr;
    QWidget* m_queryBoxPanel = nullptr;
    QWidget* m_panQueryClient = nullptr;
    QComboBox* m_queryCombo = nullptr;
    std::unique_ptr<TQueryListMenu> m_queryList;
    struct QueryPanel {
        QAction* action; // owned by the form
        QPointer<QWidget> panel;
        bool directRun;
    };
    std::vector<QueryPanel> m_queryPanels;
    TVQQueryTemplateDlg* m_queryDialog = nullptr; // a child of the form
    QTimer* m_queryTimer = nullptr;
    uint8_t m_stateBeforeQuery = 0;
    bool m_syncingCombo = false;
};

// The note a lookup sends the code-table form it opens, before it shows: the context the form is
// opened for (a unit number; unit ";" department for the person form).
struct TVQMDBLUToNewForm {
    static constexpr int Msg = 0xBBBC;
    QString Value;
    // Hands the note to the form; a form that is no table form does not take it.
    static bool Dispatch(QWidget* form, const QString& value);
};

} // namespace orvia
