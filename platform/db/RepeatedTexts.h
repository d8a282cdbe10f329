#pragma once
// Places the UTF-8 texts of one column as they are loaded into the column's
// blocks (TextArena), handing back the place of a short text met a moment ago:
// loaded columns repeat their codes, names and states, and a text placed once
// costs neither its characters nor their decoding again. A column whose texts
// do not repeat (bill numbers, keys) soon stops looking. One RepeatedTexts
// serves one arena.

#include "platform/db/TextArena.h"

#include <QByteArrayView>
#include <vector>

namespace orvia {

class RepeatedTexts {
public:
    RepeatedTexts() = default;
    // The place of QString::fromUtf8(utf8) in `arena`: an earlier equal text's where one is at hand.
    TextArena::Place place(TextArena& arena, QByteArrayView utf8);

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
        TextArena::Place text;
        bool holds(QByteArrayView utf8) const;
    };
    std::vector<Slot> m_slots;
};

} // namespace orvia
