#pragma once
// "我的报表": every report of the product as menu entries, those the operator
// may not open drawn grey, user-defined report templates after their reports.
// Two views: "系统" (one module per top system) and "列表" (one module of all,
// each report once, under its lowest system number). "我的单据" and "我的基础"
// derive from it and choose their own rows.

#include "app/desktop/MenuEntryClick.h"
#include "app/desktop/TReportTemplates.h"
#include "framework/forms/TvqStandardForm.h"

#include <vector>

class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;

namespace orvia {

class TMenuData;
class TMenuModule;

class TReportPanelForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportPanelForm(QWidget* parent = nullptr);

    // The main window's entry after opening the form: loads once and builds.
    virtual void PreparePanel(const TMenuData& menu);
    TMenuEntryRunner Runner;

    enum { SystemView = 0, ListView = 1 };
    int ViewMode() const { return m_viewMode; }
    void SetViewMode(int mode);
    QList<TMenuModule*> Modules() const;
    void MenuItemClick(const TMenuEntry& entry);

    QWidget* PanelTop;
    QPushButton* BtnClose;
    QScrollArea* panBase;
    QWidget* PanelRoot;
    QWidget* PanelBottom;
    QWidget* SysTypeNo;
    QRadioButton* SysTypeSys;
    QRadioButton* SysTypeList;

protected:
    void DoFunControl() override {}
    bool HasObjectNo() const override { return false; }

    struct Group {
        QString No, Name;
    };
    virtual void LoadPanelData();
    // The entries of one group in the current view.
    virtual std::vector<TMenuEntry> FilterObjects(const QString& groupNo);
    virtual void BuildPanels();
    std::vector<Group>& CurrentGroups() { return m_viewMode == ListView ? ListGroups : SystemGroups; }
    // The objects below a system ("/no/" in their path), once each, in menu order.
    std::vector<TMenuEntry> ObjectsBelow(const QString& sysNo, const std::function<bool(int objectType)>& take) const;
    // Every object once, under its lowest system number, in menu order.
    std::vector<TMenuEntry> ObjectsOnce(const std::function<bool(int objectType)>& take) const;
    std::vector<Group> TopSystems() const;

    const TMenuData* m_menu = nullptr;
    std::vector<Group> SystemGroups;
    std::vector<Group> ListGroups;
    TReportTemplates Templates;
    bool Loaded = false;

private:
    int m_viewMode = SystemView;
    QVBoxLayout* m_modules;
};

} // namespace orvia
