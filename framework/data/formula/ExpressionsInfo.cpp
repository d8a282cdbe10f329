/*
 * Translates report formulas between their stored form, made of item numbers and function codes,
 * and the names shown to the operator, and expands and evaluates them. The catalogue of functions,
 * expressions, subjects and report items is read from the database into maps with upper-case keys,
 * which the translations and the expansion look up. A formula is cut into operands and separators,
 * each operand is resolved, and the pieces are put together again. For the cutting, "('" is
 * commonly written "['" and commas become a placeholder, both undone at the end. Expand resets the
 * path of open formulas, the error text and the cell value flag that its recursive helpers share.
 * A failed translation or expansion is reported as an empty text.
 */
#include "framework/data/formula/ExpressionsInfo.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/formula/FormulaEvaluation.h"
#include "platform/db/Field.h"

namespace orvia::formula {

namespace {

// One character long, which matters twice: parseReportItem skips exactly one character after it,
// and swapping it with a comma leaves positions in the text unchanged.
const QString Placeholder = QString(QChar(CommaPlaceholder));

// A figure as a currency writes itself: an optional minus, digits and an optional fraction.
bool isPlainFigure(const QString& text)
{
    // "-12.50" passes. "12.", ".5", "-" and an empty text do not, and a value rejected here is
    // expanded as a formula by expandToken.
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    qsizetype digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') ++digits;
        else if (c == u'.' && !point && digits > 0) point = true;
        else return false;
    }
    return digits > 0 && !text.endsWith(u'.');
}


// The entries of these two functions may carry the flags J and D before the subject, as in
// "JD|6601"; entries of other functions are taken as a whole.
bool isDirectionFunction(const QString& code)
{
    return code.compare(QLatin1String("DPN11"), Qt::CaseInsensitive) == 0 || code.compare(QLatin1String("DPN12"), Qt::CaseInsensitive) == 0;
}

// A call: its code (or name) before the first "[" or "(", its list inside
// the bracket that closes the call, without the quotes round it.
bool splitCall(const QString& call, QString& code, QString& list)
{
    // The search starts at the second character, so a text that begins with a bracket is a group
    // and not a call.
    qsizetype open = -1;
    for (qsizetype i = 1; i < call.size(); ++i)
        if (call[i] == u'[' || call[i] == u'(') {
            open = i;
            break;
        }
    // The closing bracket need not be of the same kind as the opening one. "DPN11['JD|6601']"
    // gives the code DPN11 and the list "JD|6601".
    if (open < 1 || !(call.endsWith(u']') || call.endsWith(u')'))) return false;
    code = call.left(open).trimmed();
    list = call.mid(open + 1, call.size() - open - 2).trimmed();
    if (list.size() >= 2 && list.startsWith(u'\'') && list.endsWith(u'\'')) list = list.mid(1, list.size() - 2);
    return !code.isEmpty();
}

// Brings the list to one separator so that callers can split at commas: "SubjectNo=6601", a tab
// and "6602" become "6601,6602".
QString listEntries(QString list)
{
    list.remove(QStringLiteral("SubjectNo="), Qt::CaseInsensitive);
    list.replace(u'\t', u',');
    list.replace(Placeholder, QStringLiteral(","));
    return list;
}

// Report R, item I and prefix X of "R('I,X')".
bool parseReportItem(const QString& token, QString& report, QString& item, QString& prefix)
{
    // Only a bracket directly followed by a quote counts, so a bracket inside the report's own
    // name is passed over.
    qsizetype open = -1;
    for (qsizetype i = 1; i + 1 < token.size(); ++i)
        if ((token[i] == u'[' || token[i] == u'(') && token[i + 1] == u'\'') {
            open = i;
            break;
        }
    if (open < 1 || !(token.endsWith(QLatin1String("']")) || token.endsWith(QLatin1String("')")))) return false;
    report = token.left(open).trimmed();
    const QString inside = token.mid(open + 2, token.size() - open - 4);
    // DisplayToStored has already turned commas into the placeholder, so that is looked for first;
    // a plain comma serves text that was not prepared.
    qsizetype comma = inside.indexOf(Placeholder);
    if (comma < 0) comma = inside.indexOf(u',');
    item = (comma < 0 ? inside : inside.left(comma)).trimmed();
    prefix = comma < 0 ? QString() : inside.mid(comma + 1).trimmed();
    return true;
}

} // namespace

