/*
 * Orders the rows of code trees, adds up statement figures from report data bills and vouchers,
 * and guards the viewing of a report and the saving of a manual data bill. formulaProcedures ties
 * each procedure name and its parameter list to a handler, which reads its parameters from the
 * call. The tree handlers load their rows and have treeOrder work out sequence and level in
 * memory. The figure handlers gather SQL conditions and bound values in a FigureFilter, whose two
 * lists must grow in the same order because the marks are positional; most then leave the query to
 * figureRows. The guards return no cursor when they pass and throw EDatabaseError with the reason
 * when they refuse.
 */
#include "database/procedures/reports/FormulaProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "database/schema/Schema.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace orvia::procedures {

namespace {

// The code trees the ordering serves: the table, its key, parent, path and
// order columns, and the column a report (or template) number selects by.
struct TreeTable {
    // These names are pasted into SQL text, so they come from the fixed list below and not from
    // the caller, whose names are merely compared with them.
    const char* table;
    const char* key;
    const char* parent;
    const char* path;
    const char* order;
    // Null where the tree is not divided by report or template; treeItemOrder then refuses a
    // @ReportNo instead of ignoring it.
    const char* owner = nullptr;
};

// A further tree table needs just a row here, provided the account set schema holds the table
// under this name.
constexpr TreeTable TreeTables[] = {
    {"TAF221", "ReportProjNo", "ParentNo", "NoPath", "ListSn", "ReportNo"},
    {"TAC028", "ReportProjNo", "ParentReportProjNo", "NoPath", "ListSn", "TemplateNo"},
    {"TAF066", "DeptNo", "UP", "NoPath", "ListSn"},
    {"TAF134", "SubjectNo", "ParentSubjectNo", "NoPath", "ListSn"},
    {"TAC001", "ChargeSubjectNo", "ParentNo", "Nopath", "ListSn"},
};

// Blanks around the name and its case do not matter. The reference points into the constant list,
// so it stays valid after the call; a name outside the list throws, so callers need no check of
// their own.
const TreeTable& treeTable(const QString& name)
{
    for (const TreeTable& t : TreeTables)
        if (name.trimmed().compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0) return t;
    throw EDatabaseError(QStringLiteral("树形排序不支持表%1").arg(name.trimmed()));
}

// A column the caller names must be the tree table's own (or left empty).
void checkNamed(const ProcedureCall& call, const char* parameter, const char* column)
{
    // The given name serves for the comparison and the message alone. The SQL is built with the
    // tree table's own column, so a caller cannot redirect the ordering to another column.
    const QString given = textParam(call, parameter).trimmed();
    if (!given.isEmpty() && given.compare(QLatin1String(column), Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("树形排序的列%1不是该表的%2").arg(given, QLatin1String(column)));
}

// What the ordering needs of one row. A node is known by its position in the vector, which callers
// keep equal to the position of the full row it was made from.
struct Node {
    QString key;
    QString parent;
    int order = 0;
    QString path;
};

// Positions in tree order with their levels: parents first, siblings by order,
// then path and key. A row whose parent is not among the rows is at the top.
// Walked with an explicit stack, so that deep trees and looping parents end.
std::vector<std::pair<size_t, int>> treeOrder(const std::vector<Node>& nodes)
{
    // Used just to ask whether a parent is among the rows, so it does no harm that a repeated key
    // overwrites the earlier position.
    QHash<QString, size_t> byKey;
    for (size_t i = 0; i < nodes.size(); ++i) byKey.insert(nodes[i].key, i);
    QHash<QString, std::vector<size_t>> children;
    std::vector<size_t> roots;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const QString& p = nodes[i].parent;
        // Rows narrowed by a condition can lose their parents. With A over B over C and A filtered
        // out, B becomes a root at level 1 and C follows at level 2.
        if (p.isEmpty() || p == nodes[i].key || !byKey.contains(p)) roots.push_back(i);
        else children[p].push_back(i);
    }
    // std::sort does not keep the order of equal elements, so path and key settle ties in ListSn;
    // otherwise siblings with the same number could change places between calls.
    const auto sorted = [&](std::vector<size_t>& list) {
        std::sort(list.begin(), list.end(), [&](size_t a, size_t b) {
            if (nodes[a].order != nodes[b].order) return nodes[a].order < nodes[b].order;
            if (nodes[a].path != nodes[b].path) return nodes[a].path < nodes[b].path;
            return nodes[a].key < nodes[b].key;
        });
    };
    sorted(roots);
    for (auto& list : children) sorted(list);

    std::vector<std::pair<size_t, int>> out;
    out.reserve(nodes.size());
    // Marks rows already written, by position. It is shared by all walks, so a row reached twice
    // still comes out once and the result has exactly one entry per node.
    std::vector<bool> seen(nodes.size(), false);
    std::vector<std::pair<size_t, int>> stack;
    const auto walk = [&](size_t root) {
        stack.push_back({root, 1});
        while (!stack.empty()) {
            const auto [at, level] = stack.back();
            stack.pop_back();
            // This check ends a loop. With A under B and B under A, the walk from A writes A at 1
            // and B at 2, then meets A again and drops it.
            if (seen[at]) continue;
            seen[at] = true;
            out.push_back({at, level});
            // constFind is used because operator[] would insert an empty list for each leaf and
            // change the map during the walk.
            const auto it = children.constFind(nodes[at].key);
            if (it == children.cend()) continue;
            // The stack hands back the last one pushed, so siblings go on in reverse. For 1, 2, 3
            // the pushes are 3, 2, 1; then 1 is taken first and its whole subtree is written
            // before 2.
            for (auto c = it->rbegin(); c != it->rend(); ++c) stack.push_back({*c, level + 1});
        }
    };
    // Real roots go first, so that what is still unseen afterwards can only be rows in a parent
    // loop or hanging below one.
    for (size_t r : roots) walk(r);
    // Rows in a loop of parents have no root: each starts its own top.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!seen[i]) walk(i);
    return out;
}

// TreeItemOrder: the chosen rows of a tree table in tree order with Level.
std::unique_ptr<db::Cursor> treeItemOrder(const ProcedureCall& call)
{
    // Without a table name the report items, TAF221, are ordered. The result holds the columns
    // asked for, followed by the computed Level.
    const QString tableName = textParam(call, "@TableName").trimmed();
    const TreeTable& tree = treeTable(tableName.isEmpty() ? QStringLiteral("TAF221") : tableName);
    checkNamed(call, "@NoFeild", tree.key);
    checkNamed(call, "@NoPathField", tree.path);
    checkNamed(call, "@ListSnField", tree.order);

    const schema::Table* table = schema::Schema::accountSet().table(QLatin1String(tree.table));
    if (!table) throw EDatabaseError(QStringLiteral("账套中没有表%1").arg(QLatin1String(tree.table)));
    QStringList allColumns;
    for (const schema::Column& c : table->columns) allColumns << c.name;
    // Turns a name into the schema's own spelling or throws. Caller text therefore does not enter
    // the SELECT list, and the same column written in two cases becomes one name.
    const auto columnOf = [&](const QString& name) {
        for (const QString& c : allColumns)
            if (c.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return c;
        throw EDatabaseError(QStringLiteral("表%1中没有列%2").arg(QLatin1String(tree.table), name.trimmed()));
    };

    // The columns shown; the table's own Level gives way to the computed one.
    QStringList shown;
    const QString viewFields = textParam(call, "@ViewFields").trimmed();
    if (viewFields.isEmpty() || viewFields == QLatin1String("*")) shown = allColumns;
    else
        for (const QString& f : viewFields.split(u',', Qt::SkipEmptyParts)) shown << columnOf(f);
    shown.removeIf([](const QString& c) { return c.compare(QLatin1String("Level"), Qt::CaseInsensitive) == 0; });
    // This works on exact text, which is enough because columnOf has already brought the names to
    // one spelling.
    shown.removeDuplicates();
    // The columns needed for ordering are appended behind the shown ones. The first shown.size()
    // columns of the query are thus exactly those to return, which the column headings and the
    // final row copy both rely on.
    QStringList read = shown;
    for (const char* needed : {tree.key, tree.parent, tree.path, tree.order})
        if (!read.contains(QLatin1String(needed), Qt::CaseInsensitive)) read << QLatin1String(needed);
    const auto at = [&](const char* name) { return int(read.indexOf(columnOf(QLatin1String(name)))); };

    // Conditions and values are added in pairs: the report number first, then the structured
    // terms. Changing the order of one list without the other would bind values to the wrong
    // marks.
    QStringList where;
    std::vector<Variant> args;
    const QString reportNo = textParam(call, "@ReportNo").trimmed();
    if (!reportNo.isEmpty()) {
        if (!tree.owner) throw EDatabaseError(QStringLiteral("表%1不按报表取行").arg(QLatin1String(tree.table)));
        where << QStringLiteral("%1 = ?").arg(QLatin1String(tree.owner));
        args.push_back(reportNo);
    }
    const QString terms = textParam(call, "@WhereStr");
    if (!terms.trimmed().isEmpty()) {
        ReportTerms parsed;
        try {
            parsed = ReportTerms::Parse(terms);
        } catch (const Exception&) {
            // The parser's own error is replaced by one that tells the caller which kind of
            // condition is expected; free SQL text is refused here.
            throw EDatabaseError(QStringLiteral("树形排序的条件不是结构化的条件"));
        }
        // The bound text goes in brackets, so an OR inside it cannot loosen the report number
        // condition it is joined to with AND.
        BoundWhere bound = BindReportTerms(parsed, allColumns, QLatin1String(tree.table));
        where << QStringLiteral("(%1)").arg(bound.text);
        args.insert(args.end(), bound.args.begin(), bound.args.end());
    }
    ProcSql sql(call.connection());
    // There is no ORDER BY, because treeOrder sorts the rows after reading.
    auto rows = sql.open(QStringLiteral("SELECT %1 FROM %2%3")
                             .arg(read.join(QStringLiteral(", ")), QLatin1String(tree.table),
                                  where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))),
                         std::span<const Variant>(args));
    // Names and types are taken from the opened query, so the result describes the shown columns
    // as the database returned them.
    std::vector<db::ColumnInfo> columns;
    for (int i = 0; i < shown.size(); ++i) columns.push_back(rows->column(i));
    columns.push_back(column("Level", ftInteger));

