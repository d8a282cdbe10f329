/*
 * Turns T-SQL text into a tree of statements, queries and expressions by recursive descent over
 * the token list, and reports what it does not accept by throwing ESqlTranslateError. The methods
 * share one position, m_pos, and collect parameters in m_parameterNames as they meet them.
 * Expressions descend from orExpr to primary, one method for each level of precedence, and come
 * back to query for subqueries. Reading runs forward except for common table expressions, whose
 * tokens are read again at each place that names them. changeTargetSource works afterwards, on a
 * finished Statement.
 */
#include "platform/db/sql/SqlParser.h"

#include "platform/db/sql/SqlError.h"

namespace orvia::sql {

namespace {

// Words that end an expression or a select item where an alias could otherwise follow.
bool isReservedWord(const Token& t)
{
    // "BEGIN SELECT a FROM t END" shows the need: without END in this list, t would take it as an
    // alias and block() would miss its end. A keyword that may newly follow a table or select item
    // belongs here too.
    static const char* const words[] = {
        "SELECT", "FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT", "ON", "JOIN",
        "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER", "AND", "OR", "NOT", "AS", "INTO", "VALUES", "SET",
        "WHEN", "THEN", "ELSE", "END", "IS", "IN", "LIKE", "BETWEEN", "CASE", "NULL", "EXISTS", "ASC", "DESC",
        "BY", "DISTINCT", "TOP", "IF", "BEGIN", "DELETE", "UPDATE", "INSERT", "CREATE", "DROP", "WITH", "ESCAPE",
        "EXEC", "EXECUTE", "DECLARE", "COMPUTE", "OPTION", "FOR", "GO", "ALL", "PERCENT", "TRUNCATE", "PRINT",
        "RETURN", "WHILE", "OVER", "COLLATE"};
    // Brackets or quotes make a keyword an ordinary name again, so [Order] can follow an
    // expression as its alias where a bare ORDER ends the item.
    if (t.type != TokenType::Name || t.quoted || t.temp)
        return false;
    for (const char* w : words)
        if (t.isKeyword(w))
            return true;
    return false;
}

// One instance serves one text and one parse call. Errors leave by exception with m_pos wherever
// it stood, so an instance that has thrown cannot be used to go on parsing.
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text), m_tokens(tokenize(text)) {}

    // Semicolons are skipped wherever a statement could start, so they may be repeated or left
    // out: "SELECT 1 SELECT 2" gives two statements, because SELECT is reserved and cannot become
    // the alias of 1. A text of semicolons alone fails as empty.
    ParsedText parseAll()
    {
        ParsedText out;
        while (!at(TokenType::End)) {
            if (peek().isOperator(";")) {
                ++m_pos;
                continue;
            }
            out.statements.push_back(statement());
        }
        if (out.statements.empty())
            fail(QStringLiteral("空的SQL文本"));
        out.parameterNames = m_parameterNames;
        return out;
    }

    // The whole text must be one expression: "a + 1 b" stops after the 1 and fails on b, since
    // aliases belong to select items and not to expressions.
    ParsedExpressionTree parseExpressionOnly()
    {
        ParsedExpressionTree out;
        out.expr = expression();
        if (!at(TokenType::End))
            fail(QStringLiteral("表达式后多余的内容"));
        out.parameterNames = m_parameterNames;
        return out;
    }

private:
    // Held by reference for the excerpts in error messages, so the text must outlive the parser.
    const QString& m_text;
    // Filled by the constructor and not changed later, which lets methods keep a Token reference
    // while m_pos moves on. The last token has to be an End: peek() clamps to it and the reading
    // loops stop at it.
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    // One entry for each place a parameter stands, in reading order; the index of an entry is the
    // number stored in its Expr. The list is cut back for a while when a common table is read
    // again.
    QStringList m_parameterNames;
    int m_depth = 0;

    // The common table expressions of the statement being read. Each is read
    // again where it is named and stands there as a derived table, so that the
    // emitters and the table rules see an ordinary query: the tables it reads
    // are the reads of every statement that names it.
    struct CommonTable {
        QString name;
        QStringList columns;
        // A half-open range: bodyEnd is the index of the closing parenthesis.
        size_t bodyStart = 0, bodyEnd = 0; // the tokens of its query
        // How many parameters were read before the body, which is also the number its first
        // parameter gets.
        int firstParameter = 0;
    };
    // Must not grow or shrink while a body is being read again, because inlinedCommonTable holds a
    // reference into it. This works because query() never reads a WITH.
    std::vector<CommonTable> m_commonTables;
    size_t m_visibleCommonTables = 0; // a body sees only the ones before it
    // A total over the whole text: it is not set back when a statement's common tables are
    // forgotten.
    size_t m_inlinedTokens = 0;

    // Bounds the nesting of expressions and queries, so that a hostile text cannot
    // exhaust the stack.
    struct Nesting {
        Parser& parser;
        explicit Nesting(Parser& p) : parser(p)
        {
            // One pair of parentheses costs three levels, one each in expression, notExpr and
            // unary. A bare expression inside 65 pairs reaches 198 and passes; with 66 pairs it
            // reaches 201 and fails.
            if (++parser.m_depth > 200)
                parser.fail(QStringLiteral("嵌套层数过多"));
        }
        ~Nesting() { --parser.m_depth; }
    };

    // Looking past the end gives the last token again, so callers can test peek(1) without
    // checking how much is left.
    const Token& peek(size_t ahead = 0) const
    {
        const size_t i = std::min(m_pos + ahead, m_tokens.size() - 1);
        return m_tokens[i];
    }
    bool at(TokenType type) const { return peek().type == type; }
    bool atKeyword(const char* word, size_t ahead = 0) const { return peek(ahead).isKeyword(word); }
    bool atOperator(const char* op) const { return peek().isOperator(op); }
    // Moves on even at the last token, so m_pos can pass the end of the list; peek() and failAt()
    // clamp it for that reason.
    const Token& take() { return m_tokens[std::min(m_pos++, m_tokens.size() - 1)]; }

    bool acceptKeyword(const char* word)
    {
        if (!atKeyword(word))
            return false;
        ++m_pos;
        return true;
    }
    bool acceptOperator(const char* op)
    {
        if (!atOperator(op))
            return false;
        ++m_pos;
        return true;
    }

    [[noreturn]] void fail(const QString& construct) const { failAt(m_pos, construct); }
    // The excerpt starts at the given token and spans at most 40 characters of source, with runs
    // of white space and line breaks folded into single spaces. Pass an earlier index when the
    // cause lies behind m_pos.
    [[noreturn]] void failAt(size_t token, const QString& construct) const
    {
        const Token& t = m_tokens[std::min(token, m_tokens.size() - 1)];
        throw ESqlTranslateError(construct, m_text.mid(t.position, 40).simplified());
    }