// Tells whether the character at pos, counted from 1, belongs to an operand rather than separating
// two. pos must lie within the text.
bool IsFormulaTokenChar(const QString& text, int pos)
{
    const QChar c = text.at(pos - 1);
    if (c != u'+' && c != u'-' && c != u'*' && c != u'/' && c != u'(' && c != u')') return true;
    // The brackets of "('" and "')" are part of a call, not grouping.
    if (c == u'(' && pos < text.size() && text.at(pos) == u'\'') return true;
    if (c == u')' && pos >= 2 && text.at(pos - 2) == u'\'') return true;
    // An odd number of quotes up to here means the position is inside a quoted list: in "A('x+y')"
    // the plus follows one quote and stays in the operand.
    return text.left(pos).count(u'\'') % 2 == 1;
}

// Works in both directions: the display word gives the stored prefix, and the stored "JQ" gives
// the display word with its comma. "0" marks an unknown prefix, which ParseCellRef tests for, so
// this value must not change alone.
QString PeriodPrefix(const QString& text)
{
    if (text.isEmpty()) return {};
    if (text == QStringLiteral("加权平均")) return QStringLiteral("JQ|");
    if (text == QLatin1String("JQ")) return QStringLiteral(",加权平均");
    return QStringLiteral("0");
}

// Reads three spellings: "CELL[RN001|COL1]" and "RN001" give the item RN001, and "JQ|RN001" gives
// it with the prefix JQ. For a token without a bar, found only means that it may be an item; the
// caller must still look it up.
TCellRef ParseCellRef(const QString& token)
{
    const qsizetype cell = token.indexOf(QLatin1String("CELL["), 0, Qt::CaseInsensitive);
    const qsizetype column = token.indexOf(QLatin1String("|COL1"), 0, Qt::CaseInsensitive);
    if (cell >= 0 && column > cell) return {true, token.mid(cell + 5, column - cell - 5), {}};
    const qsizetype bar = token.indexOf(u'|');
    if (bar < 0) return {true, token, {}};
    const QString prefix = token.left(bar);
    return {PeriodPrefix(prefix) != QLatin1String("0"), token.mid(bar + 1), prefix};
}

// Neighbouring operand pieces are joined until a separator comes. A separator is stored even with
// no text before it, so brackets and operators survive when the tokens are written out again.
std::vector<TStoredToken> CutStoredFormula(const QString& text)
{
    std::vector<TStoredToken> out;
    QString current;
    for (const FormulaToken& t : SplitFormula(text)) {
        if (t.isOperand()) {
            current += t.text;
            continue;
        }
        out.push_back({current, t.text.at(0)});
        current.clear();
    }
    // Text left at the end gets a null separator. Most callers append "+" beforehand, so that the
    // last operand has one too, and then leave the last token's separator out of the result.
    if (!current.isEmpty()) out.push_back({current, {}});
    return out;
}

// Unlike CutStoredFormula it follows the nesting of a call's round brackets, because names in
// display text may hold operators: "F(a-b)+C" gives "F(a-b)" and "C".
std::vector<TDisplayToken> CutDisplayFormula(const QString& text)
{
    std::vector<TDisplayToken> out;
    TDisplayToken current;
    int call = 0; // depth inside a call's own bracket
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (call > 0) {
            current.text += c;
            if (c == u'(') ++call;
            if (c == u')') --call;
            continue;
        }
        // A bracket after some text opens a call; one with nothing but blanks before it is a group
        // and goes on to the separator test.
        if (c == u'(' && !current.text.trimmed().isEmpty()) {
            call = 1;
            current.text += c;
            continue;
        }
        if (IsFormulaTokenChar(text, i + 1)) {
            current.text += c;
            continue;
        }
        current.separator = c;
        out.push_back(current);
        // The next token starts right after the separator, so its recorded position includes any
        // leading blanks.
        current = TDisplayToken{{}, i + 1, {}};
    }
    if (!current.text.isEmpty()) out.push_back(current);
    return out;
}

