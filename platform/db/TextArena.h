#pragma once
// The texts of one text column, one after another in shared blocks: a text is
// a place (8 bytes) in them, not a string of its own, so that loading a column
// costs neither an allocation nor a reference count per text, and a million
// texts no million string heads. A text is handed out as an ordinary QString
// holding a reference to its block (no copy), or as a view of it. A QString
// handed out that is changed copies itself out first, as any shared QString
// does; a block goes when the arena and the last text handed out of it are
// gone. Long texts get a string of their own, so that a block stays small.
//
// Blocks are only ever added to, never changed: a place stays valid as long
// as the arena, also after a copy of the arena (which adds its texts to blocks
// of its own) and after the text at the place was replaced by another.

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace orvia {

class TextArena {
public:
    struct Place {
        uint32_t at = 0;   // block << OffsetBits | offset; a long text's index; EmptyAt for ""
        uint32_t size = 0; // characters; with Long set, a text of its own
        bool operator==(const Place&) const = default;
    };

    TextArena() = default;
    TextArena(const TextArena& other);
    TextArena& operator=(const TextArena& other);
    TextArena(TextArena&&) noexcept = default;
    TextArena& operator=(TextArena&&) noexcept = default;

    // QString::fromUtf8(utf8) placed in the current block where it fits.
    Place placeUtf8(QByteArrayView utf8);
    // A text placed as it is (copied into a block where it fits, a long one kept).
    Place place(QString text);

    QString text(Place p) const;
    QStringView view(Place p) const;
    // QString::fromUtf8(utf8), placed and handed out.
    QString fromUtf8(QByteArrayView utf8) { return text(placeUtf8(utf8)); }

private:
    static constexpr int OffsetBits = 12;
    static constexpr qsizetype BlockChars = qsizetype(1) << OffsetBits;
    // Blocks start small, so that a few texts cost little, and grow to their full size.
    static constexpr qsizetype FirstBlockChars = 64;
    static constexpr qsizetype MaxBytes = 256; // texts up to this long share a block
    static constexpr uint32_t Long = 0x80000000u;
    static constexpr uint32_t EmptyAt = 1; // with size 0: the empty text, not the null one
    static constexpr size_t MaxBlocks = size_t(1) << (32 - OffsetBits);

    // Room for `chars` characters (and the zero QString keeps after them) in
    // the current block; null when no block can take more.
    char16_t* room(qsizetype chars);
    Place placed(char16_t* begin, qsizetype length);
    Place keep(QString text);

    std::vector<QString::DataPointer> m_blocks;
    std::vector<QString> m_long;
    qsizetype m_blockChars = 0;
    qsizetype m_used = 0;
    // Stateless, and a byte-order mark after the start kept as a character, as QString::fromUtf8 has it.
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom};
};

} // namespace orvia