    void expectKeyword(const char* word)
    {
        if (!acceptKeyword(word))
            fail(QStringLiteral("此处应为 %1").arg(QLatin1String(word)));
    }
    void expectOperator(const char* op)
    {
        if (!acceptOperator(op))
            fail(QStringLiteral("此处应为 \"%1\"").arg(QLatin1String(op)));
    }

    // Reserved words are accepted here, since the callers ask only where nothing but a name can
    // stand. Where a name is optional, atAlias() has to be asked first.
    QString name()
    {
        const Token& t = peek();
        if (t.type != TokenType::Name || t.temp)
            fail(QStringLiteral("此处应为名称"));
        ++m_pos;
        return t.text;
    }

    // ---- statements ----

    StatementPtr statement()
    {
        Nesting guard(*this);
        const int firstParameter = int(m_parameterNames.size());
        const int position = peek().position;
        StatementPtr s = statementBody();
        s->position = position;
        s->firstParameter = firstParameter;
        if (s->type != StatementType::If) // an IF keeps the range of its condition
            s->endParameter = int(m_parameterNames.size());
        return s;
    }

    // Chooses by the first token without consuming it; each method called expects its own keyword
    // again. The refusals with their own message must stay above the general test for a name,
    // which would otherwise catch them. An opening parenthesis can only begin a query here.
    StatementPtr statementBody()
    {
        const Token& t = peek();
        if (t.isKeyword("SELECT") || t.isOperator("(")) {
            auto s = std::make_unique<Statement>();
            s->type = StatementType::Select;
            s->query = query(true);
            return s;
        }
        if (t.isKeyword("INSERT"))
            return insertStatement();
        if (t.isKeyword("UPDATE"))
            return updateStatement();
        if (t.isKeyword("DELETE"))
            return deleteStatement();
        if (t.isKeyword("IF"))
            return ifStatement();
        if (t.isKeyword("BEGIN"))
            return block();
        if (t.isKeyword("CREATE"))
            return createStatement();
        if (t.isKeyword("DROP"))
            return dropStatement();
        if (t.isKeyword("EXEC") || t.isKeyword("EXECUTE"))
            fail(QStringLiteral("SQL文本中的 EXEC 过程调用"));
        if (t.isKeyword("DECLARE") || t.type == TokenType::Variable)
            fail(QStringLiteral("变量 (DECLARE / @变量)"));
        if (t.isKeyword("TRUNCATE"))
            fail(QStringLiteral("TRUNCATE TABLE"));
        if (t.isKeyword("WITH"))
            return withStatement();
        if (t.type == TokenType::Name)
            fail(QStringLiteral("语句 %1").arg(t.text.toUpper()));
        fail(QStringLiteral("此处应为语句"));
    }

    // Reads each body once where it is written, to check it, find its end and number its
    // parameters, and throws that tree away. The statement after the list is then parsed with all
    // the names visible, and tableRef puts a fresh copy of the body wherever one is named.
    StatementPtr withStatement()
    {
        expectKeyword("WITH");
        if (!m_commonTables.empty())
            fail(QStringLiteral("嵌套的 WITH"));
        do {
            CommonTable c;
            c.name = name();
            for (const CommonTable& other : m_commonTables)
                if (other.name.compare(c.name, Qt::CaseInsensitive) == 0)
                    fail(QStringLiteral("重复的公用表表达式 %1").arg(c.name));
            if (acceptOperator("(")) {
                do
                    c.columns << name();
                while (acceptOperator(","));
                expectOperator(")");
            }
            expectKeyword("AS");
            expectOperator("(");
            c.bodyStart = m_pos;
            c.firstParameter = int(m_parameterNames.size());
            // While a body is read, only the tables before it count, so in "WITH a AS (...), b AS
            // (...)" b can name a, but a cannot name b.
            m_visibleCommonTables = m_commonTables.size();
            // The result is dropped on purpose: what counts is that m_pos stops at the closing
            // parenthesis and that the body's parameters enter m_parameterNames exactly once, in
            // the order of the text.
            query(false);
            c.bodyEnd = m_pos;
            expectOperator(")");
            m_commonTables.push_back(std::move(c));
        } while (acceptOperator(","));
        m_visibleCommonTables = m_commonTables.size();
        // Clears the names when the method is left, so that the next statement does not see them.
        // The check of the changed table below still needs them, which is why this happens at
        // scope end and not right after parsing.
        struct Forget {
            Parser& p;
            ~Forget()
            {
                p.m_commonTables.clear();
                p.m_visibleCommonTables = 0;
            }
        } forget{*this};
        const Token& t = peek();
        if (!(t.isKeyword("SELECT") || t.isKeyword("INSERT") || t.isKeyword("UPDATE") || t.isKeyword("DELETE")))
            fail(QStringLiteral("WITH 后应为 SELECT、INSERT、UPDATE 或 DELETE"));
        const size_t start = m_pos;
        StatementPtr s = statementBody();
        // A common table exists only as a copied query, so there is no table that an INSERT,
        // UPDATE or DELETE could change through its name. The error points to the start of the
        // statement, since m_pos is already past it.
        if (s->type != StatementType::Select && commonTable(s->table))
            failAt(start, QStringLiteral("通过公用表表达式 %1 修改数据").arg(s->table.name));
        return s;
    }

    // Names of temporary tables, of the tempdb catalogue and of the system database never stand
    // for a common table. Of the rest only the first m_visibleCommonTables entries are compared,
    // without regard to case.
    const CommonTable* commonTable(const TableName& t) const
    {
        if (t.temp || t.tempCatalogue || t.systemDatabase)
            return nullptr;
        for (size_t i = 0; i < m_visibleCommonTables; ++i)
            if (m_commonTables[i].name.compare(t.name, Qt::CaseInsensitive) == 0)
                return &m_commonTables[i];
        return nullptr;
    }