// --- the catalogue ---------------------------------------------------------------------------

TExpressionsInfo::TExpressionsInfo(TADOConnection& connection) : m_connection(connection)
{
    // The functions are read here and not by Refresh, which reloads expressions, subjects and the
    // tree.
    readFunctions();
    LoadCatalogue();
}

TExpressionsInfo::~TExpressionsInfo() = default;

void TExpressionsInfo::Refresh() { LoadCatalogue(); }

// The Find functions return pointers into these containers, so a pointer must not be kept across a
// reload.
void TExpressionsInfo::LoadCatalogue()
{
    readExpressions();
    readSubjects();
    readTree();
}

void TExpressionsInfo::readFunctions()
{
    m_functions.clear();
    m_functionsByName.clear();
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT GetDataProcNo, GetDataProcName, StorageProc FROM TAF224"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TFunction f{rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed()};
        // Names lead to codes and codes to the records, so a lookup by name takes two steps. When
        // two functions share a name, the later row wins.
        m_functionsByName.insert(f.Name.toUpper(), f.No.toUpper());
        m_functions.insert(f.No.toUpper(), f);
    }
}

void TExpressionsInfo::readExpressions()
{
    m_expressions.clear();
    m_expressionsByName.clear();
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT ExpressionsNo, LTRIM(RTRIM(ExpressionsName)) AS ExpressionsName, "
                                                             "ExpressionsType, PrimalExpressions FROM TAF223"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // The brackets keep the formula together wherever it is inserted: with "A+B" stored as
        // "(A+B)", doubling it gives 2*(A+B).
        TExpressionsDataStruct e{QString::number(rows->Fields(2).AsInteger()), rows->Fields(0).AsString().trimmed(),
                                 rows->Fields(1).AsString().trimmed(), u'(' + rows->Fields(3).AsString().trimmed() + u')'};
        m_expressionsByName.insert(e.ExpressionsName.toUpper(), e.ExpressionsNo.toUpper());
        m_expressions.insert(e.ExpressionsNo.toUpper(), e);
    }
}

void TExpressionsInfo::readSubjects()
{
    m_subjectNames.clear();
    m_subjectsByName.clear();
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT SubjectNo, LTRIM(RTRIM(SubjectCode)) || LTRIM(RTRIM(SubjectName)) "
                                                             "AS SubjectName FROM TAF134"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed(), name = rows->Fields(1).AsString().trimmed();
        m_subjectNames.insert(no.toUpper(), name);
        // Of subjects with the same shown name the first one read is kept, so translating that
        // name back gives the first number.
        if (!m_subjectsByName.contains(name.toUpper())) m_subjectsByName.insert(name.toUpper(), no);
    }
}