    std::vector<std::vector<Variant>> values;
    std::vector<Node> nodes;
    const int keyAt = at(tree.key), parentAt = at(tree.parent), pathAt = at(tree.path), orderAt = at(tree.order);
    while (rows->next()) {
        std::vector<Variant> row;
        for (int i = 0; i < read.size(); ++i) row.push_back(rows->value(i));
        // Key and parent are trimmed alike, as padding on one side would otherwise part a child
        // from its parent. A row without an order number counts as 0. Nodes and values are pushed
        // together, which keeps their positions equal.
        nodes.push_back({row[size_t(keyAt)].toStringOr(QString()).trimmed(), row[size_t(parentAt)].toStringOr(QString()).trimmed(),
                         row[size_t(orderAt)].toIntOr(0), row[size_t(pathAt)].toStringOr(QString())});
        values.push_back(std::move(row));
    }
    auto out = std::make_unique<RowsCursor>(std::move(columns));
    for (const auto& [index, level] : treeOrder(nodes)) {
        // Copies the shown columns and leaves out those read just for the ordering; the level
        // pushed next fills the last heading.
        std::vector<Variant> row(values[index].begin(), values[index].begin() + shown.size());
        row.push_back(level);
        out->addRow(std::move(row));
    }
    return out;
}

// The items of one report or template (or of all), in tree order.
std::unique_ptr<db::Cursor> reportTree(const ProcedureCall& call)
{
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ReportProjNo", ftString, 30), column("ReportProjName", ftString, 100), column("TextMark", ftBoolean),
        column("IfColumnbreakStart", ftBoolean), column("NoPrintMark", ftBoolean), column("ReportName", ftString, 50),
        column("ReportNo", ftString, 30), column("Expressions", ftString, 4000), column("ParentReportProjNo", ftString, 30),
        column("Level", ftInteger), column("ListSn", ftInteger), column("NoPath", ftString, 500)});
    ProcSql sql(call.connection());
    // A report's items with their row formulas, a template's with their cell
    // formulas (the one of no column); one report or template after another.
    const QString reportItems = QStringLiteral(
        "SELECT I.ReportProjNo, I.ReportProjName, I.TextMark, I.IfColumnbreakStart, I.NoPrintMark, R.ReportName, I.ReportNo, "
        "COALESCE(F.Expressions, I.ProjExpressions), I.ParentNo, I.ListSn, I.NoPath FROM TAF221 I "
        "LEFT OUTER JOIN TAF220 R ON R.ReportNo = I.ReportNo "
        "LEFT OUTER JOIN TAF222 F ON F.ReportProjNo = I.ReportProjNo AND F.ReportColumnNo IS NULL %1 ORDER BY I.ReportNo");
    // Must deliver the same eleven columns in the same positions as the report query, since one
    // reader serves both. The constants 0, 0 stand in for the column break and no-print marks.
    const QString templateItems = QStringLiteral(
        "SELECT I.ReportProjNo, I.ReportProjName, I.TextMark, 0, 0, T.TemplateName, I.TemplateNo, F.Expressions, "
        "I.ParentReportProjNo, I.ListSn, I.NoPath FROM TAC028 I LEFT OUTER JOIN TAC061 T ON T.TemplateNo = I.TemplateNo "
        "LEFT OUTER JOIN TAF222 F ON F.ReportProjNo = I.ReportProjNo AND F.ReportColumnNo IS NULL %1 ORDER BY I.TemplateNo");
    // Runs one of the two queries, for one number or, with an empty number, for all. The table
    // name inside the text decides which column the number is compared with. The result tells
    // whether there were rows, which the search at the end depends on.
    const auto add = [&](const QString& text, const QString& number) {
        auto rows = number.isEmpty() ? sql.open(text.arg(QString())) : sql.open(text.arg(QStringLiteral("WHERE I.%1 = ?").arg(
                                                                            text.contains(QLatin1String("TAC028")) ? QStringLiteral("TemplateNo") : QStringLiteral("ReportNo"))),
                                                                        {number});
        std::vector<std::vector<Variant>> group;
        QString groupNo;
        bool any = false;
        // Orders the collected group by itself and empties it, so trees of different reports do
        // not mix. Positions 0, 8, 9 and 10 are the item, its parent, its order and its path. An
        // empty group writes nothing.
        const auto flush = [&] {
            std::vector<Node> nodes;
            for (const auto& r : group)
                nodes.push_back({r[0].toStringOr(QString()).trimmed(), r[8].toStringOr(QString()).trimmed(), r[9].toIntOr(0),
                                 r[10].toStringOr(QString())});
            for (const auto& [index, level] : treeOrder(nodes)) {
                const auto& r = group[index];
                // The computed level is put between the parent (8) and the order number (9),
                // turning the eleven columns read into the twelve declared. The marks are read as
                // integers and become true for a value other than 0.
                out->addRow({r[0], r[1], Variant(r[2].toIntOr(0) != 0), Variant(r[3].toIntOr(0) != 0), Variant(r[4].toIntOr(0) != 0),
                             r[5], r[6], r[7], r[8], level, r[9], r[10]});
            }
            group.clear();
        };
        while (rows->next()) {
            any = true;
            std::vector<Variant> r;
            for (int i = 0; i < 11; ++i) r.push_back(rows->value(i));
            const QString no = r[6].toStringOr(QString());
            // A change of number closes the group. This needs the query's ORDER BY on that number;
            // with scattered rows one report would be split into several trees.
            if (!group.empty() && no != groupNo) flush();
            groupNo = no;
            group.push_back(std::move(r));
        }
        // The last group has no following row to close it, so it is written here.
        flush();
        return any;
    };
    // Each parameter but the return value is taken as a number, in the order declared, and blank
    // ones are dropped. A parameter added to this procedure for another purpose would be searched
    // for as a report.
    QStringList numbers;
    for (const ProcedureParameter& p : call.parameters())
        if (p.direction != pdReturnValue) numbers << p.value.toStringOr(QString()).trimmed();
    numbers.removeAll(QString());
    if (numbers.isEmpty()) {
        add(reportItems, QString());
        add(templateItems, QString());
        return out;
    }
    // The first number that has rows wins, looked for as a report and then as a template. With
    // @ReportNo A and @ReportNo2 B, B is tried only when A has no items in either table.
    for (const QString& number : numbers)
        if (add(reportItems, number) || add(templateItems, number)) break;
    return out;
}

