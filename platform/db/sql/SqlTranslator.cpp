/*
 * Turns source texts into SQL for SQLite or PostgreSQL and tells which tables a text reads and
 * writes. A text is first looked up in a cache; on a miss it is parsed and written out by an
 * Emitter, with no lock held, and the result is offered to the cache. Texts with pasted-in values
 * can go through their form instead, so that one translation serves many texts. The table lists
 * come from a walk over the same parse tree and have a cache of their own, shared by both
 * dialects. One mutex guards the caches, and cached batches are handed out as shared pointers to
 * const.
 */
#include "platform/db/sql/SqlTranslator.h"

#include "platform/db/sql/SqlEmitter.h"
#include "platform/db/sql/SqlParser.h"

#include <QSet>
#include <atomic>

namespace orvia::sql {

namespace {

// Letters and digits are Unicode ones, so a Chinese column name counts as plain and needs no
// quotes. A leading digit, a blank, a dot or an empty name does not pass.
bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_'))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

// Words neither backend takes as a bare column or table name.
bool isReserved(const QString& name)
{
    // Entries must be in lower case, since the name is lowered before the lookup: "Desc" is found
    // as "desc", while an entry written "DESC" would never match.
    static const QSet<QString> words = {
        "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization", "between",
        "binary", "both", "by", "case", "cast", "check", "collate", "collation", "column", "concurrently", "constraint",
        "create", "cross", "current_catalog", "current_date", "current_role", "current_schema", "current_time",
        "current_timestamp", "current_user", "default", "deferrable", "delete", "desc", "distinct", "do", "drop", "else",
        "end", "escape", "except", "exists", "false", "fetch", "for", "foreign", "freeze", "from", "full", "glob",
        "grant", "group", "having", "ilike", "in", "index", "initially", "inner", "insert", "intersect", "into", "is",
        "isnull", "join", "lateral", "leading", "left", "like", "limit", "localtime", "localtimestamp", "match",
        "natural", "not", "notnull", "null", "offset", "on", "only", "or", "order", "outer", "overlaps", "placing",
        "primary", "references", "regexp", "returning", "right", "select", "session_user", "set", "similar", "some",
        "symmetric", "table", "tablesample", "then", "to", "trailing", "true", "union", "unique", "update", "user",
        "using", "values", "variadic", "verbose", "when", "where", "window", "with"};
    return words.contains(name.toLower());
}

// Lowers A to Z alone and leaves other letters as they are, which is how PostgreSQL folds an
// unquoted name in a UTF-8 database. QString::toLower would also change letters such as "Ä", and
// the quoted name would then miss the one that unquoted DDL created.
QString asciiLower(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

// Keeps the spelling met first: with "Bill" in the list, adding "BILL" changes nothing.
void addOnce(QStringList& list, const QString& name)
{
    for (const QString& n : list)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return;
    list << name;
}

// Collects the tables of a parse: FROM and JOIN sources and subqueries are read;
// INSERT, UPDATE, DELETE targets and SELECT INTO tables are written.
class TableCollector {
public:
    // Grows over calls and is not reset between them, so one collector can take a text's
    // statements one after another and hold their union.
    TableUse use;

    // A plain SELECT falls to the default case and writes nothing here; the table of its INTO is
    // recorded by query().
    void statement(const Statement& s)
    {
        switch (s.type) {
        case StatementType::Insert:
        case StatementType::Update:
        case StatementType::Delete:
        case StatementType::CreateTemp:
        case StatementType::DropTemp: {
            // UPDATE a ... FROM T a changes T: the name written is the one the emitter resolves.
            const TableRef* target = s.from.empty() ? nullptr : changeTargetSource(s);
            addOnce(use.written, target ? target->table.display() : s.table.display());
            break;
        }
        default: break;
        }
        if (s.query)
            query(*s.query);
        for (const auto& row : s.values)
            for (const ExprPtr& e : row)
                expr(e.get());
        for (const Assignment& a : s.assignments)
            expr(a.value.get());
        // A target named in its own FROM is listed as read too: UPDATE a ... FROM T a puts T in
        // both lists, whereas UPDATE T without a FROM puts it in the written list only.
        for (const FromItem& f : s.from) {
            ref(f.table);
            for (const Join& j : f.joins) {
                ref(j.table);
                expr(j.on.get());
            }
        }
        expr(s.where.get());
        // Both branches count, whichever one would run, because the condition's outcome is not
        // known from the text.
        for (const StatementPtr& b : s.thenBranch)
            statement(*b);
        for (const StatementPtr& b : s.elseBranch)
            statement(*b);
    }

    void query(const Query& q)
    {
        // Each member of a union is a core with its own sources and conditions; ORDER BY belongs
        // to the whole query and is walked once after them.
        for (const SelectCore& core : q.cores) {
            if (core.into)
                addOnce(use.written, core.into->display());
            for (const SelectItem& i : core.items)
                expr(i.expr.get());
            for (const FromItem& f : core.from) {
                ref(f.table);
                for (const Join& j : f.joins) {
                    ref(j.table);
                    expr(j.on.get());
                }
            }
            expr(core.where.get());
            for (const ExprPtr& g : core.groupBy)
                expr(g.get());
            expr(core.having.get());
            expr(core.top.get());
        }
        for (const OrderItem& o : q.orderBy)
            expr(o.expr.get());
    }

    // A derived table has no name to list, so its query is walked in its place. A nested join is
    // taken apart into its first table and its joins, which may be derived or nested themselves.
    void ref(const TableRef& r)
    {
        if (r.derived) {
            query(*r.derived);
        } else if (r.nested) {
            ref(r.nested->table);
            for (const Join& j : r.nested->joins) {
                ref(j.table);
                expr(j.on.get());
            }
        } else {
            addOnce(use.read, r.table.display());
        }
    }

    // Takes null, so callers can hand over optional clauses such as WHERE, HAVING, TOP or a join's
    // ON without a test of their own.
    void expr(const Expr* e)
    {
        if (!e)
            return;
        if (e->kind == ExprKind::Function && e->userFunction) {
            // A function the translator writes out reads the tables of its form; any
            // other is a function of the database, whose reads nobody here knows.
            if (const auto tables = Emitter::tablesReadBy(e->text))
                for (const QString& t : *tables)
                    addOnce(use.read, t);
            else
                addOnce(use.functions, e->text);
        }
        // Arguments are walked for functions of both sorts, as an argument may itself hold a
        // subquery or another call.
        for (const ExprPtr& a : e->args)
            expr(a.get());
        if (e->query)
            query(*e->query);
    }
};

// Looks at the expression itself and down through its arguments, so a subquery deep inside a call
// or a comparison is found too.
bool hasSubquery(const Expr& e)
{
    if (e.query)
        return true;
    for (const ExprPtr& a : e.args)
        if (hasSubquery(*a))
            return true;
    return false;
}

} // namespace

QString sqlIdentifier(const QString& name, SqlDialect dialect)
{
    if (isPlainIdentifier(name) && !isReserved(name))
        return name;
    // Quotes stop PostgreSQL from folding, so the case is settled here: Order becomes "order" on
    // PostgreSQL and "Order" on SQLite.
    QString inner = dialect == SqlDialect::PostgreSQL ? asciiLower(name) : name;
    // A quote inside the name is doubled, or it would end the identifier early: a"b is written
    // "a""b".
    inner.replace(u'"', QLatin1String("\"\""));
    return u'"' + inner + u'"';
}

QString procedureName(const QString& name)
{
    // The order of the cuts matters. The ";1" goes first because the bracket test looks at the
    // last character, and "dbo." goes before the brackets because they stand after it:
    // "dbo.[RAS060];1" becomes "dbo.[RAS060]", then "[RAS060]", then "RAS060".
    QString n = name.trimmed();
    const qsizetype semicolon = n.indexOf(u';');
    if (semicolon >= 0)
        n.truncate(semicolon);
    if (n.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        n.remove(0, 4);
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    return n;
}

SqlTranslator::SqlTranslator(std::shared_ptr<const SqlCatalogue> catalogue, QString systemDatabase)
    : m_catalogue(std::move(catalogue)), m_systemDatabase(std::move(systemDatabase)), m_serial([] {
          // The first serial is 1, which leaves 0 free to mean "no translator yet" in lifted().
          // The counter is atomic because translators may be created on several threads.
          static std::atomic<uint64_t> next{0};
          return ++next;
      }())
{
}

namespace {

// An estimate: two bytes per UTF-16 character plus a flat 32 for each string. A step with 100
// characters of SQL and no column names counts sizeof(Step) + 232. The steps of both branches are
// added by recursion.
int64_t stepBytes(const std::vector<Step>& steps)
{
    int64_t bytes = 0;
    for (const Step& s : steps) {
        bytes += int64_t(sizeof(Step)) + 2 * s.statement.sql.size() + 32;
        for (const QString& c : s.statement.columnNames) bytes += 2 * c.size() + 32;
        bytes += stepBytes(s.thenSteps) + stepBytes(s.elseSteps);
    }
    return bytes;
}

// What a cache entry holds: the text, the translation and the hash's own share.
int64_t entryBytes(const QString& text, const TranslatedBatch& batch)
{
    int64_t bytes = 2 * text.size() + 96 + int64_t(sizeof(TranslatedBatch)) + stepBytes(batch.steps);
    for (const QString& n : batch.parameterNames) bytes += 2 * n.size() + 32;
    return bytes;
}

} // namespace

// Returns a copy of the shared pointer made under the lock, so the batch stays valid for the
// caller even if another thread clears the cache right after. Null means not cached.
std::shared_ptr<const TranslatedBatch> SqlTranslator::found(const Cache& cache, const QString& key) const
{
    std::lock_guard lock(m_mutex);
    const auto it = cache.constFind(key);
    return it == cache.constEnd() ? nullptr : *it;
}

// Returns the batch the caller should use, which is not necessarily the one passed in. The cache
// and its byte count must belong together, as they are changed as a pair under the lock.
std::shared_ptr<const TranslatedBatch> SqlTranslator::keep(Cache& cache, int64_t& bytes, const QString& key,
                                                           std::shared_ptr<const TranslatedBatch> batch,
                                                           Caching caching) const
{
    if (caching == Caching::DoNotKeep || key.size() > CachedTextLimit) return batch;
    // Measured before the lock is taken, so other threads don't wait while the steps are walked.
    const int64_t size = entryBytes(key, *batch);
    std::lock_guard lock(m_mutex);
    const auto it = cache.constFind(key);
    // Another thread stored the same key meanwhile: its batch is returned and the size is not
    // added a second time.
    if (it != cache.constEnd())
        return *it;
    // The whole cache is dropped rather than single entries, so no order of use has to be tracked.
    // The count goes back to 0 with it, or the byte limit would be met again at each later insert.
    if (cache.size() >= CacheLimit || bytes + size > CacheByteLimit) {
        cache.clear();
        bytes = 0;
    }
    cache.insert(key, batch);
    bytes += size;
    return batch;
}

namespace {

std::shared_ptr<const TranslatedBatch> emitted(const QString& text, SqlDialect dialect, const SqlCatalogue* catalogue,
                                               const QString& systemDatabase, std::vector<LiteralKind> literalKinds = {})
{
    // Parsing stands outside the try, so its errors leave unchanged; only those of writing out may
    // get the text added below.
    const ParsedText parsed = parseText(text);
    try {
        auto emitter = Emitter::create(dialect, catalogue, systemDatabase);
        emitter->setLiteralKinds(std::move(literalKinds));
        return std::make_shared<const TranslatedBatch>(emitter->emitText(parsed));
    } catch (const ESqlTranslateError& e) {
        if (!e.near().isEmpty())
            throw;
        // Found while writing out: name the statement it is in.
        throw ESqlTranslateError(e.construct(), text.left(60).simplified());
    }
}

} // namespace

std::shared_ptr<const TranslatedBatch> SqlTranslator::translate(const QString& text, SqlDialect dialect, Caching caching) const
{
    // Index 1 is PostgreSQL and 0 is SQLite in the cache arrays and their byte counts; the other
    // methods use the same numbering.
    const int d = dialect == SqlDialect::PostgreSQL ? 1 : 0;
    if (auto batch = found(m_cache[d], text)) return batch;
    // Translated outside the lock: two threads may both translate a new text, and
    // the first one stored wins; the results are equal.
    return keep(m_cache[d], m_cacheBytes[d], text, emitted(text, dialect, m_catalogue.get(), m_systemDatabase), caching);
}

SqlTranslator::Lifted SqlTranslator::translateLifted(const QString& text, SqlDialect dialect, Caching caching) const
{
    const int d = dialect == SqlDialect::PostgreSQL ? 1 : 0;
    // The text as it stands is tried first: a hit saves the work of taking its values out, and its
    // translation still holds them, so no values go with it.
    if (auto batch = found(m_cache[d], text)) return {batch, {}};
    std::optional<LiftedText> lifted = this->lifted(text);
    if (!lifted) return {translate(text, dialect, caching), {}};
    // The form's key says how each value reads: the same form with other kinds of
    // values translates otherwise on PostgreSQL.
    QString key;
    for (LiteralKind k : lifted->kinds) key += QChar(u'0' + int(k));
    // The separator marks where the kinds end, so they can't run into a form that begins with
    // digits. Kinds numbered 1 and 2 give "12", the separator, then the form.
    key += QChar(0x1f) + lifted->text;
    std::shared_ptr<const TranslatedBatch> batch = found(m_liftedCache[d], key);
    if (!batch)
        batch = keep(m_liftedCache[d], m_liftedBytes[d], key,
                     emitted(lifted->text, dialect, m_catalogue.get(), m_systemDatabase, lifted->kinds), caching);
    // The values are moved out of this call's own copy; the one the thread remembers in lifted()
    // stays whole.
    return {std::move(batch), std::move(lifted->values)};
}

int64_t SqlTranslator::cachedBytes(SqlDialect dialect) const
{
    // Both sums are read under the lock, so the text cache and the form cache are seen at the same
    // moment.
    std::lock_guard lock(m_mutex);
    const int d = dialect == SqlDialect::PostgreSQL ? 1 : 0;
    return m_cacheBytes[d] + m_liftedBytes[d];
}

int SqlTranslator::cachedCount(SqlDialect dialect) const
{
    std::lock_guard lock(m_mutex);
    const int d = dialect == SqlDialect::PostgreSQL ? 1 : 0;
    return int(m_cache[d].size() + m_liftedCache[d].size());
}

std::optional<LiftedText> SqlTranslator::lifted(const QString& text) const
{
    // Per translator and thread: another translator's catalogue may take other values.
    thread_local uint64_t lastBy = 0;
    // Thread-local, so no lock is needed. A result of "nothing to take out" is remembered as well.
    thread_local QString lastText;
    thread_local std::optional<LiftedText> last;
    if (lastBy == m_serial && lastText == text) return last;
    // Set before the serial and the text: if the lifter throws, these still describe the earlier
    // result, and the failed text is not taken for a remembered one.
    last = LiteralLifter(m_catalogue.get()).lift(text);
    lastBy = m_serial;
    lastText = text;
    return last;
}

TableUse tablesOf(const Statement& s)
{
    TableCollector c;
    c.statement(s);
    return c.use;
}

TableUse SqlTranslator::tableUse(const QString& text) const
{
    // Each key holds the tables of its own text: a text seen before (one with
    // parameters, whose form is itself) needs no look for values to take out.
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_uses.constFind(text);
        if (it != m_uses.constEnd())
            return *it;
    }
    // The values taken out of a text name no table: texts of one form use the same ones.
    const std::optional<LiftedText> form = lifted(text);
    // Refers to the form or to the argument without a copy, so the form must live until the end of
    // the method.
    const QString& key = form ? form->text : text;
    // Without a form the key is the text itself, which was already looked up above.
    if (form) {
        std::lock_guard lock(m_mutex);
        const auto it = m_uses.constFind(key);
        if (it != m_uses.constEnd())
            return *it;
    }
    const ParsedText parsed = parseText(key);
    TableCollector c;
    for (const StatementPtr& s : parsed.statements)
        c.statement(*s);
    if (key.size() > CachedTextLimit) return c.use;
    int64_t bytes = 2 * key.size() + 96;
    for (const QStringList* l : {&c.use.read, &c.use.written, &c.use.functions})
        for (const QString& n : *l) bytes += 2 * n.size() + 32;
    std::lock_guard lock(m_mutex);
    if (m_uses.size() >= CacheLimit || m_useBytes + bytes > CacheByteLimit) {
        m_uses.clear();
        m_useBytes = 0;
    }
    // Another thread may have added the key during the parse; adding its bytes again would make
    // the count drift from what the map holds.
    if (!m_uses.contains(key)) {
        m_uses.insert(key, c.use);
        m_useBytes += bytes;
    }
    return c.use;
}

TranslatedExpression SqlTranslator::translateExpression(const QString& text, const QStringList& tables,
                                                        SqlDialect dialect) const
{
    ParsedExpressionTree tree = parseExpressionText(text);
    // Refused before anything is written out, since a subquery could read tables outside the given
    // list.
    if (hasSubquery(*tree.expr))
        throw ESqlTranslateError(QStringLiteral("条件表达式中的子查询"), text.left(40));
    if (!m_catalogue)
        throw ESqlTranslateError(QStringLiteral("没有表结构目录，无法核对条件表达式的列"), text.left(40));
    Scope scope;
    scope.strict = true;
    for (const QString& t : tables) {
        if (!m_catalogue->hasTable(t))
            throw ESqlTranslateError(QStringLiteral("未知的表 %1").arg(t), QString());
        Source s;
        // The table's name serves as its alias, so the expression may qualify a column as
        // T.Column.
        s.alias = t;
        s.table = t;
        scope.sources.push_back(s);
    }
    TranslatedExpression out;
    out.sql = Emitter::create(dialect, m_catalogue.get(), m_systemDatabase)->emitStandalone(*tree.expr, scope).sql;
    out.parameterNames = tree.parameterNames;
    out.parameterCount = int(tree.parameterNames.size());
    return out;
}

} // namespace orvia::sql
