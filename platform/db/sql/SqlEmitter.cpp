/*
 * Turns a parsed text of SQL in the server's dialect into an ordered batch of steps for SQLite or
 * PostgreSQL. emitText() walks the statements and emitStatement() makes their steps; queries pass
 * through emitQuery() to emitCore(), which puts the FROM sources into a Scope before it translates
 * what refers to them. expr() returns the SQL of an expression together with its kind, and that
 * kind decides how operators, comparisons and casts around it are written. Temporary tables are
 * remembered in m_tempTables as they are created, so statements have to be translated in the order
 * in which they run. m_unionKinds and m_grouped carry settings from a query down to its
 * expressions and are swapped out around nested queries. A construct that has no faithful
 * translation ends in fail(), which throws.
 */
#include "platform/db/sql/SqlEmitter.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/sql/SqlParser.h"

#include <QRegularExpression>

namespace orvia::sql {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A column that is just NULL has no type of its own, so it is reported to the caller as Unknown,
// like a column whose kind could not be found.
ColumnKind columnKindOf(ValueKind k)
{
    switch (k) {
    case ValueKind::Text: return ColumnKind::Text;
    case ValueKind::Integer: return ColumnKind::Integer;
    case ValueKind::Decimal: return ColumnKind::Decimal;
    case ValueKind::Float: return ColumnKind::Float;
    case ValueKind::Money: return ColumnKind::Money;
    case ValueKind::DateTime: return ColumnKind::DateTime;
    case ValueKind::Binary: return ColumnKind::Binary;
    case ValueKind::Unknown: case ValueKind::Null: break;
    }
    return ColumnKind::Unknown;
}

} // namespace

QString Emitter::literal(const QString& text)
{
    return quotedLiteral(text);
}

QString Emitter::identifier(const QString& name) const
{
    return sqlIdentifier(name, isPostgres() ? SqlDialect::PostgreSQL : SqlDialect::SQLite);
}

// Throws, so that code after a call is not reached; plus() and expr() rely on this and end in such
// a call without a return value. The expression passed in does not get into the error, so the
// construct text alone has to tell the reader what was refused.
void Emitter::fail(const QString& construct, const Expr* at) const
{
    Q_UNUSED(at);
    throw ESqlTranslateError(construct, QString());
}

// A temporary table t is written as tmp_t, which keeps it apart from a schema table of the same
// name. m_tempTables is keyed by the name without this prefix, so look-ups must use the written
// name and not the result of this method.
QString Emitter::tableSql(const TableName& t) const
{
    if (t.systemDatabase)
        return identifier(m_systemDatabase) + u'.' + identifier(t.name);
    return t.temp ? identifier(QStringLiteral("tmp_") + t.name) : identifier(t.name);
}

// ---- statements ----

TranslatedBatch Emitter::emitText(const ParsedText& text)
{
    // m_tempTables is not cleared here: tables created by an earlier text given to the same
    // emitter stay known to this one.
    TranslatedBatch batch;
    batch.parameterNames = text.parameterNames;
    for (const StatementPtr& s : text.statements)
        emitStatement(*s, batch.steps);
    return batch;
}

// The parameter range of a statement is half open: firstParameter 3 and endParameter 5 mean the
// parameters 3 and 4, a count of 2.
TranslatedStatement Emitter::plain(const Statement& s, StatementKind kind, QString sql) const
{
    TranslatedStatement t;
    t.kind = kind;
    t.sql = std::move(sql);
    t.firstParameter = s.firstParameter;
    t.parameterCount = s.endParameter - s.firstParameter;
    return t;
}

// Appends to the list it is given and calls itself for nested statements. A block adds only the
// steps of its inner statements, an IF adds one step that holds the steps of its branches, and
// SELECT ... INTO may add two steps; the other types add one.
void Emitter::emitStatement(const Statement& s, std::vector<Step>& out)
{
    // Parameters are numbered over the whole text, but each step is run with its own range of
    // them. The base lets expr() turn the one number into the other, and m_statement lets it check
    // the range.
    m_parameterBase = s.firstParameter;
    m_statement = &s;
    Step step;
    switch (s.type) {
    case StatementType::Block:
        // The inner statements go straight into the caller's list. The return that follows skips
        // the push_back at the end, which would add an empty step for the block itself.
        for (const StatementPtr& inner : s.thenBranch)
            emitStatement(*inner, out);
        return;
    case StatementType::If: {
        // The condition has to be translated before the branches, because the nested calls move
        // m_parameterBase and m_statement on to the inner statements.
        QueryOut q = emitQuery(*s.query, nullptr);
        step.kind = Step::Kind::Conditional;
        // The condition becomes a query that returns one row when it holds and no row when it does
        // not. IF NOT EXISTS (q) is written as SELECT 1 WHERE NOT EXISTS (q).
        step.statement = plain(s, StatementKind::Select,
                               QStringLiteral("SELECT 1 WHERE ") + (s.ifNotExists ? QStringLiteral("NOT ") : QString())
                                   + QStringLiteral("EXISTS (") + q.sql + u')');
        for (const StatementPtr& inner : s.thenBranch)
            emitStatement(*inner, step.thenSteps);
        for (const StatementPtr& inner : s.elseBranch)
            emitStatement(*inner, step.elseSteps);
        out.push_back(std::move(step));
        return;
    }
    case StatementType::Select: {
        const SelectCore& first = s.query->cores.front();
        for (size_t i = 1; i < s.query->cores.size(); ++i)
            if (s.query->cores[i].into)
                fail(QStringLiteral("INTO 只能出现在第一个 SELECT 中"));
        // For SELECT ... INTO the stars are written out as columns where their sources are known,
        // since the new table can be declared only from a full list of names and kinds.
        m_expandStars = first.into.has_value();
        QueryOut q = emitQuery(*s.query, nullptr);
        m_expandStars = false;
        if (first.into) {
            const QString table = tableSql(*first.into);
            // The table can be declared only if each output column has a name and no star is left.
            // SELECT a, b + 1 INTO #t gives the names "a" and "", so it takes the other path and
            // the table is made from the query itself.
            const bool named = !q.names.isEmpty() && !q.names.join(u'|').contains(u'*')
                               && std::none_of(q.names.begin(), q.names.end(), [](const QString& n) { return n.isEmpty(); });
            const QString declared = named ? declareTemp(table, q.names, q.kinds) : QString();
            if (!declared.isEmpty()) {
                // Declared first, so that its texts keep comparing without case (a table
                // made from a query takes no collation on SQLite).
                Step create;
                // The step that declares the table contains no part of the query, so its parameter
                // count is set to 0. The INSERT step after it keeps the statement's whole range.
                create.statement = plain(s, StatementKind::CreateTemp, declared);
                create.statement.parameterCount = 0;
                out.push_back(std::move(create));
                QStringList cols;
                for (const QString& c : q.names)
                    cols << identifier(c);
                step.statement = plain(s, StatementKind::Insert,
                                       QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(u", ")
                                           + QStringLiteral(") ") + q.sql);
            } else {
                // Reached when the columns are not all named or declareTemp() gives nothing back.
                // Creation and filling are then one step, which carries the parameters of the
                // query.
                step.statement = plain(s, StatementKind::CreateTemp, createTempAs(table) + q.sql);
            }
            // The table is recorded only after its query has been translated, so the query itself
            // is resolved against the tables that existed before it. Later statements take column
            // names and kinds from this entry.
            Source temp;
            temp.alias = first.into->name;
            temp.temp = true;
            temp.columns = q.names;
            temp.kinds = q.kinds;
            m_tempTables.insert(first.into->name.toLower(), temp);
        } else {
            step.statement = plain(s, StatementKind::Select, q.sql);
            step.statement.columnNames = q.names;
            for (ValueKind k : q.kinds)
                step.statement.columnKinds.push_back(columnKindOf(k));
        }
        break;
    }
    case StatementType::Insert: {
        // The column list is always written out in the result. Without one in the source, it comes
        // from the record of the temporary table or from the catalogue's insertColumns(), which
        // leaves out identity columns; if neither knows the columns, the statement is refused.
        QStringList columns = s.columns;
        if (columns.isEmpty()) {
            if (s.table.temp) {
                const auto it = m_tempTables.constFind(s.table.name.toLower());
                if (it != m_tempTables.constEnd())
                    columns = it->columns;
            } else if (m_catalogue) {
                columns = m_catalogue->insertColumns(s.table.name);
            }
            if (columns.isEmpty())
                fail(QStringLiteral("INSERT 未列出列名（目录中没有表 %1 的列）").arg(s.table.display()));
        }
        QStringList cols;
        for (const QString& c : columns)
            cols << identifier(c);
        QString sql = QStringLiteral("INSERT INTO ") + tableSql(s.table) + QStringLiteral(" (") + cols.join(u", ")
                      + u')';
        // A VALUES row has no tables to refer to, so its expressions are translated in a scope
        // without sources.
        Scope none;
        if (!s.values.empty()) {
            QStringList rows;
            for (const auto& row : s.values) {
                // The check also guards the loop below, which uses the position of a value as an
                // index into the columns.
                if (int(row.size()) != columns.size())
                    fail(QStringLiteral("INSERT 的值个数与列数不同"));
                QStringList values;
                for (size_t k = 0; k < row.size(); ++k)
                    values << valueFor(s.table, columns[int(k)], *row[k], none);
                rows << u'(' + values.join(u", ") + u')';
            }
            sql += QStringLiteral(" VALUES ") + rows.join(u", ");
        } else {
            QueryOut q = emitQuery(*s.query, nullptr);
            sql += u' ' + q.sql;
        }
        step.statement = plain(s, StatementKind::Insert, sql);
        break;
    }
    case StatementType::Update:
    case StatementType::Delete:
        if (!s.from.empty()) {
            step.statement = plain(s, s.type == StatementType::Update ? StatementKind::Update : StatementKind::Delete,
                                   changeFrom(s));
            break;
        }
        if (s.type == StatementType::Delete) {
            // The target is entered in the scope as a source so that WHERE can find its columns.
            // For a temporary table t, sourceFor() writes "tmp_t AS t", and conditions can go on
            // naming it t.
            Scope scope;
            TableRef ref;
            ref.table = s.table;
            QString tableText;
            scope.sources.push_back(sourceFor(ref, scope, tableText));
            QString sql = QStringLiteral("DELETE FROM ") + tableText;
            if (s.where)
                sql += QStringLiteral(" WHERE ") + expr(*s.where, scope).sql;
            step.statement = plain(s, StatementKind::Delete, sql);
            break;
        }
        {
        Scope scope;
        TableRef ref;
        ref.table = s.table;
        QString tableText;
        scope.sources.push_back(sourceFor(ref, scope, tableText));
        QStringList sets;
        // The assigned column is written without a table in front, the form that SET takes on both
        // backends. The value on the right is an ordinary expression over the scope.
        for (const Assignment& a : s.assignments)
            sets << identifier(a.column) + QStringLiteral(" = ") + valueFor(s.table, a.column, *a.value, scope);
        QString sql = QStringLiteral("UPDATE ") + tableText + QStringLiteral(" SET ") + sets.join(u", ");
        if (s.where)
            sql += QStringLiteral(" WHERE ") + expr(*s.where, scope).sql;
        step.statement = plain(s, StatementKind::Update, sql);
        break;
        }
    case StatementType::CreateTemp: {
        QStringList defs;
        Source temp;
        temp.alias = s.table.name;
        temp.temp = true;
        for (const ColumnDef& c : s.columnDefs) {
            defs << identifier(c.name) + u' ' + columnType(c.type) + (c.notNull ? QStringLiteral(" NOT NULL") : QString());
            temp.columns << c.name;
            const QString t = c.type.name;
            // Parts of the type name are matched to cover its variants: nvarchar by "char",
            // smalldatetime by "date", smallmoney by "money". The match depends on lower case, and
            // a type that fits none of the tests counts as Integer.
            temp.kinds.push_back(t.contains(u"char") || t == u"text" || t == u"ntext" ? ValueKind::Text
                                 : t.contains(u"date")                                ? ValueKind::DateTime
                                 : t.contains(u"money")                               ? ValueKind::Money
                                 : t == u"decimal" || t == u"numeric"                 ? ValueKind::Decimal
                                 : t == u"float" || t == u"real"                      ? ValueKind::Float
                                                                                      : ValueKind::Integer);
        }
        m_tempTables.insert(s.table.name.toLower(), temp);
        step.statement = plain(s, StatementKind::CreateTemp,
                               QStringLiteral("CREATE TEMP TABLE ") + tableSql(s.table) + QStringLiteral(" (")
                                   + defs.join(u", ") + u')');
        break;
    }
    case StatementType::DropTemp:
        // Once the table is forgotten, a later INSERT without a column list can no longer pick up
        // the columns of the dropped table, and a new table may take the name with other columns.
        m_tempTables.remove(s.table.name.toLower());
        step.statement = plain(s, StatementKind::DropTemp, dropTemp(tableSql(s.table)));
        break;
    }
    out.push_back(std::move(step));
}

