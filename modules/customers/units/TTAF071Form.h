#pragma once
// "客户管理": the customer master. The list holds the customers the operator
// may see: without the right to view others' units (104 on the unit object)
// only those he manages or is related to; the navigation narrows it to an
// employee or department, by how the employee is linked (all, managed,
// related), and by name and target kind on the loaded rows. A new customer
// is entered with its first address, department and person; an operator
// without the modify right changes the customers he manages and no others
// (the server decides again in the save). The information window shows the
// current customer's addresses, departments, persons, related employees and
// information values.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/customers/common/TUnitClassColumns.h"
#include "modules/customers/common/TUnitSet.h"
#include "platform/ui/DataSource.h"

#include <QHash>
#include <QSet>

class QComboBox;
class QTreeWidget;
class QPushButton;
class QLineEdit;
class QTabBar;
class QTabWidget;

namespace orvia {
class TPickDialog;
class TvqBaseCustDialog;
class TDateEdit;
class TNumEdit;
class TvqLookUpComboBox2;
class TvqRootForm;
}

namespace orvia::modules::customers {

class TCAUnitTrees;
class TStaffRights;
class TTAF071_MessageImportForm;
class TSideColumn;
class TCustomerTradeQuery;
class TTAF071_CustKindForm;
class TTAD006_KForm;
class TCustomerInfoWindow;
class TExteriorUnitDynamicControl;
class TTAF071Rule;

class TTAF071Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071Form(QWidget* parent = nullptr);
    ~TTAF071Form() override;
    static TBillFormDescriptor Describe();

    // A new customer's first address, department and person (the "其它" page).
    TADODataSet DataSetTBD030, DataSetTAD003, DataSetTAD007;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheetMessage = nullptr;
    TExteriorUnitDynamicControl* EntryValues = nullptr;

    // The condition panel.
    QLineEdit *wwDBEdit9 = nullptr, *wwDBEdit10 = nullptr, *wwDBEdit11 = nullptr, *wwDBEdit18 = nullptr;
    QComboBox *QServiceMark = nullptr, *QSJMark = nullptr, *QJYMark = nullptr;
    // The trade condition of "交易客户" = "是": amount range, time range, product class.
    QWidget* PanelJY = nullptr;
    TNumEdit *SumFrom = nullptr, *SumTo = nullptr;
    TDateEdit *DateTimeFrom = nullptr, *DateTimeTo = nullptr;
    TvqLookUpComboBox2* BrdClsNo = nullptr;
    // "客户" or "供应商" (hidden: the list holds customers).
    QComboBox* TypeGroup = nullptr;
    TvqLookUpComboBox2* DCustType = nullptr;
    // Hidden: a department and an employee filtered by the rights as the navigation's boxes are.
    TvqLookUpComboBox2 *QDeptNo = nullptr, *QEmpNo = nullptr;
    // The information fields' condition panel, opened and closed by these (shown where fields are defined).
    QPushButton *SBtnShowMessage = nullptr, *SBtnCloseMessage = nullptr;
    TExteriorUnitDynamicControl* QueryValues = nullptr;
    // Opening widens the condition dialog by the panel's width, closing narrows it; either centres it.
    void SBtnShowMessageClick();
    void SBtnCloseMessageClick();
    // The navigation column and its fold button.
    TSideColumn* SideColumn() const { return m_side; }
    static constexpr int NavigationWidth = 220;
    // The navigation: how an employee counts, the department and employee, the name and target-kind filters.
    QTabBar* TabControlMan = nullptr;
    TvqLookUpComboBox2* DeptNo = nullptr;
    TvqLookUpComboBox2* EmpNo = nullptr;
    QLineEdit* CAUnitNm = nullptr;
    TvqLookUpComboBox2* QCustKindNo = nullptr;
    // The area, customer-class and supplier-class trees; which one is current, and which unit types
    // pass the list, follows the hidden TabControlTop ("全部", "客户", "供应商").
    TCAUnitTrees* CAUnitTrees1 = nullptr;
    QTabBar* TabControlTop = nullptr;

    // The class columns: one per top-level customer class ("TEB_KHCOL" + class) and supplier class
    // ("TEB_GYSCOL" + class), each showing the unit's class under it.
    QStringList CustClassColumns() const { return m_classColumns.CustColumns(); }
    QStringList SplClassColumns() const { return m_classColumns.SplColumns(); }
    // 0 no type chosen yet, 1 suppliers, 2 customers.
    int TypeMode() const { return m_typeMode; }
    void ActionSplExecute();
    void ActionCustExecute();
    // The checked nodes of the current tree narrow the loaded list.
    void LoadTreeFilter();
    bool TreeFilterInverted() const { return m_treeSet.Complement(); }