// A date parameter; empty when none was given.
std::optional<QDate> dayParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QLatin1String(name)).value;
    if (v.isEmpty()) return std::nullopt;
    // Dates may arrive as quoted text, so the quotes go before parsing; a value of quotes alone
    // counts as not given.
    const QString text = v.toString().trimmed().remove(u'\'');
    if (text.isEmpty()) return std::nullopt;
    // The first ten characters drop a time of day: "2024-03-31 10:20:00" gives 2024-03-31. Text in
    // another form falls back on the Variant's own conversion, and what is no date even then is
    // refused rather than treated as an open end.
    QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    if (!day.isValid()) day = v.toDateTime().toQDateTime(Qt::UTC).date();
    if (!day.isValid()) throw EDatabaseError(QStringLiteral("参数%1不是日期：%2").arg(QLatin1String(name), text));
    return day;
}

// The restrictions every get-data function shares: a period, companies and
// departments (a department takes in those below it), and the structured
// condition of the statement calculation (report terms over its own columns).
struct FigureFilter {
    // Joined by AND in text(). Each method that adds a condition with marks must push its values
    // in the same step, because the queries bind args from left to right.
    QStringList where;
    std::vector<Variant> args;
    // Set when the answer is known to be empty. The callers then skip the query but still return
    // their usual columns, or a total for the plain sum.
    bool nothing = false;

