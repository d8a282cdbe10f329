#pragma once
// The query window of a form that offers query templates ("查询窗"): the
// form's condition panel laid out for the chosen tab, one tab per template
// of the operator's list, per special query of the form, and "通用查询";
// the template actions (new, copy, edit, delete, choose the list, sort, the
// default on entry), the object's condition configuration and positions,
// and the registration of condition fields in maintenance mode.

#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TvqDialog.h"

#include <QPointer>
#include <array>
#include <initializer_list>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabBar;

namespace orvia {

class TCondEditDialog;
class TDataSet;
class TQueryTemplate;
class TVQCondViewForm;

// A special query of the form: its action names and shows the tab.
struct TSpecQueryItem {
    QString Key;          // "F_" + the action's name
    QAction* Action = nullptr;
    QWidget* Panel = nullptr;
    bool DirectRun = false;
};

class TVQQueryTemplateDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQQueryTemplateDlg(QWidget* parent = nullptr);
    ~TVQQueryTemplateDlg() override;

    // --- set by the form -------------------------------------------------------
    bool UseTemplates = true;
    QString ListSql, ListTable, KeyField;
    QString FormCaption;
    bool CanConfigure = false;
    bool SizeFromControls = false;
    TDataSet* ListDataSet = nullptr; // for the registration of condition fields
    void SetObjectNo(const QString& text);
    const QString& ObjectNoText() const { return m_objectNo; }
    // The form's condition panel moves into the window.
    void SetPanel(QWidget* panel);
    QWidget* Panel() const { return m_panel; }

    bool Init(const std::vector<TSpecQueryItem>& special = {});
    void SetExtraCondition(const QString& text);
    // Binds a condition of the object to the panel's controls (before Init: bound by Init).
    void AddTemplateCondition(const QString& condField, const QString& value1Name, const QString& otherNames,
                              const QString& value2Name);
    // The same for rows of a condition panel laid out in rows of a caption and a control: each
    // row's caption is bound with its controls (named "L" + the control where it has no name).
    struct TPanelCondition {
        const char *field, *control, *second;
    };
    void AddPanelConditions(QWidget& panel, std::initializer_list<TPanelCondition> rows);
    void TakeSnapshot();

    // --- at query time -----------------------------------------------------------
    void SelectTemplate(const QString& key);
    QStringList GetDirectRunList() const;
    TSqlCondition BuildCondition() const;
    bool CheckTemplate(const QString& templateNo);
    QString CurrentTemplateNo = QStringLiteral("0");
    QString ShownTemplateNo;

    TQueryTemplate* Template() const { return m_template.get(); }
    bool IsSuperUser = false;
    bool HasCustomQueryRight = false;

    // --- components ----------------------------------------------------------------
    QFrame* Panel1;
    QTabBar* TabControlGroup;
    QPushButton* btnAdd;
    QScrollArea* FQueryPanShow;
    QPushButton* BitBtn3;
    QMenu* QueryPopupMenu;
    QPushButton* btnPosition;
    QPushButton* btnSort;
    QPushButton* btnSetCondition;
    QPushButton* btnSet;
    QPushButton* btnUnSet;
    QPushButton* BitBtn2;
    QPushButton* btnYes;
    QFrame* VQ_3_QueryMaker;
    QLineEdit* VQ_3_ConMaker;
    QAction* ActCondNew;
    QAction* VQ_3_ActCondNewCopy;
    QAction* ActCondEidt;
    QAction* ActCondDel;
    QAction* ActCondAdd;
    QAction* ActSort;
    QAction* actSetCondition;
    QAction* actSetConditionEx;
    QAction* ActSetConditionEx_1;
    QAction* ActSetEnterShow;
    QAction* ActUnEnterShow;
    QAction* ActcondReg;
    QAction* ActQueryDeclared;

    void RefreshTabs(int index);
    void UpdateButtons();
    void UpdateMakerDisplay();
    bool IsMaker(const QString& templateNo) const;
    void OpenEditor(const QString& templateNo, bool copy);
    TCondEditDialog* Editor() const { return m_editor; }

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    bool noRight() const { return !IsSuperUser && !HasCustomQueryRight; }
    void tabChanged(int index);
    void showSpecial(const TSpecQueryItem& item);
    void chooseList();
    void sortTemplates();
    void configure();
    void adjustPositions();
    void registerConditions();
    bool checkRight() const;

    QString m_objectNo = QStringLiteral("0");
    QPointer<QWidget> m_panel;
    std::unique_ptr<TQueryTemplate> m_template;
    std::vector<TSpecQueryItem> m_special;
    // Conditions a form registers before Init made the template: bound there.
    std::vector<std::array<QString, 4>> m_pendingConditions;
    TCondEditDialog* m_editor = nullptr;
    TVQCondViewForm* m_groupView = nullptr;
    int m_previousTab = -1;
    bool m_tabsBuilt = false;
    bool m_changing = false;
};

} // namespace orvia
