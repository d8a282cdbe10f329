#include "framework/forms/reportlayout/TConditionValuesKept.h"

#include "framework/forms/reports/TReportTemplate.h"

namespace orvia {

TConditionValuesKept::TConditionValuesKept(TReportTemplate& layouts)
    : m_layouts(layouts), m_dateKinds(layouts.DateKinds), m_order(layouts.ConditionOrder)
{
    for (QWidget* container : {layouts.ConditionSheet, layouts.RefreshPanel})
        if (container)
            for (QWidget* w : container->findChildren<QWidget*>())
                m_states.push_back({w, w->isHidden(), w->isEnabled()});
    m_values = layouts.ConditionValues();
}

TConditionValuesKept::~TConditionValuesKept()
{
    if (m_written)
        return;
    m_layouts.DateKinds = m_dateKinds;
    m_layouts.ConditionOrder = m_order;
    try {
        m_layouts.RestoreConditionValues(m_values);
    } catch (...) {
        // A destructor throws nothing; the values stay as the work left them.
    }
    // Restoring values hides the filter page's own switches: they come back as they were.
    for (const TState& state : m_states)
        if (state.Widget) {
            if (state.Widget->isHidden() != state.Hidden)
                state.Widget->setVisible(!state.Hidden);
            state.Widget->setEnabled(state.Enabled);
        }
}

} // namespace orvia
