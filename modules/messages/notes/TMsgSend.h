#pragma once
// "短信息发送窗": whom a new conversation goes to and what it says. The
// departments as a tree (with "未分类", which holds nobody), the employees of
// the chosen one (never the operator), the chosen employees and the text; OK
// while someone is chosen and the text is not empty. The chosen ones stay
// from one use to the next.

#include "framework/forms/TvqDialog.h"

#include <vector>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace orvia::modules::messages {

class TMsgSend : public TvqDialog {
    Q_OBJECT
public:
    explicit TMsgSend(QWidget* parent = nullptr);
    // The text alone (a reply or a changed message): no receivers to choose, OK with a text.
    void SetTextOnly(bool on);

    // Reads the departments and the employees in use but the operator.
    void Reopen(TADOConnection& connection, const QString& me);
    // A node of the tree by its department number ("-2" for 未分类); its employees and those below it.
    void SelectNode(const QString& deptNo);
    // Adds the employees of the rows (the current one when none) not yet chosen; removes chosen rows.
    void AddSelected(const QList<int>& rows = {});
    void RemoveSelected(const QList<int>& rows = {});
    QStringList EmployeeNames() const;
    QStringList ChosenNos() const;
    QString Text() const;

    QTreeWidget* dxDBTreeView1 = nullptr;
    QTableWidget *gridResult = nullptr, *gridDes = nullptr;
    QPlainTextEdit* Msgtext = nullptr;
    QPushButton* ActionOK = nullptr;
    QWidget* ReceiverPanel = nullptr;

private:
    struct Employee {
        QString empNo, deptNo, noPath, empNm, deptNm;
    };
    void refilter();
    void fillChosen();
    static void fillGrid(QTableWidget* grid, const std::vector<Employee>& rows, bool departmentFirst);
    void updateOk();

    std::vector<Employee> m_employees, m_shown, m_chosen;
    QString m_path;
    bool m_textOnly = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace orvia::modules::messages