// A value stored into a column: a date written as text is stored in the backend's form.
QString Emitter::valueFor(const TableName& table, const QString& column, const Expr& value, const Scope& scope)
{
    // Only a literal for a DateTime column of a schema table is rewritten. For a column the
    // catalogue does not know, columnKind() is empty, the comparison is false and the value is
    // translated like any other expression.
    if (value.kind == ExprKind::String && !table.temp && m_catalogue
        && m_catalogue->columnKind(table.name, column) == SqlColumnKind::DateTime && !value.text.trimmed().isEmpty())
        return dateLiteral(value.text);
    return expr(value, scope).sql;
}

// UPDATE t SET ... FROM <sources> WHERE ... and DELETE t FROM <sources> WHERE ...: the
// rows of t found through the sources, by their row identity, get the values the
// sources give them (one of them where several match, as on the server).
QString Emitter::changeFrom(const Statement& s)
{
    if (s.table.temp)
        fail(QStringLiteral("临时表的 UPDATE/DELETE ... FROM"));
    // The target is named by its table or its alias among the sources; when absent
    // it joins them as one more source.
    QString targetRef;
    // Two names are kept for the target. In UPDATE a SET ... FROM orders a, targetRef is "a", by
    // which the inner query refers to the rows, and targetTable is "orders", which the outer
    // statement changes and the catalogue knows.
    QString targetTable = s.table.name;
    if (const TableRef* r = changeTargetSource(s)) {
        targetRef = r->alias.isEmpty() ? r->table.name : r->alias;
        targetTable = r->table.name;
        if (r->table.temp || r->table.tempCatalogue)
            fail(QStringLiteral("临时表的 UPDATE/DELETE ... FROM"));
    }
    Scope scope;
    QStringList fromParts;
    // The target goes in ahead of the other sources. column() takes the first source that has a
    // name, so an unqualified column that several of them share gets its kind from the target.
    if (targetRef.isEmpty()) {
        TableRef ref;
        ref.table = s.table;
        QString tableText;
        scope.sources.push_back(sourceFor(ref, scope, tableText));
        fromParts << tableText;
        targetRef = s.table.name;
    }
    for (const FromItem& item : s.from)
        fromParts << emitFrom(item, scope);
    // Quoting aside, UPDATE a SET qty = b.n FROM orders a, b becomes UPDATE orders SET qty =
    // tmp_src.tmp_v1 FROM (SELECT a.<row identity> AS tmp_key, b.n AS tmp_v1 FROM orders AS a, b)
    // AS tmp_src WHERE orders.<row identity> = tmp_src.tmp_key. The WHERE of the source goes into
    // the inner query, where its aliases are still visible.
    const QString key = identifier(targetRef) + u'.' + rowIdentity();
    QString inner = QStringLiteral("SELECT ") + key + QStringLiteral(" AS tmp_key");
    QStringList sets;
    TableName target;
    target.name = targetTable;
    for (size_t i = 0; i < s.assignments.size(); ++i) {
        const Assignment& a = s.assignments[i];
        // The values are named by position, since an expression may have no name and a value could
        // otherwise clash with a column of the sources. These numbers must match those in the SET
        // list.
        const QString v = QStringLiteral("tmp_v%1").arg(i + 1);
        inner += QStringLiteral(", ") + valueFor(target, a.column, *a.value, scope) + QStringLiteral(" AS ") + v;
        sets << identifier(a.column) + QStringLiteral(" = tmp_src.") + v;
    }
    inner += QStringLiteral(" FROM ") + fromParts.join(u", ");
    if (s.where)
        inner += QStringLiteral(" WHERE ") + expr(*s.where, scope).sql;
    const QString table = identifier(targetTable);
    // With IN it does not matter that a row of the target is found several times through a join:
    // its key is then repeated in the list, and the row is deleted once.
    if (s.type == StatementType::Delete)
        return QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + rowIdentity()
               + QStringLiteral(" IN (SELECT tmp_key FROM (") + inner + QStringLiteral(") AS tmp_src)");
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u", ") + QStringLiteral(" FROM (") + inner
           + QStringLiteral(") AS tmp_src WHERE ") + table + u'.' + rowIdentity() + QStringLiteral(" = tmp_src.tmp_key");
}

