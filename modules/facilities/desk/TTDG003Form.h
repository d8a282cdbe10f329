#pragma once
// "设施管理台面": the facilities by kind and class, their use numbers and who
// uses them, and every facility action. The first tab ("员工查看") lists the
// numbers in use by employee and department; each kind's tab shows its class
// tree and either its facilities with their use numbers (kinds with use
// numbers) or its facilities with their single use (kinds without). The use
// filter ("全 部", "空 闲", "在 用") and the two state boxes narrow the lists;
// the kind, class and facility menus start the work, as the operator's
// rights allow.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqStandardForm.h"

#include <QHash>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolButton;

namespace orvia {
class TDataSource;
class TDBGrid;
class TGridColumnAutoFit;
class TGridSelect;
class TSigleNaviTreeView;
class TvqDialog;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::facilities {

class TTDG001Form;
class TTDG003_10Form;

class TTDG003Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDG003Form(QWidget* parent = nullptr);
    ~TTDG003Form() override;

    enum UseFilter { All = 0, Free = 1, InUse = 2 };

    // Kind number of the chosen tab, empty on the employee tab.
    QString GetTabKindNo() const;
    void FillKindTabs();
    // Kind number of the chosen tree node, empty when none.
    QString GetNodeKindNo() const;
    // Whether a kind the lists concern has several use numbers.
    bool CheckedKindsUseNumbers() const;
    void QueryByChecks();
    void RefreshLists();
    void SetUseFilter(UseFilter filter);
    // Mode 0 the first node, 1 the node of the ID, 2 the last.
    void SelectTreeNode(int mode, const QString& id = {});
    void QueryEmployees();

    // Facility actions; an empty text when the action ran, else what refused it.
    QString RegisterUses(int mode);
    QString ReturnUses();
    QString DeleteKind();
    QString DeleteClass();
    void AppendClass();
    void EditClass();
    // "新增种类" and "修改种类": the kind form, then the tabs filled again.
    void AppendKind();
    void EditKind();
    // "设施登记", "设施查看", "导 入" and "导 出" on the chosen node.
    QString RegisterFacilities();
    void ViewFacilities();
    QString ImportFacilities();
    void ExportFacilities();

    TADODataSet dsTDG003, dsTDG005, UnUsedNoDataSet, DataSetResult;
    QTabBar* KindTabs() const { return m_tabs; }
    TSigleNaviTreeView* ClassTree() const { return m_tree; }
    TDBGrid* FacilityGrid() const { return m_facilityGrid; }
    TDBGrid* UseNumberGrid() const { return m_numberGrid; }
    TDBGrid* UnUsedNoGrid() const { return m_singleGrid; }
    TDBGrid* ResultGrid() const { return m_employeeGrid; }
    TGridSelect* FacilityChoice() const { return m_facilityChoice.get(); }
    TGridSelect* UseNumberChoice() const { return m_numberChoice.get(); }
    TGridSelect* SingleChoice() const { return m_singleChoice.get(); }
    // The check-all boxes over the check columns of the facility, use-number and facility-and-use lists.
    QCheckBox* CheckAll(int list) const { return m_checkAll[list]; }
    QCheckBox* StopEMent() const { return m_stopped; }
    QCheckBox* StartEment() const { return m_started; }
    QRadioButton* UsedGroup(UseFilter f) const { return m_useFilter[f]; }
    TvqLookUpComboBox2* QDeptNo() const { return m_dept; }
    TvqLookUpComboBox2* QEmpNo() const { return m_emp; }
    QLabel* RecordCount() const { return m_count; }
    bool EmployeeView() const { return m_employeeView; }
    bool PairShown() const;
    QAction* DeskAction(const char* name) const;
    QMenu* KindMenu() const { return m_kindMenu; }
    QMenu* ClassMenu() const { return m_classMenu; }
    QMenu* FacilityMenu() const { return m_facilityMenu; }

    // Runs the desk's dialogs (tests answer them); none: shown modally.
    std::function<int(TvqDialog&)> runDialog;
    // Runs the kind and registration forms the desk opens (tests work in them); none: shown modally.
    std::function<void(TvqRootForm&)> runForm;
    // Writes the export (tests give a file); none: through the save dialog.
    std::function<bool(TDBGrid&, const QString& name)> exportGrid;

protected:
    void FormShow() override;

private:
    void buildKindView(QWidget* page);
    void buildEmployeeView(QWidget* page);
    void buildMenus(QWidget* bar);
    void tabChanged();
    void nodeClicked();
    void openList(TADODataSet& rows, const QString& sql, const bills::SqlArgs& args, TDBGrid* grid, std::unique_ptr<TGridSelect>& choice,
                  const char* key, const QStringList& shown, const char* labels, const char* order = nullptr);
    void openUseNumbers();
    void applyRights();
    void showCount();
    int run(TvqDialog& dialog);
    void runModal(TvqRootForm& form);
    bool leafChosen(const char* refusal);
    void openKinds(const std::function<bool(TTDG001Form&)>& prepare);
    QString listCondition(const QStringList& paths, bills::SqlArgs& args) const;
    QStringList checkedPaths() const;
    UseFilter useFilter() const;

    bool m_employeeView = true;
    bool m_shown = false;
    QString m_nodeKindNo, m_nodeKindName;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QStackedWidget* m_lists = nullptr;
    TSigleNaviTreeView* m_tree = nullptr;
    bool m_selecting = false;
    // The selected node of the tree (-1: none) and its ID.
    int currentNode() const;
    QString currentNodeId() const;
    TDBGrid *m_facilityGrid = nullptr, *m_numberGrid = nullptr, *m_singleGrid = nullptr, *m_employeeGrid = nullptr;
    TDataSource *m_facilitySource = nullptr, *m_numberSource = nullptr, *m_singleSource = nullptr, *m_employeeSource = nullptr;
    std::unique_ptr<TGridSelect> m_facilityChoice, m_numberChoice, m_singleChoice;
    QCheckBox *m_stopped = nullptr, *m_started = nullptr;
    QCheckBox* m_checkAll[3] = {};
    QRadioButton* m_useFilter[3] = {};
    QWidget* m_useBar = nullptr;
    TvqLookUpComboBox2 *m_dept = nullptr, *m_emp = nullptr;
    QLabel* m_count = nullptr;
    QMenu *m_kindMenu = nullptr, *m_classMenu = nullptr, *m_facilityMenu = nullptr;
    QToolButton *m_clsButton = nullptr, *m_facilityButton = nullptr;
    QTimer* m_scrollTimer = nullptr;
    QHash<const TDBGrid*, TGridColumnAutoFit*> m_fits;
    Event<TDataSet&>::Connection m_scrolled;
};

} // namespace orvia::modules::facilities
