#pragma once
// Decodes the UTF-8 texts of one column as they are loaded, handing back the same
// shared string for a short text met a moment ago: loaded columns repeat their
// codes, names and states, and a shared string costs no allocation of its own.
// A column whose texts do not repeat (bill numbers, keys) soon stops looking.
// Texts are decoded into the column's shared blocks (TextArena).

#include "platform/db/TextArena.h"

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace orvia {

class RepeatedTexts {
public:
    RepeatedTexts() = default;
    // QString::fromUtf8(utf8), shared with an earlier equal text where one is at hand.
    QString decode(QByteArrayView utf8);

private:
    static constexpr size_t SlotCount = 256;    // a power of two: pairs of places
    static constexpr qsizetype MaxBytes = 32;   // longer texts are rarely repeated
    static constexpr int Trial = 256;           // texts looked up before judging the column
    // Texts decoded before the column starts looking: an answer of a few rows
    // costs no table of places.
    static constexpr int Unlooked = 16;
    int m_decoded = 0;
    int m_looked = 0;
    int m_found = 0;
    bool m_off = false;
    struct Slot {
        qsizetype size = -1;
        char bytes[MaxBytes];
        QString text;
        bool holds(QByteArrayView utf8) const;
    };
    std::vector<Slot> m_slots;
    TextArena m_arena;
};

} // namespace orvia
