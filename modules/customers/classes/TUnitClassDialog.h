#pragma once
// The class-assignment dialog of the unit form: the customer (or supplier)
// classes of every dimension ("维度:" and its name) with their classes below
// and a "待分类" node under each dimension that has classes. Only leaves
// carry a check box, and checking one unchecks the others of its dimension,
// so a unit is given at most one class per dimension. OK hands the checked
// classes to the rule, which replaces the units' classes of that kind in one
// transaction; with nothing checked it is refused while a dimension is
// selected, and otherwise clears them.

#include "framework/forms/TvqBaseCustDialog.h"

#include <QStringList>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::customers {

class TUnitRule;

class TUnitClassDialog : public TvqBaseCustDialog {
    Q_OBJECT
public:
    // `suppliers`: supplier classes (TAF040), else customer classes (TAD011); `unclassifiedNodes`: a "待分类"
    // under each dimension.
    TUnitClassDialog(TADOConnection& connection, bool suppliers, QWidget* parent = nullptr, bool unclassifiedNodes = true);

    QTabWidget* PageSetCls = nullptr;
    // "TreeCust" or "TreeSpl".
    QTreeWidget* Tree = nullptr;

    // The units to set; one unit's present classes are checked and shown.
    void SetUnits(const QStringList& units);
    // Checks a class as the user would (its dimension's other class goes).
    bool CheckClass(const QString& classNo, bool checked = true);
    QStringList CheckedClasses() const;
    // The checked nodes; each node keeps its class's own name under Qt::UserRole + 1.
    QList<QTreeWidgetItem*> CheckedItems() const;
    // OK: answers whether the classes were set; a refusal or a failure is shown and keeps the dialog open.
    bool Apply(TUnitRule& rule);

private:
    void fill();
    void checked(QTreeWidgetItem* item);
    TADOConnection& m_connection;
    bool m_suppliers;
    bool m_unclassified;
    QStringList m_units;
};

} // namespace orvia::modules::customers
