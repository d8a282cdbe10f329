// The functions of the dialect, one table: each SQL Server function (and each function
// of the database written dbo.X) with its argument count and its form on each backend.
// A plain form is a pattern over the arguments (%1, %2 ...); a function whose form
// depends on its arguments' kinds or values names the member that builds it.
//
// Functions of the database are rewritten here into what they compute, over the
// account set's own tables, so that no backend is asked for a function it lacks;
// dbo.X without an entry is refused by name.

#include "platform/db/sql/SqlEmitter.h"

#include "platform/db/sql/SqlError.h"

#include <QRegularExpression>
#include <span>

namespace orvia::sql {

// How the arguments reach a pattern.
enum class ArgumentUse {
    Values,     // as they are
    FirstText,  // the first as text (string functions), the others as they are
};

// The kind of a patterned function's value.
enum class ResultKind { Text, Integer, Decimal, DateTime, FirstArgument };

struct FunctionForm {
    const char* name;
    bool databaseFunction; // written dbo.X
    int minArgs;
    int maxArgs;
    const char* sqlite;   // pattern, or nullptr when `build` writes it
    const char* postgres; // pattern, or nullptr for the same as sqlite
    ResultKind result;
    ArgumentUse use;
    Emitted (Emitter::*build)(const Expr&, const Scope&);
    const char* reads; // database functions: the tables the rewritten form reads, comma separated

