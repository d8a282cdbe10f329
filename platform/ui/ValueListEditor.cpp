/*
 * Keeps keys and values in a two-column table widget that can be selected by whole rows but not
 * edited, and holds back painting while rows are filled in.
 */
#include "platform/ui/ValueListEditor.h"

#include <QHeaderView>

namespace orvia {

TValueListEditor::TValueListEditor(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
}

void TValueListEditor::BeginUpdate()
{
    // Calls nest: Begin, Begin, End leaves the counter at 1 and painting off, and the next End
    // brings it to 0 and repaints.
    if (m_updating++ == 0) setUpdatesEnabled(false);
}

void TValueListEditor::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored.
    if (m_updating > 0 && --m_updating == 0) setUpdatesEnabled(true);
}

void TValueListEditor::Clear() { setRowCount(0); }

void TValueListEditor::AppendRow(const QString& key, const QString& value)
{
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(key));
    setItem(row, 1, new QTableWidgetItem(value));
}

QString TValueListEditor::Key(int row) const
{
    const QTableWidgetItem* it = item(row, 0);
    return it ? it->text() : QString();
}

QString TValueListEditor::Value(int row) const
{
    const QTableWidgetItem* it = item(row, 1);
    return it ? it->text() : QString();
}

} // namespace orvia
