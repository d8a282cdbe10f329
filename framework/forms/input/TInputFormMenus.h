#pragma once
// The secondary actions of a bill input form: the three menus of related
// objects (A opens a related kind as the main window's menu would, B opens
// it modally, C the related reports), the user configurations of the kind,
// the bill settings and function configuration windows, the help actions,
// and the drop-down menus the form hands to its operation bar's buttons.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QAction;
#include <QMenu>

namespace orvia {

class TAction;
class TActionList;
class TDataSet;
class TMenuByBase;
class TvqBaseInputForm;

class TInputFormMenus : public QObject {
    Q_OBJECT
public:
    explicit TInputFormMenus(TvqBaseInputForm& form);

    // Builds the three menus; the "设置" action shows only when menu A has items.
    void DisposeMenuByBase();
    QMenu* MenuA() const { return m_menuA; }
    QMenu* MenuB() const { return m_menuB; }
    QMenu* MenuC() const { return m_menuC; }
    TMenuByBase* BuilderA() const { return m_builderA; }
    // Opens the item's bill kind through the main window's action for it (a
    // new menu action when it has none).
    void OpenRelatedObject(QAction* item);
    // Opens the form registered for the item's bill kind modally and frees it.
    void OpenRelatedObjectModal(QAction* item);
    // The rights part: the bill-settings flag, the reports action, the configuration menu.
    void ApplyRights();
    bool BillSettingsAllowed() const { return m_billSettings; }
    // Attaches the form's menus to the buttons of the handle rows.
    void SetOperateBarMenus(TDataSet& handleData);
    // The handle of the column-view button; null when the bar has none.
    const QVariant& ColumnViewHandle() const { return m_columnViewHandle; }

    void LoadConfigureMenu();
    void FillConfigureMenu(TDataSet& rows);
    QMenu* ConfigureMenu() const { return m_configureMenu; }
    void ConfigureMenuItemClick(QAction* item);
    void OpenConfigureForm(const QString& code);

    void BillSet();
    void FunCfg();
    void Help();
    // The help of the kind ("1" fields … "5" video) under the title; without
    // any, the question whether to go to the help centre.
    void HelpOfKind(const QString& kind, const QString& title, const QString& question);

private:
    void moveFunCfgLast(QMenu* menu);
    int runForm(QWidget* made);

    TvqBaseInputForm& m_form;
    TMenuByBase* m_builderA = nullptr;
    TMenuByBase* m_builderB = nullptr;
    TMenuByBase* m_builderC = nullptr;
    QPointer<QMenu> m_menuA, m_menuB, m_menuC;
    QMenu* m_configureMenu;
    TActionList* m_relatedActions = nullptr;
    bool m_billSettings = false;
    QVariant m_columnViewHandle;
};

} // namespace orvia