    // The table (a member, so that it may name the emitter's builders).
    static std::span<const FunctionForm> all();
};

namespace {

using E = Emitter;

// The n-th element (from 1) of a path "/a/b/c/": the code or name of the ancestor at
// that depth, NULL below the path's end.
constexpr const char* PathElementSqlite =
    "(WITH RECURSIVE tmp_path(rest, k) AS (SELECT CASE WHEN substr(%1, 1, 1) = '/' THEN substr(%1, 2) ELSE %1 END, 1 "
    "UNION ALL SELECT substr(rest, instr(rest, '/') + 1), k + 1 FROM tmp_path WHERE k < CAST(%2 AS INTEGER) "
    "AND instr(rest, '/') > 0) SELECT NULLIF(substr(rest || '/', 1, instr(rest || '/', '/') - 1), '') FROM tmp_path "
    "WHERE k = CAST(%2 AS INTEGER))";
constexpr const char* PathElementPostgres =
    "NULLIF(split_part(CASE WHEN left(CAST(%1 AS text), 1) = '/' THEN substr(CAST(%1 AS text), 2) ELSE CAST(%1 AS text) "
    "END, '/', CAST(%2 AS integer)), '')";

// The elements of a path "/a/b/c/" from level %2 to level %3 (the first element
// is level 0), joined by "/": the path is walked element by element, the chosen
// ones gathered as it goes.
constexpr const char* NamesBetweenSqlite =
    "(WITH RECURSIVE tmp_names(rest, k, acc) AS (SELECT (CASE WHEN substr(%1, 1, 1) = '/' THEN substr(%1, 2) ELSE %1 END) "
    "|| '/', 0, '' UNION ALL SELECT substr(rest, instr(rest, '/') + 1), k + 1, CASE WHEN k >= CAST(%2 AS INTEGER) AND "
    "instr(rest, '/') > 1 THEN (CASE WHEN acc = '' THEN '' ELSE acc || '/' END) || substr(rest, 1, instr(rest, '/') - 1) "
    "ELSE acc END FROM tmp_names WHERE instr(rest, '/') > 0 AND k <= CAST(%3 AS INTEGER)) "
    "SELECT NULLIF(acc, '') FROM tmp_names ORDER BY k DESC LIMIT 1)";
constexpr const char* NamesBetweenPostgres =
    "NULLIF(array_to_string((string_to_array(trim(both '/' from CAST(%1 AS text)), '/'))[CAST(%2 AS integer) + 1:CAST(%3 AS "
    "integer) + 1], '/'), '')";

// A subject path "/a/b/c/" as the orders (TAC001.ListSn) of its subjects, each six digits
// between slashes ("/000001/000003/000002/"): texts that sort the subjects in tree order.
constexpr const char* SubjectOrdersSqlite =
    "(WITH RECURSIVE tmp_sn(rest, acc) AS (SELECT CASE WHEN substr(%1, 1, 1) = '/' THEN substr(%1, 2) ELSE %1 END, '/' "
    "UNION ALL SELECT substr(rest, instr(rest, '/') + 1), acc || substr('000000' || COALESCE((SELECT CAST(tmp_s.ListSn AS INTEGER) "
    "FROM TAC001 tmp_s WHERE tmp_s.ChargeSubjectNo = substr(rest, 1, instr(rest, '/') - 1)), 0), -6) || '/' FROM tmp_sn "
    "WHERE instr(rest, '/') > 1) SELECT acc FROM tmp_sn WHERE instr(rest, '/') <= 1 LIMIT 1)";
constexpr const char* SubjectOrdersPostgres =
    "(SELECT '/' || string_agg(lpad(CAST(COALESCE(tmp_s.ListSn, 0) AS text), 6, '0'), '/' ORDER BY tmp_p.k) || '/' "
    "FROM unnest(string_to_array(trim(both '/' from CAST(%1 AS text)), '/')) WITH ORDINALITY AS tmp_p(no, k) "
    "LEFT OUTER JOIN TAC001 tmp_s ON tmp_s.ChargeSubjectNo = tmp_p.no)";

} // namespace

std::span<const FunctionForm> FunctionForm::all()
{
    static const FunctionForm Functions[] = {
    // name, dbo., args, SQLite, PostgreSQL, result, arguments, builder, reads
    {"ISNULL", false, 2, 2, nullptr, nullptr, ResultKind::FirstArgument, ArgumentUse::Values, &E::isNull, nullptr},
    {"COALESCE", false, 2, 64, nullptr, nullptr, ResultKind::FirstArgument, ArgumentUse::Values, &E::isNull, nullptr},
    {"NULLIF", false, 2, 2, nullptr, nullptr, ResultKind::FirstArgument, ArgumentUse::Values, &E::nullIf, nullptr},
    {"OBJECT_ID", false, 1, 1, nullptr, nullptr, ResultKind::Integer, ArgumentUse::Values, &E::objectId, nullptr},
    {"GETDATE", false, 0, 0, nullptr, nullptr, ResultKind::DateTime, ArgumentUse::Values, &E::getDate, nullptr},
    {"LEN", false, 1, 1, "length(rtrim(%1))", nullptr, ResultKind::Integer, ArgumentUse::FirstText, nullptr, nullptr},
    {"CHARINDEX", false, 2, 3, nullptr, nullptr, ResultKind::Integer, ArgumentUse::Values, &E::charIndex, nullptr},
    {"SUBSTRING", false, 3, 3, "substr(%1, %2, %3)", nullptr, ResultKind::Text, ArgumentUse::FirstText, nullptr, nullptr},
    {"LEFT", false, 2, 2, nullptr, nullptr, ResultKind::Text, ArgumentUse::Values, &E::leftOrRight, nullptr},
    {"RIGHT", false, 2, 2, nullptr, nullptr, ResultKind::Text, ArgumentUse::Values, &E::leftOrRight, nullptr},
    {"LTRIM", false, 1, 1, "ltrim(%1)", nullptr, ResultKind::Text, ArgumentUse::FirstText, nullptr, nullptr},
    {"RTRIM", false, 1, 1, "rtrim(%1)", nullptr, ResultKind::Text, ArgumentUse::FirstText, nullptr, nullptr},
    {"UPPER", false, 1, 1, "upper(%1)", nullptr, ResultKind::Text, ArgumentUse::FirstText, nullptr, nullptr},
    {"LOWER", false, 1, 1, "lower(%1)", nullptr, ResultKind::Text, ArgumentUse::FirstText, nullptr, nullptr},
    {"REPLACE", false, 3, 3, nullptr, nullptr, ResultKind::Text, ArgumentUse::Values, &E::replaceText, nullptr},
    {"YEAR", false, 1, 1, nullptr, nullptr, ResultKind::Integer, ArgumentUse::Values, &E::datePartOf, nullptr},
    {"MONTH", false, 1, 1, nullptr, nullptr, ResultKind::Integer, ArgumentUse::Values, &E::datePartOf, nullptr},
    {"DAY", false, 1, 1, nullptr, nullptr, ResultKind::Integer, ArgumentUse::Values, &E::datePartOf, nullptr},
    {"DATEPART", false, 2, 2, nullptr, nullptr, ResultKind::Integer, ArgumentUse::Values, &E::datePartOf, nullptr},
    {"DATEADD", false, 3, 3, nullptr, nullptr, ResultKind::DateTime, ArgumentUse::Values, &E::dateAddOf, nullptr},
    {"DATEDIFF", false, 3, 3, nullptr, nullptr, ResultKind::Integer, ArgumentUse::Values, &E::dateDiffOf, nullptr},
    {"ABS", false, 1, 1, "abs(%1)", nullptr, ResultKind::FirstArgument, ArgumentUse::Values, nullptr, nullptr},
    {"SIGN", false, 1, 1, "sign(%1)", nullptr, ResultKind::FirstArgument, ArgumentUse::Values, nullptr, nullptr},
    {"FLOOR", false, 1, 1, nullptr, nullptr, ResultKind::Decimal, ArgumentUse::Values, &E::floorOrCeiling, nullptr},
    {"CEILING", false, 1, 1, nullptr, nullptr, ResultKind::Decimal, ArgumentUse::Values, &E::floorOrCeiling, nullptr},
    {"REPLICATE", false, 2, 2, nullptr, nullptr, ResultKind::Text, ArgumentUse::Values, &E::repeatText, nullptr},
    {"SPACE", false, 1, 1, nullptr, nullptr, ResultKind::Text, ArgumentUse::Values, &E::repeatText, nullptr},
    {"ROUND", false, 2, 2, nullptr, nullptr, ResultKind::Decimal, ArgumentUse::Values, &E::roundOf, nullptr},
    {"COUNT", false, 1, 1, nullptr, nullptr, ResultKind::Integer, ArgumentUse::Values, &E::aggregate, nullptr},
    {"SUM", false, 1, 1, nullptr, nullptr, ResultKind::FirstArgument, ArgumentUse::Values, &E::aggregate, nullptr},
    {"MIN", false, 1, 1, nullptr, nullptr, ResultKind::FirstArgument, ArgumentUse::Values, &E::aggregate, nullptr},
    {"MAX", false, 1, 1, nullptr, nullptr, ResultKind::FirstArgument, ArgumentUse::Values, &E::aggregate, nullptr},
    {"AVG", false, 1, 1, nullptr, nullptr, ResultKind::FirstArgument, ArgumentUse::Values, &E::aggregate, nullptr},

    // Functions of the database.
    // The code (or name) at a level of a tree path; both variants read a path the same way.
    {"GetSubPathEx", true, 2, 2, PathElementSqlite, PathElementPostgres, ResultKind::Text, ArgumentUse::FirstText, nullptr, ""},
    {"GetSubPathEx_2", true, 2, 2, PathElementSqlite, PathElementPostgres, ResultKind::Text, ArgumentUse::FirstText, nullptr, ""},
    // The names of a name path from one level to another (the first is level 0), joined by "/" (NULL when none).
    {"GetSubNamePathEx", true, 3, 3, NamesBetweenSqlite, NamesBetweenPostgres, ResultKind::Text, ArgumentUse::FirstText, nullptr, ""},
    // An expense subject's path as the orders of its subjects, for sorting in tree order.
    {"GetSubPathListSn", true, 1, 1, SubjectOrdersSqlite, SubjectOrdersPostgres, ResultKind::Text, ArgumentUse::FirstText, nullptr, "TAC001"},
    // A serial number is shown as it is stored.
    {"GetListNo", true, 1, 1, "%1", nullptr, ResultKind::Text, ArgumentUse::Values, nullptr, ""},
    // The approvers of an approval step, in the order they were entered, joined by commas
    // (the approval engine's examineApproversText gives the same text).
    {"FAW022", true, 1, 1,
     "(SELECT group_concat(tmp_a.ExamineManNo, ',') FROM (SELECT ExamineManNo FROM TAW022 WHERE ListNo = %1 ORDER BY ID) "
     "AS tmp_a)",
     "(SELECT string_agg(CAST(ExamineManNo AS text), ',' ORDER BY ID) FROM TAW022 WHERE ListNo = %1)", ResultKind::Text,
     ArgumentUse::Values, nullptr, "TAW022"},
    // The names of the systems in an operator's comma list of systems (no blanks, no
    // comma at either end) that are in use for the product (flag 1) or stopped (flag 0),
    // in menu order, joined by commas.
    {"FAQ005", true, 3, 3,
     "(SELECT group_concat(tmp_s.SysName, ',') FROM (SELECT SysName FROM TAF201 WHERE PrdNo = %1 AND "
     "instr(',' || %2 || ',', ',' || SysNo || ',') > 0 AND COALESCE(StopUseState, 1) = CAST(%3 AS INTEGER) "
     "ORDER BY ListSn, SysNo) AS tmp_s)",
     "(SELECT string_agg(CAST(SysName AS text), ',' ORDER BY ListSn, SysNo) FROM TAF201 WHERE PrdNo = %1 AND "
     "strpos(',' || CAST(%2 AS text) || ',', ',' || CAST(SysNo AS text) || ',') > 0 AND COALESCE(StopUseState, 1) = "
     "CAST(%3 AS integer))",
     ResultKind::Text, ArgumentUse::Values, nullptr, "TAF201"},
    // The names of the price items, and of the employees, of a comma list of their
    // numbers, in the table's order, joined by commas (a price-list kind's items and
    // managers). The list is read where it stands, so no derived table: SQLite keeps
    // a correlated column out of one.
    {"FBB028", true, 1, 1,
     "(SELECT group_concat(PrcProjName, ',') FROM TBB028 WHERE instr(',' || replace(%1, ' ', '') || ',', ',' || PrcProjNo || ',') > 0)",
     "(SELECT string_agg(CAST(PrcProjName AS text), ',' ORDER BY ID) FROM TBB028 WHERE strpos(',' || replace(CAST(%1 AS text), ' ', '') "
     "|| ',', ',' || CAST(PrcProjNo AS text) || ',') > 0)",
     ResultKind::Text, ArgumentUse::Values, nullptr, "TBB028"},
    {"FAF074", true, 1, 1,
     "(SELECT group_concat(EmpNm, ',') FROM TAF074 WHERE instr(',' || replace(%1, ' ', '') || ',', ',' || EmpNo || ',') > 0)",
     "(SELECT string_agg(CAST(EmpNm AS text), ',' ORDER BY EmpNo) FROM TAF074 WHERE strpos(',' || replace(CAST(%1 AS text), ' ', '') "
     "|| ',', ',' || CAST(EmpNo AS text) || ',') > 0)",
     ResultKind::Text, ArgumentUse::Values, nullptr, "TAF074"},
    // The names of a document's attachments, in their list order, joined by commas.
    {"FAM003", true, 1, 1,
     "(SELECT group_concat(tmp_a.AttachName, ',') FROM (SELECT AttachName FROM TAM002 WHERE DocID = %1 "
     "ORDER BY ListSn, ID) AS tmp_a)",
     "(SELECT string_agg(CAST(AttachName AS text), ',' ORDER BY ListSn, ID) FROM TAM002 WHERE DocID = %1)",
     ResultKind::Text, ArgumentUse::Values, nullptr, "TAM002"},
    };
    return Functions;
}

namespace {

// %1..%9 replaced in one pass, so that an argument's own text is never read again.
QString substitute(const char* pattern, const QStringList& args)
{
    const QString p = QString::fromUtf8(pattern);
    QString out;
    out.reserve(p.size() + 32);
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i] == u'%' && i + 1 < p.size() && p[i + 1] >= u'1' && p[i + 1] <= u'9') {
            out += args.value(p[i + 1].unicode() - u'1');
            ++i;
        } else {
            out += p[i];
        }
    }
    return out;
}

} // namespace

