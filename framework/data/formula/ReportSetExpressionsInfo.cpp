/*
 * Turns the formula text a user edits back into stored codes, and records which stretch of a shown
 * formula is which item. Both ways cut the text with CutDisplayFormula and take tokens apart with
 * ParseCall. For storing, DisplayToStoredEx has resolveToken match each token against functions,
 * the report tree and the row and column lists read by the constructor; the first token without a
 * match ends the work with LastError set. For marking, markUp leaves the text unchanged so that
 * positions stay true, and fills ViewItems, which FindViewItem searches for a caret or a
 * selection.
 */
#include "framework/data/formula/ReportSetExpressionsInfo.h"

#include "database/schema/Schema.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/formula/FormulaEvaluation.h"
#include "platform/db/Field.h"

namespace orvia::formula {

namespace {

const QString Placeholder = QString(QChar(CommaPlaceholder));
// resolveToken recognises both kinds of operand by these endings, so they must stay the same texts
// that FormulaToDisplayEx writes after a row or column name.
const QString ChildSum = QStringLiteral("的子项合计");
const QString Accumulated = QStringLiteral("的累计");

// Names are compared with "_" for a blank, as the display text has them.
bool sameName(const QString& stored, const QString& shown, Qt::CaseSensitivity cs = Qt::CaseInsensitive)
{
    // Only the stored side is rewritten, so `shown` must already have its blanks as "_": a stored
    // "Net sales" equals the shown "Net_sales".
    return QString(stored).replace(u' ', u'_').compare(shown, cs) == 0;
}

// Cuts "_" as well as white space from both ends, because DisplayToStoredEx has turned blanks into
// "_" and trimmed() alone would leave them: "_收入_" gives "收入".
QString trimBlanks(const QString& text)
{
    qsizetype a = 0, b = text.size();
    while (a < b && (text[a] == u'_' || text[a].isSpace())) ++a;
    while (b > a && (text[b - 1] == u'_' || text[b - 1].isSpace())) --b;
    return text.mid(a, b - a);
}

} // namespace

// Gives the position of the quote that follows an opening bracket, or 0 when there is none. In
// "name('a')" the bracket is at 4 and the result is 5, so the result less one is the length of the
// name. The marks are tried in list order, so an earlier mark wins even if another stands further
// left in the text.
int FindQuotedArgStart(const QString& text)
{
    static const char16_t* const marks[] = {u"('", u"(‘", u"(’", u"(“", u"(”", u"(\"", u"（'", u"（‘", u"（’", u"（“", u"（”", u"（\""};
    for (const char16_t* mark : marks)
        if (const qsizetype at = text.indexOf(QString::fromUtf16(mark)); at >= 0) return int(at) + 1;
    return 0;
}

// Reads the columns and rows of every report once, so that findRow and findColumn search in
// memory. The outer joins keep entries whose report has no TAF220 record. Texts are trimmed here,
// since names are later compared whole.
TReportSetExpressionsInfo::TReportSetExpressionsInfo(TADOConnection& connection) : TExpressionsInfo(connection)
{
    auto columns = bills::openRows(connection, QStringLiteral("SELECT ReportColumnNo, ReportColumnNm, AscrReportNo, ReportName FROM TAF230 "
                                                              "LEFT JOIN TAF220 ON TAF220.ReportNo = TAF230.AscrReportNo"));
    for (columns->First(); !columns->Eof(); columns->Next())
        m_columns.push_back({columns->Fields(0).AsString().trimmed(), columns->Fields(1).AsString().trimmed(),
                             columns->Fields(2).AsString().trimmed(), columns->Fields(3).AsString().trimmed()});
    auto rows = bills::openRows(connection, QStringLiteral("SELECT TAF221.ReportNo, ReportName, ReportProjNo, ReportProjName FROM TAF221 "
                                                           "LEFT JOIN TAF220 ON TAF221.ReportNo = TAF220.ReportNo"));
    for (rows->First(); !rows->Eof(); rows->Next())
        m_rows.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed(),
                          rows->Fields(3).AsString().trimmed()});
}

void TReportSetExpressionsInfo::AddViewItem(int kind, int start, int nameLength, int argLength, const QString& key, const QString& detail)
{
    // An item without a place or a name could not be found by a caret or a selection, so it is not
    // added.
    if (start < 0 || nameLength <= 0) return;
    ViewItems.push_back({kind, start, nameLength, argLength, key, QString(detail).remove(QStringLiteral("SubjectNo="))});
}

