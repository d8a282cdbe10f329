#pragma once
// The class tree with check boxes that narrows a list of units: the classes
// of every dimension of customers (TAD011) or suppliers (TAF040), each class
// with classes below it ending in "未分类". Checking a node checks the classes
// below it; unchecking one also unchecks the nodes above it, so a checked
// root never hides an unchecked class. Its condition is UnitClassCondition's.

#include "modules/customers/classes/UnitClassCondition.h"

#include <QTreeWidget>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::customers {

class TClassCheckTree : public QTreeWidget {
    Q_OBJECT
public:
    TClassCheckTree(TADOConnection& connection, TClassVariant variant, QWidget* parent = nullptr);

    // Reads the classes again, every node unchecked, the first root open.
    void Reload();
    std::vector<TClassNode> Nodes() const;
    bool HasChecked() const;
    // The condition of the checked nodes on the units' number column.
    TSqlCondition Condition(const QString& unitColumn = QStringLiteral("CAUnitNo")) const;
    // Checks (or unchecks) the node of a class as the user would.
    bool SetClassChecked(const QString& classNo, bool checked);

signals:
    // After the user's check and what it changed above and below the node.
    void ChecksChanged();

private:
    void nodeChanged(QTreeWidgetItem* item);
    TADOConnection& m_connection;
    TClassVariant m_variant;
};

} // namespace orvia::modules::customers
