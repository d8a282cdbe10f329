#pragma once
// "收付类型关联单据种类": the bill kinds linked to one receipt and payment kind
// and the candidates, which are only the bill kinds linked to no kind at all,
// so that a bill kind never belongs to two kinds. The links are stored in one
// call that replaces them whole ("SaveKindBillKinds;1").

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

class TTAC008BlKindNoRelevancyForm : public QDialog {
    Q_OBJECT
public:
    TTAC008BlKindNoRelevancyForm(TADOConnection& connection, const QString& kindNo, QWidget* parent = nullptr);

    QTreeWidget *Linked = nullptr, *Candidates = nullptr;

    void LoadRelation();
    // Moves the bill kind from one list to the other; false when it is not there.
    bool Link(const QString& blKindNo);
    bool Unlink(const QString& blKindNo);
    // Stores the linked list; empty when saved, else the message shown.
    QString Save();
    QStringList LinkedKinds() const;

private:
    static bool move(QTreeWidget& from, QTreeWidget& to, const QString& blKindNo);
    TADOConnection& m_connection;
    QString m_kindNo;
};

} // namespace orvia::modules::cash
