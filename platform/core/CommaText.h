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

// Appends one item as toCommaText writes it, without the delimiter before it:
// long lists are written into one text without a list of their items.
void appendCommaItem(QString& out, QStringView item, QChar delimiter = u',', QChar quote = u'"');

// The items of a comma text one at a time, read in place as fromCommaText
// reads them: an item without doubled quotes is a view into the text, one
// with them is read into the reader's own buffer (valid until the next item).
class CommaTextReader {
public:
    explicit CommaTextReader(QStringView text, QChar delimiter = u',', QChar quote = u'"');
    // The next item; false after the last.
    bool next(QStringView& item);

private:
    QStringView m_text;
    qsizetype m_at = 0;
    QChar m_delimiter, m_quote;
    bool m_emptyLast = false;
    QString m_buffer;
};

} // namespace orvia
