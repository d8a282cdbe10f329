#pragma once
// "预算种类设置": the budget kinds, each with the expense subjects its budgets
// hold, the departments that prepare them and the preparers of each
// department. Each of the three lists is set in one step by the server; a
// kind deleted takes its links with it.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <QStringList>

#include <functional>

class QLineEdit;

namespace orvia {
class TGridResultSortForm;
}

namespace orvia::modules::budgets {

class TTAC003SetRelevancySubjectDlg;

class TTAC003Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC003Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* QBudgetName = nullptr;
    // The kinds holding one of the subjects, with a department in the branch of the department, or prepared by one of the employees.
    TvqLookUpComboBox2 *QSubject = nullptr, *QDept = nullptr, *QPreparer = nullptr;
    TSqlCondition GetQueryCondition() const override;

    // The listed kind's subjects in order, its budget departments, or one
    // department's preparers ("设置支出科目", "设置预算部门", "设置预算编制人");
    // true when anything changed.
    bool SetSubjects(const QStringList& subjects);
    bool SetDepartments(const QStringList& departments);
    bool SetPreparers(const QString& deptNo, const QStringList& employees);
    // "设置支出科目": the listed kind's subjects chosen in the subject dialog and stored.
    void ChooseSubjects();
    // Runs the subject dialog (tests answer it); shows it modally when unset.
    std::function<int(TTAC003SetRelevancySubjectDlg&)> runSubjectDialog;
    // "排序": the order of the listed kind's subjects, set in the sort dialog (tests answer it through the hook).
    void SortSubjects();
    std::function<int(TGridResultSortForm&)> runSortDialog;
    // "复制": the listed kind's links onto the target kind.
    void CopyTo(const QString& targetKind);

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BudgetKindNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC003"), QStringLiteral("TAC003_2")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;

private:
    QString currentKind();
    bool setLinks(const char* what, const QString& deptNo, const QStringList& list);
    bool setLinks(const QString& kind, const char* what, const QString& deptNo, const QStringList& list);
};

} // namespace orvia::modules::budgets
