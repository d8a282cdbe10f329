#pragma once
// Codes made from Chinese names: each Chinese character of a GBK text becomes the
// first letter of its Hanyu Pinyin reading ("中国" → "ZG"); other characters stay.
// The routines work on GBK bytes; a double-byte character is given by its two
// bytes (lead byte above 0x80, then the trail byte).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace orvia {

// The initial of a GB2312 level-1 character (0xB0A1 to 0xD7F9, ordered by reading);
// empty for any other code.
QByteArray GetLevel1PinyinInitial(unsigned char lead, unsigned char trail);
// The initial of a GB2312 level-2 character; empty for any other code.
QByteArray FindPinyinInitial(unsigned char lead, unsigned char trail);
// The level-1 initial, else the level-2 one, else `defaultText`.
QByteArray GetPinyinInitial(unsigned char lead, unsigned char trail, const QByteArray& defaultText);
// The text with every double-byte character replaced by its initial (or by
// `defaultText` when it has none) and single bytes kept. A lead byte cut off at
// the end of the text counts as a character without an initial.
QByteArray GetPinyinInitials(QByteArrayView gbk, const QByteArray& defaultText);

// The same for a text held in the program: every character that GBK holds in two
// bytes gives its initial or `defaultText`, a character outside GBK gives
// `defaultText`, any other character stays.
QString GetPinyinInitials(QStringView text, QStringView defaultText);

} // namespace orvia