void TExpressionsInfo::readTree()
{
    m_tree.clear();
    m_items.clear();
    TADOStoredProc tree;
    tree.SetConnection(&m_connection);
    tree.SetProcedureName(QStringLiteral("GetReportTreeEx;1"));
    tree.Open();
    for (tree.First(); !tree.Eof(); tree.Next()) {
        const auto text = [&tree](const char* name) { return tree.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
        TTreeRow row{text("ReportProjNo"), text("ReportProjName"), text("ReportName"),
                     text("ReportNo"),     text("Expressions"),    text("ParentReportProjNo")};
        // An item number may occur in several rows. The first one supplies its formula, while
        // m_tree keeps each row in the procedure's order for FindTreeRow.
        if (!m_items.contains(row.ReportProjNo.toUpper()))
            m_items.insert(row.ReportProjNo.toUpper(),
                           {row.ReportProjNo, row.ReportProjName, u'(' + ownItemRewrite(row.Expressions, row.ReportProjNo) + u')', {}});
        m_tree.push_back(std::move(row));
    }
}

// Puts the item's own number into its DPN11 and DPN12 calls: for item RN005, "DPN11('6601')+2"
// becomes "DPN11('RN005')+2".
QString TExpressionsInfo::ownItemRewrite(const QString& expressions, const QString& itemNo)
{
    const QString upper = expressions.toUpper();
    if (!upper.contains(QLatin1String("DPN11(")) && !upper.contains(QLatin1String("DPN12("))) return expressions;
    // A DPN11 or DPN12 call in an item's formula always reads the item itself.
    QString text = QString(expressions).remove(u'\t');
    // Square brackets and the placeholder keep a call in one piece while the formula is cut; the
    // last line turns them back.
    text.replace(QLatin1String("('"), QLatin1String("['")).replace(QLatin1String("')"), QLatin1String("']")).replace(u',', Placeholder);
    QString out;
    for (const TStoredToken& t : CutStoredFormula(text)) {
        const QString head = t.text.trimmed().left(6).toUpper();
        out += head == QLatin1String("DPN11[") || head == QLatin1String("DPN12[") ? t.text.trimmed().left(5) + QStringLiteral("['") + itemNo + QStringLiteral("']")
                                                                                   : t.text;
        // No "+" was appended here, so the last operand can have a null separator, which must not
        // be written.
        if (!t.separator.isNull()) out += t.separator;
    }
    return out.replace(QLatin1String("['"), QLatin1String("('")).replace(QLatin1String("']"), QLatin1String("')")).replace(Placeholder, QStringLiteral(","));
}

// Ignores case and surrounding blanks. The result is null for an unknown code.
const TExpressionsInfo::TFunction* TExpressionsInfo::FindFunction(const QString& code) const
{
    const auto it = m_functions.constFind(code.trimmed().toUpper());
    return it == m_functions.cend() ? nullptr : &*it;
}

const TExpressionsInfo::TFunction* TExpressionsInfo::FindFunctionByName(const QString& name) const
{
    const QString code = m_functionsByName.value(name.trimmed().toUpper());
    return code.isEmpty() ? nullptr : FindFunction(code);
}

const TExpressionsDataStruct* TExpressionsInfo::FindExpressionByName(const QString& name) const
{
    const auto it = m_expressions.constFind(m_expressionsByName.value(name.trimmed().toUpper()));
    return it == m_expressions.cend() ? nullptr : &*it;
}

// An empty report name matches any report and a null parent any parent. A parent that is given
// must match even when it is empty. The first match in tree order wins.
const TExpressionsInfo::TTreeRow* TExpressionsInfo::FindTreeRow(const QString& report, const QString& item, const QString* parent) const
{
    for (const TTreeRow& r : m_tree)
        if ((report.isEmpty() || r.ReportName.compare(report, Qt::CaseInsensitive) == 0) &&
            r.ReportProjName.compare(item, Qt::CaseInsensitive) == 0 &&
            (!parent || r.ParentReportProjNo.compare(*parent, Qt::CaseInsensitive) == 0))
            return &r;
    return nullptr;
}

// --- stored to display and back --------------------------------------------------------------

QString TExpressionsInfo::tokenToDisplay(const QString& token, int start, bool showSubjects)
{
    if (const TCellRef ref = ParseCellRef(token);
        ref.found && (ref.item.contains(QLatin1String("RN"), Qt::CaseInsensitive) || ref.item.contains(QLatin1String("RM"), Qt::CaseInsensitive)))
        for (const TTreeRow& r : m_tree)
            if (r.ReportProjNo.compare(ref.item, Qt::CaseInsensitive) == 0) {
                const QString shown = r.ReportName + QStringLiteral("['") + r.ReportProjName + PeriodPrefix(ref.prefix) + QStringLiteral("']");
                AddViewItem(2, start, int(r.ReportName.size()), int(shown.size() - r.ReportName.size()), r.ReportNo,
                            ref.prefix.isEmpty() ? r.ReportProjNo : ref.prefix + u'|' + r.ReportProjNo);
                return shown;
            }
    if (const auto e = m_expressions.constFind(token.toUpper()); e != m_expressions.cend()) {
        AddViewItem(3, start, int(e->ExpressionsName.size()), 0, e->ExpressionsNo, {});
        return e->ExpressionsName;
    }
    const QString call = FunctionToDisplay(token, showSubjects);
    if (!call.isEmpty()) {
        QString code, list;
        splitCall(token, code, list);
        const qsizetype open = call.indexOf(QLatin1String("['"));
        // The pointer cannot be null here: FunctionToDisplay returned text, which it does only
        // after finding the function with this same lookup.
        AddViewItem(1, start, int(open), int(call.size() - open), FindFunction(code.replace(QStringLiteral("＿"), QStringLiteral("_")))->No,
                    listEntries(list));
    }
    return call;
}

// One operand that cannot be translated empties the whole result. View items are reported as the
// text grows, so those of the operands before it have been sent by then.
QString TExpressionsInfo::StoredToDisplay(const QString& stored, bool showSubjects)
{
    const QString text = NormaliseFormula(stored).replace(Placeholder, QStringLiteral(",")) + u'+';
    const std::vector<TStoredToken> tokens = CutStoredFormula(text);
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const QString t = tokens[i].text.trimmed();
        if (!t.isEmpty()) {
            if (IsNumberText(t)) {
                AddViewItem(4, int(out.size()), int(t.size()), 0, t, {});
                out += t;
            } else {
                const QString shown = tokenToDisplay(t, int(out.size()), showSubjects);
                if (shown.isEmpty()) return {};
                out += shown;
            }
        }
        if (i + 1 < tokens.size()) {
            AddViewItem(5, int(out.size()), 1, 0, tokens[i].separator, {});
            out += tokens[i].separator;
        }
    }
    // These replacements keep the length of the text, so the positions already given to
    // AddViewItem stay right.
    return out.replace(QLatin1String("['"), QLatin1String("('")).replace(QLatin1String("']"), QLatin1String("')")).replace(Placeholder, QStringLiteral(","));
}

