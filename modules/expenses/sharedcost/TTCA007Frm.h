#pragma once
// "公共费用分摊": one month's amount of a shared cost spread over departments
// and, within each, over its employees. The shares are entered per employee
// with the department they are charged to; "平均分摊" spreads a department's
// amount evenly over its employees to the cent.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::expenses {

class TTCA007Rule;

class TTCA007Frm : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA007Frm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The bill's shared-cost subject ("公共分摊科目").
    TvqLookUpComboBox2* Subject() const { return m_subject; }
    // The department amount "平均分摊" spreads.
    QLineEdit* DeptSum() const { return m_deptSum; }
    QLineEdit* QBlNo() const { return m_qNo; }
    // "部门汇总": the listed bill's departments with their amounts.
    TADODataSet DataSetDepartments;
    // The query's bounds of a bill's total.
    QLineEdit* QSumFrom() const { return m_qSumFrom; }
    QLineEdit* QSumTo() const { return m_qSumTo; }
    // Spreads the department amount over the employees of the current share's department.
    void ApportionEvenly();
    // Reloads the subjects offered.
    void ReloadSubjects();

protected:
    // An heir's bill on the same tables: its descriptor, its subjects' code table, the label of its subject.
    TTCA007Frm(const TBillFormDescriptor& descriptor, const QString& subjectCode, const QString& subjectCaption, QWidget* parent);
    // Where the heir's subjects are checked.
    virtual void ConfigureRule(TTCA007Rule&) {}
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    TSqlCondition GetStartCondition() const override;

private:
    bool entering() const;
    TTCA007Rule* m_rule = nullptr;
    TvqLookUpComboBox2* m_subject = nullptr;
    QLineEdit *m_deptSum = nullptr, *m_qNo = nullptr, *m_qSumFrom = nullptr, *m_qSumTo = nullptr;
    QString m_subjectCode;
};

} // namespace orvia::modules::expenses
