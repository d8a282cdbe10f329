/*
 * Records one drag over several elements as a single command: begin opens an edit for each
 * selected element, end closes them all, and changed is true once at least one edit differs, so
 * begin has to run first.
 */
#include "framework/controls/flow/TEditCommand.h"

#include "framework/controls/flow/TSingleEditCommand.h"

namespace orvia::flow {

void TEditCommand::begin(const QList<TphElement*>& selection)
{
    for (TphElement* element : selection) {
        auto single = std::make_unique<TSingleEditCommand>(*element);
        single->begin();
        m_commands.push_back(std::move(single));
        m_elements.append(element);
    }
}

QList<TSingleEditCommand*> TEditCommand::edits() const
{
    QList<TSingleEditCommand*> list;
    // The cast is unchecked and relies on m_commands holding only what begin adds.
    for (const auto& command : m_commands)
        list.append(static_cast<TSingleEditCommand*>(command.get()));
    return list;
}

void TEditCommand::end()
{
    for (TSingleEditCommand* edit : edits())
        edit->end();
}

bool TEditCommand::changed() const
{
    for (const TSingleEditCommand* edit : edits())
        if (edit->changed())
            return true;
    return false;
}

} // namespace orvia::flow