// An operand is tried as a number, a report item, an expression name and a function, in that
// order; if none fits, the whole result is empty.
QString TExpressionsInfo::DisplayToStored(const QString& ownItemNo, const QString& display)
{
    const QString text = QString(display).replace(u',', Placeholder) + u'+';
    const std::vector<TDisplayToken> tokens = CutDisplayFormula(text);
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const QString t = tokens[i].text.trimmed();
        if (!t.isEmpty()) {
            QString report, item, prefix, stored;
            if (IsNumberText(t)) {
                stored = t;
            } else if (parseReportItem(t, report, item, prefix); !report.isEmpty()) {
                // Only an item whose parent is ownItemNo is accepted. A function call with a
                // quoted list also parses as a report item; it finds no row here and goes on to
                // the tests below.
                if (const TTreeRow* r = FindTreeRow(report, item, &ownItemNo))
                    stored = PeriodPrefix(prefix) + QStringLiteral("CELL[") + r->ReportProjNo + QStringLiteral("|COL1]");
            }
            if (stored.isEmpty())
                if (const TExpressionsDataStruct* e = FindExpressionByName(t)) stored = e->ExpressionsNo;
            if (stored.isEmpty()) stored = FunctionToStored(t);
            if (stored.isEmpty()) return {};
            out += stored;
        }
        if (i + 1 < tokens.size()) out += tokens[i].separator;
    }
    return out.replace(QLatin1String("['"), QLatin1String("('")).replace(QLatin1String("']"), QLatin1String("')")).replace(Placeholder, QStringLiteral(","));
}

