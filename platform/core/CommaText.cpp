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

void appendCommaItem(QString& out, QStringView item, QChar delimiter, QChar quote)
{
    bool quoted = false;
    for (QChar c : item)
        if (c.unicode() <= 32 || c == quote || c == delimiter) {
            quoted = true;
            break;
        }
    if (!quoted) {
        out += item;
        return;
    }
    // Copied in runs up to each inner quote, which is doubled.
    out += quote;
    qsizetype from = 0;
    for (qsizetype q; (q = item.indexOf(quote, from)) >= 0; from = q + 1) {
        out += item.mid(from, q + 1 - from);
        out += quote;
    }
    out += item.mid(from);
    out += quote;
}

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
        appendCommaItem(out, items[i], delimiter, quote);
    }
    return out;
}

CommaTextReader::CommaTextReader(QStringView text, QChar delimiter, QChar quote)
    : m_text(text), m_delimiter(delimiter), m_quote(quote)
{
    // A NUL ends the text, as it does for the peers that read these lists.
    if (qsizetype nul = m_text.indexOf(QChar(0)); nul >= 0) m_text = m_text.left(nul);
    while (m_at < m_text.size() && isBlank(m_text[m_at])) ++m_at;
}

bool CommaTextReader::next(QStringView& item)
{
    if (m_emptyLast) {
        m_emptyLast = false;
        item = QStringView();
        return true;
    }
    const QStringView text = m_text;
    const qsizetype n = text.size();
    qsizetype p = m_at;
    if (p >= n) return false;
    if (text[p] == m_quote) {
        // Read in runs up to each quote: a doubled one reads as one, a single
        // one closes the item; without it the item runs to the end. Only an
        // item with doubled quotes is copied.
        ++p;
        bool copied = false;
        item = QStringView();
        while (p < n) {
            const qsizetype q = text.indexOf(m_quote, p);
            const qsizetype end = q < 0 ? n : q;
            const bool doubled = q >= 0 && q + 1 < n && text[q + 1] == m_quote;
            if (!copied && !doubled) {
                item = text.mid(p, end - p);
                p = q < 0 ? n : q + 1;
                break;
            }
            if (!copied) {
                m_buffer.clear();
                copied = true;
            }
            m_buffer += text.mid(p, end - p);
            if (!doubled) {
                p = q < 0 ? n : q + 1;
                break;
            }
            m_buffer += m_quote;
            p = q + 2;
        }
        if (copied) item = m_buffer;
    } else {
        const qsizetype start = p;
        while (p < n && text[p].unicode() > 32 && text[p] != m_delimiter) ++p;
        item = text.mid(start, p - start);
    }
    while (p < n && isBlank(text[p])) ++p;
    if (p < n && text[p] == m_delimiter) {
        if (p + 1 == n) m_emptyLast = true;
        ++p;
        while (p < n && isBlank(text[p])) ++p;
    }
    m_at = p;
    return true;
}

QStringList fromCommaText(QStringView text, QChar delimiter, QChar quote)
{
    QStringList items;
    // Room for an item per delimiter and one (blanks may part items too, and
    // quoted items hold delimiters): the list then mostly need not grow.
    if (!text.isEmpty()) items.reserve(text.count(delimiter) + 1);
    CommaTextReader reader(text, delimiter, quote);
    for (QStringView item; reader.next(item);) items.append(item.toString());
    return items;
}

} // namespace orvia
