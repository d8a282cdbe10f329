// The rows a text's writes touch, read by a select made of the write's own
// parts: its sources and condition for the rows as they are, its assigned or
// inserted values for the rows as they will be.

#include "platform/db/sql/SqlEmitter.h"
#include "platform/db/sql/SqlParser.h"
#include "platform/db/sql/SqlTranslator.h"

namespace orvia::sql {

namespace {

// Walks the parsed statements of a text in order and turns each insert, update or delete on a
// table that is not temporary into an entry of rows to look at, while a running list of written
// tables marks the entries that depend on earlier writes. Updates and deletes become one select
// over their own sources and condition; inserts give plain values directly, or else a select over
// their computed values or source query. The expressions are moved out of the parsed statements,
// not copied, so whatever has to be learned from a statement is read before its probe is built.
// Each select then has its parameters renumbered from 0 and is emitted in the asked dialect.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool meets(const QStringList& a, const QStringList& b)
{
    for (const QString& x : a)
        for (const QString& y : b)
            if (sameName(x, y))
                return true;
    return false;
}

// Numbers the parameters a probe keeps from the first, in the order met,
// remembering which of the text's each stands for.
class Renumbering {
public:
    std::vector<int> original;

    void expr(Expr* e)
    {
        // Optional parts such as a missing WHERE, HAVING, TOP or ON arrive here as null, which
        // lets the callers pass them unchecked.
        if (!e)
            return;
        if (e->kind == ExprKind::Parameter) {
            const auto at = std::find(original.begin(), original.end(), e->parameter);
            if (at == original.end()) {
                original.push_back(e->parameter);
                e->parameter = int(original.size()) - 1;
            } else {
                e->parameter = int(at - original.begin());
            }
        }
        for (ExprPtr& a : e->args)
            expr(a.get());
        // A subquery shares the same numbering, so a parameter used both inside and outside it
        // keeps one number.
        if (e->query)
            query(*e->query);
    }

    void query(Query& q)
    {
        for (SelectCore& c : q.cores)
            core(c);
        for (OrderItem& o : q.orderBy)
            expr(o.expr.get());
    }

    void core(SelectCore& c)
    {
        expr(c.top.get());
        for (SelectItem& i : c.items)
            expr(i.expr.get());
        for (FromItem& f : c.from)
            from(f);
        expr(c.where.get());
        for (ExprPtr& g : c.groupBy)
            expr(g.get());
        expr(c.having.get());
    }

    void from(FromItem& f)
    {
        ref(f.table);
        for (Join& j : f.joins) {
            ref(j.table);
            expr(j.on.get());
        }
    }

    // A source may be a derived query or a nested join instead of a plain table; both can hold
    // parameters and need the walk.
    void ref(TableRef& r)
    {
        if (r.derived)
            query(*r.derived);
        if (r.nested)
            from(*r.nested);
    }
};

ExprPtr columnRef(const QString& qualifier, const QString& column)
{
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Column;
    e->qualifier = qualifier;
    e->text = column;
    return e;
}

ExprPtr nullValue()
{
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Null;
    return e;
}

// A value read as text, so that a parameter or a number compares as the column's text would.
ExprPtr asText(ExprPtr value)
{
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Cast;
    e->type.name = QStringLiteral("varchar");
    e->type.length = 4000;
    e->args.push_back(std::move(value));
    return e;
}

TableRef tableRefOf(const TableName& name)
{
    TableRef r;
    r.table = name;
    return r;
}

// Values known without asking the database. A column, function call or other computed expression
// is not among them and needs a probe.
bool isGiven(const Expr& e)
{
    return e.kind == ExprKind::String || e.kind == ExprKind::Number || e.kind == ExprKind::Null
           || e.kind == ExprKind::Parameter;
}

// NULL comes back as the default Value, the same one an inserted row gets for a column the insert
// does not name.
WrittenRows::Value givenValue(const Expr& e)
{
    WrittenRows::Value v;
    if (e.kind == ExprKind::Parameter) {
        v.kind = WrittenRows::Value::Kind::Parameter;
        v.parameter = e.parameter;
    } else if (e.kind != ExprKind::Null) {
        v.kind = WrittenRows::Value::Kind::Text;
        v.text = e.text;
    }
    return v;
}

// One instance serves one text and collects its entries in statement order.
class Probes {
public:
    Probes(SqlDialect dialect, const SqlCatalogue* catalogue, const QString& systemDatabase,
           const std::function<QStringList(const QString&)>& columnsOf)
        : m_dialect(dialect), m_catalogue(catalogue), m_systemDatabase(systemDatabase), m_columnsOf(columnsOf)
    {
    }

    std::vector<WrittenRows> out;