// ---- queries ----

Emitter::QueryOut Emitter::emitQuery(const Query& q, const Scope* parent)
{
    // With one SELECT, ORDER BY is left to emitCore(), where it can name columns of the FROM
    // sources as well as output columns. Over several it can only see the output, which is handled
    // at the end of this method.
    if (q.cores.size() == 1)
        return emitCore(q.cores.front(), parent, &q.orderBy, true);
    // The members' columns take one type: where one member gives a number and another
    // a character value, the character values are converted to the number, as the
    // server does by its type precedence.
    std::vector<ValueKind> common;
    // The members are translated twice. This first pass serves only to find the common kinds and
    // its SQL is dropped; the second writes the text with those kinds in place. Since both passes
    // advance m_derivedCounter, the numbers in generated aliases may have gaps.
    bool aligned = true;
    for (const SelectCore& core : q.cores) {
        QueryOut member = emitCore(core, parent, nullptr, true);
        // Kinds are matched by position, which has a meaning only if the members have equally many
        // columns and no unexpanded star hides some of them. Otherwise the members are written
        // without any conversion.
        aligned = aligned && !member.names.join(u'|').contains(u'*')
                  && (common.empty() || common.size() == member.kinds.size());
        if (common.empty())
            common.assign(member.kinds.size(), ValueKind::Unknown);
        // For SELECT 1 UNION SELECT '2' the common kind of the column is Integer, and the second
        // pass writes the 2 without quotes.
        for (size_t k = 0; aligned && k < member.kinds.size(); ++k)
            common[k] = widerKind(common[k], member.kinds[k]);
    }
    // The pointer refers to a local vector, so it has to be put back before this method returns.
    // emitCore() clears it for its nested queries and restores it on leaving, which is why one
    // assignment serves all members of the loop.
    const std::vector<ValueKind>* previous = m_unionKinds;
    m_unionKinds = aligned ? &common : nullptr;
    QueryOut out;
    QStringList parts;
    for (size_t i = 0; i < q.cores.size(); ++i) {
        const SelectCore& core = q.cores[i];
        QueryOut member = emitCore(core, parent, nullptr, true);
        // The member is wrapped in a SELECT because SQLite accepts neither a LIMIT before a set
        // operator nor parentheses around a member of a compound query.
        if (core.top) // a member with its own row limit must stand alone
            member.sql = QStringLiteral("SELECT * FROM (") + member.sql + QStringLiteral(") AS tmp_part")
                         + QString::number(++m_derivedCounter);
        if (i == 0) {
            out.names = member.names;
            out.kinds = member.kinds;
            out.nameColumns = member.nameColumns;
        } else {
            for (size_t k = 0; k < out.kinds.size() && k < member.kinds.size(); ++k)
                out.kinds[k] = widerKind(out.kinds[k], member.kinds[k]);
            // The operator at index i - 1 stands between members i - 1 and i, so there must be one
            // operator fewer than there are members.
            parts << q.setOperators[int(i) - 1];
        }
        parts << member.sql;
    }
    m_unionKinds = previous;
    out.sql = parts.join(u' ');
    if (!q.orderBy.empty()) {
        // Over a compound query ORDER BY names output columns (or positions).
        Scope outputs;
        Source result;
        // Marked as derived, the result is searched through its own column list and not through
        // the catalogue. Its exprs stay empty, so that orderItem() keeps the name of an output
        // column instead of replacing it.
        result.derived = true;
        result.columns = out.names;
        result.kinds = out.kinds;
        result.names = out.nameColumns;
        outputs.sources.push_back(result);
        outputs.parent = parent;
        QStringList items;
        bool byNames = false;
        for (const OrderItem& o : q.orderBy)
            items << orderItem(o, outputs, &byNames);
        // Sorted in an expression (by pinyin), the rows of a compound query are taken
        // as a table first: its ORDER BY may only name its columns.
        if (byNames)
            out.sql = QStringLiteral("SELECT * FROM (") + out.sql + QStringLiteral(") AS tmp_compound")
                      + QString::number(++m_derivedCounter);
        out.sql += QStringLiteral(" ORDER BY ") + items.join(u", ");
    }
    return out;
}

QString Emitter::comparedAsNames(const Emitted& v) const
{
    // Only the side that is a name takes the collation: a literal given one
    // explicitly would stop being read as the column's type.
    return v.names && isTextKind(v.kind) ? namesOrder(u'(' + v.sql + u')') : v.sql;
}

// Writes one item of ORDER BY with its direction. byNames may be null; it is set when a column of
// names is met and not reset otherwise, so one flag can collect the answer over a whole list.
QString Emitter::orderItem(const OrderItem& item, const Scope& scope, bool* byNames)
{
    const Emitted e = expr(*item.expr, scope);
    if (!e.names || !isTextKind(e.kind))
        return e.sql + orderDirection(item.descending);
    if (byNames)
        *byNames = true;
    // An output column's name stands alone in PostgreSQL's ORDER BY: within an
    // expression it is read as the select list's expression.
    QString sql = e.sql;
    const Expr& x = *item.expr;
    // The first source of the scope is taken to be the select list, as emitCore() arranges. For
    // SELECT name AS n ... ORDER BY n, the "n" is replaced by the expression behind it before
    // namesOrder() is applied. Where exprs is empty the loop finds nothing and the name stays.
    if (x.kind == ExprKind::Column && x.qualifier.isEmpty() && !scope.sources.empty()) {
        const Source& outputs = scope.sources.front();
        for (int i = 0; i < outputs.columns.size() && i < outputs.exprs.size(); ++i)
            if (sameName(outputs.columns[i], x.text)) {
                sql = outputs.exprs[i];
                break;
            }
    }
    return namesOrder(sql) + orderDirection(item.descending);
}