const FunctionForm* findFunction(const QString& name, bool databaseFunction)
{
    for (const FunctionForm& f : FunctionForm::all())
        if (f.databaseFunction == databaseFunction && name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

std::optional<QStringList> Emitter::tablesReadBy(const QString& databaseFunction)
{
    const FunctionForm* f = findFunction(databaseFunction, true);
    if (!f)
        return std::nullopt;
    return QString::fromLatin1(f->reads).split(u',', Qt::SkipEmptyParts);
}

Emitted Emitter::function(const Expr& e, const Scope& scope)
{
    const FunctionForm* form = findFunction(e.text, e.userFunction);
    if (!form) {
        if (e.userFunction)
            fail(QStringLiteral("数据库函数 dbo.%1（账套中没有此函数）").arg(e.text), &e);
        fail(QStringLiteral("函数 %1").arg(e.text.toUpper()), &e);
    }
    if (int(e.args.size()) < form->minArgs || int(e.args.size()) > form->maxArgs)
        fail(QStringLiteral("函数 %1 的参数个数").arg(e.text.toUpper()), &e);
    if (form->build)
        return (this->*form->build)(e, scope);
    std::vector<Emitted> args;
    for (const ExprPtr& a : e.args)
        args.push_back(expr(*a, scope));
    return fromPattern(*form, e, args);
}

Emitted Emitter::fromPattern(const FunctionForm& form, const Expr&, const std::vector<Emitted>& args) const
{
    QStringList texts;
    for (size_t i = 0; i < args.size(); ++i)
        texts << (i == 0 && form.use == ArgumentUse::FirstText ? textOf(args[i]) : args[i].sql);
    const QString sql = substitute(isPostgres() && form.postgres ? form.postgres : form.sqlite, texts);
    switch (form.result) {
    case ResultKind::Text: return caselessText(sql);
    case ResultKind::Integer: return {sql, ValueKind::Integer};
    case ResultKind::Decimal: return {sql, ValueKind::Decimal};
    case ResultKind::DateTime: return {sql, ValueKind::DateTime};
    case ResultKind::FirstArgument: break;
    }
    return {sql, args.empty() ? ValueKind::Unknown : args.front().kind};
}

// ---- the functions built from their arguments ----

Emitted Emitter::isNull(const Expr& e, const Scope& scope)
{
    const bool coalesce = e.text.compare(u"COALESCE", Qt::CaseInsensitive) == 0;
    std::vector<Emitted> values;
    for (const ExprPtr& a : e.args)
        values.push_back(expr(*a, scope));
    // ISNULL gives the first argument's type and converts the others to it; of a first
    // argument of unknown type ISNULL(x, 0) is a number (a text stays a text).
    ValueKind kind = values.front().kind;
    if (!isKnownKind(kind) && isNumberKind(values[1].kind)) {
        // Typed as a number for the backend too (PostgreSQL takes an untyped value for text).
        kind = ValueKind::Decimal;
        values.front() = {coerce(values.front(), kind), kind};
    }
    if (coalesce)
        for (const Emitted& v : values)
            kind = mergeKinds(kind, v.kind);
    QStringList parts;
    for (size_t i = 0; i < values.size(); ++i) {
        const Emitted& v = values[i];
        const Expr& source = *e.args[i];
        if (i > 0 && isTextKind(kind) && isNumberKind(v.kind))
            parts << (source.kind == ExprKind::Number ? literal(source.text) : coerce(v, ValueKind::Text));
        else if (i > 0 && isNumberKind(kind) && source.kind == ExprKind::String && source.text.trimmed().isEmpty())
            parts << QStringLiteral("0");
        else if (i > 0 && isNumberKind(kind) && isTextKind(v.kind))
            parts << coerce(v, kind);
        else if (i > 0 && kind == ValueKind::DateTime)
            parts << conform(source, v, kind).sql; // 0 and '' are 1900-01-01, as on the server
        else
            parts << v.inner();
    }
    const QString coalesced = QStringLiteral("COALESCE(") + parts.join(u", ") + u')';
    if (!isTextKind(kind))
        return {coalesced, kind};
    Emitted out = caselessText(coalesced);
    out.names = values.front().names; // ISNULL(name, '') sorts as the names do
    return out;
}

Emitted Emitter::nullIf(const Expr& e, const Scope& scope)
{
    Emitted a = expr(*e.args[0], scope);
    return {QStringLiteral("NULLIF(") + a.sql + QStringLiteral(", ") + expr(*e.args[1], scope).sql + u')', a.kind};
}

Emitted Emitter::objectId(const Expr& e, const Scope&)
{
    // OBJECT_ID('TAS135'), OBJECT_ID('[dbo].[TAS135]'), OBJECT_ID('tempdb..#x')
    if (e.args[0]->kind != ExprKind::String)
        fail(QStringLiteral("OBJECT_ID 的参数不是常量"), &e);
    QString object = e.args[0]->text.trimmed();
    const bool inTempdb = object.startsWith(QLatin1String("tempdb."), Qt::CaseInsensitive);
    QStringList parts = object.split(u'.');
    object = parts.last();
    object.remove(u'[').remove(u']');
    if (object.startsWith(u'#'))
        return {temporaryObjectId(QStringLiteral("tmp_") + object.mid(1)), ValueKind::Integer};
    if (inTempdb)
        fail(QStringLiteral("OBJECT_ID 的 tempdb 对象 %1").arg(object), &e);
    return {QStringLiteral("(SELECT id FROM sysobjects WHERE name = ") + literal(object) + u')', ValueKind::Integer};
}

Emitted Emitter::getDate(const Expr&, const Scope&)
{
    return {now(), ValueKind::DateTime};
}

Emitted Emitter::charIndex(const Expr& e, const Scope& scope)
{
    // Found without regard to case, as the server's collation compares.
    const QString needle = QStringLiteral("lower(") + textOf(expr(*e.args[0], scope)) + u')';
    const QString hay = QStringLiteral("lower(") + textOf(expr(*e.args[1], scope)) + u')';
    const QString find = isPostgres() ? QStringLiteral("strpos") : QStringLiteral("instr");
    if (e.args.size() == 2)
        return {find + u'(' + hay + QStringLiteral(", ") + needle + u')', ValueKind::Integer};
    const QString start = expr(*e.args[2], scope).sql;
    const QString from = QStringLiteral("(CASE WHEN %1 > 1 THEN %1 ELSE 1 END)").arg(start);
    const QString inner = find + QStringLiteral("(substr(") + hay + QStringLiteral(", ") + from + QStringLiteral("), ")
                          + needle + u')';
    return {QStringLiteral("(CASE WHEN %1 > 0 THEN %1 + %2 - 1 ELSE 0 END)").arg(inner, from), ValueKind::Integer};
}

Emitted Emitter::leftOrRight(const Expr& e, const Scope& scope)
{
    const QString s = textOf(expr(*e.args[0], scope));
    const QString n = expr(*e.args[1], scope).sql;
    return caselessText(e.text.compare(u"LEFT", Qt::CaseInsensitive) == 0 ? left(s, n) : right(s, n));
}

Emitted Emitter::replaceText(const Expr& e, const Scope& scope)
{
    const Expr& search = *e.args[1];
    // The backends replace case-sensitively; only a search text without letters
    // gives the same result as the server's case-insensitive REPLACE.
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    if (search.kind != ExprKind::String || search.text.contains(letters))
        fail(QStringLiteral("REPLACE 查找含字母或非常量的文本（大小写不敏感替换）"), &e);
    return caselessText(QStringLiteral("replace(") + textOf(expr(*e.args[0], scope)) + QStringLiteral(", ")
                        + expr(*e.args[1], scope).sql + QStringLiteral(", ") + expr(*e.args[2], scope).sql + u')');
}

Emitted Emitter::datePartOf(const Expr& e, const Scope& scope)
{
    if (e.args.size() == 1) // YEAR, MONTH, DAY
        return {datePart(e.text.toLower(), expr(*e.args[0], scope).sql), ValueKind::Integer};
    const QString part = datePartName(e.args[0]->text);
    if (part.isEmpty() || part == u"week" || part == u"millisecond")
        fail(QStringLiteral("DATEPART(%1, ...)").arg(e.args[0]->text), &e);
    return {datePart(part, expr(*e.args[1], scope).sql), ValueKind::Integer};
}

Emitted Emitter::dateAddOf(const Expr& e, const Scope& scope)
{
    QString part = datePartName(e.args[0]->text);
    QString n = expr(*e.args[1], scope).sql;
    if (part == u"week") {
        part = QStringLiteral("day");
        n = u'(' + n + QStringLiteral(") * 7");
    } else if (part == u"quarter") {
        part = QStringLiteral("month");
        n = u'(' + n + QStringLiteral(") * 3");
    } else if (part == u"dayofyear" || part == u"weekday") {
        part = QStringLiteral("day");
    }
    if (part.isEmpty() || part == u"millisecond")
        fail(QStringLiteral("DATEADD(%1, ...)").arg(e.args[0]->text), &e);
    return {dateAdd(part, n, expr(*e.args[2], scope).sql), ValueKind::DateTime};
}

Emitted Emitter::dateDiffOf(const Expr& e, const Scope& scope)
{
    const QString part = datePartName(e.args[0]->text);
    if (part != u"year" && part != u"month" && part != u"day" && part != u"hour" && part != u"minute"
        && part != u"second")
        fail(QStringLiteral("DATEDIFF(%1, ...)").arg(e.args[0]->text), &e);
    return {dateDiff(part, expr(*e.args[1], scope).sql, expr(*e.args[2], scope).sql), ValueKind::Integer};
}

Emitted Emitter::floorOrCeiling(const Expr& e, const Scope& scope)
{
    Emitted v = expr(*e.args[0], scope);
    if (v.kind == ValueKind::Integer)
        return v;
    const bool floor = e.text.compare(u"FLOOR", Qt::CaseInsensitive) == 0;
    const QString f = floor ? QStringLiteral("floor") : isPostgres() ? QStringLiteral("ceil") : QStringLiteral("ceiling");
    return {f + u'(' + v.sql + u')', v.kind == ValueKind::Money ? ValueKind::Money : ValueKind::Decimal};
}

Emitted Emitter::repeatText(const Expr& e, const Scope& scope)
{
    const bool space = e.args.size() == 1;
    const QString text = space ? QStringLiteral("' '") : textOf(expr(*e.args[0], scope));
    return caselessText(repeat(text, expr(*e.args[space ? 0 : 1], scope).sql));
}

Emitted Emitter::roundOf(const Expr& e, const Scope& scope)
{
    Emitted v = expr(*e.args[0], scope);
    // The value keeps its type, as on the server (an amount stays an amount).
    const ValueKind kind = isNumberKind(v.kind) ? v.kind : ValueKind::Decimal;
    return {round(v.sql, expr(*e.args[1], scope).sql, kind), kind};
}

Emitted Emitter::aggregate(const Expr& e, const Scope& scope)
{
    const QString name = e.text.toUpper();
    Emitted v = expr(*e.args[0], scope);
    const QString inner = (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + v.sql;
    if (name == u"COUNT")
        return {QStringLiteral("count(") + inner + u')', ValueKind::Integer};
    if (name == u"AVG") {
        if (v.kind == ValueKind::Integer) // the average of integers is an integer, cut towards zero
            return {truncatedAverage(inner), ValueKind::Integer};
        if (v.kind == ValueKind::Decimal || v.kind == ValueKind::Money || v.kind == ValueKind::Float)
            return {average(inner, v.kind), v.kind};
        fail(QStringLiteral("AVG 的参数类型未知"), &e);
    }
    // A sum is a number whatever its argument's known kind.
    if (name == u"SUM") {
        const ValueKind kind = isNumberKind(v.kind) ? v.kind : ValueKind::Decimal;
        return {sum(inner, kind), kind};
    }
    // The least and greatest name are the first and last in pinyin order.
    Emitted out{name.toLower() + u'(' + (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + comparedAsNames(v) + u')',
                v.kind};
    out.names = v.names;
    return out;
}

} // namespace orvia::sql
