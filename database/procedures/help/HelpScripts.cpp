/*
 * Imports help rows from a text in SQL form without running that text. The reader walks the text
 * token by token and compares each statement with four fixed shapes, collecting the quoted values;
 * the import then runs its own statements with those values as parameters. Reading is finished
 * before the transaction starts, so a script with one unknown statement writes nothing. The
 * shapes, the kinds and the value positions used when applying belong together: a change to one
 * shape must be followed in the check of the order number and in the writing code.
 */
#include "database/procedures/help/HelpScripts.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/declarations/HelpDeclaration.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

struct Shape {
    HelpScriptStatement::Kind kind;
    QStringList tokens; // words and marks; "?" a quoted value
};

// The literals are split at single blanks, so each word, bracket, comma and "?" must stand apart
// by exactly one blank; "(FormsNo" would become one token that nothing matches. The text being
// read is free in its spacing.
const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = {
        {HelpScriptStatement::DeleteItem,
         QStringLiteral("DELETE FROM TAF301 WHERE FormsNo = ? AND Cls = ? AND HelpName = ?").split(u' ')},
        {HelpScriptStatement::InsertItem,
         QStringLiteral("INSERT INTO TAF301 ( FormsNo , Cls , HelpName , HelpPhraseNo , ListSn , FormsName ) "
                        "VALUES ( ? , ? , ? , ? , ? , ? )")
             .split(u' ')},
        {HelpScriptStatement::DeleteText, QStringLiteral("DELETE FROM TAF302 WHERE PhraseNo = ?").split(u' ')},
        {HelpScriptStatement::InsertText,
         QStringLiteral("INSERT INTO TAF302 ( PhraseNo , PhraseName , PhraseText , SysName ) VALUES ( ? , ? , ? , ? )")
             .split(u' ')},
    };
    return all;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Reads the text from a position; every step moves only on a match.
class Reader {
public:
    explicit Reader(const QString& text) : m_text(text) {}

    bool atEnd()
    {
        skipBlanks();
        return m_at >= m_text.size();
    }
    int line() const { return m_line; }
    qsizetype at() const { return m_at; }
    // Position and line go back together; restoring only the position would count the same line
    // breaks again at the next attempt.
    void restore(qsizetype at, int line)
    {
        m_at = at;
        m_line = line;
    }
    // Skips blanks and the statements' closing ";".
    void skipSeparators()
    {
        // Loops because blanks and semicolons may alternate, as in "; ;". A semicolon is not
        // demanded, so two statements without one between them are read as well.
        for (;;) {
            skipBlanks();
            if (m_at < m_text.size() && m_text.at(m_at) == u';') {
                ++m_at;
                continue;
            }
            return;
        }
    }
    bool word(const QString& expected)
    {
        skipBlanks();
        // The whole run of word characters is compared, not a prefix: "FROMX" does not pass for
        // "FROM". Case is ignored.
        qsizetype end = m_at;
        while (end < m_text.size() && isWordChar(m_text.at(end))) ++end;
        if (end == m_at || m_text.mid(m_at, end - m_at).compare(expected, Qt::CaseInsensitive) != 0) return false;
        m_at = end;
        return true;
    }
    bool mark(QChar expected)
    {
        skipBlanks();
        if (m_at >= m_text.size() || m_text.at(m_at) != expected) return false;
        ++m_at;
        return true;
    }
    // A value in single quotes, a doubled quote standing for one.
    bool quoted(QString& value)
    {
        skipBlanks();
        if (m_at >= m_text.size() || m_text.at(m_at) != u'\'') return false;
        QString out;
        // Line breaks inside the value are counted in a local copy and stored only at the closing
        // quote, so a value that never closes leaves the line number untouched.
        int line = m_line;
        for (qsizetype i = m_at + 1; i < m_text.size(); ++i) {
            const QChar c = m_text.at(i);
            if (c == u'\'') {
                // Two quotes in a row are one quote of the value and do not end it: 'it''s' yields
                // it's.
                if (i + 1 < m_text.size() && m_text.at(i + 1) == u'\'') {
                    out += u'\'';
                    ++i;
                    continue;
                }
                m_at = i + 1;
                m_line = line;
                value = out;
                return true;
            }
            if (c == u'\n') ++line;
            out += c;
        }
        // The text ended before a closing quote; neither the position nor the caller's value has
        // changed.
        return false;
    }
    QString lineText(int line) const
    {
        const QStringList lines = m_text.split(u'\n');
        return line >= 1 && line <= lines.size() ? lines.at(line - 1).trimmed() : QString();
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace()) {
            if (m_text.at(m_at) == u'\n') ++m_line;
            ++m_at;
        }
    }

    // A reference and not a copy: the text must outlive the reader.
    const QString& m_text;
    qsizetype m_at = 0;
    int m_line = 1;
};