// View items hold positions in one particular display text, so the old ones are dropped before a
// new text is made.
QString TReportSetExpressionsInfo::StoredToDisplay(const QString& stored, bool showSubjects)
{
    ClearViewItems();
    return TExpressionsInfo::StoredToDisplay(stored, showSubjects);
}

// Splits "report.name(first,second)" into its parts; those that are absent stay empty. Callers
// test for a number beforehand, because 1.5 would be cut at its dot.
TCallParts TReportSetExpressionsInfo::ParseCall(const QString& raw)
{
    TCallParts p;
    QString token = raw;
    if (const qsizetype dot = token.indexOf(u'.'); dot >= 0) {
        p.ReportName = token.left(dot).trimmed();
        token = token.mid(dot + 1).trimmed();
    }
    // "name('a,b')" as the statement editors write it, or "name(a,b)" as a user report's formula shows.
    qsizetype open = -1;
    // Starts at 1, so that a bracket counts only with at least one character of name before it.
    for (qsizetype i = 1; i < token.size(); ++i)
        if (token[i] == u'[' || token[i] == u'(') {
            open = i;
            break;
        }
    // Without an opening bracket, or without a closing one as the last character, the whole token
    // is the name. The two kinds of bracket are not matched against each other.
    if (open < 1 || !(token.endsWith(u']') || token.endsWith(u')'))) {
        p.Name = token.trimmed();
        return p;
    }
    p.Name = token.left(open).trimmed();
    QString inside = token.mid(open + 1, token.size() - open - 2);
    // The quotes go only as a pair; the size test keeps a single quote from counting as both.
    if (inside.size() >= 2 && inside.startsWith(u'\'') && inside.endsWith(u'\'')) inside = inside.mid(1, inside.size() - 2);
    // The placeholder is looked for first, and a plain comma divides the arguments only when there
    // is none. Second takes everything after the first divider, further commas included.
    qsizetype comma = inside.indexOf(Placeholder);
    if (comma < 0) comma = inside.indexOf(u',');
    p.First = (comma < 0 ? inside : inside.left(comma)).trimmed();
    p.Second = comma < 0 ? QString() : inside.mid(comma + 1).trimmed();
    return p;
}

// Names are compared in any case and the first match wins. The pointer is into m_rows, so it holds
// only while that list is unchanged.
const TReportSetExpressionsInfo::TRow* TReportSetExpressionsInfo::findRow(const QString& reportNo, const QString& reportName,
                                                                          const QString& name) const
{
    // Without a report name before it, a name is one of the edited report's.
    for (const TRow& r : m_rows)
        if ((reportName.isEmpty() ? r.ReportNo.compare(reportNo, Qt::CaseInsensitive) == 0 : sameName(r.ReportName, reportName)) &&
            sameName(r.Name, name))
            return &r;
    return nullptr;
}

// Works as findRow does, except that report and column names must agree in case; only the report
// number may differ in it.
const TReportSetExpressionsInfo::TColumn* TReportSetExpressionsInfo::findColumn(const QString& reportNo, const QString& reportName,
                                                                                const QString& name) const
{
    for (const TColumn& c : m_columns)
        if ((reportName.isEmpty() ? c.ReportNo.compare(reportNo, Qt::CaseInsensitive) == 0 : sameName(c.ReportName, reportName, Qt::CaseSensitive)) &&
            sameName(c.Name, name, Qt::CaseSensitive))
            return &c;
    return nullptr;
}

