#pragma once
// Conditions on typed text for the configuration windows' queries: the text
// is matched as itself (quotes doubled, wildcards escaped); the field is the
// window's own column name.

#include <QString>

namespace orvia::modules::system {

// "<field> LIKE '%text%' ESCAPE '\'" for the trimmed text.
QString ContainsCondition(const QString& field, const QString& text);

} // namespace orvia::modules::system