// A subject without a display name is left out rather than failing the call; only an unknown
// function or a text that is no call gives an empty result.
QString TExpressionsInfo::FunctionToDisplay(const QString& call, bool showSubjects)
{
    QString code, list;
    if (!splitCall(call, code, list)) return {};
    const TFunction* f = FindFunction(code.replace(QStringLiteral("＿"), QStringLiteral("_")));
    if (!f) return {};
    QString shown;
    if (showSubjects) {
        QStringList names;
        for (const QString& raw : listEntries(list).split(u',', Qt::SkipEmptyParts)) {
            const QString entry = raw.trimmed();
            if (entry.isEmpty()) continue;
            const qsizetype bar = entry.indexOf(u'|');
            const QString name = SubjectDisplayName(bar < 0 ? entry : entry.mid(bar + 1));
            if (name.isEmpty()) continue;
            if (bar < 0) {
                names << name;
                continue;
            }
            QString words;
            // At most two characters before the bar are read as flags. "JD|6601" becomes the
            // subject's name, a bar and both direction words.
            const QString flags = entry.left(std::min<qsizetype>(bar, 2));
            if (flags.contains(u'J', Qt::CaseInsensitive)) words += QStringLiteral("借");
            if (flags.contains(u'D', Qt::CaseInsensitive)) words += QStringLiteral("贷");
            names << name + u'|' + words;
        }
        shown = names.join(u',');
    } else if (!listEntries(list).remove(u',').trimmed().isEmpty()) {
        // Without showSubjects a fixed phrase stands for the list, but an empty list still shows
        // as empty.
        shown = QStringLiteral("隐藏科目");
    }
    return f->Name + QStringLiteral("['") + shown + QStringLiteral("']");
}

// The reverse of FunctionToDisplay, but stricter: a single unknown subject fails the whole call,
// so no entry is lost without notice when a formula is stored.
QString TExpressionsInfo::FunctionToStored(const QString& call)
{
    QString name, list;
    if (!splitCall(call, name, list)) return {};
    const TFunction* f = FindFunctionByName(name.replace(QStringLiteral("＿"), QStringLiteral("_")));
    if (!f) return {};
    QStringList entries;
    for (const QString& raw : listEntries(list).split(u',', Qt::SkipEmptyParts)) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty()) continue;
        if (!isDirectionFunction(f->No)) {
            const QString no = SubjectOfName(entry);
            if (no.isEmpty()) return {};
            entries << no;
            continue;
        }
        const qsizetype bar = entry.indexOf(u'|');
        const QString no = SubjectOfName(bar < 0 ? entry : entry.left(bar));
        if (no.isEmpty()) return {};
        QString flags;
        // Each direction word is one character and may stand last or last but one, so both can
        // follow the bar. The bar is required below, since a subject's name may itself end with
        // such a word.
        const auto near = [&entry](const QString& word) {
            return entry.endsWith(word) || (entry.size() >= 2 && entry.at(entry.size() - 2) == word.at(0));
        };
        if (bar >= 0 && near(QStringLiteral("借"))) flags += u'J';
        if (bar >= 0 && near(QStringLiteral("贷"))) flags += u'D';
        entries << (flags.isEmpty() ? no : flags + u'|' + no);
    }
    return f->No + QStringLiteral("[SubjectNo=") + entries.join(u',') + u']';
}

// --- expansion --------------------------------------------------------------------------------

bool TExpressionsInfo::enter(const QString& key)
{
    if (m_onPath.contains(key)) {
        // The chain starts at the first occurrence of the key: if RN001 uses RN002 and that uses
        // RN001, the text lists RN001, RN002, RN001. The section call cuts off the "item:" or
        // "expr:" in front.
        QStringList chain = m_path.mid(m_path.indexOf(key));
        chain << key;
        for (QString& c : chain) c = c.section(u':', 1);
        LastError = QStringLiteral("公式循环引用：") + chain.join(QStringLiteral(" → "));
        return false;
    }
    m_onPath.insert(key);
    m_path << key;
    return true;
}

void TExpressionsInfo::leave(const QString& key)
{
    m_onPath.remove(key);
    if (!m_path.isEmpty() && m_path.last() == key) m_path.removeLast();
}

// Replaces items and expressions by their formulas until numbers, function calls and expressions
// of other types remain. An empty result means failure; enter fills LastError for a circular
// reference, while a syntax error, an unknown operand or a use of selfKey leaves it empty.
QString TExpressionsInfo::Expand(const QString& stored, const QString& selfKey)
{
    CellValueUsed = false;
    LastError.clear();
    m_path.clear();
    m_onPath.clear();
    return expandFormula(NormaliseFormula(stored).replace(u',', Placeholder), selfKey).replace(Placeholder, QStringLiteral(","));
}

