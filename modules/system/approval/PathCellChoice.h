#pragma once
// Which cells of the path grid the set-up's copy takes: cells of one path
// (row), condition cells ("N_<field>", standing for their values "V_<field>")
// and node cells ("FN_<level>", standing for the level). A plain click
// chooses the cell alone, Ctrl adds cells of the same path, a right click on
// a chosen cell keeps the choice (for the context menu's "复制"); a cell of
// another path starts anew, and any other column clears the choice.

#include <QStringList>

namespace orvia::modules::system {

class TPathCellChoice {
public:
    enum class Click { Left, LeftWithCtrl, Right };
    void Press(const QString& path, const QString& column, Click how);
    void Clear();

    const QString& Path() const { return m_path; }
    const QStringList& Columns() const { return m_columns; }
    // "V_<field>" of the chosen condition cells.
    const QStringList& Conditions() const { return m_conditions; }
    // The levels of the chosen node cells.
    const QStringList& Nodes() const { return m_nodes; }
    bool IsMulti() const { return m_multi; }

    // What "复制" keeps for "粘贴", across reloads of the grid.
    struct Copied {
        QString path;
        QStringList conditions, nodes;
        bool isEmpty() const { return conditions.isEmpty() && nodes.isEmpty(); }
    };
    Copied Copy() const { return {m_path, m_conditions, m_nodes}; }

private:
    void only(const QString& column, const QString& condition, const QString& node);
    QString m_path;
    QStringList m_columns, m_conditions, m_nodes;
    bool m_multi = false;
};

} // namespace orvia::modules::system
