#pragma once
// "绩效收入标准设置": the pay standard of every assessment type in use — its own
// formula (所有人一样), its classes with their formulas and the employees of
// each class (部分人一样), or the employees with a unit price each (一人一样).
// A change of price type says first what it deletes; an employee already in
// a class of the type is not offered for another.

#include "framework/forms/TvqRootForm.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QTableWidget;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::payroll {

class IncomeStandards;
class TTCE016_EditForm;
class TTCE016ImportForm;
class TTCE016_ClsFrm;

class TTCE016_SCForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE016_SCForm(QWidget* parent = nullptr);
    ~TTCE016_SCForm() override;

    QTableWidget *Types = nullptr, *Classes = nullptr, *Employees = nullptr;
    QComboBox* PriceType = nullptr;
    // The employees listed: of a company ("<全  部>": every one) and under the departments chosen.
    TvqLookUpComboBox2 *QComNo = nullptr, *QDeptNo = nullptr;
    QCheckBox* CheckAll = nullptr; // "全选": every employee listed, or none

    // Runs the class dialog (modally when none) and answers its modal result.
    std::function<int(TTCE016_ClsFrm&)> ShowClassDialog;
    // The user's answers: a formula (kind and text), the employees chosen of those offered.
    std::function<std::optional<std::pair<QString, QString>>(const QString& kind, const QString& text)> AskFormula;
    std::function<std::optional<QStringList>(const QStringList& offered)> ChooseEmployees;
    // The workbook of unit prices to export to; nothing when cancelled.
    std::function<std::optional<QString>()> ChooseExportFile;
    // Runs the price import window (modally when none).
    std::function<void(TTCE016ImportForm&)> RunImportForm;
    // Runs the unit price dialog (modally when none) and answers its modal result.
    std::function<int(TTCE016_EditForm&)> ShowPriceDialog;

    void Refresh();
    bool SelectType(const QString& assessTypeNo);
    QString CurrentType() const;
    QString CurrentClass() const;
    QStringList SelectedEmployees() const;

    void ChangePriceType(const QString& priceTypeNo); // asks first when something goes
    void AddClass();
    void RenameClass();
    void DeleteClass();
    void AddEmployees();
    void RemoveEmployees();
    // The formula of the type, the current class or the selected employee, by the price type.
    void SetFormula();
    // A double click on a class with a formula: the formula shown in browse mode, changed from there.
    void BrowseClassFormula();
    // "导入单价": unit prices of a type priced per employee from a workbook (部门, 员工, 单价), in the
    // import window; the employees are listed again after it.
    void ImportPrices();
    // "新增" of a type priced per employee: employees chosen and priced.
    void NewUnitPrices();
    // "修改": the selected employees' prices.
    void SetUnitPrices();
    // "考核类型", "计量单位": their windows, shown modally; the standards read again afterwards.
    void OpenTypes();
    void OpenMeasureUnits();
    // "导出单价": the type's employees with their prices, in the columns the import reads.
    void ExportPrices();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void loadType();
    void guarded(const std::function<void(IncomeStandards&)>& work);
    std::unique_ptr<IncomeStandards> standards() const;
    bool runClassDialog(const QString& clsNo);
    void runPriceDialog(const QStringList& employees);
    void openWindow(const char* code);
    bool m_continueClasses = false;
};

} // namespace orvia::modules::payroll