    // sqlIn carries %1 where the marks go; three codes give three marks and three values. An empty
    // list adds no condition, so it means no restriction; a caller for whom it should mean no rows
    // has to set nothing itself.
    void codes(const QString& sqlIn, const QStringList& list)
    {
        if (list.isEmpty()) return;
        where << sqlIn.arg(parameterMarks(list.size()));
        for (const QString& c : list) args.push_back(c);
    }
    // The end is exclusive at the following day, so entries with a time on the last day still
    // count. By month, just the start moves to the first: 2024-03-15 to 2024-03-31 becomes from
    // 2024-03-01 and before 2024-04-01. A missing date leaves its side open.
    void period(const ProcedureCall& call, const QString& column, bool byMonth)
    {
        const auto from = dayParam(call, "@BeginDate");
        const auto to = dayParam(call, "@EndDate");
        if (from) {
            const QDate first = byMonth ? QDate(from->year(), from->month(), 1) : *from;
            where << column + QStringLiteral(" >= ?");
            args.push_back(DateTime::fromQDate(first));
        }
        if (to) {
            where << column + QStringLiteral(" < ?");
            args.push_back(DateTime::fromQDate(to->addDays(1)));
        }
    }
    void condition(const ProcedureCall& call, const QStringList& columns, const QString& source)
    {
        const QString text = textParam(call, "@Condition").trimmed();
        // The two constant conditions are settled before parsing: 1=1 adds nothing, and 1=2 marks
        // the result as empty without asking the database.
        if (text.isEmpty() || text == QLatin1String("1=1")) return;
        if (text == QLatin1String("1=2")) {
            nothing = true;
            return;
        }
        ReportTerms terms;
        try {
            terms = ReportTerms::Parse(text);
        } catch (const Exception&) {
            throw EDatabaseError(QStringLiteral("取数条件不是结构化的条件"));
        }
        BoundWhere bound = BindReportTerms(terms, columns, source);
        where << QStringLiteral("(%1)").arg(bound.text);
        args.insert(args.end(), bound.args.begin(), bound.args.end());
    }
    // Returns 1=1 when there are no conditions, so callers can write WHERE in front of it in every
    // case.
    QString text() const { return where.isEmpty() ? QStringLiteral("1=1") : where.join(QStringLiteral(" AND ")); }
};