    // The employees the navigation may name ("ID='...'" joined with " or "; empty: any) and the
    // departments ("(ID='...')" joined with " or "; empty: any), by the operator's rights.
    QString EmployeeRightsFilter() const { return m_empFilter; }
    QString DepartmentRightsFilter() const { return m_deptFilter; }
    // Whether the operator sees the units of other employees (104 on the unit object).
    bool MayViewOthers() const { return m_viewOthers; }
    // The list again under the current condition (the navigation's changes).
    void Requery();
    // The target kinds chosen in QCustKindNo become the list's filter.
    void ApplyTargetKinds();
    // The name filter (and the information window's copy of it).
    void ApplyNameFilter(const QString& text);
    // "分配": the assignment dialog for the chosen employee (or the first one); its OK refreshes the list.
    QPushButton* BitBtnDistr = nullptr;
    void ActionDistrExecute();
    // Runs the dialog modally (tests answer it); empty: ShowModal.
    std::function<int(TTAD006_KForm&)> RunAssignDialog;
    // "设置" (target kind): the chosen kind (or one picked first) given to, or taken from, the customers picked;
    // "目标客户种类添加" and "取消目标客户种类" set the mode (1 add, 2 cancel) and run it.
    void actModifyOperantExecute();
    int TargetKindMode() const { return m_kindMode; }
    // Run the two pickers modally (tests answer them); empty: their own exec.
    std::function<int(TTAF071_CustKindForm&)> RunKindDialog;
    std::function<int(TPickDialog&)> RunCustPicker;
    // "设置分类": the classes of the checked customers, at most one under each top-level class (a tree of the
    // mode's classes; one checked customer shows his own). "地域设置": the area of the checked customers (none
    // checked in the tree clears it). Both run their dialog through the hook when one is set.
    void actTypeManageExecute();
    void ActSetClimeExecute();
    std::function<int(TvqBaseCustDialog&, QTreeWidget&)> RunSettingDialog;
    // The set-up forms of the customer classes ("TAD011"), supplier classes ("TAF040"), information fields
    // ("TDH001") and areas ("TAD004"), each shown modally and freed; the class trees, or the information pages
    // and buttons, follow what was set up. RunSetupForm runs the form (tests answer it); empty: ShowModal.
    void ShowSetupForm(const QString& code);
    std::function<void(TvqRootForm&)> RunSetupForm;
    // "导入": after the framework's import, the import of new units; the list is queried again when it
    // imported. RunImportForm runs the window (tests answer it); empty: ShowModal.
    void actImportExecute();
    std::function<int(TTAF071_MessageImportForm&)> RunImportForm;
    // The information pages, panels and condition buttons shown exactly when fields are defined.
    void ApplyInformationFields();
    // The right "关联客户分类" waits for on the list's menu.
    static constexpr int RelevancyHandle = 56;
    // "查看修改日志": the name-change log of the current customer.
    void BitBtn6Click();
    std::function<void(QDialog&)> RunLogDialog;
    // "交易查询": the sales amount, margin and receivable balance of the listed customers.
    void ActJYQueryExecute();
    TCustomerTradeQuery* TradeQuery() const { return m_trade.get(); }
    // Runs the window modally (tests answer it); empty: ShowModal.
    std::function<int(TvqBaseCustDialog&)> RunTradeDialog;
    // "信息维护": the information window on the current customer.
    void ActionManagerExecute();
    TCustomerInfoWindow* InfoWindow() const { return m_info; }
    // Whether the current customer is the operator's own (he is its manager).
    bool CurrentUnitIsOwn() const;
    QString OperatorEmpNo() const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("CAUnitNo"); }
    QString GetViewName() override { return QStringLiteral("VAF071_01"); }
    QStringList GetRefreshCodes() const override;
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    void ShowRecordCount() override;
    TSqlCondition GetQueryCondition() const override;
    void ApplyResultFilter() override;
    bool NeedResultMark() const override { return true; }
    void DoAppend() override;
    void DoPost() override;
    void hideEvent(QHideEvent* event) override;
    void DoEdit() override;
    void DoCancel() override;
    void BeforeShowInputDialog() override;

private:
    void makeEntryPages();
    void makeConditionPanel();
    void makeNavigation();
    void makeOtherMenus();
    void openEmptyDetails();
    void loadEntryValues(const QString& unitNo);
    void appendManagerCondition(TSqlCondition& c) const;
    void appendTradeCondition(TSqlCondition& c) const;
    void applyTypeMode(int mode);
    void buildDeptRightsFilter();
    void buildEmpRightsFilter();
    // "ID='...'" joined with " or " of the employees the boxes may name for the department (empty: any).
    QString empRightsFilter(const QString& dept) const;
    void conditionDeptChanged();
    void widenConditionDialog(int by);
    void deptChanged();
    void makeTrees();
    void fillTrees();
    void treeTabChanged(int tab);
    void reapplyResultFilter();
    void loadClassCaches();
    void createClassColumns();
    void calcClassColumns(TDataSet& row);
    void showClassColumns();
    void filterTargetKindLookups();
    bool passesFilters(TDataSet& row) const;
    // Own units take the edit action even without the modify right.
    void refreshEditAction();
    TTAF071Rule* rule() const;

    TDataSource m_addressSource, m_departmentSource, m_personSource;
    std::unique_ptr<TStaffRights> m_rights;
    bool m_viewOthers = false;
    bool m_firstShown = false;
    bool m_editRight = true;
    bool m_filterHooked = false;
    QString m_nameFilter;
    // ",unit,unit," of the chosen target kinds; empty: no kind chosen.
    QString m_kindUnits;
    int m_typeMode = 0;
    QString m_deptFilter, m_empFilter;
    bool m_deptLimited = false, m_infoWasVisible = false, m_infoButtons = false;
    QString m_typeCondition = QStringLiteral(" and (1=1)");
    int m_recordCount = 0;
    bool m_fillingTrees = false;
    TUnitSet m_treeSet;
    TUnitClassColumns m_classColumns{datasetResult};
    TCustomerInfoWindow* m_info = nullptr;
    TSideColumn* m_side = nullptr;
    std::unique_ptr<TCustomerTradeQuery> m_trade;
    int m_kindMode = 1;
    QStringList checkedUnits() const;
    int runSettingDialog(const QString& caption, QTreeWidget& tree, const QString& sql, bool topChecks);
};

} // namespace orvia::modules::customers
