#pragma once
// "格式报表维护窗": the user layouts of one standard report. It serves a live
// report window. Two modes: choosing (the chosen layout's number on OK) and
// upkeep (new, copy-new, change, delete, order). A new layout is named, then
// led through the steps of TLayoutWizard and written only when the last step
// ends; the report's step commands run one step on the current layout.

#include "framework/forms/TvqDialog.h"
#include "framework/forms/reportlayout/TReportSheetLoan.h"

#include <QStringList>

#include <vector>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTextEdit;

namespace orvia {

class TFoldingSection;
class TLayoutOverview;
class TLayoutWizard;
class TQueryConSettingForm;
class TReportTemplate;
class TvqReportFormExtend;

class TReportEditForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TReportEditForm(QWidget* parent = nullptr);
    ~TReportEditForm() override;

    // Bound once to the report window and its layout object.
    void AttachReportForm(TvqReportFormExtend& form, TReportTemplate& layouts);
    TReportTemplate* Template() const { return m_template; }

    // Choosing: true when there are layouts to offer; the chosen number after OK.
    bool SetChoosingMode();
    int ChosenNumber() const { return m_chosen; }
    // Upkeep, for an operator who may (or may not) change layouts.
    void SetMaintenanceMode(bool mayEdit);
    void SetShownQueryConditions(const QString& commaList);
    QStringList ShownQueryConditions() const { return m_shownConditions; }

    // The applied layout as "number=False"; the answer says "=TRUE" once it changed.
    void SetCurrentLayout(const QString& text);
    QString Answer() const;

    // The list and the name panel.
    QListWidget* Gridobject = nullptr;
    QLineEdit* ReportName = nullptr;
    QLineEdit* AboutReport = nullptr;
    QPushButton* BitBtn1New = nullptr;
    QPushButton* CopyNewBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtnDelete = nullptr;
    QPushButton* BitBtnTaxis = nullptr;
    QPushButton* CloseFormBtn = nullptr;
    QPushButton* BitBtn11 = nullptr;
    // "设为我的报表": for the super user, or when the function "122" is in use.
    QPushButton* BitBtnSaveMyReport = nullptr;
    TActionList* Actions = nullptr;
    // The chosen layout onto operators' report menus ("number,6"); false when none is chosen.
    bool SaveMyReport();
    // Runs the "设为我的报表" window with its entries; tests answer in its place.
    std::function<void(const QStringList&)> RunMyReports;

    // "新增": a layout of the report as it stands; "复制新增": a copy of the
    // chosen one; "修改": name and note, and the report's present state, into
    // the chosen one; "删除"; "排序": the chosen one a place up. Each answers
    // whether it was done (a refusal is shown).
    bool NewLayout();
    bool CopyNewLayout();
    bool ChangeLayout();
    bool DeleteLayout();
    bool MoveLayoutUp();
    // One step ("ActSetQueryCondition", "ActSetCollectCondition", "ActSetListFields",
    // "ActSetFilterCon") on the current layout, written when it ends with OK.
    bool RunStep(const QString& actionName);
    // The steps of new and changed layouts (made on attach).
    TLayoutWizard* Wizard() const { return m_wizard.get(); }
    // The list read again, the current layout chosen.
    void RefreshList();
    int SelectedNumber() const;
    // The layout the list window points at: chosen in the list, its name and note shown.
    void SelectTemplate(int number);
    bool MayEdit() const { return m_mayEdit; }
    // Only looking: the upkeep buttons and the name panel off.
    void SetViewOnly(bool on);

    // The name window: the name and note of a new layout, or of a copy of the chosen one.
    TvqDialog* NameWindow = nullptr;
    QLineEdit* NewName = nullptr;
    QLineEdit* NewNote = nullptr;
    QPushButton* ReportAffirmBtn = nullptr;
    // "新增" (the name window, then the steps) and "复制新增" through the name window;
    // true when a layout was made.
    bool ActionNewExecute();
    bool ActiCopyNewExecute();
    // Runs the name window; tests answer in its place.
    std::function<int(TReportEditForm&)> RunNameWindow;

    // The overview of the chosen layout: four folding sections ("查询条件", "汇总条件",
    // "列表字段", "过滤条件", the last only when the report has filter conditions), each a
    // grid with its "设置", and the description in ExpRichEdit.
    QScrollArea* ItemScrollBox = nullptr;
    TFoldingSection* Item_1_Panel = nullptr;
    TFoldingSection* Item_2_Panel = nullptr;
    TFoldingSection* Item_3_Panel = nullptr;
    TFoldingSection* Item_4_Panel = nullptr;
    QTableWidget* QueryTermGrid = nullptr;
    QTableWidget* CollectResultGrid = nullptr;
    QTableWidget* FieldResultGrid = nullptr;
    QTableWidget* FilterConResultGrid = nullptr;
    // The levels of the fixed summary row clicked in the overview: shown, not to be changed there.
    QListWidget* clbLevelView = nullptr;
    QTextEdit* ExpRichEdit = nullptr;
    // While the upkeep window is shown, the report's condition sheet and summary sheet stand in
    // its pages "过滤条件" and "汇总条件" (a still picture covers the report meanwhile); they go
    // back when the window is hidden, whichever way it closes.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetFilter = nullptr;
    QWidget* TabSheetTatol = nullptr;
    // The overview and description read again for the chosen layout.
    void RefreshOverview();
    // The window's height: 695, less the filter section when the report has no filter conditions.
    int OverviewHeight() const;

signals:
    // A layout was deleted: lists of the object read again.
    void TemplateDiscarded();

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildOverview(QWidget* host);
    void showOverview(const TLayoutOverview& overview);
    void showLevels(int row);
    bool mayWrite();
    // The name window's confirm: the name and note checked, then the layout made.
    void confirmName();
    bool validName(const QString& name, const QString& note);
    int runNameWindow(const QString& caption);
    // The report's present state into the layout, its chosen group fields kept chosen.
    void saveState(int number);
    bool selectedOrRefuse();
    void choose(int number);
    void fillNameFromSelection();

    // The query steps' "配置报表查询条件": the new choice after OK.
    std::optional<QStringList> configureQueryConditions();
    std::unique_ptr<TQueryConSettingForm> m_querySetting;
    std::unique_ptr<TLayoutWizard> m_wizard;
    TvqReportFormExtend* m_form = nullptr;
    TReportTemplate* m_template = nullptr;
    bool m_choosing = false;
    bool m_mayEdit = false;
    int m_chosen = 0;
    int m_current = 0;
    bool m_currentChanged = false;
    QStringList m_shownConditions;
    // 1: a new layout; 2: a copy of m_copySource.
    int m_nameMode = 0;
    int m_copySource = 0;
    int m_named = 0;
    // The layout the overview shows: the list's row, or the one the list window points at.
    int m_pointedAt = 0;
    // The report's sheets in PageControl1, and the picture over the report meanwhile; the
    // picture goes after the sheets are back (members end in reverse order).
    std::unique_ptr<QWidget> m_sheetCover;
    TReportSheetLoan m_sheets;
    // The summary rows of the overview: caption, fixed, levels.
    std::vector<std::pair<bool, QStringList>> m_overviewLevels;
};

} // namespace orvia