// The parts are not translated in the order in which they appear in the text. FROM comes first
// because it fills the scope, then the set of grouped columns because it changes how column()
// writes them, and only then the select list, ORDER BY, WHERE, GROUP BY, HAVING and TOP.
Emitter::QueryOut Emitter::emitCore(const SelectCore& core, const Scope* parent, const std::vector<OrderItem>* orderBy,
                                    bool withTop)
{
    const std::vector<ValueKind>* unionKinds = m_unionKinds;
    m_unionKinds = nullptr; // nested queries have their own members
    // The destructor puts the caller's value back on each way out, also when fail() throws from a
    // nested expression.
    struct Restore {
        const std::vector<ValueKind>*& slot;
        const std::vector<ValueKind>* value;
        ~Restore() { slot = value; }
    } restore{m_unionKinds, unionKinds};
    Scope scope;
    scope.parent = parent;
    QStringList fromParts;
    for (const FromItem& item : core.from)
        fromParts << emitFrom(item, scope);

    // PostgreSQL keeps trailing blanks: rows group, and DISTINCT rows compare, by
    // a text without them ('A1' and 'a1 ' are one group, as they are equal), and
    // the query names such a column by that text throughout, as the server does.
    QSet<QString> grouped;
    // Grouping belongs to one query only, so the outer set is taken away here and comes back on
    // leaving. As this object is declared after the set, it is destroyed first, and m_grouped does
    // not outlive the set it points to.
    struct RestoreGrouped {
        const QSet<QString>*& slot;
        const QSet<QString>* value;
        ~RestoreGrouped() { slot = value; }
    } restoreGrouped{m_grouped, std::exchange(m_grouped, nullptr)};
    // For a column code stored with its blanks, SELECT code ... GROUP BY code writes
    // caseless(rtrim(code)) in both places, and the output column is still called code. Only plain
    // columns are collected; an expression in GROUP BY is written as it is.
    if (isPostgres()) {
        const auto groupsBy = [&](const Expr& x) {
            if (x.kind != ExprKind::Column)
                return;
            // m_grouped is still null at this point, so column() reports how the column is stored
            // and not the trimmed form it gets later.
            if (const Emitted c = column(x, scope); !isTextKind(c.kind) || !c.untrimmed)
                return;
            // The sources are searched in the order column() uses, and the search stops at the
            // first that has the column. The key stored here is then the one column() will look
            // up.
            for (const Source& src : scope.sources)
                if ((x.qualifier.isEmpty() || sameName(src.alias, x.qualifier)) && kindOf(src, x.text) != ValueKind::Null) {
                    grouped.insert(groupedKey(src, x.text));
                    break;
                }
        };
        for (const ExprPtr& g : core.groupBy)
            groupsBy(*g);
        if (core.distinct)
            for (const SelectItem& item : core.items)
                groupsBy(*item.expr);
        if (!grouped.isEmpty())
            m_grouped = &grouped;
    }

    QueryOut out;
    QStringList items;
    // Kept apart from items so that ORDER BY can reuse an expression without its alias, and an
    // item can be rewritten with the alias put back. The positions agree with the output columns
    // only while there is no star, hence the tests of starred below.
    QStringList itemSql, itemAlias; // without the aliases, and the aliases, while no "*" comes
    bool starred = false;
    for (const SelectItem& item : core.items) {
        starred = starred || item.expr->kind == ExprKind::Star;
        if (item.expr->kind == ExprKind::Star && core.from.empty())
            fail(QStringLiteral("没有 FROM 的 SELECT *"));
        // On success expandStar() has already added the columns to all three lists, so nothing
        // more is needed for this item.
        if (item.expr->kind == ExprKind::Star && m_expandStars && expandStar(*item.expr, scope, items, out.names, out.kinds))
            continue;
        if (item.expr->kind == ExprKind::Star) {
            const QString& q = item.expr->qualifier;
            items << (q.isEmpty() ? QStringLiteral("*") : identifier(q) + QStringLiteral(".*"));
            // Derived sources know their columns; base tables give theirs at run time.
            bool expanded = false;
            for (const Source& s : scope.sources) {
                if (!q.isEmpty() && !sameName(s.alias, q))
                    continue;
                if ((s.derived || s.temp) && !s.columns.isEmpty() && !s.columns.contains(QStringLiteral("*"))) {
                    out.names << s.columns;
                    out.kinds.insert(out.kinds.end(), s.kinds.begin(), s.kinds.end());
                    expanded = true;
                } else {
                    expanded = false;
                    break;
                }
            }
            if (!expanded) {
                // The star left among the names marks the list as incomplete. emitQuery() then
                // stops matching members by position, and SELECT ... INTO makes its table from the
                // query instead of declaring it.
                out.names << (q.isEmpty() ? QStringLiteral("*") : q + QStringLiteral(".*"));
                out.kinds.push_back(ValueKind::Unknown);
                // What the catalogue knows of the columns it stands for, for a query
                // around this one that names them.
                QStringList written;
                // Only the names and kinds are of use here; the SQL in written is dropped, as the
                // star itself stays in the query. kindOf() reads them through starColumns and
                // starKinds when an outer query names one of these columns.
                expandStar(*item.expr, scope, written, out.starNames, out.starKinds);
            }
            continue;
        }
        Emitted e = expr(*item.expr, scope);
        // The position is counted in output columns and not in select items, because an expanded
        // star adds several columns for one item.
        const size_t position = out.kinds.size();
        // A member's NULLs and literals take the type the other members give the column:
        // PostgreSQL types them on their own (as text) where it cannot see the others.
        if (unionKinds && position < unionKinds->size())
            e = conform(*item.expr, e, (*unionKinds)[position]);
        // A text written into a temporary table compares without case, as every text does.
        if (isTextKind(e.kind) && e.bare.isEmpty() && (unionKinds || core.into)
            && (item.expr->kind == ExprKind::String || item.expr->kind == ExprKind::Parameter) && isPostgres())
            e = caselessText(e.sql);
        if (item.alias.isEmpty() && e.grouped) {
            // The column grouped by its text keeps its name.
            itemAlias << QStringLiteral(" AS ") + identifier(item.expr->text);
            items << e.sql + itemAlias.back();
            out.names << item.expr->text;
        } else if (item.alias.isEmpty()) {
            items << e.sql;
            itemAlias << QString();
            // An expression without an alias gets an empty name. This keeps names and kinds in
            // step and tells SELECT ... INTO that the column cannot be declared.
            out.names << (item.expr->kind == ExprKind::Column ? item.expr->text : QString());
        } else {
            items << e.sql + QStringLiteral(" AS ") + identifier(item.alias);
            itemAlias << QStringLiteral(" AS ") + identifier(item.alias);
            out.names << item.alias;
        }
        out.kinds.push_back(e.kind);
        // Stars add kinds but no flags for names, so the gap is first filled with false. After a
        // star of three columns the next item is the fourth kind: the list is extended to three
        // entries and its own flag is added as the fourth.
        out.nameColumns.resize(out.kinds.size() - 1, false);
        out.nameColumns.push_back(e.names);
        itemSql << e.sql;
    }

    QString order;
    if (orderBy && !orderBy->empty()) {
        // ORDER BY sees the select list's aliases as well as the FROM sources.
        Scope withOutputs;
        // With the FROM scope as parent, a name in ORDER BY is looked up in the select list first,
        // so an alias hides a source column of the same name.
        withOutputs.parent = &scope;
        Source result;
        result.derived = true;
        result.columns = out.names;
        result.kinds = out.kinds;
        result.names = out.nameColumns;
        // With a star in the list, itemSql has fewer entries than there are columns: for SELECT *,
        // a its first entry belongs to a, and an order by another column would pick the wrong
        // expression.
        if (!starred)
            result.exprs = itemSql;
        withOutputs.sources.push_back(result);
        QStringList o;
        bool byNames = false;
        for (const OrderItem& item : *orderBy)
            o << orderItem(item, withOutputs, &byNames);
        order = QStringLiteral(" ORDER BY ") + o.join(u", ");
        // PostgreSQL sorts the rows of a SELECT DISTINCT only by what its list holds:
        // the names are listed in the order they sort by (which compares alike).
        if (byNames && core.distinct && isPostgres() && !starred)
            for (int i = 0; i < items.size() && size_t(i) < out.nameColumns.size(); ++i)
                if (out.nameColumns[size_t(i)] && isTextKind(out.kinds[size_t(i)]))
                    items[i] = namesOrder(itemSql[i]) + itemAlias[i];
    }

    // Kept without ORDER BY and the limit, since TOP ... PERCENT puts the same text into a
    // subquery to count its rows.
    QString body = QStringLiteral("SELECT ") + (core.distinct ? QStringLiteral("DISTINCT ") : QString())
                   + items.join(u", ");
    if (!fromParts.isEmpty())
        body += QStringLiteral(" FROM ") + fromParts.join(u", ");
    if (core.where)
        body += QStringLiteral(" WHERE ") + expr(*core.where, scope).sql;
    // A grouped column gets the same text here as in the select list, as both come from column()
    // with the same m_grouped. PostgreSQL would otherwise refuse the select item as not being part
    // of the GROUP BY.
    if (!core.groupBy.empty()) {
        QStringList g;
        for (const ExprPtr& e : core.groupBy)
            g << expr(*e, scope).sql;
        body += QStringLiteral(" GROUP BY ") + g.join(u", ");
    }
    if (core.having)
        body += QStringLiteral(" HAVING ") + expr(*core.having, scope).sql;

    QString limitText;
    if (withTop && core.top) {
        Scope none;
        Emitted n = expr(*core.top, none);
        // The percentage is checked and calculated while translating, so it has to be an integer
        // literal from 0 to 100. At 100 no limit is written, as all the rows are wanted.
        if (core.topPercent) {
            if (!isIntegerLiteral(*core.top))
                fail(QStringLiteral("TOP 表达式 PERCENT"));
            const int percent = core.top->text.toInt();
            if (percent < 0 || percent > 100)
                fail(QStringLiteral("TOP %1 PERCENT").arg(percent));
            // TOP 10 PERCENT of 25 rows gives (25 * 10 + 99) / 100 = 349 / 100, which is 3 in
            // whole numbers, where 2.5 is rounded up. With 0 percent it is 99 / 100 = 0 rows.
            if (percent < 100)
                // Rounded up, as the percentage of the rows the query would return.
                limitText = limit(QStringLiteral("(SELECT (count(*) * %1 + 99) / 100 FROM (").arg(percent) + body
                                  + QStringLiteral(") AS tmp_percent)"));
        } else {
            limitText = limit(n.sql);
        }
    }
    out.sql = body + order + limitText;
    return out;
}

QString Emitter::emitFrom(const FromItem& item, Scope& scope)
{
    QString sql = emitRef(item.table, scope);
    for (const Join& j : item.joins) {
        // The table has to be translated before its ON condition, because emitRef() adds it to the
        // scope in which the condition is resolved. The condition sees the tables joined so far,
        // including this one.
        const QString tableText = emitRef(j.table, scope);
        switch (j.type) {
        case JoinType::Inner: sql += QStringLiteral(" INNER JOIN "); break;
        case JoinType::Left: sql += QStringLiteral(" LEFT JOIN "); break;
        case JoinType::Right: sql += QStringLiteral(" RIGHT JOIN "); break;
        case JoinType::Full: sql += QStringLiteral(" FULL JOIN "); break;
        case JoinType::Cross: sql += QStringLiteral(" CROSS JOIN "); break;
        }
        sql += tableText;
        if (j.on)
            sql += QStringLiteral(" ON ") + expr(*j.on, scope).sql;
    }
    return sql;
}