QString TExpressionsInfo::expandFormula(const QString& source, const QString& selfKey)
{
    QString text = source;
    text.replace(QLatin1String("('"), QLatin1String("['")).replace(QLatin1String("')"), QLatin1String("']")).replace(u',', Placeholder);
    // The prepared text is the key for stored expansions, parse results and cuts alike, so it must
    // be brought to this form before any of the lookups.
    if (const QString kept = FindExpansion(text); !kept.isEmpty()) return kept;
    auto parses = m_parses.constFind(text);
    if (parses == m_parses.cend()) parses = m_parses.insert(text, TCalculateExpressions().Parse(text));
    if (!*parses) return {};
    // The flag is cleared so that at the end it tells about this formula alone; the caller's
    // setting is merged back in afterwards.
    const bool usedBefore = CellValueUsed;
    CellValueUsed = false;
    // Held, not referenced: expanding a token may add cuts of its own.
    std::shared_ptr<const std::vector<TStoredToken>>& kept = m_cuts[text];
    if (!kept) kept = std::make_shared<const std::vector<TStoredToken>>(CutStoredFormula(text + u'+'));
    // This copy keeps the tokens alive while nested calls add to m_cuts. The reference above may
    // become invalid then and must not be used below.
    const std::shared_ptr<const std::vector<TStoredToken>> cut = kept;
    const std::vector<TStoredToken>& tokens = *cut;
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const QString t = tokens[i].text.trimmed();
        if (!t.isEmpty() && !IsNumberText(t)) {
            // A formula that refers to the cell it is computed for cannot be resolved, so the
            // expansion fails.
            if (t.compare(selfKey, Qt::CaseInsensitive) == 0) return {};
            const QString expanded = expandToken(t, selfKey);
            if (expanded.isEmpty()) return {};
            out += expanded;
        } else {
            out += t;
        }
        if (i + 1 < tokens.size()) out += tokens[i].separator;
    }
    // An expansion that used a value from OnCellValue holds only for that answer and is therefore
    // not stored for later formulas.
    if (!CellValueUsed) StoreExpansion(text, out);
    CellValueUsed = CellValueUsed || usedBefore;
    return out;
}

QString TExpressionsInfo::expandToken(const QString& token, const QString& selfKey)
{
    const TCellRef ref = ParseCellRef(token);
    const auto item = ref.found ? m_items.constFind(ref.item.trimmed().toUpper()) : m_items.cend();
    // A token that is no known item is tried as an expression number and then as a function call.
    if (item == m_items.cend()) return expandExpressionNo(token, selfKey);
    const QString key = QStringLiteral("item:") + item->ReportProjNo;
    if (!enter(key)) return {};
    QString value;
    // The handler gets the token as written, with any prefix or CELL brackets. If it leaves the
    // value empty, the item's own formula is used.
    if (OnCellValue) OnCellValue(token, value);
    QString text = item->Formula;
    if (!value.isEmpty()) {
        CellValueUsed = true;
        text = value;
    }
    QString out;
    // A value given is a plain figure, which expands to itself; anything else is expanded.
    if (!value.isEmpty() && isPlainFigure(value)) {
        out = value;
    } else {
        // Without a formula the item's text is just "()". It counts as "0", because an empty text
        // would be taken for a failure.
        QString bare = text;
        bare.remove(u'(').remove(u')');
        out = bare.trimmed().isEmpty() ? QStringLiteral("0") : expandFormula(text, selfKey);
    }
    leave(key);
    return out;
}