// Tries the possible readings of a token one after another and gives an empty text when none fits.
// Apart from the tree search, a later reading replaces an earlier one, so the order of the blocks
// decides between equal names.
QString TReportSetExpressionsInfo::resolveToken(const QString& reportNo, const QString& token)
{
    if (IsNumberText(token)) return token;
    const TCallParts p = ParseCall(token);
    QString out;
    if (const TFunction* f = FindFunctionByName(p.Name); f && sameName(f->Name, p.Name, Qt::CaseSensitive))
        out = p.First.isEmpty() ? f->No : f->No + u'[' + ParamsToStored(f->No, p.First) + u']';
    // Tried only when no function was found. Only a row without a parent counts, and the reference
    // is to COL1, with the prefix PeriodPrefix gives for the second argument.
    if (out.isEmpty())
        for (const TTreeRow& r : ReportTree())
            if (sameName(r.ReportName, p.Name) && sameName(r.ReportProjName, p.First) && r.ParentReportProjNo.isEmpty()) {
                out = PeriodPrefix(p.Second) + QStringLiteral("CELL[") + r.ReportProjNo + QStringLiteral("|COL1]");
                break;
            }
    if (p.Name == QStringLiteral("单元格")) {
        // The bar was a comma in the shown text: "单元格(收入,本月)" arrives as "单元格(收入|本月)" and becomes
        // "CELL[RN1|COL1]" if those are the numbers. Row and column must both be found.
        const qsizetype bar = p.First.indexOf(u'|');
        const QString row = (bar < 0 ? p.First : p.First.left(bar)).trimmed();
        const QString column = bar < 0 ? QString() : p.First.mid(bar + 1).trimmed();
        const TRow* r = findRow(reportNo, p.ReportName, row);
        const TColumn* c = findColumn(reportNo, p.ReportName, column);
        if (r && c) out = QStringLiteral("CELL[") + r->No + u'|' + c->No + u']';
    }
    if (const QString name = trimBlanks(p.Name); name.endsWith(ChildSum)) {
        if (const TRow* r = findRow(reportNo, p.ReportName, trimBlanks(name.chopped(ChildSum.size())))) {
            const TColumn* c = p.First.isEmpty() ? nullptr : findColumn(reportNo, p.ReportName, p.First);
            // A column that is named but unknown gives no result, rather than a sum that leaves
            // the column out. Without any column named, the result is "SUM[row]".
            if (p.First.isEmpty() || c) out = QStringLiteral("SUM[") + r->No + (c ? u'|' + c->No : QString()) + u']';
        }
    } else if (name.endsWith(Accumulated)) {
        if (const TColumn* c = findColumn(reportNo, p.ReportName, trimBlanks(name.chopped(Accumulated.size()))))
            out = QStringLiteral("ADDUP[") + c->No + u']';
    }
    // A bare name is tried as a row and then as a column of the report. This comes last, so a row
    // named like a function is taken as the row.
    if (p.First.isEmpty() && !token.contains(u'(') && !token.contains(u'[')) {
        if (const TRow* r = findRow(reportNo, p.ReportName, p.Name)) out = r->No;
        else if (const TColumn* c = findColumn(reportNo, p.ReportName, p.Name)) out = c->No;
    }
    return out;
}

// Gives an empty text both for a blank formula and for a failure, so a caller must look at
// LastError to tell them apart. It is cleared at the start of each call.
QString TReportSetExpressionsInfo::DisplayToStoredEx(const QString& reportNo, const QString& display)
{
    LastError.clear();
    // Commas become bars so that ParseCall keeps a list such as "部门=中心,市场" whole in its first
    // argument; ParamsToStored divides it at the bars. The added "+" closes the last operand.
    const QString text = QString(display).replace(u' ', u'_').replace(u',', u'|') + u'+';
    const std::vector<TDisplayToken> tokens = CutDisplayFormula(text);
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const QString t = trimBlanks(tokens[i].text);
        if (!t.isEmpty()) {
            const QString stored = resolveToken(reportNo, t);
            if (stored.isEmpty()) {
                // The user is shown the token with its blanks back in place of "_".
                LastError = QStringLiteral("公式中“%1”无法识别。").arg(QString(t).replace(u'_', u' '));
                return {};
            }
            out += stored;
        }
        // An empty token still passes on its separator. That of the last token is the "+" added
        // above and is left out.
        if (i + 1 < tokens.size()) out += tokens[i].separator;
    }
    return out.replace(QLatin1String("['"), QLatin1String("('")).replace(QLatin1String("']"), QLatin1String("')")).replace(Placeholder, QStringLiteral(","));
}