    // The writes in order; `written` holds what the statements before wrote.
    // The branches of an IF start alike and end in what either wrote.
    void statements(std::vector<StatementPtr>& list, QStringList& written)
    {
        for (StatementPtr& s : list) {
            if (s->type == StatementType::If) {
                // With A written before, B in the THEN branch and C in the ELSE branch, a write to
                // C does not count as depending on B, yet what follows the IF sees A, B and C as
                // written.
                QStringList thenWritten = written, elseWritten = written;
                statements(s->thenBranch, thenWritten);
                statements(s->elseBranch, elseWritten);
                written = thenWritten;
                for (const QString& t : elseWritten)
                    if (!written.contains(t, Qt::CaseInsensitive))
                        written << t;
                continue;
            }
            if (s->type == StatementType::Block) {
                statements(s->thenBranch, written);
                continue;
            }
            // Taken before write(), which moves the sources, condition and values out of the
            // statement.
            const TableUse use = tablesOf(*s);
            if (s->type == StatementType::Insert || s->type == StatementType::Update
                || s->type == StatementType::Delete)
                write(*s, meets(written, use.read) || meets(written, use.written));
            // Added only after the write was compared, so a statement does not count as depending
            // on itself. Temporary tables and statements of other types join the list too, since
            // later writes may read from them.
            for (const QString& t : use.written)
                if (!written.contains(t, Qt::CaseInsensitive))
                    written << t;
        }
    }

private:
    SqlDialect m_dialect;
    const SqlCatalogue* m_catalogue;
    QString m_systemDatabase;
    // Held by reference, so the function passed in must outlive this object.
    const std::function<QStringList(const QString&)>& m_columnsOf;

    void write(Statement& s, bool depends)
    {
        const TableRef* target = s.from.empty() ? nullptr : changeTargetSource(s);
        const TableName table = target ? target->table : s.table;
        if (table.temp || table.tempCatalogue)
            return;
        WrittenRows rows;
        rows.table = table.display();
        rows.columns = m_columnsOf(rows.table);
        // An empty name holds the place of a column that is not available. When no name is left,
        // or the list itself is empty, there is nothing to read and the write gets no entry.
        if (std::all_of(rows.columns.begin(), rows.columns.end(), [](const QString& c) { return c.isEmpty(); }))
            return;
        rows.dependsOnEarlierWrites = depends;
        if (s.type == StatementType::Insert)
            insert(s, rows);
        else
            change(s, target, rows);
        out.push_back(std::move(rows));
    }

    void change(Statement& s, const TableRef* target, WrittenRows& rows)
    {
        // An alias hides the table's name within a statement, so columns must be qualified by the
        // alias where there is one.
        const QString qualifier = target ? (target->alias.isEmpty() ? target->table.name : target->alias) : s.table.name;
        rows.before = true;
        rows.after = s.type == StatementType::Update;
        SelectCore core;
        // For columns {A, "", B} and an update of B alone, the select reads A, NULL, B, new B;
        // beforeAt is {0, -1, 2} and afterAt is {-1, -1, 3}. In afterAt, -1 means that the
        // statement assigns no value to the column.
        for (const QString& c : rows.columns) {
            rows.beforeAt.push_back(c.isEmpty() ? -1 : int(core.items.size()));
            SelectItem item;
            item.expr = c.isEmpty() ? nullValue() : columnRef(qualifier, c);
            core.items.push_back(std::move(item));
        }
        for (const QString& c : rows.columns) {
            int at = -1;
            for (Assignment& a : s.assignments)
                if (!c.isEmpty() && sameName(a.column, c) && a.value) {
                    at = int(core.items.size());
                    SelectItem item;
                    item.expr = asText(std::move(a.value));
                    core.items.push_back(std::move(item));
                    break;
                }
            rows.afterAt.push_back(at);
        }
        // When the target is not among the listed sources, its table has to be added, or the
        // qualified columns would refer to nothing.
        if (!target) {
            FromItem item;
            item.table = tableRefOf(s.table);
            core.from.push_back(std::move(item));
        }
        for (FromItem& f : s.from)
            core.from.push_back(std::move(f));
        core.where = std::move(s.where);
        probeOf(std::move(core), rows);
    }

