#pragma once
// Pieces the customer forms build their panels from.

#include <QString>
#include <initializer_list>
#include <utility>

class QFormLayout;

namespace orvia {
class TvqBaseCustomizeTableForm;
}

namespace orvia::modules::customers {

// Edits (object name, caption) on the form's condition panel, in a form layout of their own, which is returned.
QFormLayout* AddConditionEdits(TvqBaseCustomizeTableForm& form, std::initializer_list<std::pair<const char*, const char*>> edits);

} // namespace orvia::modules::customers