QString Emitter::emitRef(const TableRef& ref, Scope& scope)
{
    if (ref.nested) // its tables are seen by the joins around it, as the server sees them
        return u'(' + emitFrom(*ref.nested, scope) + u')';
    QString sql;
    scope.sources.push_back(sourceFor(ref, scope, sql));
    return sql;
}

// Returns what column() needs to resolve names against the reference and writes its text for FROM
// into sql. The alias in the result is the name by which the query refers to the source, also when
// none was written.
Source Emitter::sourceFor(const TableRef& ref, const Scope& scope, QString& sql)
{
    Source s;
    if (ref.derived) {
        // A derived table sees the enclosing query's outer scope, not its siblings.
        QueryOut q = emitQuery(*ref.derived, scope.parent);
        s.derived = true;
        s.alias = ref.alias;
        s.columns = q.names;
        s.kinds = q.kinds;
        s.names = q.nameColumns;
        s.starColumns = q.starNames;
        s.starKinds = q.starKinds;
        sql = u'(' + q.sql + QStringLiteral(") AS ") + identifier(ref.alias);
        return s;
    }
    if (ref.table.tempCatalogue) {
        s.derived = true;
        s.alias = ref.alias.isEmpty() ? ref.table.name : ref.alias;
        // These names and kinds describe the query that temporaryObjects() returns, and the two
        // have to be kept in agreement.
        s.columns = QStringList{QStringLiteral("name"), QStringLiteral("id"), QStringLiteral("xtype"), QStringLiteral("type")};
        s.kinds = {ValueKind::Text, ValueKind::Integer, ValueKind::Text, ValueKind::Text};
        sql = u'(' + temporaryObjects() + QStringLiteral(") AS ") + identifier(s.alias);
        return s;
    }
    s.table = ref.table.name;
    s.temp = ref.table.temp;
    s.alias = ref.alias.isEmpty() ? ref.table.name : ref.alias;
    if (s.temp) {
        // For a temporary table that has not been recorded, the columns stay empty. kindOf() then
        // answers that the source has none of the columns asked for.
        const auto it = m_tempTables.constFind(ref.table.name.toLower());
        if (it != m_tempTables.constEnd()) {
            s.columns = it->columns;
            s.kinds = it->kinds;
        }
        if (ref.alias.isEmpty()) // "#t.col" refers to the table by its written name
            s.alias = ref.table.name;
    }
    sql = tableSql(ref.table);
    // Without an alias of its own, a table whose written name differs from the one in the source
    // is given the source name: #t becomes "tmp_t AS t", so that columns qualified with t still
    // resolve.
    if (!ref.alias.isEmpty())
        sql += QStringLiteral(" AS ") + identifier(ref.alias);
    else if (s.temp || ref.table.systemDatabase)
        sql += QStringLiteral(" AS ") + identifier(ref.table.name);
    return s;
}

// ---- expressions ----

ValueKind Emitter::kindOf(const Source& source, const QString& column) const
{
    // Two answers have to be told apart: Null says that the source surely lacks the column, so
    // that column() searches on, while Unknown says that it has the column or may have it, without
    // a kind to give.
    if (source.derived || source.temp) {
        for (int i = 0; i < source.columns.size(); ++i)
            if (sameName(source.columns[i], column))
                return i < int(source.kinds.size()) ? source.kinds[size_t(i)] : ValueKind::Unknown;
        for (int i = 0; i < source.starColumns.size(); ++i)
            if (sameName(source.starColumns[i], column))
                return i < int(source.starKinds.size()) ? source.starKinds[size_t(i)] : ValueKind::Unknown;
        return ValueKind::Null; // not a column of this source
    }
    // Without a catalogue a base table is assumed to have whatever column is asked for, so the
    // first one in the scope is accepted.
    if (!m_catalogue)
        return ValueKind::Unknown;
    const auto k = m_catalogue->columnKind(source.table, column);
    // A table that the catalogue knows surely lacks a column it does not list. For a table it does
    // not know, nothing can be said about the column, and the name is let through.
    if (!k)
        return m_catalogue->hasTable(source.table) ? ValueKind::Null : ValueKind::Unknown;
    return orvia::sql::kindOf(*k);
}

// The alias is used and not the table name, since one table may appear twice in FROM with only one
// of its columns grouped. Lower case makes the look-up independent of how the source spells the
// names.
QString Emitter::groupedKey(const Source& source, const QString& column)
{
    return source.alias.toLower() + u'.' + column.toLower();
}

// Looks for the name in the innermost scope first and then outwards, and in each scope takes the
// first source that has it. The written SQL is the name as the source gives it; the search finds
// the kind and the flags that decide how the column is compared, sorted and grouped.
Emitted Emitter::column(const Expr& e, const Scope& scope)
{
    if (e.qualifier.isEmpty() && sameName(e.text, QStringLiteral("CURRENT_TIMESTAMP")))
        return {now(), ValueKind::DateTime};
    Emitted out;
    out.sql = e.qualifier.isEmpty() ? identifier(e.text) : identifier(e.qualifier) + u'.' + identifier(e.text);
    // Null from kindOf means "the source has no such column": keep looking outwards.
    for (const Scope* s = &scope; s; s = s->parent) {
        for (const Source& src : s->sources) {
            if (!e.qualifier.isEmpty() && !sameName(src.alias, e.qualifier))
                continue;
            const ValueKind k = kindOf(src, e.text);
            if (k != ValueKind::Null) {
                // In a strict scope a column must be known for certain. The break leads to the
                // fail() after the loop instead of accepting a name that may not exist.
                if (s->strict && k == ValueKind::Unknown)
                    break;
                out.kind = k;
                if (src.derived || src.temp) {
                    for (int i = 0; i < src.columns.size(); ++i)
                        if (sameName(src.columns[i], e.text))
                            out.names = size_t(i) < src.names.size() && src.names[size_t(i)];
                } else if (m_catalogue && isTextKind(k)) {
                    out.names = m_catalogue->isNameColumn(src.table, e.text);
                    out.untrimmed = !m_catalogue->isStoredTrimmed(src.table, e.text);
                    // rtrim() has removed the blanks, so the column no longer counts as untrimmed.
                    // The grouped flag tells emitCore() to give the output column its name back.
                    if (m_grouped && out.untrimmed && m_grouped->contains(groupedKey(src, e.text))) {
                        out.sql = caseless(QStringLiteral("rtrim(") + out.sql + u')');
                        out.untrimmed = false;
                        out.grouped = true;
                    }
                }
                return out;
            }
            // A qualifier names one source of a scope. If that source lacks the column, the others
            // in the scope are not tried and the search goes on in the enclosing scope.
            if (!e.qualifier.isEmpty())
                break;
        }
        // Outside a strict scope a name that is not found is passed on as written, and the backend
        // decides whether it exists.
        if (s->strict)
            fail(QStringLiteral("未知的列 %1").arg(e.qualifier.isEmpty() ? e.text : e.qualifier + u'.' + e.text));
    }
    return out;
}

// Adapts one value to the kind its column or CASE has as a whole. emitCore() uses it for the
// members of a compound query, and expr() for the branches of a CASE. The source expression is
// needed besides the SQL, because a literal can be rewritten where another value has to be cast.
Emitted Emitter::conform(const Expr& source, Emitted v, ValueKind to) const
{
    if (!isKnownKind(to) || v.kind == to)
        return v;
    // SQLite does not type a NULL by its column, so there only the recorded kind changes.
    // PostgreSQL gets the NULL with an explicit type.
    if (v.kind == ValueKind::Null || source.kind == ExprKind::Null) {
        if (!isPostgres())
            return {v.sql, to};
        return isTextKind(to) ? caselessText(v.sql) : Emitted{coerce(v, to), to};
    }
    if (isNumberKind(to)) {
        if (source.kind == ExprKind::String) {
            // Accepts plain numbers such as 12, -3.5, 12. and .5, which are then written without
            // their quotes. Texts such as 1e3 or abc do not match and are left to a cast in the
            // backend.
            static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
            const QString t = source.text.trimmed();
            if (t.isEmpty()) // '' converts to 0 on the server
                return {QStringLiteral("0"), to};
            if (number.match(t).hasMatch())
                return {t, to};
            return {coerce(v, to), to};
        }
        if (isTextKind(v.kind))
            return {coerce(v, to), to};
        // A number of another number kind stays as it is: numbers mix freely in a result column,
        // and only texts need converting.
        return v;
    }
    if (to == ValueKind::DateTime) {
        // A text is read as a date, '' and 0 being 1900-01-01 and n the n-th day after it.
        if (source.kind == ExprKind::String)
            return {dateLiteral(source.text), to};
        // The literal 31 is counted from 1900-01-01 and gives 1900-02-01.
        if (isIntegerLiteral(source))
            return {dateAdd(QStringLiteral("day"), source.text, dateLiteral(QString())), to};
        if (v.kind == ValueKind::Integer)
            return {dateAdd(QStringLiteral("day"), v.sql, dateLiteral(QString())), to};
        if (isTextKind(v.kind))
            return {coerce(v, to), to};
    }
    return v;
}

