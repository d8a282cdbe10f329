#pragma once
// "选择收件人": the operator picks the employees who receive a message from
// the department tree, his frequent contacts or today's contacts, searching
// by name or code; the chosen ones with their mobile numbers are the result.
// He may also make the chosen ones his frequent contacts.

#include "modules/messages/core/InfoRecords.h"
#include "modules/messages/forms/TVQInfoRootForm.h"

#include <QTimer>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace orvia {
class TPickDialog;
}

namespace orvia::modules::messages {

class TAddresseeForm : public TVQInfoRootForm {
    Q_OBJECT
public:
    explicit TAddresseeForm(QWidget* parent = nullptr);

    // Reads the departments and candidates (within the permitted departments
    // while the sending limit is on; a failing rights call raises with its reason).
    void Reopen();
    // The message-send rights: the department limit of handle 233.
    void ApplySendRights();
    // Moves the receivers found among the candidates to the chosen list.
    void LoadSelection(const TInfoManList& receivers, bool employees);
    const TInfoManList& Result() const { return m_result; }

    // What the operator does.
    void SelectDepartment(const QString& deptNo); // "-1": the root " 全部"
    void Search(const QString& text);
    void ShowFrequentContacts(bool on);
    void ShowTodaysContacts(bool on);
    // Adds the candidates of the rows (all shown ones when empty and `all`).
    void AddCandidates(const QList<int>& rows, bool all = false);
    void RemoveChosen(const QList<int>& rows, bool all = false);
    // "设置常用联系人": his frequent contacts chosen among the employees, the
    // choice preset with them and the receivers chosen here; on OK it is his
    // contacts, stored in one transaction.
    void SetFrequentContacts();
    // How the contacts' choice is run (tests answer in its place).
    static std::function<int(TPickDialog&)>& ContactChoiceRunner();
    void Accept();
    // A click on a column title: that column's order, the other way round at the next click.
    void SortByTitle(QTableWidget* grid, int column);

    QStringList CandidateNames() const;
    QStringList ChosenNames() const;
    QStringList DepartmentNames() const;

    QTreeWidget* DeptTreeView = nullptr;
    QLineEdit* EmpNmEdit = nullptr;
    QCheckBox* IfCheckRele = nullptr;
    QCheckBox* CheckBoxLinkman = nullptr;
    QPushButton* SetNewEmp = nullptr;
    QTableWidget* gridResult = nullptr;
    QTableWidget* gridSend = nullptr;
    QLabel* NumLabel = nullptr;
    QLabel* LabelNum = nullptr;

protected:
    void FormShow() override;

private:
    struct Row {
        QString empNo, empNm, empCode, deptNo, deptNm, noPath, callNo;
    };
    struct GridSort {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    static QString columnText(const Row& r, int column, bool chosenGrid);
    static void sortRows(std::vector<Row>& rows, const GridSort& sort, bool chosenGrid);
    void refilter();
    void fillGrids();
    QStringList contactsOf(bool today) const;

    std::vector<Row> m_candidates, m_chosen, m_shown;
    std::optional<QStringList> m_allowed;
    GridSort m_resultSort{0, Qt::AscendingOrder}; // the candidates by name
    GridSort m_sendSort;                          // the chosen ones as chosen
    QString m_path;
    TInfoManList m_result;
    QTimer m_timer;
    bool m_loaded = false;
    bool m_selectionLoaded = false;
};

} // namespace orvia::modules::messages
