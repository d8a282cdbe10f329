#pragma once
// A combo box whose list drops down as a tree: each node a text and a value,
// placed under the node whose value its parent names (a node whose parent is
// not among them is a root). With LeavesOnly a node that has children opens
// and closes but cannot be chosen.
//
//     TTreeComboBox subject;
//     subject.SetNodes({{"S1", "", "1001 现金"}, {"S2", "", "1002 银行存款"}, {"S21", "S2", "100201 工行"}});
//     subject.SetValue("S21");
//     connect(&subject, &TTreeComboBox::valueChosen, ...);

#include <QComboBox>
#include <QString>

#include <vector>

class QStandardItem;
class QStandardItemModel;

namespace orvia {

class TTreeComboBox : public QComboBox {
    Q_OBJECT
public:
    struct Node {
        QString value, parent, text;
    };

    explicit TTreeComboBox(QWidget* parent = nullptr);

    bool LeavesOnly = true;
    // With a text, a first node of no value that chooses nothing (a filter's "<全  部>").
    QString NullText;
    // The nodes in the order given, children below their parents; Flat puts
    // every node at the top.
    void SetNodes(const std::vector<Node>& nodes, bool flat = false);
    int NodeCount() const;
    // The chosen node's value, empty when none is.
    QString Value() const { return m_value; }
    // Shows the node of that value (none for an empty or unknown value).
    void SetValue(const QString& value);
    // The text of a node's value (empty when there is no such node).
    QString TextOf(const QString& value) const;
    // Whether the node of that value has children.
    bool IsBranch(const QString& value) const;
    // Chooses the node as a user does from the list: a branch under
    // LeavesOnly is refused (false) and the value stays.
    bool Choose(const QString& value);

    void showPopup() override;

Q_SIGNALS:
    // A user chose a node (not emitted by SetValue).
    void valueChosen(const QString& value);

private:
    QStandardItem* itemOf(const QString& value) const;
    void shown(QStandardItem* item);

    QStandardItemModel* m_model;
    QString m_value;
};

} // namespace orvia