    // The query of a common table read again where it is named, its
    // parameters numbered as where it was written.
    QueryPtr inlinedCommonTable(const CommonTable& c)
    {
        m_inlinedTokens += c.bodyEnd - c.bodyStart;
        // Two references to the table before, in each of a chain of common tables, double the work
        // at every step, and the nesting guard does not see that. The count adds the body's tokens
        // at each use: a body of 10000 tokens passes five times and fails at the sixth.
        if (m_inlinedTokens > 50000)
            fail(QStringLiteral("公用表表达式展开后过长"));
        const size_t resume = m_pos;
        const size_t visible = m_visibleCommonTables;
        const QStringList names = m_parameterNames;
        m_pos = c.bodyStart;
        // The index of c itself, so the copy sees just the tables before it, as when it was first
        // read. Its own name is not looked up either, so the expansion cannot run in a circle.
        m_visibleCommonTables = size_t(&c - m_commonTables.data());
        m_parameterNames = names.mid(0, c.firstParameter);
        QueryPtr q = query(false);
        // The full list comes back, dropping the names the copy added; they are already in it from
        // the first reading.
        m_parameterNames = names;
        m_visibleCommonTables = visible;
        m_pos = resume;
        if (!c.columns.isEmpty()) {
            // Only the first member gets the names, because a UNION, EXCEPT or INTERSECT takes its
            // column names from its first SELECT.
            SelectCore& first = q->cores.front();
            if (first.items.size() != size_t(c.columns.size()))
                failAt(c.bodyStart, QStringLiteral("公用表表达式 %1 的列数与列名个数不同").arg(c.name));
            for (size_t k = 0; k < first.items.size(); ++k) {
                // A star is one item here but may stand for many columns, so a matching count
                // proves nothing and there is no single column to name.
                if (first.items[k].expr->kind == ExprKind::Star)
                    failAt(c.bodyStart, QStringLiteral("公用表表达式 %1 的列名列表与 *").arg(c.name));
                first.items[k].alias = c.columns[int(k)];
            }
        }
        return q;
    }

    // The statements go into thenBranch, which stays empty for "BEGIN END". END is tested before a
    // statement is read, and the end of the text inside the loop means that it is missing.
    StatementPtr block()
    {
        expectKeyword("BEGIN");
        if (atKeyword("TRAN") || atKeyword("TRANSACTION"))
            fail(QStringLiteral("SQL文本中的事务语句"));
        auto s = std::make_unique<Statement>();
        s->type = StatementType::Block;
        for (;;) {
            if (acceptOperator(";"))
                continue;
            if (acceptKeyword("END"))
                break;
            if (at(TokenType::End))
                fail(QStringLiteral("BEGIN 没有对应的 END"));
            s->thenBranch.push_back(statement());
        }
        return s;
    }

    StatementPtr ifStatement()
    {
        expectKeyword("IF");
        auto s = std::make_unique<Statement>();
        s->type = StatementType::If;
        if (acceptKeyword("NOT"))
            s->ifNotExists = true;
        if (!acceptKeyword("EXISTS"))
            fail(QStringLiteral("IF 后只支持 [NOT] EXISTS (查询)"));
        expectOperator("(");
        s->query = query(false);
        // Must be set before the branch is read. In "IF EXISTS (SELECT a FROM t WHERE b = ?)
        // DELETE FROM t WHERE c = ?" the IF covers 0 to 1, and the DELETE gets 1 to 2 from its own
        // statement() call.
        expectOperator(")");
        // The condition's parameters belong to the condition query alone.
        s->endParameter = int(m_parameterNames.size());
        s->thenBranch.push_back(statement());
        // Allows a semicolon between the branch and ELSE. Where no ELSE follows it is still
        // consumed, which costs nothing, as it only separates statements. With nested IFs the
        // innermost one takes the ELSE.
        acceptOperator(";");
        if (acceptKeyword("ELSE"))
            s->elseBranch.push_back(statement());
        return s;
    }

    // Collects the dotted parts first and then takes them off from the right: object, schema,
    // database. "master..sysobjects" becomes "master", an empty part and "sysobjects"; the empty
    // schema passes, and master is accepted because the object is one of the two compatibility
    // views.
    TableName tableName()
    {
        // [server.][database.][schema.]object; only dbo (or an empty schema) and, for the
        // compatibility views, master are allowed.
        QStringList parts;
        bool temp = false;
        const int position = peek().position;
        for (;;) {
            const Token& t = peek();
            if (t.type != TokenType::Name)
                fail(QStringLiteral("此处应为表名"));
            ++m_pos;
            parts << t.text;
            temp = t.temp;
            // A temporary name ends the path at once, whatever follows it.
            if (temp || !atOperator("."))
                break;
            ++m_pos;
            while (acceptOperator(".")) // "master..sysobjects"
                parts << QString();
        }
        TableName out;
        out.name = parts.takeLast();
        out.temp = temp;
        const bool compatibilityView = out.name.compare(u"sysobjects", Qt::CaseInsensitive) == 0
                                       || out.name.compare(u"syscolumns", Qt::CaseInsensitive) == 0;
        if (!parts.isEmpty()) {
            const QString schema = parts.takeLast();
            if (!schema.isEmpty() && schema.compare(u"dbo", Qt::CaseInsensitive) != 0)
                throw ESqlTranslateError(QStringLiteral("架构限定名 %1").arg(schema), m_text.mid(position, 40));
        }
        // Comes before the general database test, which would refuse this name. Exactly one part
        // may be left over, so a server name in front of it is still an error.
        if (!parts.isEmpty() && parts.size() == 1 && parts.front().compare(u"VQSystem", Qt::CaseInsensitive) == 0 && !temp) {
            // The system database the installation keeps beside its account sets.
            out.systemDatabase = true;
            return out;
        }
        if (!parts.isEmpty()) {
            const QString database = parts.takeLast();
            // Only sysobjects is accepted from tempdb. The flag tells that lookup apart from the
            // same view of the current database, whose name is equal.
            const bool tempCatalogue = database.compare(u"tempdb", Qt::CaseInsensitive) == 0
                                       && out.name.compare(u"sysobjects", Qt::CaseInsensitive) == 0;
            out.tempCatalogue = tempCatalogue;
            // What is left needs three things together: a compatibility view, master as its
            // database and no server part in front.
            if (!tempCatalogue
                && (!compatibilityView || database.compare(u"master", Qt::CaseInsensitive) != 0 || !parts.isEmpty()))
                throw ESqlTranslateError(QStringLiteral("跨数据库引用 %1.%2").arg(database, out.name),
                                         m_text.mid(position, 40));
        }
        return out;
    }

    StatementPtr insertStatement()
    {
        expectKeyword("INSERT");
        acceptKeyword("INTO");
        auto s = std::make_unique<Statement>();
        s->type = StatementType::Insert;
        s->table = tableName();
        // The parenthesis can open a column list or a query. One token further decides: "(SELECT"
        // is left for the query branch below, anything else is read as column names.
        if (atOperator("(") && !(peek(1).isKeyword("SELECT"))) {
            ++m_pos;
            do
                s->columns << name();
            while (acceptOperator(","));
            expectOperator(")");
        }
        if (acceptKeyword("VALUES")) {
            do {
                expectOperator("(");
                std::vector<ExprPtr> row;
                do
                    row.push_back(expression());
                while (acceptOperator(","));
                expectOperator(")");
                s->values.push_back(std::move(row));
            } while (acceptOperator(","));
        } else if (atKeyword("SELECT") || atOperator("(")) {
            s->query = query(false);
        } else if (atKeyword("DEFAULT")) {
            fail(QStringLiteral("INSERT ... DEFAULT VALUES"));
        } else if (atKeyword("EXEC") || atKeyword("EXECUTE")) {
            fail(QStringLiteral("INSERT ... EXEC"));
        } else {
            fail(QStringLiteral("此处应为 VALUES 或 SELECT"));
        }
        return s;
    }