// Does the reverse of DescribeFunctionCall: captions become parameter names, and shown names
// become codes. The definitions are keyed by caption exactly as stored, so case matters here.
QString TReportSetExpressionsInfo::ParamsToStored(const QString& code, const QString& params)
{
    struct Parameter {
        QString name, type, table, noField, nameField;
    };
    QHash<QString, Parameter> byCaption;
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT a.ParameChsName, a.ParameEnName, ISNULL(b.ParameType, '') AS ParameType, ISNULL(b.NoTableName, '') AS NoTableName, "
                                               "ISNULL(c.NoField, '') AS NoField, ISNULL(c.NameField, '') AS NameField FROM TAF318 a "
                                               "LEFT JOIN TAF319 b ON a.ObjectCommonParameName = b.ParameNo "
                                               "LEFT JOIN TAF320 c ON c.NoTableName = b.NoTableName WHERE a.GetDataProcNo = :Code"),
                                {{QStringLiteral("Code"), code}});
    for (rows->First(); !rows->Eof(); rows->Next())
        byCaption.insert(rows->Fields(0).AsString().trimmed(), {rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed(),
                                                                rows->Fields(3).AsString().trimmed(), rows->Fields(4).AsString().trimmed(),
                                                                rows->Fields(5).AsString().trimmed()});
    QStringList items;
    for (const QString& item : params.split(u';')) {
        if (item.trimmed().isEmpty()) continue;
        const QString name = item.section(u'=', 0, 0);
        const QString value = QString(item).remove(name + u'=').trimmed();
        const auto p = byCaption.constFind(name.trimmed());
        if (p == byCaption.cend()) {
            if (name.trimmed() == QStringLiteral("期间类型")) {
                // The place in this list is the stored number: 上月 is at 1 and gives "DateType=1".
                const QStringList kinds{QStringLiteral("本月"), QStringLiteral("上月"), QStringLiteral("上年同月")};
                if (const int k = int(kinds.indexOf(value)); k >= 0) items << QStringLiteral("DateType=%1").arg(k);
            } else {
                // An item whose caption the function does not know is kept as written.
                items << item;
            }
            continue;
        }
        if (value.isEmpty()) {
            // An empty parameter is kept, so that it shows again as "caption=" when the formula is
            // displayed.
            items << p->name + u'=';
        } else if (p->type == QLatin1String("R") && !p->table.isEmpty() && !p->noField.isEmpty() && !p->nameField.isEmpty()) {
            // The records named ("_" for a blank), by their numbers; the table and columns checked against the schema.
            const schema::Table* table = schema::Schema::accountSet().table(p->table);
            const schema::Column* no = table ? table->column(p->noField) : nullptr;
            const schema::Column* shown = table ? table->column(p->nameField) : nullptr;
            QStringList numbers;
            if (table && no && shown) {
                bills::SqlArgs args;
                QStringList marks;
                const QStringList names = value.split(u'|', Qt::SkipEmptyParts);
                for (int i = 0; i < names.size(); ++i) {
                    marks << QStringLiteral(":N%1").arg(i);
                    args.emplace_back(QStringLiteral("N%1").arg(i), QString(names[i]).replace(u'_', u' ').trimmed());
                }
                // A value of bars alone leaves no names, and IN () is not valid SQL.
                if (!marks.isEmpty()) {
                    // The numbers come back in their own order, not in that of the names: with 中心
                    // as 01 and 市场 as 02, "市场|中心" gives 01,02. A name that several records share
                    // gives the number of each, and a name without a record adds nothing.
                    auto found = bills::openRows(m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) ORDER BY %1")
                                                                   .arg(no->name, table->name, shown->name, marks.join(u',')),
                                                 args);
                    for (found->First(); !found->Eof(); found->Next()) numbers << found->Fields(0).AsString().trimmed();
                }
            }
            items << p->name + u'=' + numbers.join(u',');
        } else if (p->type == QLatin1String("B")) {
            // Only 是 is stored as 1; any other value that is not empty becomes 0.
            items << p->name + (value == QStringLiteral("是") ? QStringLiteral("=1") : QStringLiteral("=0"));
        } else {
            items << p->name + u'=' + value;
        }
    }
    return items.join(u';');
}

// --- view items -------------------------------------------------------------------------------

void TReportSetExpressionsInfo::MarkUpFormula(const QString& display) { markUp(display, false); }
void TReportSetExpressionsInfo::MarkUpReportFormula(const QString& display) { markUp(display, true); }

