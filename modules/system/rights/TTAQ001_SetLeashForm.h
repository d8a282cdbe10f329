#pragma once
// "约束设置": one restriction for every pair of the chosen operators and
// objects: the time range, the companies, departments and employees, and
// whether sums, quantities and costs are visible. The form starts from the
// restriction row of the first pair (or the defaults: no time restriction,
// the operator's own company, department and self, no business type,
// everything visible) and
// writes through the account set's restriction procedure, which refuses
// objects outside the caller's systems and writes all pairs or none.

#include "framework/data/rights/RightsRoutines.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"

#include <functional>

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextEdit;
class QTreeWidget;

namespace orvia {
class TAction;
class TActionList;
} // namespace orvia

namespace orvia::modules::system {

class TTAQ001_SetLeashForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ001_SetLeashForm(QWidget* parent = nullptr);
    ~TTAQ001_SetLeashForm() override;

    enum Scopes { All = 0, Own = 1, Chosen = 2 };     // companies, departments, employees
    enum Times { NoTime = 0, FixedRange = 1, MovingMonths = 2 };

    // Fills the form for the operators and objects (numbers and names by
    // position), reading their restriction rows.
    void Init(const QString& operators, const QString& objects, const QString& objectNames);
    // The restriction of a rights application: the form reads and writes
    // nothing; "约束确定" leaves the entered values in Rows, one row per pair
    // of the operators and objects.
    void InitApply(const QString& operators, const QString& objects, const QString& objectNames);
    bool Applying() const { return m_apply; }
    // An application's restriction shown as it was asked: the values of
    // `rows` (an application's rows, as InitApply keeps them), nothing to
    // change and nothing to save.
    void InitView(const QString& operators, const QString& objects, const QString& objectNames, TDataSet& rows);
    bool Viewing() const { return m_view; }
    // The entered values into Rows for every pair (what "约束确定" keeps in an application).
    void KeepEntered();
    // Init for the targets, starting from the restriction rows of the source
    // operator on the objects, copied for every target.
    void InitCopy(const QString& source, const QString& targets, const QString& objects, const QString& objectNames);
    // Init, then shown modally; true when a restriction was written.
    bool EditLeash(const QString& operators, const QString& objects, const QString& objectNames);
    // "约束确定": true when written.
    bool Save();
    QString GetChosenOperators() const { return m_saved; }
    // The operators (LoginIDs) the form was filled for.
    QString Operators() const { return m_operators; }
    // Told after a save with the operators written, and when "取消" was pressed.
    std::function<void(const QString& operators)> OnLeashSaved;
    std::function<void()> OnCancelled;

    // The values the controls say.
    LeashValues EnteredValues() const;

    QTextEdit* MemoCaption = nullptr;
    QButtonGroup* TimeGroup = nullptr;
    QDateEdit* StartDt = nullptr;
    QDateEdit* EndDt = nullptr;
    QLineEdit* MonthEdit = nullptr;
    QButtonGroup* ComGroup = nullptr;
    QListWidget* GridCom = nullptr;
    QButtonGroup* DeptGroup = nullptr;
    QTreeWidget* DeptTreeView = nullptr;
    QButtonGroup* EmpGroup = nullptr;
    QListWidget* GridEmp = nullptr;
    QListWidget* GridField = nullptr;
    // "固定约束" holds time, companies, departments and employees; "扩展约束"
    // the business types and the visible columns, each shown only when the
    // chosen objects take that kind.
    QTabWidget* PageControlLeash = nullptr;
    QTabWidget* PageExpandLeash = nullptr;
    QTreeWidget* GridOperationType = nullptr; // the business types of the chosen objects, ID in column 0's user data
    TAction* ActSaveLeash = nullptr;
    TClientDataSet Rows;  // the restriction rows of the chosen pairs

private:
    void prepare(const QString& operators, const QString& objects, const QString& objectNames);
    void loadChoices();
    void loadOperationTypes();
    void showExtendedPages();
    void fillFromRow();
    void showScopes();
    void lockChoices();

    TActionList* m_actions = nullptr;
    QString m_operators, m_objects, m_objectNames, m_saved;
    bool m_choicesRead = false;
    bool m_apply = false;
    bool m_view = false;
};

} // namespace orvia::modules::system
