#pragma once
// "费用计提单": for one company, one accrual subject and one month an amount
// accrued in advance, split over departments and their employees. "平均分摊"
// gives the current share's department its employees in use and spreads the
// department's amount over them evenly, the last share taking the rest.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

class QComboBox;
class QLineEdit;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::ledger {

class TTCC026Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC026Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The department amount "平均分摊" spreads.
    QLineEdit* DeptSum() const { return m_deptSum; }
    QLineEdit* QBlNo() const { return m_qNo; }
    // "全部", "已审", "未审".
    QComboBox* QExamineState() const { return m_qState; }
    void SplitEvenly();
    // "部门分摊明细": the listed bill's departments with their amounts, printed with the bill.
    TADODataSet DataSetDepartments;
    TDBGrid* GridDepartments() const { return m_departments; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    TSqlCondition GetStartCondition() const override;

private:
    bool entering() const;
    // Adds a share of 0 for every employee in use of the department who has none yet.
    void fillDepartmentEmployees(const QString& dept);
    QLineEdit *m_deptSum = nullptr, *m_qNo = nullptr;
    QComboBox* m_qState = nullptr;
    TDBGrid* m_departments = nullptr;
};

} // namespace orvia::modules::ledger
