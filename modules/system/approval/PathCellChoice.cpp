/*
 * Keeps the choice of path cells as three lists, the columns and the conditions and nodes they
 * stand for. Press turns a click on a column into changes of these lists.
 */
#include "modules/system/approval/PathCellChoice.h"

#include "modules/system/approval/TPopeExamineRule.h"

namespace orvia::modules::system {

// The path is kept; a later press in the same row simply starts from empty lists.
void TPathCellChoice::Clear()
{
    m_columns.clear();
    m_conditions.clear();
    m_nodes.clear();
    m_multi = false;
}

void TPathCellChoice::only(const QString& column, const QString& condition, const QString& node)
{
    m_columns = QStringList{column};
    m_conditions = condition.isEmpty() ? QStringList() : QStringList{condition};
    m_nodes = node.isEmpty() ? QStringList() : QStringList{node};
    m_multi = false;
}

void TPathCellChoice::Press(const QString& path, const QString& column, Click how)
{
    QString condition, node;
    // "N_Dept" becomes the condition "V_Dept", and "FN_3" the node "3".
    if (column.startsWith(u"N_", Qt::CaseInsensitive)) condition = QStringLiteral("V_") + afterFirstUnderscore(column);
    else if (column.startsWith(u"FN_", Qt::CaseInsensitive)) node = afterFirstUnderscore(column);
    else {
        Clear();
        return;
    }
    // Tested before the kind of click, so Ctrl on another row also starts a single choice.
    if (path != m_path) {
        m_path = path;
        only(column, condition, node);
        return;
    }
    const bool chosen = m_columns.contains(column, Qt::CaseInsensitive);
    switch (how) {
    case Click::LeftWithCtrl:
        // Pressing a chosen cell again with Ctrl does not remove it or add it twice.
        if (!chosen) m_columns << column;
        if (!condition.isEmpty() && !m_conditions.contains(condition, Qt::CaseInsensitive)) m_conditions << condition;
        if (!node.isEmpty() && !m_nodes.contains(node)) m_nodes << node;
        m_multi = true;
        break;
    case Click::Right:
        if (chosen) m_multi = true;
        else only(column, condition, node);
        break;
    case Click::Left: only(column, condition, node); break;
    }
}

} // namespace orvia::modules::system
