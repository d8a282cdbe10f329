#pragma once
// The tab bar of column classes above a form's result grid: one flat tab per
// class the operator keeps for the form and grid; choosing a tab arranges the
// grid's columns as that class says and tells the grid's layout keeper which
// class is in use, so that the keeper saves later changes into it. The bar
// stays hidden while there is at most one class.

#include "platform/interfaces/ColumnSchemeText.h"

#include <QObject>
#include <functional>

class QTabWidget;
class QWidget;

namespace orvia {

class IGridLayoutStore;
class TDBGrid;
class TGridEx;

class TFieldGroupNavi : public QObject {
public:
    // Puts the (hidden) tab panel on top of the parent.
    TFieldGroupNavi(IGridLayoutStore& store, QWidget* parent);

    QWidget* TabPanel = nullptr;
    QTabWidget* TabControl = nullptr;

    // The grid's layout keeper; the grid is taken from it.
    void SetLayoutKeeper(TGridEx* keeper);
    // Kept for the owner: its class-setting action and the detail forms' value.
    void SetSettingHandler(std::function<void()> handler, QWidget* form);
    void SetDetailValue(int value) { m_detailValue = value; }
    int DetailValue() const { return m_detailValue; }
    const std::function<void()>& SettingHandler() const { return m_settingHandler; }
    QWidget* SettingForm() const { return m_settingForm; }

    // Reads the classes, fills the tabs and applies the first one (or
    // "标准模式" when there is none).
    void LoadGroups(const QString& handlerNo, const QString& formsMark, TDBGrid* grid);
    // Reads the names again and lays the bar out.
    void RefreshTabs();
    // Writes the grid's visible columns, in their order, into the class of
    // the selected tab.
    void SaveCurrentPage();
    QString CurrentClass() const;
    // Selects the class's tab without arranging the grid again (the caller
    // already did); the first tab when the class has none. True when found.
    bool SelectClass(const QString& name);

private:
    QString tableMark() const;
    void readPages();
    void fillTabs();
    void applyClass(const QString& name);

    IGridLayoutStore& m_store;
    TGridEx* m_keeper = nullptr;
    TDBGrid* m_grid = nullptr;
    QString m_handlerNo;
    QString m_formsMark;
    TColumnSchemeText m_pages;
    std::function<void()> m_settingHandler;
    QWidget* m_settingForm = nullptr;
    int m_detailValue = 0;
    bool m_filling = false;
};

} // namespace orvia
