#pragma once
// A class tree of the external units (customer or supplier classes) beside a
// unit picker's list. Every top row is a dimension with its classes below;
// "未分类" hangs last under every node with children. Units are put into
// classes by an assignment view (unit, class ID), so the tree narrows through
// the assignments: a class keeps the units in it or in a class below it; a
// dimension keeps every unit; "未分类" under a dimension keeps the units in no
// class of that dimension, deeper down the units in its parent class itself.

#include <QHash>
#include <QString>
#include <QStringList>

class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QWidget;

namespace orvia {

class TADOConnection;

namespace pick {

class UnitClassTree {
public:
    // treeSql: rows ID, Name, PID, NoPath, ListSn in path order; assignmentSql:
    // rows UnitNo, ID.
    UnitClassTree(const QString& objectName, QString treeSql, QString assignmentSql, QWidget* parent);

    QTreeView* View() const { return m_view; }
    // Reads classes and assignments again; nothing is then chosen.
    void Load(TADOConnection& connection);
    // Whether the unit passes the chosen node (no node: every unit).
    bool Passes(const QString& unit) const;
    // Chooses the node of that class ID ("-1" with the parent class for its "未分类").
    bool Choose(const QString& classId, const QString& unassignedOf = {});

private:
    QStandardItem* find(const QString& classId, const QString& unassignedOf) const;

    QTreeView* m_view;
    QStandardItemModel* m_model;
    QString m_treeSql;
    QString m_assignmentSql;
    QHash<QString, QStringList> m_pathsOfUnit;
};

} // namespace pick
} // namespace orvia