// The figure in row 1 (and, asked for the detail, the rows behind it).
std::unique_ptr<db::Cursor> figureRows(ProcSql& sql, const ProcedureCall& call, const FigureFilter& filter, const QString& sumText,
                                       const QString& from, const QString& detailColumns, std::vector<db::ColumnInfo> detail)
{
    // @QueryType 1 asks for the detail; another value, or none, gives the sum. The same filter
    // serves both, so the detail rows add up to the figure.
    const int kind = call.param(QStringLiteral("@QueryType")).value.toIntOr(0);
    if (kind == 1) {
        auto out = std::make_unique<RowsCursor>(std::move(detail));
        if (filter.nothing) return out;
        // The headings in detail must match detailColumns plus the sum at the end, in that order,
        // as values are copied by position. sumText and from must hold no marks, because only the
        // filter's values are bound. ORDER BY 1, 2 means the first two detail columns.
        auto rows = sql.open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY 1, 2").arg(detailColumns, sumText, from, filter.text()),
                             std::span<const Variant>(filter.args));
        const int n = rows->columnCount();
        while (rows->next()) {
            std::vector<Variant> r;
            for (int i = 0; i < n; ++i) r.push_back(rows->value(i));
            out->addRow(std::move(r));
        }
        return out;
    }
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("Sum", ftCurrency)});
    Currency total;
    if (!filter.nothing) {
        auto rows = sql.open(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3").arg(sumText, from, filter.text()),
                             std::span<const Variant>(filter.args));
        // SUM over no rows still returns one row, holding null. The total then keeps its default,
        // and the caller gets its single row either way.
        if (rows->next() && !rows->isNull(0)) total = rows->getCurrency(0);
    }
    out->addRow({total});
    return out;
}

// Takes the named departments and those with a named one in their path. The slashes on both sides
// make the code match whole: 12 is found in /1/12/ but not in /112/. The %1 is left for
// FigureFilter::codes to fill.
const char* const DeptTree =
    "IN (SELECT D.DeptNo FROM TAF066 D, TAF066 P WHERE P.DeptNo IN (%1) AND (D.DeptNo = P.DeptNo "
    "OR CHARINDEX('/' + P.DeptNo + '/', D.NoPath) > 0))";

