/*
 * Collects caption and control rows in a form layout that belongs to no widget until the
 * destructor hands it to the panel. The panel must therefore outlive this object, and the rows
 * take their place only when it goes.
 */
#include "modules/organisation/TConditionPanel.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::organisation {

TConditionPanel::TConditionPanel(QWidget* panel) : m_panel(panel), m_rows(new QFormLayout) {}

TConditionPanel::~TConditionPanel()
{
    if (auto* outer = qobject_cast<QBoxLayout*>(m_panel->layout())) outer->insertLayout(0, m_rows);
    else if (!m_panel->layout()) m_panel->setLayout(m_rows);
    else delete m_rows;
}

QLineEdit* TConditionPanel::Edit(const QString& name, const QString& caption)
{
    auto* edit = new QLineEdit(m_panel);
    edit->setObjectName(name);
    m_rows->addRow(caption, edit);
    return edit;
}

void TConditionPanel::Add(const QString& caption, QWidget* control) { m_rows->addRow(caption, control); }

} // namespace orvia::modules::organisation