    // The target may be an alias explained only by the FROM clause, as in "UPDATE a SET x = 1 FROM
    // T a". It is stored as written, and changeTargetSource finds the table behind it.
    StatementPtr updateStatement()
    {
        expectKeyword("UPDATE");
        if (atKeyword("TOP"))
            fail(QStringLiteral("UPDATE TOP"));
        auto s = std::make_unique<Statement>();
        s->type = StatementType::Update;
        s->table = tableName();
        expectKeyword("SET");
        do {
            if (at(TokenType::Variable))
                fail(QStringLiteral("变量赋值 (SET @变量)"));
            Assignment a;
            a.column = name();
            // The first name was a qualifier, so it is replaced by the column that follows;
            // Assignment keeps the column alone.
            if (acceptOperator(".")) // SET t.col = ...
                a.column = name();
            expectOperator("=");
            a.value = expression();
            s->assignments.push_back(std::move(a));
        } while (acceptOperator(","));
        if (acceptKeyword("FROM")) {
            do
                s->from.push_back(fromItem());
            while (acceptOperator(","));
        }
        if (acceptKeyword("WHERE"))
            s->where = expression();
        return s;
    }

    StatementPtr deleteStatement()
    {
        expectKeyword("DELETE");
        if (atKeyword("TOP"))
            fail(QStringLiteral("DELETE TOP"));
        auto s = std::make_unique<Statement>();
        s->type = StatementType::Delete;
        // This FROM is optional and only introduces the target. A second one lists the sources, so
        // "DELETE FROM a FROM T a" and "DELETE a FROM T a" give the same tree.
        acceptKeyword("FROM");
        s->table = tableName();
        if (acceptKeyword("FROM")) {
            do
                s->from.push_back(fromItem());
            while (acceptOperator(","));
        }
        if (acceptKeyword("WHERE"))
            s->where = expression();
        return s;
    }

    // The name is lowered so that later comparisons need one spelling. "DECIMAL(18, 2)" gives
    // decimal with length 18 and scale 2; for MAX the length is -2, which readers of TypeName must
    // treat as a marker and not as a size.
    TypeName typeName()
    {
        TypeName t;
        t.name = name().toLower();
        if (acceptOperator("(")) {
            if (acceptKeyword("MAX")) {
                t.length = -2;
            } else {
                const Token& n = take();
                if (n.type != TokenType::Number)
                    fail(QStringLiteral("类型长度"));
                t.length = n.text.toInt();
                if (acceptOperator(",")) {
                    const Token& sc = take();
                    if (sc.type != TokenType::Number)
                        fail(QStringLiteral("类型小数位"));
                    t.scale = sc.text.toInt();
                }
            }
            expectOperator(")");
        }
        return t;
    }

    StatementPtr createStatement()
    {
        expectKeyword("CREATE");
        if (!acceptKeyword("TABLE"))
            fail(QStringLiteral("CREATE %1").arg(peek().text.toUpper()));
        auto s = std::make_unique<Statement>();
        s->type = StatementType::CreateTemp;
        s->table = tableName();
        if (!s->table.temp)
            fail(QStringLiteral("创建永久表"));
        expectOperator("(");
        do {
            ColumnDef c;
            c.name = name();
            c.type = typeName();
            // NULL and NOT NULL may follow the type. Another word, such as DEFAULT or PRIMARY,
            // ends the loop and is refused below, because ColumnDef is given nothing but a name, a
            // type and notNull.
            for (;;) {
                if (acceptKeyword("NULL"))
                    continue;
                if (atKeyword("NOT") && peek(1).isKeyword("NULL")) {
                    m_pos += 2;
                    c.notNull = true;
                    continue;
                }
                break;
            }
            if (!atOperator(",") && !atOperator(")"))
                fail(QStringLiteral("临时表列定义中的约束或默认值"));
            s->columnDefs.push_back(std::move(c));
        } while (acceptOperator(","));
        expectOperator(")");
        return s;
    }

    // Takes a single temporary table. In a list, the comma after the first name is left over and
    // then refused as the start of a statement.
    StatementPtr dropStatement()
    {
        expectKeyword("DROP");
        if (!acceptKeyword("TABLE"))
            fail(QStringLiteral("DROP %1").arg(peek().text.toUpper()));
        auto s = std::make_unique<Statement>();
        s->type = StatementType::DropTemp;
        s->table = tableName();
        if (!s->table.temp)
            fail(QStringLiteral("删除永久表"));
        return s;
    }

    // ---- queries ----

