/*
 * Provides the text helpers for runs over several bills: filling phrases, building and splitting
 * comma lists of keys, and collecting failures into one report. Fail adds the failures one at a
 * time, and Text joins them with the counts when the run is over.
 */
#include "framework/forms/input/TBillRunReport.h"

#include "platform/db/sql/SqlLiteral.h"

#include <QRegularExpression>

namespace orvia {

// Fills %s and %d alike, in order, with plain text; missing arguments become empty and surplus
// ones are ignored. Inserted text is not searched again: "%s: %d" with A%s and 2 gives "A%s: 2".
QString FormatPhrase(const QString& phrase, const QStringList& args)
{
    static const QRegularExpression mark(QStringLiteral("%[sd]"));
    QString out;
    int from = 0, next = 0;
    for (auto it = mark.globalMatch(phrase); it.hasNext();) {
        const auto m = it.next();
        out += phrase.mid(from, m.capturedStart() - from);
        out += next < args.size() ? args[next++] : QString();
        from = int(m.capturedEnd());
    }
    return out + phrase.mid(from);
}

namespace {

// The text of a literal written by quotedLiteral.
QString unquoted(const QString& literal)
{
    QString out;
    for (int i = 1; i + 1 < literal.size(); ++i) {
        out += literal[i];
        // A doubled quote yields one: 'O''K' becomes O'K. The bound on i + 2 keeps the closing
        // quote from being taken as the second of a pair.
        if (literal[i] == u'\'' && i + 2 < literal.size() && literal[i + 1] == u'\'') ++i;
    }
    return out;
}

} // namespace

void AppendQuotedKey(QString& list, const QString& key)
{
    if (!list.isEmpty()) list += u',';
    list += sql::quotedLiteral(key);
}

// Accepts quoted and bare keys and drops blank ones: 'A1', ,B2, gives A1 and B2. The split comes
// before the quotes are looked at, so keys must not contain commas.
QStringList SplitKeys(const QString& list)
{
    QStringList keys;
    for (QString k : list.split(u',', Qt::SkipEmptyParts)) {
        k = k.trimmed();
        if (k.size() >= 2 && k.startsWith(u'\'') && k.endsWith(u'\'')) k = unquoted(k);
        if (!k.isEmpty()) keys << k;
    }
    return keys;
}

TBillRunReport::TBillRunReport(const QStringList& bills, Phrases phrases) : m_bills(bills), m_phrases(std::move(phrases)) {}

void TBillRunReport::Fail(const QString& billNo, const QString& error)
{
    // Counted first, because the number also labels the line: the third failure is numbered 3.
    ++m_failures;
    const QString reason = error.trimmed();
    if (!IsMultiBill()) {
        // With a single bill the text is replaced, so a later failure overwrites the earlier one.
        m_lines = FormatPhrase(m_phrases.single + QStringLiteral("\r\n   %s"), {billNo, reason});
        return;
    }
    m_lines += QStringLiteral("\r\n") +
               FormatPhrase(m_phrases.line + QStringLiteral("\r\n   %s"), {QString::number(m_failures), billNo, reason});
}

QString TBillRunReport::Text() const
{
    // An empty text means that nothing failed, whatever the number of bills.
    if (m_failures == 0) return {};
    if (!IsMultiBill()) return m_lines.trimmed();
    const QString head = FormatPhrase(m_phrases.summary + QStringLiteral("\r\n\r\n"),
                                      {QString::number(Chosen()), QString::number(Succeeded()), QString::number(m_failures)});
    return QString(head + m_phrases.header + m_lines).trimmed();
}

} // namespace orvia