// Operands inside an expression are looked up as expressions or functions, not as report items. A
// type other than "1" is not opened: its number stays in the result as an operand.
QString TExpressionsInfo::expandExpressionNo(const QString& token, const QString& selfKey)
{
    const auto e = m_expressions.constFind(token.trimmed().toUpper());
    if (e == m_expressions.cend()) return canonicalFunction(token);
    if (e->ExpressionsType != QLatin1String("1")) return e->ExpressionsNo;
    const QString key = QStringLiteral("expr:") + e->ExpressionsNo;
    if (!enter(key)) return {};
    // Primal already has its own brackets, so "A+B" is cut from "(0+(A+B))+" and comes out as
    // "(0+(A+B))" with A and B expanded.
    const std::vector<TStoredToken> tokens = CutStoredFormula(QStringLiteral("(0+") + e->Primal + QStringLiteral(")+"));
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const QString t = tokens[i].text.trimmed();
        if (!t.isEmpty() && !IsNumberText(t)) {
            const QString expanded = t.compare(selfKey, Qt::CaseInsensitive) == 0 ? QString() : expandExpressionNo(t, selfKey);
            if (expanded.isEmpty()) {
                // enter succeeded above, so the key has to come off the path on this exit as well.
                leave(key);
                return {};
            }
            out += expanded;
        } else {
            out += t;
        }
        if (i + 1 < tokens.size()) out += tokens[i].separator;
    }
    leave(key);
    return out;
}

// Writes a call in one fixed form and drops entries that are neither a known item nor a known
// subject: with 6601 known and 9999 not, "DPN11['JD|6601,9999']" gives "DPN11[SubjectNo=JD|6601]".
// If no entry is left the call remains with an empty list, which is not a failure.
QString TExpressionsInfo::canonicalFunction(const QString& token)
{
    QString code, list;
    if (!splitCall(token, code, list)) return {};
    const TFunction* f = FindFunction(code.replace(QStringLiteral("＿"), QStringLiteral("_")));
    if (!f) return {};
    QStringList kept;
    for (const QString& raw : listEntries(list).split(u',', Qt::SkipEmptyParts)) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty() || entry.contains(u'\'')) continue;
        // A direction entry ("JD|6601") is tested by its subject, the part after "|".
        const QString subject = isDirectionFunction(f->No) && entry.contains(u'|') ? entry.section(u'|', 1) : entry;
        if (m_items.contains(entry.toUpper()) || m_subjectNames.contains(subject.toUpper())) kept << entry;
    }
    return f->No + QStringLiteral("[SubjectNo=") + kept.join(u',') + u']';
}

QString TExpressionsInfo::ToPostfix(const QString& formula)
{
    // The comma separates the items of the result, so a formula containing one is refused. A call
    // that lists several subjects must therefore be replaced by its figure first.
    if (formula.contains(u',') || formula.contains(u'@')) return {};
    if (!Evaluator.Parse(formula)) return {};
    return Evaluator.PostfixItems.join(u',');
}

// Evaluator is shared with ToPostfix, and SetPostfix replaces what it held. A calculation without
// a result gives an empty Variant.
Variant TExpressionsInfo::EvaluatePostfix(const QString& commaText)
{
    Evaluator.SetPostfix(commaText);
    const std::optional<Currency> v = Evaluator.CalculateExact([](const QString& operand) { return NumberOf(operand); });
    return v ? Variant(*v) : Variant();
}

// An empty Variant can mean that the formula was refused or that it could not be calculated; the
// two cases are not told apart.
Variant TExpressionsInfo::EvaluateInfix(const QString& formula)
{
    const QString postfix = ToPostfix(formula);
    return postfix.isEmpty() ? Variant() : EvaluatePostfix(postfix);
}

// --- the calculator's catalogue ------------------------------------------------------------

void TReportExpressionsInfo::StoreExpansion(const QString& key, const QString& value)
{
    // The first expansion stored for a formula stays; a later one with the same key, whatever its
    // case, is ignored.
    if (!m_cache.contains(key.toUpper())) m_cache.insert(key.toUpper(), value);
}

// CacheDisabled stops only the reading, while StoreExpansion goes on filling the cache. An empty
// result tells expandFormula to do the work itself.
QString TReportExpressionsInfo::FindExpansion(const QString& key) { return CacheDisabled ? QString() : m_cache.value(key.toUpper()); }

} // namespace orvia::formula
