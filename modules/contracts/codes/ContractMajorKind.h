#pragma once
// A major kind of contract: the one-character key of a root of the category
// tree ("1" purchase, "2" sales, "3" expense, "4" general, "5" receipt,
// "6" payment). Only "1" to "3" are fixed roots; "4" to "6" are ordinary
// categories that the variants of the base settings and reports read.

#include <QString>

namespace orvia::modules::contracts {

// The major kind as given when it is one of the six, else empty (no kind).
QString CheckedMajorKind(const QString& kind);
// Whether the category key is one of the fixed roots "1", "2", "3".
bool IsFixedRootCategory(const QString& key);
// The LIKE pattern of the category paths of the major kind ("/1/%"); empty
// for no kind. The kind is checked, so the pattern holds no typed text.
QString MajorKindPathPattern(const QString& kind);
// The major kind of a category path: its first key when it is a kind.
QString MajorKindOfPath(const QString& noPath);

} // namespace orvia::modules::contracts