// The manual (or stored) figures of report rows and columns, by month.
std::unique_ptr<db::Cursor> budgetFigure(const ProcedureCall& call)
{
    FigureFilter filter;
    // The items come from @ReportProjNo or, when that is empty, from @CashProjNo. With neither,
    // the result is empty instead of the sum over all items.
    QStringList items = CodesOfList(textParam(call, "@ReportProjNo"));
    if (items.isEmpty()) items = CodesOfList(textParam(call, "@CashProjNo"));
    if (items.isEmpty()) filter.nothing = true;
    const bool itemGroups = call.param(QStringLiteral("@ItemGroups")).value.toIntOr(0) == 1;
    // A run's read of hundreds of items leaves them out of the statement: PostgreSQL's plan for a
    // prepared statement folds a long list of bound codes again for every line it reads.
    if (!itemGroups) filter.codes(QStringLiteral("L.ReportProjNo IN (%1)"), items);
    filter.codes(QStringLiteral("L.ReportColumnNo IN (%1)"), CodesOfList(textParam(call, "@ReportColumnNo")));
    filter.codes(QStringLiteral("M.ComNo IN (%1)"), CodesOfList(textParam(call, "@ComNo")));
    filter.codes(QStringLiteral("M.DeptNo ") + QLatin1String(DeptTree), CodesOfList(textParam(call, "@DeptNo")));
    // By month, so a start in mid-month still takes in a bill dated on the first of that month.
    filter.period(call, QStringLiteral("M.YearMonth"), true);
    filter.condition(call, {QStringLiteral("ComNo"), QStringLiteral("DeptNo"), QStringLiteral("BlProcStateNo")}, QStringLiteral("M"));
    ProcSql sql(call.connection());
    if (itemGroups) {
        // The figure of each item listed, as its own call would give it: a run asks once for all its rows.
        auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("ReportProjNo", ftString, 30), column("Sum", ftCurrency)});
        if (filter.nothing) return out;
        // The items are matched as the database matches codes: trailing blanks and case aside.
        const auto folded = [](const QString& code) {
            qsizetype end = code.size();
            while (end > 0 && code[end - 1] == u' ') --end;
            return code.left(end).toLower();
        };
        QSet<QString> listed;
        for (const QString& item : items) listed.insert(folded(item));
        // Without the item condition this groups all items that meet the other restrictions, and
        // the loop keeps the listed ones. An item with no matching lines gets no row at all, so
        // the caller has to take a missing item as having no figure.
        auto rows = sql.open(QStringLiteral("SELECT L.ReportProjNo, SUM(L.Sum) FROM TAF232 L INNER JOIN TAF231 M ON M.BlNo = L.BlNo "
                                            "WHERE %1 GROUP BY L.ReportProjNo")
                                 .arg(filter.text()),
                             std::span<const Variant>(filter.args));
        while (rows->next())
            if (listed.contains(folded(rows->value(0).toString())))
                out->addRow({rows->value(0), rows->isNull(1) ? Variant(Currency()) : Variant(rows->getCurrency(1))});
        return out;
    }
    return figureRows(sql, call, filter, QStringLiteral("L.Sum"), QStringLiteral("TAF232 L INNER JOIN TAF231 M ON M.BlNo = L.BlNo"),
                      QStringLiteral("M.BlNo, M.ComNo, M.DeptNo, M.YearMonth, L.ReportProjNo, L.ReportColumnNo"),
                      {column("BlNo", ftString, 30), column("ComNo", ftString, 20), column("DeptNo", ftString, 20),
                       column("YearMonth", ftDateTime), column("ReportProjNo", ftString, 30), column("ReportColumnNo", ftString, 30),
                       column("Sum", ftCurrency)});
}

