#pragma once
// The desk of dynamic reports: every dynamic report (never a budget report)
// the operator may view or maintain as a panel of 200 × 110, four to a row,
// with its name, viewers, maintainers and maker. From the selected panel a
// report is made, edited or deleted, its viewers or maintainers changed (the
// server checks that the operator made or maintains it), or opened: its panel
// then fills the desk and hosts the report's view, with a menu of the view's
// actions.

#include "framework/forms/TvqStandardForm.h"

#include <QFrame>
#include <QStyle>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;

namespace orvia {
class TAction;
class TActionList;
class TvqLookUpComboBox2;
class TvqReportFormExtend;
}

namespace orvia::modules::dynamic {

class TReportPanel : public QFrame {
    Q_OBJECT
public:
    TReportPanel(const QString& reportNo, QWidget* parent);
    ~TReportPanel() override;
    // The texts of the title and the labels (viewers and maintainers cut at 27 GBK bytes).
    void UpdateTexts(const QString& name, const QString& viewers, const QString& maker, const QString& maintainers);
    // The report's view, made on the first opening (the multi-column one for a report with header fields).
    void OpenReportForm();
    void ExpandPanel(bool expanded);
    void BuildOperationMenu();
    // Closes and frees the view.
    void CloseReportForm();
    TvqReportFormExtend* ReportForm() const { return m_reportForm; }
    bool Expanded() const { return m_expanded; }

    QString ReportNo, ReportName, ColumnFlags, FieldNameList;
    bool MayMaintain = false, MayView = false;
    QLabel* PanelTitle = nullptr;
    QToolButton* SBtnmaximize = nullptr;
    // The expanded title (restore and operations buttons) and its line, made when the panel first expands.
    QFrame* PanelMaxTitle = nullptr;
    QLabel* MaxTitleLabel = nullptr;
    QToolButton* SBtnminimize = nullptr;
    QToolButton* SBOperate = nullptr;
    QFrame* PanelMaxline = nullptr;
    QFrame* SpacePanel = nullptr;
    QLabel *LabelExamineManNm = nullptr, *LabelMaintenanceManNm = nullptr, *LabelFRecManNm = nullptr;
    QFrame* PanelInfo = nullptr;
    QMenu* FPopupMenu = nullptr;
    // The data module and rights the view is made with.
    class TvqDM* DataModule = nullptr;
    std::function<void(TReportPanel*)> OnSelect;
    std::function<void(const QString& reportNo, const QString& name)> OnOpenEditor;
    std::function<void(TReportPanel*, bool expanded)> OnExpand;
    std::function<void()> OnCloseReport;
    // The opening of the report through its expand button ("查看报表" does the same).
    std::function<void(TReportPanel*)> OnOpenReport;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* panelButton(QWidget* owner, const QString& name, const QString& hint, QStyle::StandardPixmap icon);
    void makeExpandedTitle();
    QPointer<TvqReportFormExtend> m_reportForm;
    QRect m_savedBounds;
    bool m_expanded = false;
};

class TTAF221Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF221Form(QWidget* parent = nullptr);
    ~TTAF221Form() override;

    void BuildPanels();
    // The base fills the scroll box, or is as tall as its rows of panels need; an opened report fills the base.
    void FitBase();
    void SelectPanel(TReportPanel* panel);
    // The selected report's panel, looked up by its number.
    TReportPanel* SelectedPanel() const;
    QString SelectedReport;
    QMap<QString, TReportPanel*> Panels;
    // The definition editor on a report (empty: a new one); the view mode for a double click.
    void OpenEditor(const QString& reportNo, const QString& name);
    bool EditorMode = false;
    // "删除报表" and the two lists of the selected report; the messages in boxes.
    void DeleteReport();
    // Which 0 the viewers, 1 the maintainers; `choose` gives the new list of employee numbers (nullopt: cancelled).
    void ChangeList(int which, const std::function<std::optional<QStringList>(const QStringList& current)>& choose);
    // Whether the operator may by a list: an empty one gives everyone the right, the maker has it.
    static bool ListRight(const QString& list, const QString& maker, const QString& employee);
    // "查看报表" and the expand button: the view in the panel, the panel over the desk.
    void OpenReport(TReportPanel* panel);
    // "退出": the open report closes (not while it is being made), else the desk.
    void ActionCloseExecute();
    TReportPanel* ExpandedPanel() const { return m_expanded; }
    // Fired when a report is expanded (its view) or restored (none).
    std::function<void(TTAF221Form*, TvqReportFormExtend*)> OnActiveReportChange;
    // The employees chosen for a list (the hidden combo's multiple choice unless a test answers).
    std::function<std::optional<QStringList>(int which, const QStringList& current)> ChooseEmployees;
    // Shows the editor; tests answer in its place.
    std::function<int(QWidget& editor)> RunEditor;
    // The code the definition editor is registered under.
    static constexpr const char16_t* EditorCode = u"TAF221_Edit";

    QWidget* TopBar = nullptr;
    QToolButton* MainOpBtn = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QWidget* BasePanel = nullptr;
    // The hidden lists whose multiple choice changes a report's viewers (0) and
    // maintainers (1); made when a list is first changed.
    TvqLookUpComboBox2* ListCombo(int which);
    TvqLookUpComboBox2* ExamineMan = nullptr;
    TvqLookUpComboBox2* MaintenanceMan = nullptr;
    TAction *ActAppen = nullptr, *ActEdit = nullptr, *ActSeeMan = nullptr, *ActEditMan = nullptr, *ActDelete = nullptr,
            *ActQueryReport = nullptr, *ActionClose = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void expandChanged(TReportPanel* panel, bool expanded);
    void setupPanel(TReportPanel* panel);
    bool refuseMaintenance(const TReportPanel* panel);
    QString employeeNames(const QString& list) const;
    std::unique_ptr<TActionList> m_actions;
    QMap<QString, QString> m_names; // employee number -> name
    QPointer<QWidget> m_editor;
    TReportPanel* m_expanded = nullptr;
    int m_placed = 0; // panels placed by the last BuildPanels
};

} // namespace orvia::modules::dynamic