// Either the whole star is written out or nothing is. The columns are collected in local lists and
// reach the caller only at the end, so that after a false result emitCore() can still write a
// plain star.
bool Emitter::expandStar(const Expr& star, const Scope& scope, QStringList& items, QStringList& names,
                         std::vector<ValueKind>& kinds) const
{
    if (!m_catalogue)
        return false;
    QStringList outItems, outNames;
    std::vector<ValueKind> outKinds;
    for (const Source& s : scope.sources) {
        if (!star.qualifier.isEmpty() && !sameName(s.alias, star.qualifier))
            continue;
        QStringList columns = s.columns;
        std::vector<ValueKind> sourceKinds = s.kinds;
        if (!s.derived && !s.temp) {
            columns = m_catalogue->columns(s.table);
            sourceKinds.clear();
            for (const QString& c : columns)
                sourceKinds.push_back(kindOf(s, c));
        }
        if (columns.isEmpty() || columns.contains(QStringLiteral("*")))
            return false;
        for (int i = 0; i < columns.size(); ++i) {
            // Each column is qualified with its source, because two joined tables may have columns
            // of the same name.
            outItems << identifier(s.alias) + u'.' + identifier(columns[i]);
            outNames << columns[i];
            outKinds.push_back(size_t(i) < sourceKinds.size() ? sourceKinds[size_t(i)] : ValueKind::Unknown);
        }
    }
    // No source answers to the qualifier, as for x.* where FROM has no x; the star is then written
    // unchanged.
    if (outItems.isEmpty())
        return false;
    items << outItems;
    names << outNames;
    kinds.insert(kinds.end(), outKinds.begin(), outKinds.end());
    return true;
}

QString Emitter::coerce(const Emitted& value, ValueKind to) const
{
    return QStringLiteral("CAST(") + value.sql + QStringLiteral(" AS ") + sqlTypeFor(to) + u')';
}

// The kinds are tested in a fixed order: text, date, number, then NULL. A text beside an unknown
// kind is taken as a concatenation, and a number beside one as an addition. If neither side tells,
// + is refused, while - can go through because it has no second meaning.
Emitted Emitter::plus(const Expr& e, const Emitted& a, const Emitted& b, bool minus)
{
    const ValueKind ka = a.kind, kb = b.kind;
    if (!minus && (isTextKind(ka) || isTextKind(kb))) {
        if (isNumberKind(ka) || isNumberKind(kb) || ka == ValueKind::DateTime || kb == ValueKind::DateTime)
            fail(QStringLiteral("字符串与数字或日期用 + 相加（隐式类型转换）"), &e);
        return {a.inner() + QStringLiteral(" || ") + b.inner(), ValueKind::Text};
    }
    if (ka == ValueKind::DateTime || kb == ValueKind::DateTime) {
        // A date plus or minus a number of days.
        // (datetime + 1.5 adds a day and a half).
        auto days = [&](const Emitted& n, const QString& date) {
            // The parentheses matter for negative counts: a minus placed directly before -3 would
            // give "--3", which starts a comment in SQL.
            const QString count = minus ? QStringLiteral("-(") + n.sql + u')' : n.sql;
            return Emitted{n.kind == ValueKind::Integer ? dateAdd(QStringLiteral("day"), count, date)
                                                        : addFractionalDays(count, date),
                           ValueKind::DateTime};
        };
        if (ka == ValueKind::DateTime && isNumberKind(kb))
            return days(b, a.sql);
        // Only for +, since a number minus a date has no meaning. Two dates, or a date with a
        // value of unknown kind such as a parameter, end in the fail() below.
        if (!minus && kb == ValueKind::DateTime && isNumberKind(ka))
            return days(a, b.sql);
        fail(QStringLiteral("日期与日期或未知类型的值相加减"), &e);
    }
    if (isNumberKind(ka) || isNumberKind(kb)) {
        const ValueKind kind = mergeKinds(ka, kb);
        return {arithmetic(minus ? u'-' : u'+', a, b, kind), kind};
    }
    // Only NULL and unknown kinds are left here, and arithmetic with NULL gives NULL whatever the
    // other side is.
    if (ka == ValueKind::Null || kb == ValueKind::Null)
        return {QStringLiteral("NULL"), ValueKind::Null};
    if (minus)
        return {a.sql + QStringLiteral(" - ") + b.sql, ValueKind::Unknown};
    fail(QStringLiteral("无法判断 + 是字符串连接还是加法（两边类型都未知，请写 ||）"), &e);
}

// The steps below rewrite the SQL of the two sides one after another, and several of them test the
// kinds as they came in. The casts therefore change only the text and leave the kind alone; their
// order should be kept.
Emitted Emitter::comparison(const Expr& e, Emitted a, Emitted b)
{
    // A character value compared with a number compares as numbers; a literal or a
    // parameter takes the number's type by itself on both backends.
    const Expr& left = *e.args[0];
    const Expr& right = *e.args[1];
    auto isLoose = [](const Expr& x) { return x.kind == ExprKind::String || x.kind == ExprKind::Parameter; };
    // With a text column code, code = 5 becomes a comparison of CAST(code AS ...) with 5, whereas
    // '5' = qty is left as it stands.
    if (isTextKind(a.kind) && isNumberKind(b.kind) && !isLoose(left))
        a.sql = coerce(a, ValueKind::Decimal);
    else if (isTextKind(b.kind) && isNumberKind(a.kind) && !isLoose(right))
        b.sql = coerce(b, ValueKind::Decimal);
    // '' compared with a whole number or an amount is 0, as the server converts it.
    auto blank = [](const Expr& x) { return x.kind == ExprKind::String && x.text.trimmed().isEmpty(); };
    auto zeroable = [](ValueKind k) { return k == ValueKind::Integer || k == ValueKind::Money; };
    if (zeroable(a.kind) && blank(right))
        b = {QStringLiteral("0"), a.kind};
    else if (zeroable(b.kind) && blank(left))
        a = {QStringLiteral("0"), b.kind};
    // Texts compare without trailing blanks, as on the server.
    auto textual = [](const Emitted& v, const Expr& x) { return isTextKind(v.kind) || x.kind == ExprKind::Parameter; };
    // A parameter has an unknown kind, so it is recognised by its expression. Beside a text it is
    // treated as a text, and both sides are put into comparable form.
    if ((isTextKind(a.kind) && textual(b, right)) || (isTextKind(b.kind) && textual(a, left))) {
        a.sql = comparableText(left, a);
        b.sql = comparableText(right, b);
    }
    // Names are greater or less in the order they sort in (pinyin), on either side.
    const bool ordering = e.text.startsWith(u'<') || e.text.startsWith(u'>') || e.text == u"!<" || e.text == u"!>";
    // The operator <> also begins with "<", but it tests only for equality, where the sort order
    // of names plays no part.
    if (ordering && e.text != u"<>") {
        a.sql = comparedAsNames(a);
        b.sql = comparedAsNames(b);
    }
    // A date compared with a date written as text compares as dates.
    if (a.kind == ValueKind::DateTime && right.kind == ExprKind::String)
        b.sql = dateLiteral(right.text);
    else if (b.kind == ValueKind::DateTime && left.kind == ExprKind::String)
        a.sql = dateLiteral(left.text);
    return {a.sql + u' ' + e.text + u' ' + b.sql, ValueKind::Integer};
}