// What the vouchers booked to subjects (and those below them): debit less
// credit, or one side (@JDOrientation 1 debit, 2 credit; the rows carry 1 and -1).
// The vouchers' amounts of the subjects (and their sub-subjects) in the period: on one side (1 debit,
// 2 credit), or debit less credit (0).
std::unique_ptr<db::Cursor> ledgerAmountOn(const ProcedureCall& call, int side)
{
    // As with the report figures, an empty subject list gives an empty result and not the sum over
    // all vouchers.
    FigureFilter filter;
    const QStringList subjects = CodesOfList(textParam(call, "@SubjectNo"));
    if (subjects.isEmpty()) filter.nothing = true;
    filter.codes(QStringLiteral("R.SubjectNo IN (SELECT S.SubjectNo FROM TAF134 S, TAF134 P WHERE P.SubjectNo IN (%1) "
                                "AND (S.SubjectNo = P.SubjectNo OR CHARINDEX('/' + P.SubjectNo + '/', S.NoPath) > 0))"),
                 subjects);
    filter.codes(QStringLiteral("V.ComNo IN (%1)"), CodesOfList(textParam(call, "@ComNo")));
    filter.codes(QStringLiteral("R.OperationDeptNo ") + QLatin1String(DeptTree), CodesOfList(textParam(call, "@DeptNo")));
    // Vouchers are taken by day, not by month: a start of 2024-03-15 leaves out a voucher of the
    // 14th.
    filter.period(call, QStringLiteral("V.VoucherDt"), false);
    filter.condition(call, {QStringLiteral("ComNo"), QStringLiteral("VoucherTypeNo")}, QStringLiteral("V"));
    if (side == 1 || side == 2) {
        filter.where << QStringLiteral("R.JDOrientation = ?");
        // Side 2 is translated to the stored -1; side 1 is stored as it is.
        filter.args.push_back(side == 2 ? -1 : side);
    }
    // For a debit of 100 and a credit of 30, side 0 gives 100 - 30 = 70, side 1 gives 100 and side
    // 2 gives 30. One side's amounts keep their stored sign.
    const QString sum = side == 0 ? QStringLiteral("CASE WHEN R.JDOrientation = 1 THEN R.Sum ELSE -R.Sum END") : QStringLiteral("R.Sum");
    ProcSql sql(call.connection());
    return figureRows(sql, call, filter, sum, QStringLiteral("TCC002 R INNER JOIN TCC001 V ON V.VoucherID = R.VoucherID"),
                      QStringLiteral("V.VoucherID, V.ComNo, V.VoucherDt, R.SubjectNo, R.Brief"),
                      {column("VoucherID", ftInteger), column("ComNo", ftString, 30), column("VoucherDt", ftDateTime),
                       column("SubjectNo", ftString, 50), column("Brief", ftString, 500), column("Sum", ftCurrency)});
}

// Takes the side from @JDOrientation; left out, it counts as 0 and the balance of debit less
// credit is returned.
std::unique_ptr<db::Cursor> ledgerAmount(const ProcedureCall& call)
{
    return ledgerAmountOn(call, call.param(QStringLiteral("@JDOrientation")).value.toIntOr(0));
}
// The debit and the credit amounts, for functions whose formulas name only the subjects.
std::unique_ptr<db::Cursor> ledgerDebitAmount(const ProcedureCall& call) { return ledgerAmountOn(call, 1); }
std::unique_ptr<db::Cursor> ledgerCreditAmount(const ProcedureCall& call) { return ledgerAmountOn(call, 2); }

