#pragma once
// "员工收入导入": one sheet of a workbook ("工号", "金额" and, when given,
// "部门", "发放公司", "发放日期", "归属月份") made into one new income
// registration bill of the kind, name, business date, department and
// operator typed above it. Each row is matched to its employee, department
// and company; a row that cannot be is left out and reported with its number;
// the accepted rows are saved as the registration window saves a bill, with
// its checks and numbers.

#include "framework/forms/import/TImportFromExcelFrm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace orvia::modules::payroll {

class TTCE001ImportFrom : public TImportFromExcelFrm {
    Q_OBJECT
public:
    explicit TTCE001ImportFrom(QWidget* parent = nullptr);

    QComboBox* IncomeKindNo = nullptr;
    QLineEdit* IncomeName = nullptr;
    QDateEdit* OperationDt = nullptr;
    QComboBox* OperationDeptNo = nullptr;
    QComboBox* OperationEmpNo = nullptr;
    QCheckBox* MinusMark = nullptr;
    // Chooses the entry of a code in one of the combos, as the user does.
    static void Choose(QComboBox& combo, const QString& code);
    // The number of the bill this window saved last; empty when none.
    QString SavedBlNo;

protected:
    void FormCreate() override;
    bool IsSheetImportable(const QString& sheet) override;
    void ImportSheet(TDataSet& sheet) override;
    void GetFormatHint(QStringList& lines) override;

private:
    QString headRefusal() const;
    void proposeName();
};

} // namespace orvia::modules::payroll