// Translates one node after its operands and returns the text with its kind. Results of binary
// operators, IN, BETWEEN, LIKE and IS NULL come back in parentheses, so a caller can combine them
// without regard to precedence.
Emitted Emitter::expr(const Expr& e, const Scope& scope)
{
    switch (e.kind) {
    case ExprKind::String: return {literal(e.text), ValueKind::Text};
    case ExprKind::Number:
        // 0x1F becomes X'1F' on SQLite and '\x1F'::bytea on PostgreSQL. This test has to come
        // before the one for numbers, where the E in 0x1E would pass for an exponent.
        if (e.text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
            const QString hex = e.text.mid(2);
            const QString bytes = isPostgres() ? QStringLiteral("'\\x") + hex + QStringLiteral("'::bytea")
                                               : QStringLiteral("X'") + hex + QStringLiteral("'");
            return {bytes, ValueKind::Binary};
        }
        return {e.text, e.text.contains(u'e') || e.text.contains(u'E') ? ValueKind::Float
                        : e.text.contains(u'.')                          ? ValueKind::Decimal
                                                                         : ValueKind::Integer};
    case ExprKind::Null: return {QStringLiteral("NULL"), ValueKind::Null};
    case ExprKind::Parameter: {
        // Slots start at 1 within the statement: parameter 5 of a statement whose first parameter
        // is 4 gets slot 2.
        const int slot = e.parameter - m_parameterBase + 1;
        // The step carries only its own range of parameters, so one from outside would have no
        // value when it runs. An IF is not held to this check, nor is an expression from
        // emitStandalone(), which has no statement.
        if (m_statement && (e.parameter < m_statement->firstParameter || e.parameter >= m_statement->endParameter)
            && m_statement->type != StatementType::If)
            fail(QStringLiteral("参数位置"));
        QString sql = parameter(slot);
        // PostgreSQL types a literal by its spelling and a parameter by its use.
        if (isPostgres() && e.parameter >= 0 && size_t(e.parameter) < m_literalKinds.size()) {
            // The kinds are indexed by the number in the whole text and not by the slot.
            switch (m_literalKinds[size_t(e.parameter)]) {
            case LiteralKind::Integer: sql = QStringLiteral("CAST(%1 AS integer)").arg(sql); break;
            case LiteralKind::BigInteger: sql = QStringLiteral("CAST(%1 AS bigint)").arg(sql); break;
            case LiteralKind::Decimal: sql = QStringLiteral("CAST(%1 AS numeric)").arg(sql); break;
            case LiteralKind::Text: break;
            }
        }
        // The kind stays Unknown even where a cast was written. Callers that treat parameters
        // specially look for ExprKind::Parameter instead of a kind.
        return {sql, ValueKind::Unknown};
    }
    case ExprKind::Column: return column(e, scope);
    case ExprKind::Star:
        if (!e.qualifier.isEmpty())
            fail(QStringLiteral("表达式中的 %1.*").arg(e.qualifier), &e);
        return {QStringLiteral("*"), ValueKind::Unknown};
    case ExprKind::Unary: {
        Emitted v = expr(*e.args[0], scope);
        return {e.text + v.sql, v.kind};
    }
    case ExprKind::Not: {
        Emitted v = expr(*e.args[0], scope);
        return {QStringLiteral("NOT ") + v.sql, ValueKind::Integer};
    }
    case ExprKind::Binary: {
        Emitted a = expr(*e.args[0], scope);
        Emitted b = expr(*e.args[1], scope);
        const QString& op = e.text;
        Emitted out;
        if (op == u"AND" || op == u"OR") {
            // Parentheses keep the grouping of the source whatever the nesting.
            return {u'(' + a.sql + u' ' + op + u' ' + b.sql + u')', ValueKind::Integer};
        }
        if (op == u"+" || op == u"-") {
            out = plus(e, a, b, op == u"-");
            if (out.kind == ValueKind::Text)
                return caselessText(u'(' + out.sql + u')');
        } else if (op == u"||") {
            return caselessText(u'(' + a.inner() + QStringLiteral(" || ") + b.inner() + u')');
        } else if (op == u"/" && !(a.kind == ValueKind::Integer && b.kind == ValueKind::Integer)) {
            // Only two integers divide to a whole number; money and decimals keep their
            // fraction although the backends may hold a whole amount as an integer.
            ValueKind kind = widerKind(a.kind, b.kind);
            // Where a side has an unknown kind, the wider kind may be Integer or no number at all.
            // Decimal is taken then, so that the fraction is not cut off.
            if (!isNumberKind(kind) || kind == ValueKind::Integer)
                kind = ValueKind::Decimal;
            out = {decimalDivision(a, b, kind), kind};
        } else if (op == u"*") {
            const ValueKind kind = mergeKinds(a.kind, b.kind);
            out = {arithmetic(u'*', a, b, kind), kind};
        } else if (op == u"/" || op == u"%" || op == u"&" || op == u"|") {
            out = {a.sql + u' ' + op + u' ' + b.sql, mergeKinds(a.kind, b.kind)};
        } else {
            out = comparison(e, a, b);
        }
        out.sql = u'(' + out.sql + u')';
        return out;
    }
    case ExprKind::Function: return function(e, scope);
    case ExprKind::Cast: return cast(e, scope);
    case ExprKind::Case: {
        QString sql = QStringLiteral("CASE");
        // The arguments are laid out as the operand if there is one, then pairs of WHEN and THEN,
        // then ELSE if there is one. With an operand, two pairs and an ELSE there are six; whenEnd
        // is 5, and the pairs start at 1 and 3.
        size_t i = 0;
        if (e.caseHasOperand)
            sql += u' ' + expr(*e.args[i++], scope).sql;
        const size_t whenEnd = e.args.size() - (e.caseHasElse ? 1 : 0);
        ValueKind kind = ValueKind::Unknown;
        // The results are collected before any of them is written, because the common kind, and
        // with it the conversion of the first branch, may depend on the last.
        std::vector<Emitted> results;
        std::vector<QString> conditions;
        for (; i + 1 < whenEnd + 1 && i < whenEnd; i += 2) {
            conditions.push_back(expr(*e.args[i], scope).sql);
            results.push_back(expr(*e.args[i + 1], scope));
            kind = mergeKinds(kind, results.back().kind);
        }
        Emitted elseValue;
        if (e.caseHasElse) {
            elseValue = expr(*e.args.back(), scope);
            kind = mergeKinds(kind, elseValue.kind);
        }
        // The branches take the type of the highest precedence among them, as on the server
        // (THEN -1 ELSE textColumn is a number).
        kind = ValueKind::Unknown;
        for (const Emitted& r : results)
            kind = widerKind(kind, r.kind);
        if (e.caseHasElse)
            kind = widerKind(kind, elseValue.kind);
        // The THEN values are at 1, 3, 5 without an operand and at 2, 4, 6 with one. This index
        // must follow the layout read above, as conform() needs the source expression that belongs
        // to each result.
        const size_t firstResult = e.caseHasOperand ? 2 : 1;
        for (size_t k = 0; k < results.size(); ++k)
            sql += QStringLiteral(" WHEN ") + conditions[k] + QStringLiteral(" THEN ")
                   + conform(*e.args[firstResult + 2 * k], results[k], kind).sql;
        if (e.caseHasElse)
            sql += QStringLiteral(" ELSE ") + conform(*e.args.back(), elseValue, kind).sql;
        sql += QStringLiteral(" END");
        return isTextKind(kind) ? caselessText(sql) : Emitted{sql, kind};
    }
    case ExprKind::Subquery: {
        // Unlike a derived table, a subquery in an expression gets the current scope as its parent
        // and can refer to columns of the query around it.
        QueryOut q = emitQuery(*e.query, &scope);
        return {u'(' + q.sql + u')', q.kinds.size() == 1 ? q.kinds.front() : ValueKind::Unknown};
    }
    case ExprKind::Exists: {
        QueryOut q = emitQuery(*e.query, &scope);
        return {QStringLiteral("EXISTS (") + q.sql + u')', ValueKind::Integer};
    }
    case ExprKind::InList: {
        Emitted v = expr(*e.args[0], scope);
        QStringList items;
        bool allNumbers = true;
        for (size_t i = 1; i < e.args.size(); ++i) {
            Emitted item = expr(*e.args[i], scope);
            // A text column against 1, 2, 3 is cast to a number, and against texts it is compared
            // as text. One item that is not known to be a number, such as a parameter, is enough
            // to keep the column as text.
            allNumbers = allNumbers && isNumberKind(item.kind);
            items << (isTextKind(v.kind) && (isTextKind(item.kind) || e.args[i]->kind == ExprKind::Parameter)
                          ? comparableText(*e.args[i], item)
                          : item.sql);
        }
        if (isTextKind(v.kind) && !allNumbers)
            v.sql = comparableText(*e.args[0], v);
        if (isTextKind(v.kind) && allNumbers)
            v.sql = coerce(v, ValueKind::Decimal);
        return {u'(' + v.sql + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + items.join(u", ")
                    + QStringLiteral("))"),
                ValueKind::Integer};
    }
    case ExprKind::InQuery: {
        Emitted v = expr(*e.args[0], scope);
        QueryOut q = emitQuery(*e.query, &scope);
        QString list = q.sql;
        // A number looked up among character values (or the reverse) compares as numbers.
        const ValueKind inner = q.kinds.size() == 1 ? q.kinds.front() : ValueKind::Unknown;
        // A literal or a parameter on the left needs no cast, as it takes the type of the query's
        // column by itself.
        if (isTextKind(v.kind) && isNumberKind(inner) && e.args[0]->kind != ExprKind::String
            && e.args[0]->kind != ExprKind::Parameter)
            v.sql = coerce(v, ValueKind::Decimal);
        else if (isNumberKind(v.kind) && isTextKind(inner))
            list = numericList(q.sql);
        return {u'(' + v.sql + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + list
                    + QStringLiteral("))"),
                ValueKind::Integer};
    }
    case ExprKind::Between: {
        Emitted v = expr(*e.args[0], scope);
        Emitted lo = expr(*e.args[1], scope);
        Emitted hi = expr(*e.args[2], scope);
        if (v.kind == ValueKind::DateTime) {
            if (e.args[1]->kind == ExprKind::String)
                lo.sql = dateLiteral(e.args[1]->text);
            if (e.args[2]->kind == ExprKind::String)
                hi.sql = dateLiteral(e.args[2]->text);
        }
        // Only the tested value takes the order of names; the limits stay as written.
        v.sql = comparedAsNames(v);
        return {u'(' + v.sql + (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + lo.sql
                    + QStringLiteral(" AND ") + hi.sql + u')',
                ValueKind::Integer};
    }
    case ExprKind::Like: {
        Emitted v = expr(*e.args[0], scope);
        const Expr& patternExpr = *e.args[1];
        // A "[" that opens a set of characters is not translated; one escaped by the
        // ESCAPE character is the character itself, as on every backend.
        if (patternExpr.kind == ExprKind::String && patternExpr.text.contains(u'[')) {
            const bool escaped = e.args.size() > 2 && e.args[2]->kind == ExprKind::String && e.args[2]->text.size() == 1;
            const QChar escape = escaped ? e.args[2]->text.front() : QChar();
            const QString& p = patternExpr.text;
            for (qsizetype i = 0; i < p.size(); ++i) {
                // The character after the escape is stepped over, so with ESCAPE '!' the pattern
                // 50![% passes, while [a-z]% is refused.
                if (escaped && p[i] == escape)
                    ++i;
                else if (p[i] == u'[')
                    fail(QStringLiteral("LIKE 模式中的 [字符集]"), &e);
            }
        }
        QString pattern = expr(patternExpr, scope).sql;
        if (e.args.size() > 2)
            pattern += QStringLiteral(" ESCAPE ") + expr(*e.args[2], scope).sql;
        return {u'(' + like(v, pattern, e.negated) + u')', ValueKind::Integer};
    }
    case ExprKind::IsNull: {
        Emitted v = expr(*e.args[0], scope);
        return {u'(' + v.sql + (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)")),
                ValueKind::Integer};
    }
    }
    // Each case above returns or throws, so this is reached only for an expression kind that the
    // switch does not list.
    fail(QStringLiteral("表达式"), &e);
}

Emitted Emitter::cast(const Expr& e, const Scope& scope)
{
    Emitted v = expr(*e.args[0], scope);
    // -1 means that no style was given. That is not the same as a written style 0, and the checks
    // below treat the two differently.
    const int style = e.args.size() > 1 ? e.args[1]->text.toInt() : -1;
    const QString& t = e.type.name;
    ValueKind kind;
    if (t == u"varchar" || t == u"nvarchar" || t == u"char" || t == u"nchar" || t == u"text" || t == u"ntext"
        || t == u"sysname")
        kind = ValueKind::Text;
    else if (t == u"int" || t == u"integer" || t == u"bigint" || t == u"smallint" || t == u"tinyint" || t == u"bit")
        kind = ValueKind::Integer;
    else if (t == u"decimal" || t == u"numeric")
        kind = ValueKind::Decimal;
    else if (t == u"float" || t == u"real")
        kind = ValueKind::Float;
    else if (t == u"money" || t == u"smallmoney")
        kind = ValueKind::Money;
    else if (t == u"datetime" || t == u"smalldatetime" || t == u"datetime2" || t == u"date")
        kind = ValueKind::DateTime;
    else
        fail(QStringLiteral("转换为类型 %1").arg(t), &e);

    if (kind == ValueKind::Text) {
        if (style > 0 && isNumberKind(v.kind))
            fail(QStringLiteral("数字转换为字符串的样式 %1").arg(style), &e);
        if (style < 0 && v.kind == ValueKind::DateTime)
            fail(QStringLiteral("日期转换为字符串未指定样式"), &e);
        // Styles 0 and 100 write a date as "Jan  5 2024 12:00AM", which is not built.
        if ((style == 0 || style == 100) && !isNumberKind(v.kind))
            fail(QStringLiteral("CONVERT 样式 %1").arg(style), &e);
        // The server writes as many decimals as the value's type declares, so 1.50 of type
        // decimal(9,2) gives '1.50'. The kind does not hold that number, so the text cannot be
        // built faithfully.
        if (style < 0 && v.kind == ValueKind::Decimal)
            fail(QStringLiteral("小数转换为字符串（位数依列定义）"), &e);
        // A literal that fits needs no conversion.
        const Expr& source = *e.args[0];
        // 'A1' converted to varchar(10) stays the literal, and one longer than the type goes on to
        // castTo(). char and nchar are left out because they fill the text up with blanks to their
        // length, which changes even a text that fits.
        if (source.kind == ExprKind::String && (e.type.length < 0 || source.text.size() <= e.type.length)
            && e.type.length != -1 && t != u"char" && t != u"nchar")
            return {v.sql, ValueKind::Text};
    }
    if (kind == ValueKind::Integer && t == u"bit") {
        const Expr& source = *e.args[0];
        if (isIntegerLiteral(source))
            return {source.text.toLongLong() != 0 ? QStringLiteral("1") : QStringLiteral("0"), ValueKind::Integer};
        const QString x = isTextKind(v.kind) ? coerce(v, ValueKind::Decimal) : v.sql;
        // NULL is tested first: NULL <> 0 is not true, so without that branch a NULL would fall
        // through to ELSE and become 0. Values other than 0 give 1, also negative ones.
        return {QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %1 <> 0 THEN 1 ELSE 0 END)").arg(x),
                ValueKind::Integer};
    }
    if (kind == ValueKind::DateTime && e.args[0]->kind == ExprKind::String) {
        if (style > 0 && style != 120 && style != 121 && style != 23 && style != 20 && style != 21)
            fail(QStringLiteral("文本按样式 %1 转换为日期").arg(style), &e);
        return {dateLiteral(e.args[0]->text), ValueKind::DateTime};
    }
    if (kind == ValueKind::DateTime && style > 0)
        fail(QStringLiteral("按样式 %1 转换为日期").arg(style), &e);
    // A date as a number is the server's day number (end - start gives the days
    // between), and a number as a date the day of that number.
    if (v.kind == ValueKind::DateTime && isNumberKind(kind) && t != u"bit") {
        QString n = dayNumber(v.sql, kind == ValueKind::Integer);
        // The day number is calculated as a float, so for Money and Decimal it is cast once more
        // to the declared type to get its number of decimals.
        if (kind == ValueKind::Money || kind == ValueKind::Decimal)
            n = castTo({n, ValueKind::Float}, e.type, style);
        return {n, kind};
    }
    // The number 31 becomes 1900-02-01, and 1.5 becomes noon of 1900-01-02. Whole days and
    // fractions go through different calls.
    if (kind == ValueKind::DateTime && isNumberKind(v.kind))
        return {v.kind == ValueKind::Integer ? dateAdd(QStringLiteral("day"), v.sql, dateLiteral(QString()))
                                             : addFractionalDays(v.sql, dateLiteral(QString())),
                kind};
    Emitted value = v;
    value.sql = v.inner();
    const QString converted = castTo(value, e.type, style);
    return kind == ValueKind::Text ? caselessText(converted) : Emitted{converted, kind};
}

// Translates an expression that belongs to no statement. With base 0 the parameter n gets slot n +
// 1, and the null statement switches off the range check. Both members keep these values until the
// next emitStatement() sets them again.
Emitted Emitter::emitStandalone(const Expr& e, const Scope& scope)
{
    m_parameterBase = 0;
    m_statement = nullptr;
    return expr(e, scope);
}

} // namespace orvia::sql