// The parameters of a get-data function: the five the statement calculation
// passes by position first, then those the report engine sets by name.
std::vector<ProcedureParameter> figureParameters(const char* subjects, std::initializer_list<ProcedureParameter> more)
{
    // The order of the first five after the return value is part of the contract with callers by
    // position, and the third bears the name each function gives its subjects. Further parameters
    // go to the end, so those positions stay as they are.
    std::vector<ProcedureParameter> out{returnValue(),
                                        input("@BeginDate", ftDateTime),
                                        input("@EndDate", ftDateTime),
                                        input(subjects, ftString, 4000),
                                        input("@Condition", ftString, 4000),
                                        input("@QueryType", ftInteger),
                                        input("@ComNo", ftString, 4000),
                                        input("@DeptNo", ftString, 4000),
                                        input("@DateType", ftInteger),
                                        input("@CashProjNo", ftString, 30),
                                        input("@RsField", ftString, 50)};
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// Whether the client's operator may view the report: the super user always,
// anyone when the report names no viewers, else a login ID among its quoted
// viewers, compared whole ('1' is not '12'). Refuses with the reason.
std::unique_ptr<db::Cursor> reportViewRight(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return nullptr;
    const QString report = textParam(call, "@ReportNo").trimmed();
    ProcSql sql(call.connection());
    const auto viewers = sql.scalar(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = ?"), {report});
    if (!viewers) return nullptr; // a statement template, or no report: nothing to guard here
    const QString list = viewers->toStringOr(QString()).trimmed();
    // CodesOfList strips the quotes and splits the list, so "'1','12'" becomes 1 and 12, and login
    // 2 matches neither. The comparison is with the login ID written as a number.
    if (list.isEmpty() || CodesOfList(list).contains(QString::number(login->loginId))) return nullptr;
    throw EDatabaseError(QStringLiteral("您没有查看报表%1的权限。").arg(report));
}

// Inside the save's batch, after the bill's row: no other manual data bill of
// the report and company in the same month, whatever the days of the two.
std::unique_ptr<db::Cursor> checkManualReportData(const ProcedureCall& call)
{
    const QString bill = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    auto row = sql.open(QStringLiteral("SELECT ReportNo, ComNo, YearMonth FROM TAF231 WHERE BlKindNo = 'TAF231' AND BlNo = ?"), {bill});
    // A bill that is not found, or has no company or month yet, passes, because there is nothing
    // to compare it with.
    if (!row->next() || row->isNull(1) || row->isNull(2) || row->value(1).toStringOr(QString()).trimmed().isEmpty()) return nullptr;
    // Read in UTC, so that the local time zone cannot move a bill dated on the first into the
    // month before.
    const QDate day = row->value(2).toDateTime().toQDateTime(Qt::UTC).date();
    // A bill of 2024-03-17 is compared with those from 2024-03-01 up to but not including
    // 2024-04-01. Its own number is left out of the count, since its row is already in the table
    // and would otherwise refuse every save.
    const QDate first(day.year(), day.month(), 1);
    const auto others = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE BlKindNo = 'TAF231' AND ReportNo = ? AND ComNo = ? "
                                                  "AND YearMonth >= ? AND YearMonth < ? AND BlNo <> ?"),
                                   {row->value(0), row->value(1), Variant(DateTime::fromQDate(first)),
                                    Variant(DateTime::fromQDate(first.addMonths(1))), Variant(bill)});
    if (others && others->toInt64() > 0)
        throw EDatabaseError(QStringLiteral("此报表已有相同年月、编制单位的报表数据单，请重新录入年月、编制单位！"));
    return nullptr;
}

} // namespace

// Splits a list of codes parted by commas or bars, quoted or not, into distinct codes in the order
// of their first appearance. "'1'|2, 2,," gives 1 and 2. The comparison is exact, so codes that
// differ in case both stay.
QStringList CodesOfList(const QString& text)
{
    QStringList out;
    for (QString code : QString(text).replace(u'|', u',').split(u',')) {
        code = code.trimmed();
        // The length check keeps a lone quote, which both starts and ends with one, from being cut
        // to a negative length; the removal below then makes it empty and it is dropped.
        if (code.size() >= 2 && code.startsWith(u'\'') && code.endsWith(u'\'')) code = code.mid(1, code.size() - 2);
        // Quotes left inside go too, and the second trim takes off blanks that stood within the
        // quotes: "' 5 '" ends as 5.
        code.remove(u'\'');
        code = code.trimmed();
        if (!code.isEmpty() && !out.contains(code)) out << code;
    }
    return out;
}

// The parameter names here must agree with those the handlers read by name. The debit and credit
// variants declare no @JDOrientation because their handlers fix the side, while the budget figure
// takes @CashProjNo from the shared list as its second source of items.
std::vector<ProcedureDefinition> formulaProcedures()
{
    return {{QStringLiteral("TreeItemOrder"),
             {returnValue(), input("@TableName", ftString, 50), input("@NoFeild", ftString, 50), input("@NoPathField", ftString, 50),
              input("@ListSnField", ftString, 50), input("@WhereStr", ftString, 4000), input("@ViewFields", ftString, 4000),
              input("@ReportNo", ftString, 30)},
             treeItemOrder},
            {QStringLiteral("GetReportTreeEx"), {returnValue(), input("@ReportNo", ftString, 30), input("@ReportNo2", ftString, 30)},
             reportTree},
            {QStringLiteral("GetBudgetFigure"),
             figureParameters("@ReportProjNo", {input("@ReportColumnNo", ftString, 4000), input("@ItemGroups", ftInteger)}), budgetFigure},
            {QStringLiteral("GetLedgerAmount"), figureParameters("@SubjectNo", {input("@JDOrientation", ftInteger)}), ledgerAmount},
            {QStringLiteral("GetLedgerDebitAmount"), figureParameters("@SubjectNo", {}), ledgerDebitAmount},
            {QStringLiteral("GetLedgerCreditAmount"), figureParameters("@SubjectNo", {}), ledgerCreditAmount},
            {QStringLiteral("ReportViewRight"), {returnValue(), input("@ReportNo", ftString, 30)}, reportViewRight},
            {QStringLiteral("CheckManualReportData"), {returnValue(), input("@BlNo", ftString, 30)}, checkManualReportData}};
}

} // namespace orvia::procedures
