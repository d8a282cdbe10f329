#pragma once
// Comma text: the one-line form of a list of texts that parameter lists, key
// lists and many stored settings use.
//
// Writing: an item is written as it is unless it holds a character from 0 to
// 32, a double quote or a comma; then it is written between double quotes with
// each inner quote doubled. Items are joined by single commas. An empty item is
// written as nothing, except that a list of exactly one empty item is "", and
// an empty list is the empty text.
//
// Reading: characters 1 to 32 before and after an item are skipped; a quoted
// item runs to its closing quote (doubled quotes read as one); any other item
// runs to the first character from 0 to 32 or the first comma; a comma that is
// the last character adds a final empty item. A character 0 ends the text.
//
// Both work on decoded text: wire bytes are turned into QString at the
// boundary (platform/core/Gbk.h), so the trail byte of a double-byte character
// can never be taken for a quote or a comma.

#include <QString>
#include <QStringList>

namespace orvia {

QString toCommaText(const QStringList& items, QChar delimiter = u',', QChar quote = u'"');
QStringList fromCommaText(QStringView text, QChar delimiter = u',', QChar quote = u'"');

} // namespace orvia
