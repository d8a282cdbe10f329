#pragma once
// The chooser of one data restriction's values: which companies, departments
// or employees a record is limited to. Three ways of choosing live in the
// frame TLeastDlg: a tree with tick boxes (kind 0), a ticked list (kind 1)
// and employees moved between candidates and a chosen list (kind 2). The
// caller gives the candidates and the value held now ("-1": no restriction);
// on OK it gets the chosen identifiers joined by "," and their names joined
// by "--".

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {

class TADOConnection;

class TLeastDlg : public QWidget {
    Q_OBJECT
public:
    explicit TLeastDlg(QWidget* parent = nullptr);

    enum Kinds { TreeKind = 0, ListKind = 1, EmployeeKind = 2 };

    TADOConnection* Connection = nullptr;
    QString SourceSQL;
    QString IdField, ParentField, DisplayField;
    QString CurrentValue;
    QString EmployeeSQL; // empty: every employee with his department
    bool Editable = true;

    // Reads the candidates of the kind and takes the current value.
    void Load(int kind);
    // The chosen identifiers and names.
    void Result(QString& ids, QString& names);
    int Kind() const { return m_kind; }

    // Employees: "包含停用员工", the department node, the search.
    void SetShowStopped(bool on);
    void SelectDepartment(const QString& deptNo);
    void SetSearch(int by, const QString& text); // 0 code, 1 name, 2 short name
    // Moves of employees by number (empty: the current or all rows).
    void AddEmployees(const QStringList& empNos);
    void RemoveEmployees(const QStringList& empNos);
    void AddAll();
    void RemoveAll();
    QStringList CandidateNumbers();

    QStackedWidget* Pages = nullptr;
    QTreeWidget* TreeView = nullptr;
    TDBGrid* gridCheck = nullptr;
    QTreeWidget* DeptTreeView = nullptr;
    TDBGrid* gridResult = nullptr;
    TDBGrid* gridSend = nullptr;
    QLineEdit* EmpNmEdit = nullptr;
    QLabel* LabelSearch = nullptr;
    QLabel* LabelCandidates = nullptr;
    QLabel* LabelChosen = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    QWidget* MoveButtons = nullptr;

    TClientDataSet dataSetCheck;   // the candidates of kind 1 with AddCheckField
    TClientDataSet datasetEmp;     // candidate employees
    TClientDataSet datasetSendEmp; // chosen employees

private:
    void loadTree();
    void loadList();
    void loadEmployees();
    void loadDepartments();
    void refilter();
    void move(TDataSet& from, TDataSet& to, const QStringList& empNos);
    void collectTicked(QTreeWidgetItem* item, QStringList& ids, QStringList& names) const;
    QStringList currentIds() const;

    int m_kind = TreeKind;
    bool m_showStopped = false;
    QString m_deptPath;
    int m_searchBy = 2;
    QString m_searchText;
    Event<TDataSet&, bool&>::Connection m_filter;
};

class TLeastDialog : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TLeastDialog(QWidget* parent = nullptr);
    // The owner, the employees' query (empty: the built-in one) and the
    // operator whose own row the frame knows (0: none).
    static TLeastDialog* CreateFor(QWidget* owner, const QString& employeeSql, bool flag, int ownLoginId);

    TADOConnection* Connection = nullptr;
    QString SourceSQL;
    QString IdField, ParentField, DisplayField;
    QString CurrentValue;
    QString Caption;

    // Loads the kind, shows the dialog modally; on OK (1) `ids` and `names`
    // hold the choice, otherwise they stay as they were.
    int Execute(QString& ids, QString& names, bool editable, int kind);
    // Everything Execute does before showing.
    void Prepare(bool editable, int kind);

    TLeastDlg* Frame = nullptr;
    QWidget* BottomBar = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QCheckBox* CheckStop = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_ownLoginId = 0;
};

} // namespace orvia
