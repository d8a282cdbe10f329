/*
 * Cuts formulas into operands and follows them from function to function over the rows in m_rows.
 * ReplaceOperands is the one scanner: Operands, Expand, Translate and expandUser differ only in
 * the answer they give for each token. Dependants walks from a function up to its users,
 * expandUser and FindCycle walk down into operands. After a formula changes, its own row has to be
 * stored with Put before RefreshedExpansions is called, because the users' new expansions are
 * built from that row's stored expansion.
 */
#include "domain/reports/UserFunctionFormulas.h"

#include "platform/core/Exceptions.h"

#include <QSet>

namespace orvia {

namespace {

bool isDelimiter(QChar c)
{
    return c == u'(' || c == u')' || c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

bool hasOperator(const QString& text)
{
    for (const QChar c : text)
        if (c == u'+' || c == u'-' || c == u'*' || c == u'/')
            return true;
    return false;
}

// Keeps the operand's value whole inside the surrounding formula: S1+S2 put into Y1*2 must give
// (S1+S2)*2. A single operand such as S1 stays bare.
QString bracketed(const QString& text) { return hasOperator(text) ? u'(' + text + u')' : text; }

// Only the number looked for is trimmed, so the lists passed in must hold trimmed numbers.
bool containsNo(const QStringList& list, const QString& no) { return list.contains(no.trimmed(), Qt::CaseInsensitive); }

} // namespace

// The result points into m_rows, so it must not be kept across a Put, which may move the rows.
const TUserFunctionRow* TUserFunctionGraph::Find(const QString& functionNo) const
{
    const QString no = functionNo.trimmed();
    for (const TUserFunctionRow& row : m_rows)
        if (row.FunctionNo.compare(no, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

const TUserFunctionRow* TUserFunctionGraph::Find(const QString& formNo, const QString& functionNo) const
{
    const QString no = functionNo.trimmed();
    for (const TUserFunctionRow& row : m_rows)
        if (row.FormNo.trimmed() == formNo.trimmed() && row.FunctionNo.compare(no, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

// A system function with the same number is passed over. The whole row is replaced, names and form
// included, so the caller must fill every field.
void TUserFunctionGraph::Put(const TUserFunctionRow& changed)
{
    for (TUserFunctionRow& row : m_rows)
        if (row.TypeNo == 1 && row.FunctionNo.compare(changed.FunctionNo, Qt::CaseInsensitive) == 0) {
            row = changed;
            return;
        }
    m_rows.push_back(changed);
}

QString TUserFunctionGraph::ReplaceOperands(const QString& formula,
                                            const std::function<std::optional<QString>(const QString&)>& replace)
{
    QString result;
    QString token;
    // The callback sees the trimmed token, but a token it leaves alone is copied with its blanks.
    // A replacement is not scanned again, so operands inside it stay as they are.
    const auto flush = [&] {
        if (!token.trimmed().isEmpty()) {
            if (const std::optional<QString> other = replace(token.trimmed()))
                token = *other;
        }
        result += token;
        token.clear();
    };
    for (const QChar c : formula) {
        if (isDelimiter(c)) {
            flush();
            result += c;
        } else {
            token += c;
        }
    }
    // The last operand has no delimiter behind it to flush it.
    flush();
    return result;
}

bool TUserFunctionGraph::IsNumber(const QString& token)
{
    bool ok = false;
    token.trimmed().toDouble(&ok);
    return ok;
}

// Uses the scanner only to visit the tokens and drops the text it returns. An operand used twice
// is listed twice.
QStringList TUserFunctionGraph::Operands(const QString& formula)
{
    QStringList operands;
    ReplaceOperands(formula, [&](const QString& token) -> std::optional<QString> {
        if (!IsNumber(token))
            operands << token;
        return std::nullopt;
    });
    return operands;
}

QString TUserFunctionGraph::Normalize(const QString& formula)
{
    QString text = formula;
    text.remove(u' ').remove(u'\u3000').remove(u'\t');
    text.replace(u'（', u'(').replace(u'）', u')');
    return text.toUpper();
}

// Goes breadth first over typed formulas. With Y2 = Y1-S3 and Y3 = Y2*2, asking for Y1 gives Y1,
// Y2, Y3: Y2 is found in the first round and Y3 in the second, when Y2 is the frontier. A blank
// number gives an empty list, otherwise the function itself comes first.
QStringList TUserFunctionGraph::Dependants(const QString& formNo, const QString& functionNo,
                                           const std::function<bool(const QString&)>& accepts) const
{
    if (functionNo.trimmed().isEmpty())
        return {};
    QStringList result{functionNo.trimmed()};
    std::vector<const TUserFunctionRow*> users;
    for (const TUserFunctionRow& row : m_rows)
        if (row.TypeNo == 1 && (formNo.trimmed().isEmpty() || row.FormNo.trimmed() == formNo.trimmed()))
            users.push_back(&row);
    QStringList frontier = result;
    while (!frontier.isEmpty()) {
        QStringList next;
        for (const TUserFunctionRow* row : users) {
            if (accepts && !accepts(row->PrimalExpressions))
                continue;
            bool usesFrontier = false;
            for (const QString& operand : Operands(row->PrimalExpressions))
                usesFrontier = usesFrontier || containsNo(frontier, operand);
            // Checking against the result keeps a function from being added twice and ends the
            // loop when functions use each other in a circle.
            if (usesFrontier && !containsNo(result, row->FunctionNo)) {
                result << row->FunctionNo.trimmed();
                next << row->FunctionNo.trimmed();
            }
        }
        frontier = next;
    }
    return result;
}

QString TUserFunctionGraph::Expand(const QString& formula) const
{
    if (m_rows.empty())
        return formula;
    return ReplaceOperands(formula, [&](const QString& token) -> std::optional<QString> {
        const TUserFunctionRow* row = Find(token);
        // A row whose expansion is its own number, as for a system function, is left without
        // brackets.
        if (row && row->SysFunctionExpressions.compare(row->FunctionNo, Qt::CaseInsensitive) != 0)
            return u'(' + row->SysFunctionExpressions + u')';
        return std::nullopt;
    });
}

QString TUserFunctionGraph::Translate(const QString& formNo, const QString& formula) const
{
    if (m_rows.empty() || formula.isEmpty())
        return formula;
    return ReplaceOperands(formula, [&](const QString& token) -> std::optional<QString> {
        // The same number may be offered on several forms, so the given form's row wins and the
        // first row of any form is the fallback.
        const TUserFunctionRow* row = formNo.trimmed().isEmpty() ? nullptr : Find(formNo, token);
        if (!row)
            row = Find(token);
        if (row)
            return row->UserDefineName;
        return std::nullopt;
    });
}

// Rebuilds an expansion from the typed formula, going down recursively through the functions in
// users. path holds the functions being expanded, and meeting one of them again raises the
// exception. functionNo must be one that Find resolves, since its row is read at once.
QString TUserFunctionGraph::expandUser(const QString& functionNo, const QStringList& users, QStringList& path) const
{
    if (containsNo(path, functionNo))
        throw Exception(QStringLiteral("不能隐式或显式的循环调用函数：") + functionNo.trimmed().toUpper());
    path << functionNo.trimmed();
    const TUserFunctionRow* self = Find(functionNo);
    const QString expansion = ReplaceOperands(self->PrimalExpressions, [&](const QString& token) -> std::optional<QString> {
        const TUserFunctionRow* row = Find(token);
        if (!row)
            return std::nullopt;
        // An operand outside users does not depend on the changed function, or is that function
        // itself, so its stored expansion is taken as current.
        if (!containsNo(users, token))
            return bracketed(row->SysFunctionExpressions);
        return bracketed(expandUser(token, users, path));
    });
    // Taken off again so that a formula may use the same function twice, as in Y1+Y1.
    path.removeLast();
    return expansion;
}

std::vector<std::pair<QString, QString>> TUserFunctionGraph::RefreshedExpansions(const QString& functionNo) const
{
    QStringList users = Dependants(QString(), functionNo);
    // Dependants puts the function itself first; its own expansion is the caller's to store.
    if (!users.isEmpty())
        users.removeFirst();
    std::vector<std::pair<QString, QString>> expansions;
    for (const TUserFunctionRow& row : m_rows) {
        if (row.TypeNo != 1 || !containsNo(users, row.FunctionNo))
            continue;
        QStringList path;
        expansions.emplace_back(row.FunctionNo, expandUser(row.FunctionNo, users, path));
    }
    return expansions;
}

QStringList TUserFunctionGraph::FindCycle() const
{
    // Depth-first over the user functions' typed operands; a function met again on the path closes a cycle.
    QSet<QString> done;
    QStringList path;
    // Returns true once a cycle is found and then leaves path untouched on the way out, since path
    // is the answer.
    std::function<bool(const TUserFunctionRow&)> visit = [&](const TUserFunctionRow& row) {
        const QString key = row.FunctionNo.trimmed().toUpper();
        if (path.contains(key)) {
            path << key;
            // Cuts the functions that merely led to the cycle: A, B, C, B becomes B, C, B.
            path = path.mid(int(path.indexOf(key)));
            return true;
        }
        if (done.contains(key))
            return false;
        path << key;
        for (const QString& operand : Operands(row.PrimalExpressions)) {
            const TUserFunctionRow* used = Find(operand);
            if (used && used->TypeNo == 1 && visit(*used))
                return true;
        }
        path.removeLast();
        // A function finished without a cycle need not be walked again when another formula
        // reaches it.
        done.insert(key);
        return false;
    };
    // Each user function is tried as a start, because a cycle may be out of reach from the others.
    for (const TUserFunctionRow& row : m_rows)
        if (row.TypeNo == 1 && visit(row))
            return path;
    return {};
}

} // namespace orvia
