#pragma once
// Hashing texts for the standard unordered containers (Qt 6.4 gives QString
// no std::hash): std::unordered_map<QString, T, orvia::TextHash>.

#include <QHash>
#include <QString>
#include <cstddef>

namespace orvia {

struct TextHash {
    size_t operator()(const QString& text) const noexcept { return size_t(qHash(text)); }
};

} // namespace orvia
