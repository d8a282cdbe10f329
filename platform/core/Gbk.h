#pragma once
// The one place where text crosses between UTF-8 (inside the program) and the
// GBK code page (code page 936) that wire texts, bank files and exported files
// use. Conversion goes through glibc iconv with the "GBK" table rather than
// GB18030: GB18030 can encode every character, but its four-byte forms would
// reach a code-page-936 peer as garbage, so a character outside GBK must stop
// the conversion instead of travelling.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvia {

// How decoding treats bytes that are not valid GBK.
enum class GbkInvalid {
    Throw,   // EConvertError naming the offset of the bad byte
    Replace, // each bad byte becomes U+FFFD; for texts whose content is not trusted
};

// How encoding treats a character that GBK cannot hold.
enum class GbkUnencodable {
    Throw,   // EConvertError naming the character and its position
    Replace, // each such character becomes "?"; for texts that must go out
             // whatever they hold, such as an answer after its work is done
};

// GBK bytes of `text`.
QByteArray toGbk(const QString& text, GbkUnencodable unencodable = GbkUnencodable::Throw);

// The GBK bytes of one UTF-16 unit outside the surrogates (GBK has no shift
// states, so a text's bytes are its units' bytes in turn): `count` is 1 or 2,
// or 0 when GBK cannot hold the unit; the first byte is `first`.
struct GbkUnit {
    int count = 0;
    char first = 0;
    char second = 0;
};
GbkUnit gbkUnit(char16_t unit);
// The text of GBK bytes; a NUL byte is kept as U+0000.
QString fromGbk(QByteArrayView bytes, GbkInvalid invalid = GbkInvalid::Throw);

} // namespace orvia
