#include "platform/core/CommaText.h"

namespace orvia {

namespace {

bool needsQuotes(const QString& item, QChar delimiter, QChar quote)
{
    for (QChar c : item)
        if (c.unicode() <= 32 || c == quote || c == delimiter) return true;
    return false;
}

bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

} // namespace

QString toCommaText(const QStringList& items, QChar delimiter, QChar quote)
{
    if (items.size() == 1 && items.front().isEmpty())
        return QString(2, quote);
    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) out += delimiter;
        const QString& item = items[i];
        if (!needsQuotes(item, delimiter, quote)) {
            out += item;
            continue;
        }
        out += quote;
        for (QChar c : item) {
            if (c == quote) out += quote;
            out += c;
        }
        out += quote;
    }
    return out;
}

QStringList fromCommaText(QStringView text, QChar delimiter, QChar quote)
{
    // A NUL ends the text, as it does for the peers that read these lists.
    if (qsizetype nul = text.indexOf(QChar(0)); nul >= 0) text = text.left(nul);
    const qsizetype n = text.size();
    QStringList items;
    qsizetype p = 0;
    while (p < n && isBlank(text[p])) ++p;
    while (p < n) {
        QString item;
        if (text[p] == quote) {
            ++p;
            while (p < n) {
                if (text[p] == quote) {
                    if (p + 1 < n && text[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < n && text[p].unicode() > 32 && text[p] != delimiter) ++p;
            item = text.mid(start, p - start).toString();
        }
        items.append(item);
        while (p < n && isBlank(text[p])) ++p;
        if (p < n && text[p] == delimiter) {
            if (p + 1 == n) items.append(QString());
            ++p;
            while (p < n && isBlank(text[p])) ++p;
        }
    }
    return items;
}

} // namespace orvia