// On success the values hold one entry per "?" of the shape, in order. On failure the reader may
// stand in mid-statement and the values may be partly filled, so the caller must restore the
// position before trying again.
bool matchShape(Reader& in, const Shape& shape, QStringList& values)
{
    values.clear();
    for (const QString& token : shape.tokens) {
        if (token == u"?") {
            QString value;
            if (!in.quoted(value)) return false;
            values << value;
        } else if (token.size() == 1 && !isWordChar(token.at(0))) {
            if (!in.mark(token.at(0))) return false;
        } else if (!in.word(token)) {
            return false;
        }
    }
    return true;
}

// Blank passes as "no order"; " 12 " passes, while "1.5" or a number beyond the range of int
// fails. This is what lets apply convert the value without checking again.
bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok || text.trimmed().isEmpty();
}

Variant textOrNull(const QString& value) { return value.trimmed().isEmpty() ? Variant::null() : Variant(value); }

void requireHelpEditing(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const auto rights = readRights(call.connection(), login->loginId);
    if (!rights->holds(schema::declarations::HelpEditObject, schema::declarations::HelpEditHandle))
        throw EDatabaseError(noOperationRightMessage(rights->objectName(schema::declarations::HelpEditObject),
                                                     rights->handleName(schema::declarations::HelpEditHandle)));
}

// Indexes the values without testing their count: matchShape has supplied 3, 6, 1 or 4 of them
// according to the kind. A statement built in another way must keep to these counts.
void apply(ProcSql& sql, const HelpScriptStatement& s)
{
    const QStringList& v = s.values;
    switch (s.kind) {
    case HelpScriptStatement::DeleteItem:
        sql.execute(QStringLiteral("DELETE FROM TAF301 WHERE FormsNo = ? AND Cls = ? AND HelpName = ?"), {v[0], v[1], v[2]});
        break;
    case HelpScriptStatement::InsertItem:
        sql.execute(QStringLiteral("INSERT INTO TAF301 (FormsNo, Cls, HelpName, HelpPhraseNo, ListSn, FormsName) VALUES (?, ?, ?, ?, ?, ?)"),
                    {v[0], v[1], v[2], textOrNull(v[3]), v[4].trimmed().isEmpty() ? Variant::null() : Variant(v[4].trimmed().toInt()),
                     v[5]});
        break;
    case HelpScriptStatement::DeleteText:
        sql.execute(QStringLiteral("DELETE FROM TAF302 WHERE PhraseNo = ?"), {v[0]});
        break;
    case HelpScriptStatement::InsertText:
        sql.execute(QStringLiteral("INSERT INTO TAF302 (PhraseNo, PhraseName, PhraseText, SysName) VALUES (?, ?, ?, ?)"),
                    {v[0], v[1], v[2], textOrNull(v[3])});
        break;
    }
}

// A refused script is answered as a result row with its line, while a missing right or a database
// error is thrown.
std::unique_ptr<db::Cursor> importHelpScript(const ProcedureCall& call)
{
    requireHelpEditing(call);
    const HelpScript script = readHelpScript(textParam(call, "@Script"));
    auto answer = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("Result", ftString, 4000)});
    if (script.refusedLine > 0) {
        answer->addRow({Variant(QStringLiteral("第%1行：%2").arg(script.refusedLine).arg(script.refused))});
        return answer;
    }
    ProcSql sql(call.connection());
    // An exception from any statement leaves before the commit, so a row's delete does not take
    // effect without the insert that should follow it.
    db::Transaction tx(call.connection());
    for (const HelpScriptStatement& s : script.statements) apply(sql, s);
    tx.commit();
    answer->addRow({Variant(QStringLiteral("OK"))});
    return answer;
}

} // namespace

HelpScript readHelpScript(const QString& text)
{
    HelpScript out;
    Reader in(text);
    for (in.skipSeparators(); !in.atEnd(); in.skipSeparators()) {
        const qsizetype start = in.at();
        const int line = in.line();
        bool matched = false;
        QStringList values;
        for (const Shape& shape : shapes()) {
            // A failed shape may have consumed some words, so each attempt starts again from the
            // statement's first token.
            in.restore(start, line);
            if (!matchShape(in, shape, values)) continue;
            // The order is a number (or none): a value that is not one is no help row.
            if (shape.kind == HelpScriptStatement::InsertItem && !isWholeNumber(values.at(4))) break;
            out.statements.push_back({shape.kind, values, line});
            matched = true;
            break;
        }
        // Reached when no shape fits, or through the break above when an insert's order is not a
        // number. The statements already read are dropped, so a refused script carries none that
        // could be applied by mistake.
        if (!matched) {
            out.statements.clear();
            // The line where the statement begins is reported, even when the mismatch lies further
            // down in a statement of several lines.
            out.refusedLine = line;
            out.refused = in.lineText(line);
            return out;
        }
    }
    return out;
}

std::vector<ProcedureDefinition> helpScriptProcedures()
{
    return {{QStringLiteral("ImportHelpScript"), {returnValue(), input("@Script", ftMemo)}, importHelpScript}};
}

} // namespace orvia::procedures