    // topLevel: ORDER BY, COMPUTE and FOR may follow.
    QueryPtr query(bool topLevel)
    {
        Nesting guard(*this);
        auto q = std::make_unique<Query>();
        q->cores.push_back(selectCoreOrParenthesised(*q));
        for (;;) {
            QString op;
            if (acceptKeyword("UNION"))
                op = acceptKeyword("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
            else if (acceptKeyword("EXCEPT"))
                op = QStringLiteral("EXCEPT");
            else if (acceptKeyword("INTERSECT"))
                op = QStringLiteral("INTERSECT");
            else
                break;
            q->setOperators << op;
            q->cores.push_back(selectCoreOrParenthesised(*q));
        }
        // Read after the last member, so the order applies to the combined result and is stored on
        // the Query, not on a core.
        if (acceptKeyword("ORDER")) {
            expectKeyword("BY");
            do {
                OrderItem item;
                item.expr = expression();
                if (acceptKeyword("DESC"))
                    item.descending = true;
                else
                    acceptKeyword("ASC");
                q->orderBy.push_back(std::move(item));
            } while (acceptOperator(","));
        }
        if (atKeyword("COMPUTE"))
            fail(QStringLiteral("COMPUTE"));
        if (atKeyword("FOR"))
            fail(QStringLiteral("FOR XML / FOR BROWSE"));
        if (atKeyword("OPTION"))
            fail(QStringLiteral("OPTION 查询提示"));
        (void)topLevel;
        return q;
    }

    SelectCore selectCoreOrParenthesised(Query& owner)
    {
        if (atOperator("(")) {
            // "(SELECT ...) UNION ..." : a parenthesised query as one member.
            ++m_pos;
            QueryPtr inner = query(false);
            expectOperator(")");
            // The parentheses vanish and the one core inside moves up. A set operation or an ORDER
            // BY inside them has no place in a SelectCore and would be lost, so it is refused.
            if (inner->cores.size() != 1 || !inner->orderBy.empty())
                fail(QStringLiteral("括号内的复合查询作为集合成员"));
            return std::move(inner->cores.front());
        }
        (void)owner;
        return selectCore();
    }

    SelectCore selectCore()
    {
        SelectCore core;
        core.position = peek().position;
        expectKeyword("SELECT");
        if (acceptKeyword("DISTINCT"))
            core.distinct = true;
        else
            acceptKeyword("ALL");
        if (acceptKeyword("TOP")) {
            // Without parentheses only a plain number is taken. Calling expression() for "TOP 10 *
            // FROM t" would read the star as a multiplication and then fail on FROM.
            if (acceptOperator("(")) {
                core.top = expression();
                expectOperator(")");
            } else {
                const Token& n = take();
                if (n.type != TokenType::Number)
                    fail(QStringLiteral("TOP 后应为数字"));
                auto e = std::make_unique<Expr>();
                e->kind = ExprKind::Number;
                e->text = n.text;
                core.top = std::move(e);
            }
            if (acceptKeyword("PERCENT"))
                core.topPercent = true;
            if (atKeyword("WITH"))
                fail(QStringLiteral("TOP n WITH TIES"));
        }
        do
            core.items.push_back(selectItem());
        while (acceptOperator(","));
        if (acceptKeyword("INTO")) {
            core.into = tableName();
            // Only temporary tables may be created, here as in createStatement.
            if (!core.into->temp)
                fail(QStringLiteral("SELECT ... INTO 永久表"));
        }
        if (acceptKeyword("FROM")) {
            do
                core.from.push_back(fromItem());
            while (acceptOperator(","));
        }
        if (acceptKeyword("WHERE"))
            core.where = expression();
        if (acceptKeyword("GROUP")) {
            expectKeyword("BY");
            if (atKeyword("ALL"))
                fail(QStringLiteral("GROUP BY ALL"));
            do
                core.groupBy.push_back(expression());
            while (acceptOperator(","));
            if (atKeyword("WITH"))
                fail(QStringLiteral("GROUP BY ... WITH ROLLUP/CUBE"));
        }
        if (acceptKeyword("HAVING"))
            core.having = expression();
        return core;
    }

    // A reserved word is more likely the next clause than an alias, so it does not count. Quoted
    // names count whatever they spell.
    bool atAlias() const
    {
        const Token& t = peek();
        return t.type == TokenType::Name && !t.temp && !isReservedWord(t);
    }

    SelectItem selectItem()
    {
        SelectItem item;
        if (at(TokenType::Variable))
            fail(QStringLiteral("变量赋值 (SELECT @变量 = ...)"));
        // alias = expr
        if (peek().type == TokenType::Name && !peek().temp && !isReservedWord(peek()) && peek(1).isOperator("=")) {
            item.alias = take().text;
            ++m_pos;
            item.expr = expression();
            return item;
        }
        // 'alias' = expr
        if (peek().type == TokenType::String && peek(1).isOperator("=")) {
            item.alias = take().text;
            ++m_pos;
            item.expr = expression();
            return item;
        }
        item.expr = expression();
        // After AS even a reserved word is taken, since nothing else can stand there. Without AS
        // only an unreserved name or a string literal counts as an alias.
        if (acceptKeyword("AS")) {
            const Token& t = take();
            if (t.type != TokenType::Name && t.type != TokenType::String)
                fail(QStringLiteral("AS 后应为别名"));
            item.alias = t.text;
        } else if (atAlias()) {
            item.alias = take().text;
        } else if (peek().type == TokenType::String) {
            item.alias = take().text;
        }
        return item;
    }

    // Fills one of three forms: derived for a query in parentheses or a common table, nested for a
    // join in parentheses, otherwise table. Code that reads a TableRef has to ask for derived and
    // nested before it uses table.
    TableRef tableRef()
    {
        TableRef ref;
        ref.position = peek().position;
        if (acceptOperator("(")) {
            if (atKeyword("SELECT") || atOperator("(")) {
                ref.derived = query(false);
            } else { // (A JOIN B ON ...)
                ref.nested = std::make_unique<FromItem>(fromItem());
                if (ref.nested->joins.empty())
                    fail(QStringLiteral("括号内应为连接"));
            }
            expectOperator(")");
        } else {
            // A hint without WITH straight after the table name, as in "t (NOLOCK)", looks the
            // same as a call and is refused here too.
            if (peek().type == TokenType::Name && peek(1).isOperator("("))
                fail(QStringLiteral("表值函数 %1").arg(peek().text));
            ref.table = tableName();
            if (const CommonTable* c = commonTable(ref.table)) {
                ref.derived = inlinedCommonTable(*c);
                // The common table's name becomes the alias, so that columns written as c.a still
                // find their source. An alias written after it replaces this one just below.
                ref.alias = c->name;
                ref.table = TableName();
            }
        }
        if (acceptKeyword("AS"))
            ref.alias = name();
        else if (atAlias() && !atKeyword("WITH"))
            ref.alias = take().text;
        // WITH counts as a hint list only before a parenthesis. Otherwise it stays unread, since
        // it may begin the next statement. The hints are checked and then dropped; the TableRef
        // does not record them.
        if (atKeyword("WITH") && peek(1).isOperator("(")) {
            // Table hints only steer locking; NOLOCK and friends change nothing in the result.
            m_pos += 2;
            do {
                const QString hint = name().toUpper();
                static const QStringList allowed = {QStringLiteral("NOLOCK"), QStringLiteral("READUNCOMMITTED"),
                                                    QStringLiteral("ROWLOCK"), QStringLiteral("READPAST")};
                if (!allowed.contains(hint))
                    fail(QStringLiteral("表提示 %1").arg(hint));
            } while (acceptOperator(","));
            expectOperator(")");
        }
        if (ref.derived && ref.alias.isEmpty())
            fail(QStringLiteral("派生表缺少别名"));
        return ref;
    }

    FromItem fromItem()
    {
        FromItem item;
        item.table = tableRef();
        item.joins = joins();
        return item;
    }

    bool atJoin() const
    {
        return atKeyword("JOIN") || atKeyword("INNER") || atKeyword("LEFT") || atKeyword("RIGHT") || atKeyword("FULL")
               || atKeyword("CROSS");
    }

    // Reads joins until a token that starts none. The result is a list in source order, each join
    // applying to all that stands before it; only delayed ON clauses lead to nesting.
    std::vector<Join> joins()
    {
        Nesting guard(*this);
        std::vector<Join> out;
        for (;;) {
            Join j;
            // The sum is never zero, so the last operand only serves to step over both words, and
            // only after both have been seen.
            if (acceptKeyword("JOIN") || (atKeyword("INNER") && peek(1).isKeyword("JOIN") && (m_pos += 2))) {
                j.type = JoinType::Inner;
            } else if (atKeyword("LEFT") || atKeyword("RIGHT") || atKeyword("FULL")) {
                j.type = atKeyword("LEFT") ? JoinType::Left : atKeyword("RIGHT") ? JoinType::Right : JoinType::Full;
                ++m_pos;
                acceptKeyword("OUTER");
                expectKeyword("JOIN");
            } else if (atKeyword("CROSS")) {
                ++m_pos;
                if (atKeyword("APPLY"))
                    fail(QStringLiteral("CROSS APPLY"));
                expectKeyword("JOIN");
                j.type = JoinType::Cross;
            } else if (atKeyword("OUTER") && peek(1).isKeyword("APPLY")) {
                fail(QStringLiteral("OUTER APPLY"));
            } else {
                break;
            }
            j.table = tableRef();
            if (j.type != JoinType::Cross) {
                // In "A JOIN B JOIN C ON x ON y" the first join meets JOIN where its ON should be.
                // B becomes the first table of a nested item, the inner call reads "JOIN C ON x"
                // and stops at the second ON, and that one is read here: A JOIN (B JOIN C ON x) ON
                // y.
                if (!atKeyword("ON") && atJoin()) {
                    // The ON clauses come after the joins they enclose.
                    auto nested = std::make_unique<FromItem>();
                    nested->table = std::move(j.table);
                    nested->joins = joins();
                    j.table = TableRef();
                    j.table.position = nested->table.position;
                    j.table.nested = std::move(nested);
                }
                expectKeyword("ON");
                j.on = expression();
            }
            out.push_back(std::move(j));
        }
        return out;
    }

    // ---- expressions ----

    ExprPtr make(ExprKind kind, QString text = {})
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->text = std::move(text);
        e->position = peek().position;
        return e;
    }

