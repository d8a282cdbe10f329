#pragma once
// "客户管理" as a view of the customers: the list is narrowed by three trees
// (customer classes, departments, and the employees of the chosen
// departments) and by trade, debt and related-record conditions; the
// folding panels at the right show the current customer's records. The
// units themselves are not edited here: marked customers are filed under a
// class by dropping them on the class tree (one class of each top-level tree
// at most) and assigned to an employee by dropping them on the employee tree
// while assignment is switched on, each drop in one transaction.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/ClientDataSet.h"

#include <QStringList>
#include <QTimer>
#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {
class TDateEdit;
class TDBTreeView;
class TNumEdit;
class TRevyDataFrame;
class TTreeNavigation;
class TvqFoldingPanel;
}

namespace orvia::modules::customers {

class TCustomerTradeQuery;

class TTAF071_CustForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071_CustForm(QWidget* parent = nullptr);
    ~TTAF071_CustForm() override;
    static TBillFormDescriptor Describe();

    // The trees at the left.
    TDBTreeView *TreeView = nullptr, *DeptTreeView = nullptr, *EmpTreeView = nullptr;
    TTreeNavigation* ClassNavigation() const { return m_classNav.get(); }
    TTreeNavigation* DeptNavigation() const { return m_deptNav.get(); }
    TTreeNavigation* EmpNavigation() const { return m_empNav.get(); }

    // The condition panel. The three choices are "全部", "存在", "不存在" (0, 1, 2).
    QLineEdit *wwDBEdit9 = nullptr, *wwDBEdit10 = nullptr, *wwDBEdit11 = nullptr;
    QButtonGroup *TradeGroup = nullptr, *CustDeptNo = nullptr, *CustMan = nullptr, *CustInfo = nullptr, *CustEvent = nullptr;
    TDateEdit *dtFrom = nullptr, *dtTo = nullptr, *CustInfoFrom = nullptr, *CustInfoTo = nullptr, *CustEventFrom = nullptr,
              *CustEventTo = nullptr;
    TNumEdit *SpinEditFrom = nullptr, *SpinEditTo = nullptr, *QkFrom = nullptr, *QkTo = nullptr;
    static void SetChoice(QButtonGroup* group, int index);

    // The panels at the right, in their order.
    enum Panel { TAD035Panel, TAD007Panel, TAD006Panel, TAD010Panel, TAD003Panel, TBD006Panel, TCC010Panel, VBC003Panel, CustCreditPanel };
    static constexpr int PanelCount = 9;
    TvqFoldingPanel* FoldingPanel(int panel) const { return m_panels[panel].panel; }
    // The embedded form of a panel (null until it was opened, and for the three fixed panels).
    TvqBaseCustomizeTableForm* PanelForm(int panel) const { return m_panels[panel].form; }
    TADODataSet TCC010DataSet;
    TClientDataSet VBC003DataSet, CustCreditDataSet;
    // The open panels read again for the current customer.
    void RefreshPanels();

    // Whether the operator's departments or employees on the unit object are limited.
    bool RightsRestricted() const { return m_restricted; }
    // "分配客户": dropping on the employee tree assigns only while it is on.
    TAction* actAssign = nullptr;
    QPushButton* BitBtn1 = nullptr;
    bool AssignMode() const { return m_assign; }
    void actAssignExecute();

    // The marked rows' customers (the current one when none is marked).
    QStringList DraggedUnits() const;
    // Whether a drag of customers may end on the node.
    bool AcceptsClassDrop(int node) const;
    bool AcceptsEmployeeDrop(int node) const;
    // Files the customers under the class node: their classes under the chosen node's top-level class go.
    // Answers whether it was done (a failure is shown and undone).
    bool FileUnderClass(int node, const QStringList& units);
    // Assigns the customers not yet assigned to the employee node; answers how many were.
    int AssignToEmployee(int node, const QStringList& units);
    // A drag that pauses over a folded class opens it.
    static constexpr int OpenPauseMs = 800;
    const QTimer& OpenTreeTimer() const { return m_openTimer; }

    // The list again under the trees and the condition panel.
    void Requery();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("CAUnitNo"); }
    QString GetViewName() override { return QStringLiteral("VAF071"); }
    TSqlCondition GetQueryCondition() const override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool NeedResultMark() const override { return true; }
    void ResultSorted() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PanelEntry {
        TvqFoldingPanel* panel = nullptr;
        TvqBaseCustomizeTableForm* form = nullptr;
        TRevyDataFrame* frame = nullptr;
        QString caption;
    };
    void listOpened(TDataSet& dataSet);
    void makeTrees();
    void makeConditionPanel();
    void makePanels();
    void makeNavigations();
    void panelExpanded(int panel);
    void ensurePanelForm(int panel);
    void loadEntries();
    void loadSales();
    void loadCredit();
    QString currentUnit() const;
    QStringList listedEmployees() const;
    bool mayAppend(const TvqBaseCustomizeTableForm* form) const;
    void appendClassCondition(TSqlCondition& c) const;
    void appendEmployeeCondition(TSqlCondition& c) const;
    void appendTradeCondition(TSqlCondition& c) const;
    void appendDebtCondition(TSqlCondition& c) const;
    void appendRelatedConditions(TSqlCondition& c) const;

    PanelEntry m_panels[PanelCount];
    std::unique_ptr<TTreeNavigation> m_classNav, m_deptNav, m_empNav;
    std::unique_ptr<TCustomerTradeQuery> m_sales;
    QWidget* m_column = nullptr;
    QTimer m_openTimer;
    int m_openNode = -1;
    QStringList m_allowedDepts, m_allowedEmps;
    bool m_restricted = false;
    bool m_assign = false;
    bool m_shown = false;
    bool m_querying = false;
};

} // namespace orvia::modules::customers
