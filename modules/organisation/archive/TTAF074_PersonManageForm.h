#pragma once
// "员工档案": the personal archive of one employee at a time. On the left the
// companies, the departments and a name filter choose the employee from the
// list of employees with a department in use; on the right a summary page
// and the eight record pages. A page being edited keeps its tab; choosing
// another employee is refused too while a page holds changes. "编码基础设置" opens the
// HR code tables.

#include "framework/forms/TvqStandardForm.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Event.h"

#include <array>

class QLineEdit;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace orvia {
class TActionList;
class TGridColumnAutoFit;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::organisation {

class TPersonManageForm;
class TTAX017_4Form;

class TTAF074_PersonManageForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF074_PersonManageForm(QWidget* parent = nullptr);
    ~TTAF074_PersonManageForm() override;

    // Whose archive is shown; nothing is reloaded until the window shows or a tab changes.
    void SetArchiveEmployee(const QString& empNo);
    const QString& ArchiveEmployee() const { return m_empNo; }
    // The page of slot 0 ("TAX017", the summary) to 8, made on first use and given the employee.
    void ShowRecordPage(int slot);
    virtual void FilterArchiveEmployees();

    TTAX017_4Form* SummaryPage() const { return m_summary; }
    TPersonManageForm* RecordPage(int slot) const { return slot >= 1 && slot <= 8 ? m_pages[slot - 1] : nullptr; }
    // The record page of the current tab, or null on "全部内容".
    TPersonManageForm* CurrentPage() const;

    TADODataSet datasetCom;
    TADODataSet datasetDept;
    TADODataSet datasetEmp;
    QTreeWidget* ComTreeView = nullptr;
    QTreeWidget* DeptTreeView = nullptr;
    QLineEdit* EmpNmEdit = nullptr;
    TDBGrid* gridResult = nullptr;
    QTabWidget* TabControl1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QMenu* PopupBasicSet = nullptr;
    // Started by the show, once: lays every page out by passing the last tab.
    QTimer* Timer1 = nullptr;
    void Timer1Timer();
    TActionList* CodeActions = nullptr;
    // The menu the tab control pops up on a click of its active tab (the page's), or null.
    QMenu* TabPopup() const { return m_tabPopup; }

    static const std::array<const char*, 9>& SlotCodes();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void openDataSets();
    void fillTrees();
    void employeeRowChanged();
    void tabChanged(int index);
    void openCodeTable(const QMetaObject* formClass);
    bool acceptsRow(TDataSet& rows);

    QString m_empNo;
    TTAX017_4Form* m_summary = nullptr;
    std::array<TPersonManageForm*, 8> m_pages{};
    QMenu* m_tabPopup = nullptr;
    TGridColumnAutoFit* m_fitter = nullptr;
    int m_shownTab = 0;
    bool m_revertingTab = false;
    bool m_revertingRow = false;
    QString m_deptPath, m_comNo, m_name;
    std::vector<Event<TDataSet&>::Connection> m_events;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::organisation
