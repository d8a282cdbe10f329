#pragma once
// "外部单位编码设置": the external units, each with its contact address,
// department and person edited in the same input panel (the right part,
// opened on demand). A new unit starts as customer and supplier, in use,
// from today; the rows it is given become its receive and contact defaults.
// Starting and stopping a unit writes only its use state.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/customers/common/TUnitClassColumns.h"
#include "modules/customers/common/TUnitSet.h"
#include "platform/ui/DataSource.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {
class TvqRootForm;
}

namespace orvia::modules::customers {

class TTAF071_Rule;
class TUnitNavigationPanels;

class TTAF071ExForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071ExForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The unit's address, department and person rows, one current row each.
    TADODataSet DataSetTBD030, DataSetTAD003, DataSetTAD007;
    QWidget* panLeft = nullptr;
    QWidget* panRight = nullptr;
    QPushButton* btnVisibleInfo = nullptr;
    QComboBox* GroupStopState = nullptr;

    // The navigation column: the views of all units, the customers and the suppliers ("全部", "客户", "供应商",
    // shown with function 88; without it the form lists customers), "查找:" on the units' name and code, and the
    // folding panels of the view (the area tree; one class tree per dimension) whose checked nodes narrow the list.
    QWidget* panTree = nullptr;
    QCheckBox *CheckBoxAllCls = nullptr, *CheckBoxCustCls = nullptr, *CheckBoxSplCls = nullptr;
    QLineEdit* CAUnitNoFilter = nullptr;
    QLabel* labTreeTitle = nullptr;
    QPushButton *BtnClose = nullptr, *BtnOpen = nullptr, *BtnSetDY = nullptr, *BtnSet = nullptr, *BtnClsNoSet = nullptr;
    TUnitNavigationPanels* Navigation() const { return m_panels; }
    // Whether the navigation part shows its panels (else only "显示导航", or nothing when it is hidden).
    bool NavigationOpen() const;
    bool NavigationHidden() const;
    const TUnitSet& UnitSet() const { return m_unitSet; }
    // 0 all units, 1 customers, 2 suppliers.
    int View() const { return m_view; }
    void SetView(int view);
    // Reads the switches (87 area navigation, 88 the views) and what exists, and applies the view.
    void EvaluateSwitches();
    // The unit set read again from the view's checked nodes, and the filter applied.
    void RebuildUnitSet();
    // The list's class columns, one per customer and supplier dimension.
    QStringList CustClassColumns() const { return m_classColumns.CustColumns(); }
    QStringList SplClassColumns() const { return m_classColumns.SplColumns(); }
    // The class links and columns read again (after a class set-up), the list on the same unit.
    void RebuildClassColumns();
    // "设置客户分类" / "设置供应商分类": the class dialog for the chosen units (else the current one).
    void SetUnitClasses(bool suppliers);
    std::function<void(class TUnitClassDialog&)> runClassDialog;
    // "设置地域分类": the area dialog for the chosen units (else the current one).
    void SetUnitsArea();
    std::function<void(class TTAF071_SetAreaClsForm&)> runAreaDialog;
    // The class form ("TAD011" or "TAF040") in mode 1 (classes) or 2 (dimensions), or the area form ("TAD004");
    // what they changed is rebuilt afterwards. Tests answer the form here.
    void ShowSetupForm(const QString& code, int mode);
    std::function<void(TvqRootForm&)> runSetupForm;
    // The panels of the current view, the class columns and the switches built again.
    void RebuildNavigation();

    // Opens or closes the right part of the input panel.
    void ActVisbleInfoExecute();
    bool RightPartShown() const;
    // Reads the unit's rows into the three datasets: its contact row, else its
    // first, else a new one (marked as contact row when `marking`).
    void LoadDetails(const QString& unitNo, bool marking);
    TTAF071_Rule* rule() const;
    // The current unit's addresses, departments or persons in their form
    // ("地址", "联系部门", "联系人" after the unit's name), shown modally, then
    // the unit's list row read again. Tests answer the form here.
    void OpenUnitRows(const QMetaObject& formClass, const QString& captionTail);
    std::function<void(class TUnitRowsForm&)> runRowsForm;
    // "查看修改日志": the current unit's renames; "标识设置": its marks. Tests answer the dialogs here.
    void ViewModifyLog();
    void MarkSet();
    std::function<void(class TTAS061Dlg&)> runLogDialog;
    std::function<void(class TTAF071MarkSetForm&)> runMarkDialog;
    // Start and stop write the use state alone.
    void SetStartUse() override;
    void SetStopUse() override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("CAUnitNo"); }
    QString GetViewName() override { return QStringLiteral("VAF071"); }
    QStringList GetRefreshCodes() const override;
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    TSqlCondition GetQueryCondition() const override;
    QString GetImportExtra() const override
    {
        return QStringLiteral("单位名称,单位助记码,单位邮编,单位地址,人员姓名,联系电话,手机,部门电话,部门名称");
    }
    bool GetImportAppendMode() const override { return false; }
    bool NeedResultMark() const override { return true; }
    void DoAppend() override;
    void DoEdit() override;
    void DoCancel() override;
    void BeforeShowInputDialog() override;
    void ApplyResultFilter() override;

private:
    void makePanels();
    void setRightPart(bool shown);
    void openEmptyDetails();
    // Runs a start or stop with the rule's checks and rows left out.
    void withoutDetails(const std::function<void()>& work);
    TDataSource m_addressSource, m_departmentSource, m_personSource;
    void makeNavigation();
    void makeSetupButtons(QWidget* column);
    void setNavigationOpen(bool open);
    void applyActions();
    // The chosen units, else the current one.
    QStringList chosenUnits();
    // The view's unit types, the unit set and the quick filter.
    bool passes(TDataSet& row) const;
    TUnitClassColumns m_classColumns{datasetResult};
    TUnitNavigationPanels* m_panels = nullptr;
    QWidget* m_navigationPart = nullptr;
    TUnitSet m_unitSet;
    int m_view = -1; // no box ticked yet
    bool m_viewsOn = false, m_areasOn = false, m_hasAreas = false, m_hasCust = false, m_hasSpl = false;
    bool m_classColumnsMade = false, m_filterHooked = false, m_panelsBuilt = false;
};

} // namespace orvia::modules::customers
