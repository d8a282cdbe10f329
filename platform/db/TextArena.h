#pragma once
// Decodes the UTF-8 texts of a column being loaded into shared blocks, one after
// another: each text is an ordinary QString holding a reference to its block, so
// it costs no allocation of its own, and a block goes when its last text goes.
// A text that is changed copies itself out first, as any shared QString does
// (the block is shared with the arena and the block's other texts until they are
// all gone). Long texts get a string of their own, so that a block stays small.

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace orvia {

class TextArena {
public:
    // QString::fromUtf8(utf8), placed in the current block where it fits.
    QString fromUtf8(QByteArrayView utf8);

private:
    // Blocks start small, so that a few texts cost little, and grow to their full size.
    static constexpr qsizetype FirstBlockChars = 512;
    static constexpr qsizetype BlockChars = 4096;
    static constexpr qsizetype MaxBytes = 256; // texts up to this long share a block
    QString::DataPointer m_block;
    qsizetype m_blockChars = 0;
    qsizetype m_used = 0;
    // Stateless, and a byte-order mark after the start kept as a character, as QString::fromUtf8 has it.
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom};
};

} // namespace orvia
