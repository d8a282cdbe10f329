#pragma once
// "员工往来核销设置": employee by employee, whether his current-account
// entries are verified automatically. The list is narrowed by a department
// tree, an employee-class tree (each with "未分类") or the query panel; only
// the mark is edited, no employee is added, deleted, started or stopped here.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;
class QTreeWidget;

namespace orvia::modules::organisation {

class TTAF074_1Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF074_1Form(QWidget* parent = nullptr);

    // A node of the department tree ("-1" all, "-2" none) or of the class tree.
    void SelectDept(const QString& deptNo);
    void SelectClass(const QString& classNo);

    QTreeWidget* TreeView = nullptr;  // departments
    QTreeWidget* TreeView1 = nullptr; // employee classes
    QLineEdit *QEmpNo = nullptr, *QEmpNm = nullptr, *QEmpCode = nullptr, *QGH = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VAF074"); }
    TSqlCondition GetQueryCondition() const override;
    // Numbers sort by the row's identity: employee numbers need not be digits.
    QString GetOrderFieldName() const override { return QStringLiteral("ID"); }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;

private:
    void fillTrees();
    QString m_dept = QStringLiteral("-1");
    QString m_class = QStringLiteral("-1");
};

} // namespace orvia::modules::organisation
