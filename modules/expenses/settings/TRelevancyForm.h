#pragma once
// The two-list dialog that links one owner record to a set of items through
// a link table of one row per link (the owner's key and the item's): the
// linked items on the right, the other candidates on the left. Moves change
// nothing until "确定", which writes every added and removed link in one
// transaction of the owning form's operation; a failure writes nothing,
// shows the lists as the database has them and says "存盘失败".

#include "framework/forms/TvqDialog.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <utility>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class QVBoxLayout;
class QLineEdit;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::expenses::settings {

class TRelevancyForm : public TvqDialog {
    Q_OBJECT
public:
    // `objectNo` and `handleNo`: the operation of the owning form the links are written under.
    TRelevancyForm(TADOConnection& connection, int objectNo, int handleNo, QWidget* parent = nullptr);

    void SetRelation(const QString& linkTable, const QString& ownerKeyField, const QString& itemKeyField, const QString& itemCodeField,
                     const QString& itemNameField, const QString& ownerValue);
    // The table whose rows count as the owner's links (the link table unless a heir says otherwise).
    void SetLinkSourceTable(const QString& table) { m_linkSource = table; }
    // Both lists from the database; nothing for an empty owner.
    virtual void LoadRelation();
    void AddLink(const QString& itemKey);
    void RemoveLink(const QString& itemKey);

    // The rows the items come from, with the item key, code and name columns (SetRelation names them).
    QString ItemSource;
    QTreeWidget* Linked() const { return m_linked; }
    QTreeWidget* Candidates() const { return m_candidates; }
    QStringList LinkedKeys() const;
    // The four moves between the lists: the selected (or all) candidates right, the selected (or all) links left.
    void MoveRight(bool all);
    void MoveLeft(bool all);
    // "确定": whether the links were written and the dialog closed; a failure raises "存盘失败".
    virtual bool Confirm();
    // The candidates read again (items added meanwhile among them); the links as the user left them stay.
    void RefillCandidates();

protected:
    // Inside the confirm's transaction: the owner's links as the user left them.
    virtual void WriteLinks(const QSet<QString>& removed, const QSet<QString>& added);
    // The refusal a failed confirm raises.
    QString FailureText = QStringLiteral("存盘失败");
    const QString& Owner() const { return m_owner; }
    virtual QString GetLinkedFilter() const { return QStringLiteral(" 1 = 1 "); }
    virtual QString GetCandidateFilter() const { return QStringLiteral(" 1 = 1 "); }
    // Appends an item row (key, code, name) to the list.
    static void addItem(QTreeWidget& list, const QString& key, const QString& code, const QString& name);
    TADOConnection& Connection() const { return m_connection; }
    // The captions of the two lists and their columns.
    void SetCaptions(const QString& candidates, const QString& linked, const QStringList& columns);
    QPushButton* MoveButton(int i) const { return m_moves[i]; }
    QWidget* CandidatePanel() const { return m_candidatePanel; }
    QVBoxLayout* ButtonColumn() const { return m_buttonColumn; }

private:
    void fill(QTreeWidget& list, bool linked);
    void move(QTreeWidget& from, QTreeWidget& to, bool all, bool adding);

    TADOConnection& m_connection;
    int m_objectNo, m_handleNo;
    QString m_linkTable, m_ownerKey, m_itemKey, m_itemCode, m_itemName, m_owner, m_linkSource;
    // The items linked in the database when loaded, and as the user left them.
    QSet<QString> m_stored, m_current;
    QTreeWidget* m_candidates;
    QTreeWidget* m_linked;
    QWidget* m_candidatePanel;
    QLabel* m_candidateTitle;
    QLabel* m_linkedTitle;
    QPushButton* m_moves[4] = {};
    QVBoxLayout* m_buttonColumn = nullptr;
};

// "费用科目关联费用分类": a subject's expense classes, one leaf class under each
// top class; a second leaf under the same top class takes the first one's place.
class TTAC001ChargeClsNoRelevancyForm : public TRelevancyForm {
    Q_OBJECT
public:
    TTAC001ChargeClsNoRelevancyForm(TADOConnection& connection, int objectNo, QWidget* parent = nullptr);
    void LoadRelation() override;
    // ">" with the class chosen in the tree: only a leaf class is linked.
    void SelectClass(const QString& classNo);
    QTreeWidget* ClassTree() const { return m_tree; }

private:
    QTreeWidget* m_tree;
};

// "关联票据类型": the bill types a subject's claims may carry, chosen among those
// in use; "确定" needs one at least, adds the chosen ones the subject lacks and
// drops every other link (those to stopped types too) in one statement, all in
// one transaction; the links kept are not written again.
class TVQReleBillMutiSelFrom : public TRelevancyForm {
    Q_OBJECT
public:
    TVQReleBillMutiSelFrom(TADOConnection& connection, int objectNo, const QString& subjectNo, QWidget* parent = nullptr);
    bool Confirm() override;
    // "新增": a new bill type entered in the bill-type form's own dialog, then offered among the candidates.
    void AddBillType();

protected:
    void WriteLinks(const QSet<QString>& removed, const QSet<QString>& added) override;
};

// "费用科目/员工关联表": the claimable subjects of one or several employees at
// once, the lists showing the first one's; "确定" gives each of them exactly
// the chosen subjects (rows already there stay) or, failing, changes none.
class TTAC001_1RelateExForm : public TRelevancyForm {
    Q_OBJECT
public:
    TTAC001_1RelateExForm(TADOConnection& connection, int objectNo, QWidget* parent = nullptr);
    // The employees the dialog sets, a comma list; the first one's links fill the lists.
    void SetEmployees(const QString& employees);
    QString EmployeeNames() const;
    // "科目类型：": the payout kinds (or "全部") and the subjects; the node chosen and the
    // text of "科目名称:" (in the code or the name) narrow the candidates.
    QTreeWidget* SubjectTree() const { return m_subjectTree; }
    QLineEdit* SearchEdit() const { return m_search; }
    void FilterCandidates();

protected:
    void WriteLinks(const QSet<QString>& removed, const QSet<QString>& added) override;

private:
    void fillSubjectTree();
    void filterCandidate(QTreeWidgetItem* item);

    QStringList m_employees;
    QLineEdit* m_names = nullptr;
    QTreeWidget* m_subjectTree = nullptr;
    QLineEdit* m_search = nullptr;
    // Each subject's path and payout kind.
    QHash<QString, std::pair<QString, QString>> m_subjects;
};

} // namespace orvia::modules::expenses::settings
