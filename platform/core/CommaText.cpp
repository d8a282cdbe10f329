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
    qsizetype length = items.size();
    for (const QString& item : items) length += item.size() + 2;
    QString out;
    out.reserve(length);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) out += delimiter;
        const QString& item = items[i];
        if (!needsQuotes(item, delimiter, quote)) {
            out += item;
            continue;
        }
        // Copied in runs up to each inner quote, which is doubled.
        out += quote;
        const QStringView rest(item);
        qsizetype from = 0;
        for (qsizetype q; (q = rest.indexOf(quote, from)) >= 0; from = q + 1) {
            out += rest.mid(from, q + 1 - from);
            out += quote;
        }
        out += rest.mid(from);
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
    // Room for an item per delimiter and one (blanks may part items too, and
    // quoted items hold delimiters): the list then mostly need not grow.
    if (n > 0) items.reserve(text.count(delimiter) + 1);
    qsizetype p = 0;
    while (p < n && isBlank(text[p])) ++p;
    while (p < n) {
        QString item;
        if (text[p] == quote) {
            // Copied in runs up to each quote: a doubled one reads as one, a
            // single one closes the item; without it the item runs to the end.
            ++p;
            while (p < n) {
                const qsizetype q = text.indexOf(quote, p);
                if (q < 0) {
                    item += text.mid(p);
                    p = n;
                    break;
                }
                item += text.mid(p, q - p);
                if (q + 1 < n && text[q + 1] == quote) {
                    item += quote;
                    p = q + 2;
                    continue;
                }
                p = q + 1;
                break;
            }
        } else {
            const qsizetype start = p;
            while (p < n && text[p].unicode() > 32 && text[p] != delimiter) ++p;
            item = text.mid(start, p - start).toString();
        }
        items.append(std::move(item));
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
