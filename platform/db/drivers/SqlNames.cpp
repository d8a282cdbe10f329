/*
 * Scans an SQL text once from left to right and keeps the first spelling of its unquoted words
 * under their lower-case form. Literals, quoted identifiers, comments and numbers are stepped
 * over, so that nothing inside them is taken for a name. Keywords are recorded like names.
 */
#include "platform/db/drivers/SqlNames.h"

namespace orvia::db {

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('@'); }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#') || c == QLatin1Char('@'); }

} // namespace

SqlNames::SqlNames(const QString& sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) { // string literal, '' inside
            for (++i; i < n; ++i) {
                if (sql[i] == QLatin1Char('\'')) {
                    // In 'it''s' the second quote is followed by another, so both are passed and
                    // the literal ends at the last one.
                    if (i + 1 < n && sql[i + 1] == QLatin1Char('\'')) { ++i; continue; }
                    ++i;
                    break;
                }
            }
        } else if (c == QLatin1Char('"')) { // quoted identifier: its case is kept by the backend anyway
            // A doubled quote inside, as in "a""b", reads as two quoted identifiers side by side,
            // which skips the same text.
            qsizetype end = sql.indexOf(QLatin1Char('"'), i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (isIdentStart(c)) {
            qsizetype start = i;
            while (i < n && isIdentPart(sql[i])) ++i;
            const QString word = sql.mid(start, i - start);
            const QString lower = word.toLower();
            // With Name and later NAME in the text, name keeps giving Name.
            if (!m_names.contains(lower))
                m_names.insert(lower, word);
        } else if (c.isDigit()) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('.'))) ++i;
        } else {
            ++i;
        }
    }
}

} // namespace orvia::db