    // Operator chains nest to the left; their length is bounded like the nesting.
    static constexpr int MaxChain = 4000;

    // Such chains grow in a loop, so the Nesting guard does not count them, yet the tree gets one
    // level deeper with each operator and freeing it recurses that far. "a + b + c" has chain 2.
    // Only the left side is counted, since that is where the loops add depth.
    ExprPtr binary(QString op, ExprPtr left, ExprPtr right)
    {
        const int chain = left->kind == ExprKind::Binary ? left->chain + 1 : 1;
        if (chain > MaxChain)
            fail(QStringLiteral("运算式过长"));
        auto e = std::make_unique<Expr>();
        e->chain = chain;
        e->kind = ExprKind::Binary;
        e->text = std::move(op);
        e->position = left->position;
        e->args.push_back(std::move(left));
        e->args.push_back(std::move(right));
        return e;
    }

    // The entry for any full expression, also inside parentheses and argument lists. Later methods
    // bind tighter: "a OR b AND NOT c = 1 + 2 * 3" reads as a OR (b AND (NOT (c = (1 + (2 *
    // 3))))).
    ExprPtr expression()
    {
        Nesting guard(*this);
        return orExpr();
    }

    ExprPtr orExpr()
    {
        ExprPtr left = andExpr();
        while (acceptKeyword("OR"))
            left = binary(QStringLiteral("OR"), std::move(left), andExpr());
        return left;
    }

    ExprPtr andExpr()
    {
        ExprPtr left = notExpr();
        while (acceptKeyword("AND"))
            left = binary(QStringLiteral("AND"), std::move(left), notExpr());
        return left;
    }

    // NOT covers a whole comparison, so "NOT a = 1" means NOT (a = 1). It calls itself for a
    // repeated NOT, which is why it carries a guard of its own.
    ExprPtr notExpr()
    {
        Nesting guard(*this);
        if (atKeyword("NOT") && !peek(1).isKeyword("EXISTS")) {
            ExprPtr e = make(ExprKind::Not);
            ++m_pos;
            e->args.push_back(notExpr());
            return e;
        }
        if (atKeyword("NOT")) { // NOT EXISTS
            ExprPtr e = make(ExprKind::Not);
            ++m_pos;
            e->args.push_back(predicate());
            return e;
        }
        return predicate();
    }