// Lists the operands and separators of a display text in the order they stand. The kind numbers
// depend on the family: a function is kind 1 in the first and kind 2 in the report family, while
// 3, 4 and 5 are a named expression, a number and a separator in both.
void TReportSetExpressionsInfo::markUp(const QString& display, bool reportFamily)
{
    ClearViewItems();
    if (display.isEmpty()) return;
    const std::vector<TDisplayToken> tokens = CutDisplayFormula(display + u'+');
    for (size_t i = 0; i < tokens.size(); ++i) {
        const QString& raw = tokens[i].text;
        qsizetype lead = 0;
        while (lead < raw.size() && raw[lead].isSpace()) ++lead;
        // Moves past leading blanks, so that the item covers the visible text and not the gap
        // before it.
        const int start = tokens[i].start + int(lead);
        const QString t = raw.trimmed();
        const int length = int(t.size());
        // The first part runs to the argument bracket (or is the whole token).
        const auto nameLength = [&t](const QString& fallback) {
            // In "利润表('收入')" the quote is at 4, so the name is 3 long and the remaining characters
            // count as the argument part.
            if (const int q = FindQuotedArgStart(t); q > 0) return q - 1;
            if (const qsizetype b = t.indexOf(u'('); b > 0) return int(b);
            return int(fallback.isEmpty() ? t.size() : fallback.size());
        };
        if (t.isEmpty()) {
        } else if (IsNumberText(t)) {
            AddViewItem(4, start, length, 0, t, {});
        } else if (!reportFamily) {
            const TCallParts p = ParseCall(t);
            const TTreeRow* row = p.First.isEmpty() ? nullptr : FindTreeRow(p.Name, p.First, nullptr);
            // Worked out only when the token is no tree row. Commas are changed to the placeholder
            // for FunctionToStored; each replaces one character, and the positions come from `t`
            // in any case.
            const QString stored = row ? QString() : FunctionToStored(QString(t).replace(u',', Placeholder));
            if (row) {
                const int n = nameLength(p.Name);
                AddViewItem(2, start, n, length - n, row->ReportNo, PeriodPrefix(p.Second) + row->ReportProjNo);
            } else if (const TExpressionsDataStruct* e = FindExpressionByName(t)) {
                AddViewItem(3, start, length, 0, e->ExpressionsNo, {});
            } else if (!stored.isEmpty()) {
                const int n = nameLength(p.Name);
                // A stored "F1[a=1]" is divided into the key F1 and the detail "a=1".
                const qsizetype open = stored.indexOf(u'[');
                AddViewItem(1, start, n, length - n, stored.left(open), stored.mid(open + 1, stored.size() - open - 2));
            } else {
                // Kind 0 marks a token that was not recognised. The report family has no such
                // kind: there, whatever is left becomes kind 1.
                AddViewItem(0, start, length, 0, t, {});
            }
        } else {
            const TCallParts p = ParseCall(t);
            // The name must agree exactly, blanks included, because the display text was not
            // rewritten with "_" here.
            if (const TFunction* f = FindFunctionByName(p.Name); f && f->Name == p.Name) {
                const int n = nameLength(p.Name);
                AddViewItem(2, start, n, length - n, f->No, p.Second.isEmpty() ? f->No : PeriodPrefix(p.Second) + f->No);
            } else if (const TExpressionsDataStruct* e = FindExpressionByName(t)) {
                AddViewItem(3, start, length, 0, e->ExpressionsNo, {});
            } else {
                const int n = nameLength(QString());
                // The key is the name without its arguments and without a report before it:
                // "利润表.收入(本月)" gives 收入.
                QString key = t.section(u'(', 0, 0);
                if (key.contains(u'.')) key = key.section(u'.', 1);
                AddViewItem(1, start, n, length - n, key.trimmed(), {});
            }
        }
        // A separator is one character, just before the start of the next token. The "+" added for
        // cutting is not in the display, so the last token gets no separator item.
        if (i + 1 < tokens.size()) AddViewItem(5, int(tokens[i + 1].start) - 1, 1, 0, QString(tokens[i].separator), {});
    }
}

// Finds the item under a caret, or the single item a selection covers; null means none or no clear
// choice. The pointer is into ViewItems and must not be kept past the next marking.
const TViewItem* TReportSetExpressionsInfo::FindViewItem(int selStart, int selLength) const
{
    if (selLength <= 0) {
        // Goes backwards to the last item that starts before the caret, which relies on markUp
        // adding items from left to right. An operand counts only while the caret is before its
        // end, but a separator also counts from its end onwards: in "A+B" a caret at 2 finds "+",
        // and one at 1 finds nothing.
        for (auto it = ViewItems.rbegin(); it != ViewItems.rend(); ++it) {
            if (it->Start >= selStart) continue;
            return selStart < it->End() || (it->Kind == 5 && it->End() <= selStart) ? &*it : nullptr;
        }
        return nullptr;
    }
    const int selEnd = selStart + selLength;
    const TViewItem* inside = nullptr;
    // Exactly one item must lie wholly within the selection. A second one, or one cut by an edge,
    // gives null, while items that merely touch an edge are ignored. In "A+B", selecting the first
    // character gives A and selecting the first two gives null.
    for (const TViewItem& v : ViewItems) {
        if (v.Start >= selStart && v.End() <= selEnd) {
            if (inside) return nullptr;
            inside = &v;
        } else if (!(v.End() <= selStart || v.Start >= selEnd)) {
            return nullptr;
        }
    }
    return inside;
}

} // namespace orvia::formula
