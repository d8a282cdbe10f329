#pragma once
// Hashing texts for the standard unordered containers (Qt 6.4 gives QString
// no std::hash): std::unordered_map<QString, T, orvia::TextHash>; and a quick
// hash of a few bytes for a loader's own small tables.

#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orvia {

struct TextHash {
    size_t operator()(const QString& text) const noexcept { return size_t(qHash(text)); }
};

// A multiplication per eight bytes, no seed: for short-lived tables of a loader
// whose collisions nobody outside picks. The high bits are the best mixed.
inline uint64_t quickBytesHash(const char* p, qsizetype n) noexcept
{
    constexpr uint64_t mix = 0xFF51AFD7ED558CCDull;
    uint64_t h = uint64_t(n) * 0x9E3779B97F4A7C15ull;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * mix;
    }
    if (n > 0) {
        uint64_t w = 0;
        std::memcpy(&w, p, size_t(n));
        h = (h ^ w) * mix;
    }
    return h ^ (h >> 29);
}

} // namespace orvia