    ExprPtr predicate()
    {
        if (atKeyword("EXISTS")) {
            ExprPtr e = make(ExprKind::Exists);
            ++m_pos;
            expectOperator("(");
            e->query = query(false);
            expectOperator(")");
            return e;
        }
        ExprPtr left = additive();
        // Each turn wraps what has been read so far as the left side of the next test. The loop
        // ends at a token that continues no predicate, such as a comma, a closing parenthesis, AND
        // or THEN, and leaves it for the caller.
        for (;;) {
            const Token& t = peek();
            if (t.type == TokenType::Operator) {
                static const char* const comparisons[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
                QString op;
                for (const char* c : comparisons)
                    if (t.text == QLatin1String(c))
                        op = t.text;
                if (op.isEmpty())
                    return left;
                ++m_pos;
                if (atKeyword("ALL") || atKeyword("ANY") || atKeyword("SOME"))
                    fail(QStringLiteral("比较运算 %1 ALL/ANY/SOME").arg(op));
                // Folds the alternative spellings, so that from here on only =, <>, <, >, <= and
                // >= occur in comparison nodes.
                if (op == u"!=")
                    op = QStringLiteral("<>");
                else if (op == u"!<")
                    op = QStringLiteral(">=");
                else if (op == u"!>")
                    op = QStringLiteral("<=");
                left = binary(op, std::move(left), additive());
                continue;
            }
            bool negated = false;
            // NOT is consumed only when the word after it shows that it belongs to this predicate,
            // so m_pos need not be moved back.
            if (t.isKeyword("NOT") && (peek(1).isKeyword("IN") || peek(1).isKeyword("LIKE") || peek(1).isKeyword("BETWEEN"))) {
                negated = true;
                ++m_pos;
            }
            if (acceptKeyword("IN")) {
                expectOperator("(");
                ExprPtr e;
                // In both forms args[0] is the tested value. A list adds its members after it; a
                // query goes into e->query. An empty list fails, because expression() does not
                // accept a closing parenthesis.
                if (atKeyword("SELECT")) {
                    e = make(ExprKind::InQuery);
                    e->args.push_back(std::move(left));
                    e->query = query(false);
                } else {
                    e = make(ExprKind::InList);
                    e->args.push_back(std::move(left));
                    do
                        e->args.push_back(expression());
                    while (acceptOperator(","));
                }
                expectOperator(")");
                e->negated = negated;
                left = std::move(e);
                continue;
            }
            if (acceptKeyword("LIKE")) {
                ExprPtr e = make(ExprKind::Like);
                e->args.push_back(std::move(left));
                e->args.push_back(additive());
                // An escape character becomes a third argument, so the size of args tells whether
                // one was given.
                if (acceptKeyword("ESCAPE"))
                    e->args.push_back(additive());
                e->negated = negated;
                left = std::move(e);
                continue;
            }
            if (acceptKeyword("BETWEEN")) {
                ExprPtr e = make(ExprKind::Between);
                e->args.push_back(std::move(left));
                // The bounds are read with additive() so that they stop at AND. In "a BETWEEN 1
                // AND 5 AND b = 2" the first AND separates the bounds and the second is left to
                // andExpr.
                e->args.push_back(additive());
                expectKeyword("AND");
                e->args.push_back(additive());
                e->negated = negated;
                left = std::move(e);
                continue;
            }
            if (negated)
                fail(QStringLiteral("NOT 的用法"));
            if (acceptKeyword("IS")) {
                ExprPtr e = make(ExprKind::IsNull);
                e->negated = acceptKeyword("NOT");
                expectKeyword("NULL");
                e->args.push_back(std::move(left));
                left = std::move(e);
                continue;
            }
            return left;
        }
    }

    // All five operators share one level and group to the left, so "a - b - c" is (a - b) - c and
    // "a + b & c" is (a + b) & c.
    ExprPtr additive()
    {
        ExprPtr left = multiplicative();
        for (;;) {
            const Token& t = peek();
            if (t.type != TokenType::Operator)
                return left;
            if (t.text == u"+" || t.text == u"-" || t.text == u"||" || t.text == u"&" || t.text == u"|") {
                ++m_pos;
                left = binary(t.text, std::move(left), multiplicative());
                continue;
            }
            if (t.text == u"^")
                fail(QStringLiteral("按位异或 ^"));
            return left;
        }
    }

    // A star met here follows an operand and so multiplies. Where an operand should begin, as in
    // "COUNT(*)", primary() reads it as a Star.
    ExprPtr multiplicative()
    {
        ExprPtr left = unary();
        for (;;) {
            const Token& t = peek();
            if (t.type == TokenType::Operator && (t.text == u"*" || t.text == u"/" || t.text == u"%")) {
                ++m_pos;
                left = binary(t.text, std::move(left), unary());
                continue;
            }
            return left;
        }
    }

    ExprPtr unary()
    {
        Nesting guard(*this);
        if (atOperator("-") || atOperator("+") || atOperator("~")) {
            const QString op = take().text;
            if (op == u"~")
                fail(QStringLiteral("按位取反 ~"));
            ExprPtr operand = unary();
            if (op == u"-" && operand->kind == ExprKind::Number) {
                operand->text.prepend(u'-');
                return operand;
            }
            ExprPtr e = make(ExprKind::Unary, op);
            e->args.push_back(std::move(operand));
            return e;
        }
        ExprPtr e = primary();
        // COLLATE and :: would follow an operand directly. Testing for them here names the
        // construct in the message, instead of a vague error further on.
        if (atKeyword("COLLATE"))
            fail(QStringLiteral("COLLATE 排序规则"));
        if (atOperator("::"))
            fail(QStringLiteral("\"::\" 运算"));
        return e;
    }

    ExprPtr primary()
    {
        const Token& t = peek();
        switch (t.type) {
        case TokenType::String: {
            ExprPtr e = make(ExprKind::String, t.text);
            ++m_pos;
            return e;
        }
        case TokenType::Number: {
            ExprPtr e = make(ExprKind::Number, t.text);
            ++m_pos;
            return e;
        }
        case TokenType::Parameter: {
            ExprPtr e = make(ExprKind::Parameter, t.text);
            // Numbered by place and not by name: ":id" used twice gives the numbers 0 and 1 and
            // two entries with the same name.
            e->parameter = int(m_parameterNames.size());
            m_parameterNames << t.text;
            ++m_pos;
            return e;
        }
        case TokenType::Variable:
            // fail() does not return, so this case and the other failing ones need no break.
            fail(QStringLiteral("变量 %1").arg(t.text));
        case TokenType::Operator:
            if (t.text == u"(") {
                ++m_pos;
                // Only a query leaves a node for its parentheses. For an ordinary expression they
                // live on in the shape of the tree alone: "(a + b) * c" is a product whose left
                // side is a sum, and whoever writes it out must put the parentheses back.
                if (atKeyword("SELECT")) {
                    ExprPtr e = make(ExprKind::Subquery);
                    e->query = query(false);
                    expectOperator(")");
                    return e;
                }
                ExprPtr inner = expression();
                expectOperator(")");
                return inner;
            }
            if (t.text == u"*") {
                ExprPtr e = make(ExprKind::Star);
                ++m_pos;
                return e;
            }
            fail(QStringLiteral("此处应为表达式"));
        case TokenType::End:
            fail(QStringLiteral("SQL文本不完整"));
        case TokenType::Name:
            break;
        }
        if (t.isKeyword("NULL")) {
            ExprPtr e = make(ExprKind::Null);
            ++m_pos;
            return e;
        }
        if (t.isKeyword("CASE"))
            return caseExpr();
        if ((t.isKeyword("CAST") || t.isKeyword("CONVERT") || t.isKeyword("TRY_CAST") || t.isKeyword("TRY_CONVERT"))
            && peek(1).isOperator("("))
            return castExpr();
        // LEFT and RIGHT are reserved because of the joins, but before a parenthesis in an
        // expression they are the string functions.
        const bool stringFunction = (t.isKeyword("LEFT") || t.isKeyword("RIGHT")) && peek(1).isOperator("(");
        if (isReservedWord(t) && !stringFunction)
            fail(QStringLiteral("此处应为表达式，而不是 %1").arg(t.text.toUpper()));
        // A name: column, qualified column, qualified star or function call.
        QStringList parts;
        const int position = t.position;
        parts << take().text;
        while (atOperator(".")) {
            ++m_pos;
            if (atOperator("*")) {
                ++m_pos;
                ExprPtr e = make(ExprKind::Star);
                // make() has recorded the token after the star, so the position is set back to the
                // start of the whole name.
                e->position = position;
                e->qualifier = qualifierOf(parts, position);
                return e;
            }
            const Token& next = peek();
            if (next.type != TokenType::Name)
                fail(QStringLiteral("\".\" 后应为名称"));
            parts << take().text;
        }
        if (atOperator("(")) {
            ExprPtr e = functionCall(parts, position);
            if (atKeyword("OVER"))
                fail(QStringLiteral("窗口函数 OVER"));
            return e;
        }
        ExprPtr e = make(ExprKind::Column, parts.takeLast());
        e->position = position;
        if (!parts.isEmpty())
            e->qualifier = qualifierOf(parts, position);
        return e;
    }

    // The table part of a column reference: "dbo.TAX060.ProjTypeName" -> "TAX060".
    QString qualifierOf(QStringList parts, int position)
    {
        const QString table = parts.takeLast();
        if (!parts.isEmpty()) {
            const QString schema = parts.takeLast();
            if (!schema.isEmpty() && schema.compare(u"dbo", Qt::CaseInsensitive) != 0)
                throw ESqlTranslateError(QStringLiteral("架构限定名 %1").arg(schema), m_text.mid(position, 40));
            // "VQSystem.dbo.TAS081.GroupingNo" names the system database's table by its own name.
            if (!parts.isEmpty()
                && (parts.size() != 1 || parts.front().compare(u"VQSystem", Qt::CaseInsensitive) != 0))
                throw ESqlTranslateError(QStringLiteral("跨数据库列引用"), m_text.mid(position, 40));
        }
        return table;
    }

    ExprPtr functionCall(QStringList parts, int position)
    {
        ExprPtr e = make(ExprKind::Function, parts.takeLast());
        e->position = position;
        if (!parts.isEmpty()) {
            const QString schema = parts.takeLast();
            // dbo is the only schema accepted, and nothing may stand in front of it. The call is
            // then marked as a user function and its name kept without the schema.
            if (schema.compare(u"dbo", Qt::CaseInsensitive) != 0 || !parts.isEmpty())
                throw ESqlTranslateError(QStringLiteral("函数 %1.%2").arg(schema, e->text), m_text.mid(position, 40));
            e->userFunction = true;
        }
        expectOperator("(");
        const QString upper = e->text.toUpper();
        const bool datePartFirst = !e->userFunction
                                   && (upper == u"DATEADD" || upper == u"DATEDIFF" || upper == u"DATEPART" || upper == u"DATENAME");
        if (acceptOperator(")"))
            return e;
        if (acceptKeyword("DISTINCT"))
            e->distinct = true;
        else
            acceptKeyword("ALL");
        bool first = true;
        do {
            // In "DATEADD(DAY, 1, d)" the first argument names a unit. It is taken as one bare
            // token and stored as a Column with the text "day", so code that walks the arguments
            // of these four functions must not take args[0] for a real column. A dbo function of
            // the same name gets ordinary arguments.
            if (first && datePartFirst) {
                const Token& part = take();
                if (part.type != TokenType::Name)
                    fail(QStringLiteral("%1 的日期部分").arg(upper));
                e->args.push_back(std::make_unique<Expr>());
                e->args.back()->kind = ExprKind::Column;
                e->args.back()->text = part.text.toLower();
            } else {
                e->args.push_back(expression());
            }
            first = false;
        } while (acceptOperator(","));
        expectOperator(")");
        return e;
    }

    // CAST and CONVERT end in the same node, with the value in args[0] and the target in type.
    // "CONVERT(varchar(10), d, 120)" gives varchar with length 10 and the arguments d and 120; a
    // second argument exists only when a style was written.
    ExprPtr castExpr()
    {
        const bool isConvert = atKeyword("CONVERT") || atKeyword("TRY_CONVERT");
        if (atKeyword("TRY_CAST") || atKeyword("TRY_CONVERT"))
            fail(QStringLiteral("TRY_CAST / TRY_CONVERT"));
        ExprPtr e = make(ExprKind::Cast);
        ++m_pos;
        expectOperator("(");
        if (isConvert) {
            e->type = typeName();
            expectOperator(",");
            e->args.push_back(expression());
            if (acceptOperator(",")) {
                const Token& style = take();
                if (style.type != TokenType::Number)
                    fail(QStringLiteral("CONVERT 的样式应为数字"));
                e->args.push_back(make(ExprKind::Number, style.text));
            }
        } else {
            e->args.push_back(expression());
            expectKeyword("AS");
            e->type = typeName();
        }
        expectOperator(")");
        return e;
    }

    // Everything lies in one list: the operand if there is one, then pairs of WHEN and THEN, then
    // the ELSE value. "CASE a WHEN 1 THEN 'x' ELSE 'y' END" gives a, 1, 'x', 'y'. The two flags
    // are needed to read it, because three arguments can mean either an operand or an ELSE beside
    // one pair.
    ExprPtr caseExpr()
    {
        ExprPtr e = make(ExprKind::Case);
        expectKeyword("CASE");
        if (!atKeyword("WHEN")) {
            e->caseHasOperand = true;
            e->args.push_back(expression());
        }
        if (!atKeyword("WHEN"))
            fail(QStringLiteral("CASE 后应为 WHEN"));
        while (acceptKeyword("WHEN")) {
            e->args.push_back(expression());
            expectKeyword("THEN");
            e->args.push_back(expression());
        }
        if (acceptKeyword("ELSE")) {
            e->caseHasElse = true;
            e->args.push_back(expression());
        }
        expectKeyword("END");
        return e;
    }
};

} // namespace

ParsedText parseText(const QString& text)
{
    // The parser lives only for this expression, so its reference to text stays valid throughout.
    return Parser(text).parseAll();
}

ParsedExpressionTree parseExpressionText(const QString& text)
{
    return Parser(text).parseExpressionOnly();
}

// Finds the FROM entry that the target of an UPDATE or DELETE means, looking at each item's first
// table and its joins. The pointer leads into s and lives no longer than s. With no FROM clause or
// no match the result is nullptr, and the target then stands for itself.
const TableRef* changeTargetSource(const Statement& s)
{
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (const FromItem& item : s.from) {
        std::vector<const TableRef*> refs{&item.table};
        for (const Join& j : item.joins)
            refs.push_back(&j.table);
        for (const TableRef* r : refs) {
            // Derived tables are passed over, and with them common tables, which tableRef has
            // turned into derived ones.
            if (r->derived)
                continue;
            // An alias hides the table's own name. With "FROM T a" the target a matches and the
            // target T does not; with a plain "FROM T" the name T matches. The first match in
            // source order wins.
            if (!r->alias.isEmpty() ? same(r->alias, s.table.name) : same(r->table.name, s.table.name))
                return r;
        }
    }
    return nullptr;
}

} // namespace orvia::sql
