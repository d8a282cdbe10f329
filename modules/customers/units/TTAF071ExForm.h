#pragma once
// "外部单位编码设置": the external units, each with its contact address,
// department and person edited in the same input panel (the right part,
// opened on demand). A new unit starts as customer and supplier, in use,
// from today; the rows it is given become its receive and contact defaults.
// Starting and stopping a unit writes only its use state.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/customers/common/TUnitClassColumns.h"
#include "platform/ui/DataSource.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orvia::modules::customers {

class TTAF071_Rule;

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

    // The navigation column: the view of all units (the first), the customers or the suppliers ("全部", "客户",
    // "供应商", shown with function 88; without it every unit is listed), and "查找:" on the units' name and code.
    QWidget* panTree = nullptr;
    QCheckBox *CheckBoxAllCls = nullptr, *CheckBoxCustCls = nullptr, *CheckBoxSplCls = nullptr;
    QLineEdit* CAUnitNoFilter = nullptr;
    // 0 all units, 1 customers, 2 suppliers.
    int View() const { return m_view; }
    void SetView(int view);
    // The list's class columns, one per customer and supplier dimension.
    QStringList CustClassColumns() const { return m_classColumns.CustColumns(); }
    QStringList SplClassColumns() const { return m_classColumns.SplColumns(); }
    // The class links and columns read again (after a class set-up), the list on the same unit.
    void RebuildClassColumns();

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
    void evaluateSwitches();
    // The view's unit types and the quick filter.
    bool passes(TDataSet& row) const;
    TUnitClassColumns m_classColumns{datasetResult};
    int m_view = 0;
    bool m_classColumnsMade = false, m_filterHooked = false;
};

} // namespace orvia::modules::customers
