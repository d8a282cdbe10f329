#include "framework/forms/input/TColumnFillDown.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <optional>
#include <vector>

namespace orvia {

int TColumnFillDown::Fill(bool onlyEmpty, bool fireEvents)
{
    if (m_fieldName.isEmpty() || !m_lines.Active()) return 0;
    TField* field = m_lines.FindField(m_fieldName);
    if (!field || m_lines.IsEmpty()) return 0;
    try {
        // The line being entered is written first: its value is the one to copy.
        if (m_lines.State() == dsEdit || m_lines.State() == dsInsert) m_lines.Post();
    } catch (const std::exception&) {
        return 0;
    }
    const Variant value = field->Value();
    const TBookmark start = m_lines.GetBookmark();
    int filled = 0;
    m_lines.DisableControls();
    {
        std::optional<Event<TField&>::Suspension> quiet;
        if (!fireEvents) quiet.emplace(field->OnChange.suspend());
        try {
            // The lines are taken before any is changed: under a sort on this
            // column a changed line moves, and a walk would miss or repeat lines.
            std::vector<TBookmark> rows;
            for (; !m_lines.Eof(); m_lines.Next()) rows.push_back(m_lines.GetBookmark());
            for (const TBookmark& row : rows) {
                m_lines.GotoBookmark(row);
                if (onlyEmpty && !field->IsNull()) continue;
                m_lines.Edit();
                field->SetValue(value);
                m_lines.Post();
                ++filled;
            }
        } catch (const std::exception&) {
            if (m_lines.State() == dsEdit) m_lines.Cancel();
        }
    }
    m_lines.EnableControls();
    try {
        m_lines.GotoBookmark(start);
    } catch (const std::exception&) {
    }
    return filled;
}

} // namespace orvia
