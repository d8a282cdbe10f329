#pragma once
// "区间定额设置": employees' quotas on the subjects under quota control, seen
// by subject (the subjects' tree, the quotas of one) and by employee (the
// departments' tree, every quota in use). A changed quota is a new row and
// the old one is stopped, so the history stays. The quota subjects are marked
// here too, each with its control period (month, quarter, year) that the
// claims' quota check weighs claims over. Every write opens the form's
// operation, so the server checks the operator's right on it.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QTabWidget;
class QTreeWidget;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
class TGridSelect;
} // namespace orvia

namespace orvia {
class TColumn;
class TVQUnionGrid;
} // namespace orvia

namespace orvia::modules::expenses {

class TTCA029_1Form;
class TTCA029_2Form;

class TTCA029Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA029Form(QWidget* parent = nullptr);
    ~TTCA029Form() override;

    enum UsedState { InUse = 0, Stopped = 1, All = 2 };

    QTabWidget* ShowPage = nullptr;
    QTreeWidget* TreeView = nullptr;
    QTreeWidget* DeptTreeView = nullptr;
    QLabel* KindPan = nullptr;
    QButtonGroup* UsedStateGroup = nullptr;
    QButtonGroup* EmpUsedState = nullptr;
    QCheckBox* chkVQIfCheckAll = nullptr;
    TDBGrid* gridResult = nullptr;
    TDBGrid* TCA029Grid = nullptr;
    // The quotas of the chosen subject, with the check column Mark.
    TADODataSet datasetResult;
    // The quotas of the employee angle.
    TADODataSet TCA029DataSet;
    // The quota subjects with the names of their type and control period.
    TADODataSet TAC001DataSet;
    TActionList* Actions = nullptr;
    TAction* Action(const char* name) const;
    TGridSelect* RowSelect() const { return m_select.get(); }
    // The merged look of the employee names in the employee grid.
    const TVQUnionGrid& EmployeeNames() const { return *m_empNames; }

    // Both lists again, and the subjects' names.
    void OpenQuotaLists();
    void ShowSubjectQuotas();
    void SelectSubject(const QString& subjectNo);
    QString SelectedSubject() const;
    void SelectDepartment(const QString& deptNo);
    void SetUsedState(UsedState state);
    void SetEmpUsedState(UsedState state);
    // The quota numbers an action works on: for edit and change the ticked rows,
    // else the cursor row; for delete and stop the same (the cursor row only when none is ticked).
    QStringList ChosenQuotas() const;

    // The dialogs as the form shows them (tests answer them); empty: modally.
    std::function<int(TvqRootForm&)> RunDialog;
    // The subjects chosen in the pickers and the control period asked; tests answer them.
    std::function<QStringList(const QList<std::pair<QString, QString>>& offered)> ChooseSubjects;
    std::function<int(int initial)> AskControl;

protected:
    void FormShow() override;
    void SetPope() override;

private:
    void build();
    void buildSubjectTree();
    void buildDeptTree();
    QStringList payoutTypes() const;
    void applyUsedState();
    void applyDeptFilter();
    void appendQuotas();
    void editQuotas(const QString& mode);
    void deleteQuotas();
    void stopQuotas();
    void addSubjects();
    void deleteSubjects();
    void setControlType();
    void markSubjects(const QStringList& subjects, int control);
    int askControl(int initial);
    int runDialog(TvqRootForm& form);
    void write(int handle, const std::function<void(TADOConnection&)>& work);
    QString subjectControlName(const QString& subject) const;

    // The employee grid: consecutive rows of one employee show the name once,
    // in one tall cell; a title click sorts by its field, descending first.
    void mergeEmployeeNames();
    void sortEmployees(TColumn& column);

    TDataSource m_resultSource, m_empSource;
    std::unique_ptr<TGridSelect> m_select;
    std::unique_ptr<TVQUnionGrid> m_empNames;
    QString m_empSortField, m_empSortDirection;
    bool m_shown = false;
};

} // namespace orvia::modules::expenses