    void insert(Statement& s, WrittenRows& rows)
    {
        rows.after = true;
        QStringList columns = s.columns;
        // An insert without a column list fills the table's columns in the catalogue's order.
        // Without a catalogue the list stays empty and every position becomes -1.
        if (columns.isEmpty() && m_catalogue)
            columns = m_catalogue->insertColumns(s.table.name);
        // Asked {Name, "", Id} of an insert into (Id, Name) gives {1, -1, 0}.
        std::vector<int> position; // of each asked column among the inserted ones
        for (const QString& c : rows.columns) {
            int at = -1;
            for (qsizetype k = 0; !c.isEmpty() && k < columns.size(); ++k)
                if (sameName(columns[k], c))
                    at = int(k);
            position.push_back(at);
        }
        if (!s.values.empty()) {
            // Only values that land in asked columns count, so a computed value elsewhere still
            // lets the rows be given without a probe. A row too short for a position does not pass
            // as plain.
            bool plain = true;
            for (const auto& row : s.values)
                for (int at : position)
                    if (at >= 0 && (size_t(at) >= row.size() || !isGiven(*row[size_t(at)])))
                        plain = false;
            if (plain) {
                for (const auto& row : s.values) {
                    std::vector<WrittenRows::Value> values;
                    for (int at : position)
                        values.push_back(at < 0 ? WrittenRows::Value() : givenValue(*row[size_t(at)]));
                    rows.given.push_back(std::move(values));
                }
                return;
            }
            // Computed values: each row a member of a union of their selects.
            Query q;
            for (auto& row : s.values) {
                SelectCore core;
                // Every select gets one item per asked column, NULL where there is no value,
                // because the members of a union must have equally many columns.
                for (int at : position) {
                    SelectItem item;
                    item.expr = at < 0 || size_t(at) >= row.size() ? nullValue() : asText(std::move(row[size_t(at)]));
                    core.items.push_back(std::move(item));
                }
                // One operator stands between two selects, so there is one fewer than there are
                // rows. UNION ALL keeps rows that are alike, where UNION would merge them.
                if (!q.cores.empty())
                    q.setOperators << QStringLiteral("UNION ALL");
                q.cores.push_back(std::move(core));
            }
            for (size_t i = 0; i < position.size(); ++i)
                rows.afterAt.push_back(position[i] < 0 ? -1 : int(i));
            emitQuery(std::move(q), rows);
            return;
        }
        // INSERT ... SELECT: its rows under names of their own, by position.
        if (!s.query)
            return;
        // Only the first select is looked at and renamed, since a union takes its column names
        // from it.
        SelectCore& first = s.query->cores.front();
        // A star stands for an unknown number of columns, so positions after it cannot be matched.
        // The entry is then marked opaque and carries no probe.
        for (const SelectItem& item : first.items)
            if (item.expr->kind == ExprKind::Star)
                rows.opaque = true;
        if (rows.opaque)
            return;
        // Computed items may have no name and two items may share one; a derived table needs
        // distinct names to be read by.
        for (size_t k = 0; k < first.items.size(); ++k)
            first.items[k].alias = QStringLiteral("tmp_c%1").arg(k);
        SelectCore core;
        for (int at : position) {
            // With positions {1, -1, 0} and two selected items, the probe reads tmp_c1, tmp_c0 and
            // afterAt becomes {0, -1, 1}. Unlike the union above, columns without a value take no
            // item here.
            rows.afterAt.push_back(at < 0 || size_t(at) >= first.items.size() ? -1 : int(core.items.size()));
            if (rows.afterAt.back() < 0)
                continue;
            SelectItem item;
            item.expr = asText(columnRef(QStringLiteral("tmp_rows"), QStringLiteral("tmp_c%1").arg(at)));
            core.items.push_back(std::move(item));
        }
        if (core.items.empty())
            return;
        FromItem from;
        from.table.derived = std::move(s.query);
        from.table.alias = QStringLiteral("tmp_rows");
        core.from.push_back(std::move(from));
        probeOf(std::move(core), rows);
    }

    void probeOf(SelectCore core, WrittenRows& rows)
    {
        Query q;
        q.cores.push_back(std::move(core));
        emitQuery(std::move(q), rows);
    }

    // All probes end here. The renumbering has to come first, because the parameter range and the
    // nameless parameter list below are both sized by the count of distinct parameters it found.
    void emitQuery(Query q, WrittenRows& rows)
    {
        Renumbering numbers;
        numbers.query(q);
        auto select = std::make_unique<Statement>();
        select->type = StatementType::Select;
        select->query = std::make_unique<Query>(std::move(q));
        select->firstParameter = 0;
        select->endParameter = int(numbers.original.size());
        ParsedText text;
        for (size_t i = 0; i < numbers.original.size(); ++i)
            text.parameterNames << QString();
        text.statements.push_back(std::move(select));
        const TranslatedBatch batch = Emitter::create(m_dialect, m_catalogue, m_systemDatabase)->emitText(text);
        rows.probe = batch.single();
        // Moved last, after its size has been used. To run the probe, its parameter n takes the
        // value of the text's parameter probeParameters[n].
        rows.probeParameters = std::move(numbers.original);
    }
};

} // namespace

// The text is parsed anew for each call, so the probes can take the tree apart freely. columnsOf
// is asked once per write to a table that is not temporary, and its order is the order of
// beforeAt, afterAt and the given values.
std::vector<WrittenRows> SqlTranslator::writtenRows(const QString& text, SqlDialect dialect,
                                                    const std::function<QStringList(const QString&)>& columnsOf) const
{
    ParsedText parsed = parseText(text);
    Probes probes(dialect, m_catalogue.get(), m_systemDatabase, columnsOf);
    QStringList written;
    probes.statements(parsed.statements, written);
    return std::move(probes.out);
}

} // namespace orvia::sql
