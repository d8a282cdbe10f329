// The translator's output text for each backend, its refusals, and the parse
// products the drivers and the data server use (column names, parameters, steps,
// tables, expressions).

#include "platform/db/sql/SqlTranslator.h"
#include "tests/sql/TestCatalogue.h"

#include <gtest/gtest.h>
#include <thread>

using namespace orvia::sql;

// Lets a failed comparison show the text in quotes instead of a container of characters.
// GoogleTest finds it through the namespace of its argument, so it stands in the global namespace
// with QString and not in the unnamed one below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each call gives a translator with its own catalogue and an empty cache, which the tests that
// count cached translations start from.
SqlTranslator makeTranslator() { return SqlTranslator(std::make_shared<orvia::sql::testing::TestCatalogue>()); }

struct Golden {
    const char* source;
    const char* sqlite;
    const char* postgres;
};

// Whole strings are compared, so parentheses, spacing and keyword case are fixed here too. Several
// results rest on the column kinds in TestCatalogue: ListSn is an integer and keeps its +, while
// DeptCode is text and its + becomes ||. Computed texts in a select list get COLLATE NOCASE or a
// cast to citext, so that they go on comparing without case. PostgreSQL sorts nulls last in
// ascending order and SQLite first, hence NULLS FIRST for PostgreSQL alone.
TEST(SqlTranslator, WritesEachConstructForBothBackends)
{
    // For the 50 percent case, three rows give (3 * 50 + 99) / 100 = 249 / 100 = 2 in integer
    // division, which is 1.5 rounded up. In the unions the partner column decides what '' becomes:
    // beside the integer Sn it is 0, beside the text BlNo it stays ''. Parameters are numbered as
    // they stand in the text, so the one inside the common table expression k is the first and the
    // outer one the second.
    const Golden cases[] = {
        // TOP, dbo., [names], alias forms, bit filter
        {"select top 3 DeptNo as ID, DeptCode Code, Name = DeptNm from dbo.[TAF066] where StopUseState = 1 order by DeptCode",
         "SELECT DeptNo AS ID, DeptCode AS Code, DeptNm AS Name FROM TAF066 WHERE (StopUseState = 1) ORDER BY DeptCode LIMIT 3",
         "SELECT DeptNo AS ID, DeptCode AS Code, DeptNm AS Name FROM TAF066 WHERE (StopUseState = 1) ORDER BY DeptCode NULLS FIRST LIMIT 3"},
        // + over character columns and literals is concatenation; ISNULL
        {"select ISNULL(DeptCode, '') + ' ' + DeptNm as DisPlayTreeList from TAF066",
         "SELECT (((COALESCE(DeptCode, '') || ' ') || DeptNm) COLLATE NOCASE) AS DisPlayTreeList FROM TAF066",
         "SELECT CAST(((COALESCE(DeptCode, '') || ' ') || DeptNm) AS citext) AS DisPlayTreeList FROM TAF066"},
        // N'..', a table alias, a parameter
        {"select N'部门' + DeptNm from TAF066 t where t.ListSn = ?",
         "SELECT (('部门' || DeptNm) COLLATE NOCASE) FROM TAF066 AS t WHERE (t.ListSn = ?1)",
         "SELECT CAST(('部门' || DeptNm) AS citext) FROM TAF066 AS t WHERE (t.ListSn = $1)"},
        // + over numbers stays addition
        {"select ListSn + 1 from TAF066", "SELECT (ListSn + 1) FROM TAF066", "SELECT (ListSn + 1) FROM TAF066"},
        // dates written as text compared with a date column; DATEADD, GETDATE
        {"select BlNo from TCB020 where PayDt >= '2024-01-05' and PayDt < DATEADD(day, 1, GETDATE())",
         "SELECT BlNo FROM TCB020 WHERE ((PayDt >= '2024-01-05 00:00:00.000') AND (PayDt < strftime('%Y-%m-%d %H:%M:%f', "
         "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), '1 days')))",
         "SELECT BlNo FROM TCB020 WHERE ((PayDt >= CAST('2024-01-05 00:00:00.000' AS timestamp(3))) AND (PayDt < "
         "(CAST(CAST(statement_timestamp() AS timestamp(3)) AS timestamp(3)) + 1 * INTERVAL '1 day')))"},
        // CONVERT of a date with a style, cut to the length
        {"select CONVERT(varchar(10), PayDt, 120) as D, CONVERT(varchar(8), PayDt, 112) as E from TCB020",
         "SELECT (substr(strftime('%Y-%m-%d %H:%M:%S', PayDt), 1, 10) COLLATE NOCASE) AS D, (substr(strftime('%Y%m%d', PayDt), 1, 8) COLLATE NOCASE) AS E FROM TCB020",
         "SELECT CAST(CAST(to_char(CAST(PayDt AS timestamp(3)), 'YYYY-MM-DD HH24:MI:SS') AS varchar(10)) AS citext) AS D, "
         "CAST(CAST(to_char(CAST(PayDt AS timestamp(3)), 'YYYYMMDD') AS varchar(8)) AS citext) AS E FROM TCB020"},
        // YEAR, MONTH, DAY
        {"select YEAR(PayDt) * 12 + MONTH(PayDt) as M, DAY(PayDt) as D from TCB020",
         "SELECT ((CAST(strftime('%Y', PayDt) AS INTEGER) * 12) + CAST(strftime('%m', PayDt) AS INTEGER)) AS M, "
         "CAST(strftime('%d', PayDt) AS INTEGER) AS D FROM TCB020",
         "SELECT ((CAST(EXTRACT(YEAR FROM CAST(PayDt AS timestamp(3))) AS integer) * 12) + CAST(EXTRACT(MONTH FROM "
         "CAST(PayDt AS timestamp(3))) AS integer)) AS M, CAST(EXTRACT(DAY FROM CAST(PayDt AS timestamp(3))) AS integer) AS D FROM TCB020"},
        // string functions
        {"select LEN(BlNo) as L, CHARINDEX('-', BlNo) as P, SUBSTRING(BlNo, 2, 3) as S, LEFT(BlNo, 2) as A, RIGHT(BlNo, 2) as B from TCB020",
         "SELECT length(rtrim(BlNo)) AS L, instr(lower(BlNo), lower('-')) AS P, (substr(BlNo, 2, 3) COLLATE NOCASE) AS S, "
         "(substr(BlNo, 1, 2) COLLATE NOCASE) AS A, (substr(BlNo, -2) COLLATE NOCASE) AS B FROM TCB020",
         "SELECT length(rtrim(BlNo)) AS L, strpos(lower(BlNo), lower('-')) AS P, CAST(substr(BlNo, 2, 3) AS citext) AS S, "
         "CAST(left(BlNo, 2) AS citext) AS A, CAST(right(BlNo, 2) AS citext) AS B FROM TCB020"},
        // DELETE without FROM, a :name parameter
        {"DELETE TAF066 WHERE DeptNo = :DeptNo", "DELETE FROM TAF066 WHERE (DeptNo = ?1)", "DELETE FROM TAF066 WHERE (DeptNo = CAST(rtrim($1) AS citext))"},
        // INSERT without INTO and without a column list: the columns but the identity
        {"INSERT TAF313 VALUES (1, 'A')", "INSERT INTO TAF313 (DataType, RegNo) VALUES (1, 'A')",
         "INSERT INTO TAF313 (DataType, RegNo) VALUES (1, 'A')"},
        // a date written as text stored into a date column
        {"update TCB020 set PayDt = '2024-01-05', Sn = Sn + 1 where BlNo = ?",
         "UPDATE TCB020 SET PayDt = '2024-01-05 00:00:00.000', Sn = (Sn + 1) WHERE (BlNo = ?1)",
         "UPDATE TCB020 SET PayDt = CAST('2024-01-05 00:00:00.000' AS timestamp(3)), Sn = (Sn + 1) WHERE (BlNo = CAST(rtrim($1) AS citext))"},
        // TOP n PERCENT: rounded up over the query's own rows
        {"select top 50 percent BlNo from TCB020 order by Sn",
         "SELECT BlNo FROM TCB020 ORDER BY Sn LIMIT (SELECT (count(*) * 50 + 99) / 100 FROM (SELECT BlNo FROM TCB020) AS tmp_percent)",
         "SELECT BlNo FROM TCB020 ORDER BY Sn NULLS FIRST LIMIT (SELECT (count(*) * 50 + 99) / 100 FROM (SELECT BlNo FROM TCB020) AS tmp_percent)"},
        {"select top 100 percent BlNo from TCB020", "SELECT BlNo FROM TCB020", "SELECT BlNo FROM TCB020"},
        // the compatibility views under master.dbo.
        {"select name from master.dbo.sysobjects where xtype = 'U'", "SELECT name FROM sysobjects WHERE (xtype = 'U')",
         "SELECT name FROM sysobjects WHERE (xtype = 'U')"},
        // a union member with its own TOP stands alone; a number column makes '' a 0
        {"select -1 as ID, '' as Code union all select top 2 Sn, BlNo from TCB020",
         "SELECT -1 AS ID, '' AS Code UNION ALL SELECT * FROM (SELECT Sn, BlNo FROM TCB020 LIMIT 2) AS tmp_part1",
         "SELECT -1 AS ID, CAST('' AS citext) AS Code UNION ALL SELECT * FROM (SELECT Sn, BlNo FROM TCB020 LIMIT 2) AS tmp_part1"},
        {"select '' as ID union select Sn from TCB020", "SELECT 0 AS ID UNION SELECT Sn FROM TCB020",
         "SELECT 0 AS ID UNION SELECT Sn FROM TCB020"},
        // conversions cut towards zero, money as text with two places, bit literals
        {"select CONVERT(int, Num) as N, CAST(ApplyPaySum AS varchar(20)) as S, convert(bit, 1) as B from TCB020",
         "SELECT CAST(Num AS INTEGER) AS N, (substr(printf('%.2f', ApplyPaySum), 1, 20) COLLATE NOCASE) AS S, 1 AS B FROM TCB020",
         "SELECT CAST(trunc(Num) AS integer) AS N, CAST(CAST(CAST(round(ApplyPaySum, 2) AS text) AS varchar(20)) AS citext) AS S, 1 AS B FROM TCB020"},
        // LIKE ignores case on the server
        {"select BlNo from TCB020 where BlNo like 'A%' and ComNo in ('01', '02') and Sn between 1 and 5",
         "SELECT BlNo FROM TCB020 WHERE (((BlNo LIKE 'A%') AND (ComNo IN ('01', '02'))) AND (Sn BETWEEN 1 AND 5))",
         "SELECT BlNo FROM TCB020 WHERE (((BlNo ILIKE 'A%') AND (ComNo IN ('01', '02'))) AND (Sn BETWEEN 1 AND 5))"},
        // a character column compared with a number compares as numbers
        {"select Sn from TCB020 where BlNo <> 0", "SELECT Sn FROM TCB020 WHERE (CAST(BlNo AS NUMERIC) <> 0)",
         "SELECT Sn FROM TCB020 WHERE (CAST(BlNo AS numeric) <> 0)"},
        // a number looked up among character values compares as numbers
        {"select DeptNo from TAF066 where ListSn in (select BlNo from TCB020)",
         "SELECT DeptNo FROM TAF066 WHERE (ListSn IN (SELECT BlNo FROM TCB020))",
         "SELECT DeptNo FROM TAF066 WHERE (ListSn IN (SELECT CAST(CAST(tmp_in.v AS text) AS numeric) FROM (SELECT BlNo FROM TCB020) AS tmp_in(v)))"},
        {"select Sn from TCB020 where BlNo not in (select ListSn from TAF066)",
         "SELECT Sn FROM TCB020 WHERE (CAST(BlNo AS NUMERIC) NOT IN (SELECT ListSn FROM TAF066))",
         "SELECT Sn FROM TCB020 WHERE (CAST(BlNo AS numeric) NOT IN (SELECT ListSn FROM TAF066))"},
        // fixed-width texts are filled with blanks; repeats
        {"select CONVERT(char(4), BlNo) + REPLICATE('0', Sn) from TCB020",
         "SELECT ((substr(CAST(BlNo AS TEXT) || '    ', 1, 4) || (CASE WHEN Sn < 0 THEN NULL ELSE "
         "replace(substr(quote(zeroblob(CAST(Sn AS INTEGER))), 3, CAST(Sn AS INTEGER)), '0', '0') END)) COLLATE NOCASE) FROM TCB020",
         "SELECT CAST((rpad(CAST(BlNo AS text), 4) || (CASE WHEN Sn < 0 THEN NULL ELSE repeat('0', CAST(Sn AS integer)) END)) "
         "AS citext) FROM TCB020"},
        // OBJECT_ID over the compatibility view
        {"select xtype from sysobjects where id = object_id(N'[dbo].[TAS135]')",
         "SELECT xtype FROM sysobjects WHERE (id = (SELECT id FROM sysobjects WHERE name = 'TAS135'))",
         "SELECT xtype FROM sysobjects WHERE (id = (SELECT id FROM sysobjects WHERE name = 'TAS135'))"},
        // UPDATE and DELETE through joins: the target's rows by their row identity
        {"update a set Sn = b.ListSn from TCB020 a join TAF066 b on b.DeptNo = a.ComNo where b.StopUseState = 1",
         "UPDATE TCB020 SET Sn = tmp_src.tmp_v1 FROM (SELECT a.rowid AS tmp_key, b.ListSn AS tmp_v1 FROM TCB020 AS a INNER JOIN "
         "TAF066 AS b ON (b.DeptNo = a.ComNo) WHERE (b.StopUseState = 1)) AS tmp_src WHERE TCB020.rowid = tmp_src.tmp_key",
         "UPDATE TCB020 SET Sn = tmp_src.tmp_v1 FROM (SELECT a.ctid AS tmp_key, b.ListSn AS tmp_v1 FROM TCB020 AS a INNER JOIN "
         "TAF066 AS b ON (b.DeptNo = a.ComNo) WHERE (b.StopUseState = 1)) AS tmp_src WHERE TCB020.ctid = tmp_src.tmp_key"},
        {"delete TCB020 from TAF066 where TAF066.DeptNo = TCB020.ComNo",
         "DELETE FROM TCB020 WHERE rowid IN (SELECT tmp_key FROM (SELECT TCB020.rowid AS tmp_key FROM TCB020, TAF066 WHERE "
         "(TAF066.DeptNo = TCB020.ComNo)) AS tmp_src)",
         "DELETE FROM TCB020 WHERE ctid IN (SELECT tmp_key FROM (SELECT TCB020.ctid AS tmp_key FROM TCB020, TAF066 WHERE "
         "(TAF066.DeptNo = TCB020.ComNo)) AS tmp_src)"},
        // a common table expression stands as a derived table where it is named, a later one reading an earlier
        {"with d (No, Nm) as (select DeptNo, DeptNm from TAF066 where StopUseState = 0), e as (select No from d) "
         "select e.No from e join d on d.No = e.No",
         "SELECT e.No FROM (SELECT No FROM (SELECT DeptNo AS No, DeptNm AS Nm FROM TAF066 WHERE (StopUseState = 0)) AS d) AS e "
         "INNER JOIN (SELECT DeptNo AS No, DeptNm AS Nm FROM TAF066 WHERE (StopUseState = 0)) AS d ON (d.No = e.No)",
         "SELECT e.No FROM (SELECT No FROM (SELECT DeptNo AS No, DeptNm AS Nm FROM TAF066 WHERE (StopUseState = 0)) AS d) AS e "
         "INNER JOIN (SELECT DeptNo AS No, DeptNm AS Nm FROM TAF066 WHERE (StopUseState = 0)) AS d ON (d.No = e.No)"},
        {"with k as (select BlNo from TCB020 where Sn = ?) delete from TCB020 where BlNo in (select BlNo from k) and Sn > ?",
         "DELETE FROM TCB020 WHERE ((BlNo IN (SELECT BlNo FROM (SELECT BlNo FROM TCB020 WHERE (Sn = ?1)) AS k)) AND (Sn > ?2))",
         "DELETE FROM TCB020 WHERE ((BlNo IN (SELECT BlNo FROM (SELECT BlNo FROM TCB020 WHERE (Sn = $1)) AS k)) AND (Sn > $2))"},
        // a written || passes through
        {"select ? || ? from TAF066", "SELECT ((?1 || ?2) COLLATE NOCASE) FROM TAF066", "SELECT CAST(($1 || $2) AS citext) FROM TAF066"},
    };
    SqlTranslator t = makeTranslator();
    for (const Golden& c : cases) {
        const QString source = QString::fromUtf8(c.source);
        EXPECT_EQ(t.translate(source, SqlDialect::SQLite)->single().sql, QString::fromUtf8(c.sqlite)) << c.source;
        EXPECT_EQ(t.translate(source, SqlDialect::PostgreSQL)->single().sql, QString::fromUtf8(c.postgres)) << c.source;
    }
}

// A text is refused on both backends, even where the databases have the construct themselves, as
// with REPLACE, and the message has to name the construct.
TEST(SqlTranslator, RefusesWhatItCannotTranslateFaithfullyNamingTheConstruct)
{
    // Each pair is a source and a fragment its message must contain. For ? + ? no operand has a
    // known kind, so neither meaning of + can be chosen; for BlNo + Sn both kinds are known and
    // conflict. With escape '!', the pattern %![% is accepted, so its case fails on the second
    // LIKE; in %!![% the two marks stand for one !, which leaves the [ bare.
    const std::pair<const char*, const char*> cases[] = {
        {"select top 5 with ties BlNo from TCB020 order by Sn", "WITH TIES"},
        {"select STUFF(BlNo, 1, 1, '') from TCB020", "函数 STUFF"},
        {"select @x = BlNo from TCB020", "变量"},
        {"update #t set Sn = 1 from #t join TCB020 b on b.BlNo = #t.BlNo", "临时表的 UPDATE/DELETE ... FROM"},
        {"select ? + ? from TCB020", "+ 是字符串连接还是加法"},
        {"select BlNo + Sn from TCB020", "字符串与数字"},
        {"select BlNo from TCB020 where BlNo like '[A-C]%'", "[字符集]"},
        // an escaped "[" is the character; one left bare opens a set
        {"select BlNo from TCB020 where BlNo like '%![%' escape '!' or BlNo like '%[%' escape '!'", "[字符集]"},
        {"select BlNo from TCB020 where BlNo like '%!![%' escape '!'", "[字符集]"},
        {"select name from otherdb.dbo.TAF066", "跨数据库引用"},
        {"select name from sales.TAF066", "架构限定名"},
        {"exec RAS060 1", "EXEC"},
        {"select CONVERT(varchar(20), PayDt) from TCB020", "未指定样式"},
        {"select CONVERT(varchar(20), PayDt, 130) from TCB020", "样式 130"},
        {"select CONVERT(varchar(20), ?, 100) from TCB020", "样式 100"},
        {"select REPLACE(BlNo, 'a', 'b') from TCB020", "REPLACE"},
        {"insert TXX001 values (1)", "INSERT 未列出列名"},
        {"select DATEDIFF(week, PayDt, GETDATE()) from TCB020", "DATEDIFF(week"},
        {"select BlNo into TXX002 from TCB020", "INTO 永久表"},
        {"select BlNo from TCB020 where BlNo = 'x", "未结束的字符串"},
        {"select AVG(?) from TCB020", "AVG"},
        {"create table TXX003 (a int)", "创建永久表"},
        {"if exists (select * from sysobjects where id = object_id(N'TAS135')) drop view TAS135", "DROP VIEW"},
        {"select DATENAME(month, PayDt) from TCB020", "函数 DATENAME"},
        // the server refuses a star without a table too
        {"select *", "没有 FROM 的 SELECT *"},
        {"select 1 as a, * where 1 = 1", "没有 FROM 的 SELECT *"},
        // a function of the database without a form of its own is never passed on
        {"select BlNo from TCB020 where dbo.FX(BlNo) = 1", "数据库函数 dbo.FX"},
        {"select x from VQSystem.sales.TAS081", "架构限定名"},
        {"with k as (select BlNo from TCB020) update k set BlNo = 'x'", "通过公用表表达式 k 修改数据"},
        {"with k (a, b) as (select BlNo from TCB020) select a from k", "列数与列名个数不同"},
        {"with k as (select BlNo from TCB020), k as (select 1 as a) select a from k", "重复的公用表表达式"},
        {"with k as (select BlNo from TCB020) if exists (select * from k) delete from TCB020", "WITH 后应为"},
    };
    SqlTranslator t = makeTranslator();
    for (const auto& [source, construct] : cases) {
        for (SqlDialect d : {SqlDialect::SQLite, SqlDialect::PostgreSQL}) {
            try {
                t.translate(QString::fromUtf8(source), d);
                // Reached only when nothing was thrown. ADD_FAILURE does not leave the test, so
                // the remaining cases still run; an exception of another type is not caught here
                // and fails the test.
                ADD_FAILURE() << "translated: " << source;
            } catch (const ESqlTranslateError& e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("不支持的SQL语法")));
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(construct))) << source << " -> " << e.what();
                // near() must give a place in the source even when the trouble is something
                // absent, as in a SELECT * without FROM.
                EXPECT_FALSE(e.near().isEmpty()) << source;
            }
        }
    }
}

// The limit has to hold for two shapes: written parentheses and long chains of one operator. A
// chain nests too, since a or b or c is read as ((a or b) or c), one level deeper for each
// operator. Both must end in an ordinary ESqlTranslateError, because a stack overflow cannot be
// caught and would end the whole test run.
TEST(SqlTranslator, BoundsNestingSoThatNoTextExhaustsTheStack)
{
    SqlTranslator t = makeTranslator();
    const QString deep = QStringLiteral("select ") + QString(100000, u'(') + u'1' + QString(100000, u')');
    EXPECT_THROW(t.translate(deep, SqlDialect::SQLite), ESqlTranslateError);
    QString chain = QStringLiteral("select 1 from TAF066 where ListSn = 0");
    for (int i = 1; i < 50000; ++i)
        chain += QStringLiteral(" or ListSn = %1").arg(i);
    EXPECT_THROW(t.translate(chain, SqlDialect::PostgreSQL), ESqlTranslateError);
    // Real statements nest far less and chain far fewer operators.
    QString usual = QStringLiteral("select 1 from TAF066 where ((((ListSn = 0))))");
    // Four written levels and 499 operators must still pass, while the 49,999 operators above must
    // not, so the limit on chains has to lie between the two.
    for (int i = 1; i < 500; ++i)
        usual += QStringLiteral(" or ListSn = %1").arg(i);
    EXPECT_NO_THROW(t.translate(usual, SqlDialect::PostgreSQL));
}

// An IF becomes one step that holds a condition and two lists of steps. Parameters are listed once
// for the whole batch, in the order of the text, while each statement numbers its own from $1;
// firstParameter and parameterCount say which slice of the batch list it binds. Here the condition
// takes entry 0, the INSERT entries 1 and 2, the UPDATE entries 3 and 4 and the DELETE none.
TEST(SqlTranslator, IfExistsBecomesAConditionalStepWithItsOwnParameters)
{
    SqlTranslator t = makeTranslator();
    const auto batch = t.translate(
        QStringLiteral("IF NOT EXISTS (SELECT * FROM TAF066 WHERE DeptNo = :No) INSERT INTO TAF066 (DeptNo, DeptNm) VALUES (:No, :Nm) "
                       "ELSE BEGIN UPDATE TAF066 SET DeptNm = :Nm WHERE DeptNo = :No; DELETE TAF066 WHERE DeptNo = '' END"),
        SqlDialect::PostgreSQL);
    ASSERT_EQ(batch->steps.size(), 1u);
    const Step& step = batch->steps.front();
    // One step is not yet a single statement: a conditional step carries further statements in its
    // branches.
    EXPECT_FALSE(batch->isSingleStatement());
    EXPECT_EQ(step.kind, Step::Kind::Conditional);
    // The condition is turned into a query that returns a row exactly when it holds. The parameter
    // compared with DeptNo is trimmed of trailing blanks and cast to citext; the same value
    // inserted below goes in as it is.
    EXPECT_EQ(step.statement.sql, QStringLiteral("SELECT 1 WHERE NOT EXISTS (SELECT * FROM TAF066 WHERE (DeptNo = CAST(rtrim($1) AS citext)))"));
    EXPECT_EQ(step.statement.firstParameter, 0);
    EXPECT_EQ(step.statement.parameterCount, 1);
    ASSERT_EQ(step.thenSteps.size(), 1u);
    EXPECT_EQ(step.thenSteps[0].statement.sql, QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptNm) VALUES ($1, $2)"));
    EXPECT_EQ(step.thenSteps[0].statement.firstParameter, 1);
    EXPECT_EQ(step.thenSteps[0].statement.parameterCount, 2);
    // BEGIN and END leave no step of their own; the two statements between them stand directly in
    // elseSteps.
    ASSERT_EQ(step.elseSteps.size(), 2u);
    EXPECT_EQ(step.elseSteps[0].statement.sql, QStringLiteral("UPDATE TAF066 SET DeptNm = $1 WHERE (DeptNo = CAST(rtrim($2) AS citext))"));
    EXPECT_EQ(step.elseSteps[0].statement.firstParameter, 3);
    EXPECT_EQ(step.elseSteps[1].statement.kind, StatementKind::Delete);
    EXPECT_EQ(step.elseSteps[1].statement.parameterCount, 0);
    // A name used three times has three entries, one for each place, so a value bound by name has
    // to go to each of them.
    EXPECT_EQ(batch->parameterNames,
              (QStringList{"No", "No", "Nm", "Nm", "No"}));
}

// A SELECT ... INTO #name is split in two on SQLite, a declaration and an INSERT, so three source
// statements give four steps. The order matters: the table has to exist before it is filled, read
// and dropped. The # sign becomes the prefix tmp_ in each of them.
TEST(SqlTranslator, SeveralStatementsAndTemporaryTables)
{
    SqlTranslator t = makeTranslator();
    // No semicolons stand between the statements; the next leading keyword ends the one before.
    const auto batch = t.translate(QStringLiteral("select DeptNo, ListSn into #Depts from TAF066 where StopUseState = 1 "
                                                  "select d.DeptNo + '/' from #Depts d drop table #Depts"),
                                   SqlDialect::SQLite);
    ASSERT_EQ(batch->steps.size(), 4u);
    // Declared first, so that its texts keep comparing without case.
    EXPECT_EQ(batch->steps[0].statement.kind, StatementKind::CreateTemp);
    // The column kinds of the source table decide the declared types: DeptNo is text, ListSn an
    // integer. A SQLite table made straight from a query would not take over the collation, and
    // #Depts would then tell A from a.
    EXPECT_EQ(batch->steps[0].statement.sql,
              QStringLiteral("CREATE TEMP TABLE tmp_Depts (DeptNo TEXT COLLATE NOCASE, ListSn INTEGER)"));
    EXPECT_EQ(batch->steps[1].statement.sql,
              QStringLiteral("INSERT INTO tmp_Depts (DeptNo, ListSn) SELECT DeptNo, ListSn FROM TAF066 WHERE (StopUseState = 1)"));
    // The temporary table's columns keep their kinds: DeptNo + '/' is a concatenation.
    EXPECT_EQ(batch->steps[2].statement.sql, QStringLiteral("SELECT ((d.DeptNo || '/') COLLATE NOCASE) FROM tmp_Depts AS d"));
    // The temp schema is named so that the DROP cannot reach a permanent table of the same name.
    EXPECT_EQ(batch->steps[3].statement.sql, QStringLiteral("DROP TABLE temp.tmp_Depts"));
    // PostgreSQL needs no declaration, since CREATE TABLE AS takes the column types from the
    // query; single() depends on this being one step.
    EXPECT_EQ(t.translate(QStringLiteral("select DeptNo, ListSn into #Depts from TAF066"), SqlDialect::PostgreSQL)
                  ->single()
                  .sql,
              QStringLiteral("CREATE TEMP TABLE tmp_Depts AS SELECT DeptNo, ListSn FROM TAF066"));
    // The written length of varchar(20) is not carried over to citext, which takes none; money
    // becomes numeric with four decimal places.
    EXPECT_EQ(t.translate(QStringLiteral("create table #x (Code varchar(20) not null, Qty money)"), SqlDialect::PostgreSQL)
                  ->single()
                  .sql,
              QStringLiteral("CREATE TEMP TABLE tmp_x (Code citext NOT NULL, Qty numeric(19,4))"));
}

// The names come from the source text and not from the database, since PostgreSQL folds unquoted
// names to lower case and would report code for Code.
TEST(SqlTranslator, ReportsOutputColumnNamesAsWritten)
{
    SqlTranslator t = makeTranslator();
    // A column without a name, such as count(*), has an empty entry, so that the list stays
    // aligned with the columns. A star over a plain table stays one entry, t.*, however many
    // columns it brings, so positions after it need not match the result's. In a union the first
    // member gives the names.
    const struct {
        const char* source;
        QStringList names;
    } cases[] = {
        {"select DeptNo, DeptCode Code, Name = DeptNm, 'x' as [Mark], count(*) from TAF066 group by DeptNo, DeptCode, DeptNm",
         {"DeptNo", "Code", "Name", "Mark", ""}},
        {"select t.*, ListSn from TAF066 t", {"t.*", "ListSn"}},
        // a derived table's columns are known, so its star is spelled out
        {"select * from (select DeptNo as ID, DeptNm as Name from TAF066) v", {"ID", "Name"}},
        {"select ID from TAF066 union select Sn from TCB020", {"ID"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.translate(QString::fromUtf8(c.source), SqlDialect::PostgreSQL)->single().columnNames, c.names) << c.source;
}

// tableUse gives names instead of SQL. The tables appear in the order they are met, each once in
// its list, and a table may stand in both lists.
TEST(SqlTranslator, ListsTheTablesATextReadsAndWrites)
{
    SqlTranslator t = makeTranslator();
    const TableUse use = t.tableUse(QStringLiteral(
        "IF EXISTS (select 1 from TAF066 where DeptNo in (select DeptNo from dbo.TAF183)) "
        "DELETE taf066 WHERE DeptNo = ? ELSE INSERT INTO TAQ005 (LoginID) SELECT LoginID FROM [TAQ006] "
        "select * into #t from TCB020 x left join (select BlNo from TCB021) y on x.BlNo = y.BlNo"));
    // TAF183 and TAQ006 are unknown to the catalogue and still listed: the text decides, not the
    // catalogue. The schema dbo. and the brackets are dropped.
    EXPECT_EQ(use.read, (QStringList{"TAF066", "TAF183", "TAQ006", "TCB020", "TCB021"}));
    // The DELETE's target keeps the spelling of its place, taf066 here beside TAF066 in the read
    // list, so a caller has to compare the two without case. The target of SELECT ... INTO counts
    // as written too, with its #.
    EXPECT_EQ(use.written, (QStringList{"taf066", "TAQ005", "#t"}));
    EXPECT_TRUE(use.functions.isEmpty());

    // dbo.FAW022 is called twice in different case and reads TAW022, a name that stands nowhere in
    // the text; it comes before TAW021 because the select list is read before FROM. isnull is no
    // function of the database and is not listed.
    const TableUse called = t.tableUse(QStringLiteral(
        "select dbo.FAW022(ListNo), isnull(dbo.faw022(Sn), '') from TAW021 where exists (select 1 from TAF066 "
        "where DeptNo = dbo.FX(DeptNo))"));
    // A function the translator writes out reads its tables; any other stays a function
    // of the database, for the table rules to refuse.
    EXPECT_EQ(called.functions, (QStringList{"FX"}));
    EXPECT_EQ(called.read, (QStringList{"TAW022", "TAW021", "TAF066"}));
    // Two joins are opened before either ON. The first ON closes the inner join of b and c, the
    // second the join with a, and the tables are listed from left to right through both.
    const TableUse nested = t.tableUse(QStringLiteral(
        "select 1 from TAF066 a right join TCB020 b right join VQSystem.dbo.TAS081 c on c.x = b.BlNo on a.DeptNo = b.ComNo"));
    EXPECT_EQ(nested.read, (QStringList{"TAF066", "TCB020", "TAS081"}));
    // A common table expression is not a table: what it reads is.
    const TableUse common = t.tableUse(QStringLiteral(
        "with k as (select BlNo from TCB021), TAF066 as (select DeptNo from TAF183) "
        "update TCB020 set Sn = 1 from TCB020 join k on k.BlNo = TCB020.BlNo where ComNo in (select DeptNo from TAF066)"));
    // k and TAF066 are both names of common table expressions here. The second hides the
    // catalogue's table of that name, so TAF183 is read and TAF066 is not. Their tables are
    // entered where the expressions are used, not where they are defined: TCB020 from the UPDATE
    // comes first.
    EXPECT_EQ(common.read, (QStringList{"TCB020", "TCB021", "TAF183"}));
    EXPECT_EQ(common.written, (QStringList{"TCB020"}));
}

// An expression is translated against a given list of tables, and its columns have to be found
// there. This is stricter than translate, which passes on columns of tables that the catalogue
// does not hold, such as name of sysobjects.
TEST(SqlTranslator, ExpressionsOverKnownColumnsOnly)
{
    SqlTranslator t = makeTranslator();
    const auto ok = t.translateExpression(QStringLiteral("DeptCode like :p and (ListSn > 3 or TAF066.StopUseState = 0)"),
                                          {QStringLiteral("TAF066")}, SqlDialect::PostgreSQL);
    EXPECT_EQ(ok.sql, QStringLiteral("((DeptCode ILIKE $1) AND ((ListSn > 3) OR (TAF066.StopUseState = 0)))"));
    EXPECT_EQ(ok.parameterNames, QStringList{"p"});

    const char* refused[] = {
        "NoSuchColumn = 1",                                // an unknown column
        "TCB020.BlNo = 'x'",                               // a table outside the list
        "DeptNo in (select BlNo from TCB020)",             // a subquery reads other tables
        "exists (select 1 from TAF066)",                   //
        "ListSn = 1; delete from TAF066",                  // more than an expression
        "ListSn = 1 union select 1",                       //
        "DB_NAME() = 'x'",                                 // a function outside the subset
    };
    // Each of these has to end in a refusal; a text that goes on after the first expression, with
    // ; or UNION, must not be cut off and accepted for its beginning.
    for (const char* source : refused)
        EXPECT_THROW(t.translateExpression(QString::fromUtf8(source), {QStringLiteral("TAF066")}, SqlDialect::SQLite),
                     ESqlTranslateError)
            << source;
    // Putting a table on the list does not make it known: the catalogue has no TXX009, so ListSn
    // cannot be found in it.
    EXPECT_THROW(t.translateExpression(QStringLiteral("ListSn = 1"), {QStringLiteral("TXX009")}, SqlDialect::SQLite),
                 ESqlTranslateError);
}

// Eight threads ask one translator for the same 40 texts, four threads for each backend. All must
// receive the very same object for a text and backend, including a thread that translated it at
// the same moment as another and came second.
TEST(SqlTranslator, CachesOneTranslationPerTextAndBackendAcrossThreads)
{
    SqlTranslator t = makeTranslator();
    QStringList texts;
    for (int i = 0; i < 40; ++i)
        texts << QStringLiteral("select DeptNo + '%1' from TAF066 where ListSn = ?").arg(i);
    // Sized before the threads start: each thread appends to its own inner vector only, so the
    // test itself needs no lock.
    std::vector<std::vector<std::shared_ptr<const TranslatedBatch>>> seen(8);
    std::vector<std::thread> threads;
    // k is captured by value because the loop changes it while threads run; the rest is by
    // reference and lives until they are joined.
    for (int k = 0; k < 8; ++k)
        threads.emplace_back([&, k] {
            for (const QString& s : texts)
                seen[size_t(k)].push_back(t.translate(s, k % 2 ? SqlDialect::PostgreSQL : SqlDialect::SQLite));
        });
    for (auto& th : threads)
        th.join();
    // Threads 0 and 1 are the standard for their backends: thread 5 asked for PostgreSQL and is
    // compared with thread 1, since 5 % 2 = 1. The pointers are compared, as equal texts alone
    // would not show that the cache was used.
    for (int k = 2; k < 8; ++k)
        for (size_t i = 0; i < size_t(texts.size()); ++i)
            EXPECT_EQ(seen[size_t(k)][i].get(), seen[size_t(k % 2)][i].get());
    // The same text for the other backend needs an entry of its own: one result carries COLLATE
    // NOCASE, the other is cast to citext.
    EXPECT_NE(seen[0][0]->single().sql, seen[1][0]->single().sql);
}

// Only the bounds are checked, not which entries stay, so the way the cache makes room can change
// without touching this test.
TEST(SqlTranslator, CacheStaysBoundedWhenEveryTextIsNew)
{
    SqlTranslator t = makeTranslator();
    for (int i = 0; i < SqlTranslator::CacheLimit + 10; ++i)
        t.translate(QStringLiteral("select DeptNo from TAF066 where ListSn = %1").arg(i), SqlDialect::SQLite);
    EXPECT_LE(t.cachedCount(SqlDialect::SQLite), SqlTranslator::CacheLimit);
    EXPECT_GT(t.cachedCount(SqlDialect::SQLite), 0);
    // Counted for each backend apart: nothing was translated for PostgreSQL.
    EXPECT_EQ(t.cachedCount(SqlDialect::PostgreSQL), 0);
}

TEST(SqlTranslator, CacheStaysBoundedInBytesAndKeepsOnlyWhatItIsAskedTo)
{
    SqlTranslator t = makeTranslator();
    // Texts of a few KiB each, every one new: the count limit alone would keep 20,000 of them.
    const QString padding(4000, u'x');
    // 4,000 characters take 8,000 bytes in a QString, so the 12,000 sources alone come to 96
    // million bytes while their number stays under the count limit. The padding has to stay
    // shorter than CachedTextLimit, otherwise nothing would be kept and the check for a count
    // above 0 would fail.
    for (int i = 0; i < 12000; ++i)
        t.translate(QStringLiteral("select DeptNo, '%1' as Pad from TAF066 where ListSn = %2").arg(padding).arg(i),
                    SqlDialect::SQLite);
    EXPECT_LE(t.cachedBytes(SqlDialect::SQLite), SqlTranslator::CacheByteLimit);
    EXPECT_GT(t.cachedCount(SqlDialect::SQLite), 0);

    SqlTranslator u = makeTranslator();
    const QString text = QStringLiteral("select DeptNo from TAF066 where ListSn = 1");
    // The returned pointer shares ownership of its translation, so the result stays usable without
    // an entry in the cache.
    const auto once = u.translate(text, SqlDialect::SQLite, SqlTranslator::Caching::DoNotKeep);
    EXPECT_EQ(u.cachedCount(SqlDialect::SQLite), 0) << "not kept when told so";
    const auto kept = u.translate(text, SqlDialect::SQLite);
    EXPECT_EQ(u.cachedCount(SqlDialect::SQLite), 1);
    EXPECT_EQ(once->single().sql, kept->single().sql);
    // A text found in the cache is taken from it either way.
    EXPECT_EQ(u.translate(text, SqlDialect::SQLite, SqlTranslator::Caching::DoNotKeep).get(), kept.get());
    // A text longer than the cached-text limit carries its values: never kept.
    u.translate(QStringLiteral("select DeptNo, '%1' as Pad from TAF066").arg(QString(SqlTranslator::CachedTextLimit, u'y')),
                SqlDialect::SQLite);
    // The padding alone has the length of the limit and the words around it take the text past it;
    // it is translated all the same and adds no entry.
    EXPECT_EQ(u.cachedCount(SqlDialect::SQLite), 1);
}

TEST(SqlTranslator, ProcedureNamesAndIdentifiers)
{
    // A procedure's name loses the dbo. before it and the ;1 behind it; a plain name stays as it
    // is.
    EXPECT_EQ(procedureName(QStringLiteral("LoginVerify;1")), QStringLiteral("LoginVerify"));
    EXPECT_EQ(procedureName(QStringLiteral("dbo.RAS060;1")), QStringLiteral("RAS060"));
    EXPECT_EQ(procedureName(QStringLiteral("GetBillNoForNew")), QStringLiteral("GetBillNoForNew"));
    EXPECT_EQ(sqlIdentifier(QStringLiteral("TAF066"), SqlDialect::PostgreSQL), QStringLiteral("TAF066"));
    // User is a reserved word in PostgreSQL and needs quotes. Quotes stop PostgreSQL from folding
    // the name, so it is lowercased here to match a name created without them. SQLite ignores case
    // in names even inside quotes, so there the spelling can stay.
    EXPECT_EQ(sqlIdentifier(QStringLiteral("User"), SqlDialect::PostgreSQL), QStringLiteral("\"user\""));
    EXPECT_EQ(sqlIdentifier(QStringLiteral("User"), SqlDialect::SQLite), QStringLiteral("\"User\""));
    EXPECT_EQ(sqlIdentifier(QStringLiteral("Order No"), SqlDialect::PostgreSQL), QStringLiteral("\"order no\""));
}

} // namespace

namespace {

// The form a text of inserted values takes and the values it binds.
struct LiftCase {
    const char* source;
    const char* form; // nullptr: nothing is taken
    std::vector<orvia::Variant> values;
    const char* postgres = nullptr; // the translation of the form, where it matters
};

} // namespace

// LiteralLifter replaces the literals in the VALUES of an INSERT by ? and returns them as values;
// translateLifted does this first and then translates and caches the form. Inserts that differ in
// their values alone then share one translation, where translate would keep one for each text.
TEST(SqlTranslator, InsertedValuesAreTakenOutSoThatTextsOfOneFormShareATranslation)
{
    using orvia::Variant;
    // In the second case the sign belongs to the value, even with a blank after it, so - 7 gives
    // -7. On PostgreSQL the cast follows the value and not the column: 3000000000 is past
    // 2147483647 and is cast to bigint, -7 to integer, -1.50 to numeric. The fourth case gathers
    // the values of several rows and statements, five in one list, and leaves the UPDATE's in the
    // text.
    const std::vector<LiftCase> cases = {
        {"INSERT INTO TAF066 (DeptNo, DeptNm, ListSn) VALUES (N'D01', 'O''Hara', 12)",
         "INSERT INTO TAF066 (DeptNo, DeptNm, ListSn) VALUES (?, ?, ?)",
         {Variant(QStringLiteral("D01")), Variant(QStringLiteral("O'Hara")), Variant(int64_t(12))},
         "INSERT INTO TAF066 (DeptNo, DeptNm, ListSn) VALUES ($1, $2, CAST($3 AS integer))"},
        // Signs, decimals, a number past 32 bits; an empty text stays text.
        {"insert TCB020 (BlNo, ApplyPaySum, Num, Sn) values ('', -1.50, 3000000000, - 7)",
         "insert TCB020 (BlNo, ApplyPaySum, Num, Sn) values (?, ?, ?, ?)",
         {Variant(QStringLiteral("")), Variant(-1.5), Variant(int64_t(3000000000)), Variant(int64_t(-7))},
         "INSERT INTO TCB020 (BlNo, ApplyPaySum, Num, Sn) VALUES ($1, CAST($2 AS numeric), CAST($3 AS bigint), "
         "CAST($4 AS integer))"},
        // A date column keeps its text (it is written in the backend's form); NULL,
        // expressions and bytes stay as they are.
        {"INSERT INTO TCB020 (BlNo, PayDt, Num, Sn, ComNo) VALUES ('B1', '2024-01-31', NULL, 1 + 2, 0x0A)",
         "INSERT INTO TCB020 (BlNo, PayDt, Num, Sn, ComNo) VALUES (?, '2024-01-31', NULL, 1 + 2, 0x0A)",
         {Variant(QStringLiteral("B1"))}},
        // Several statements and rows; only inserts at the start of a statement.
        {"; INSERT INTO TAF313 (ID, RegNo) VALUES (1, 'a'), (2, 'b'); UPDATE TAF313 SET RegNo = 'c' WHERE ID = 1; "
         "INSERT INTO dbo.TAF313 (ID) VALUES (3)",
         "; INSERT INTO TAF313 (ID, RegNo) VALUES (?, ?), (?, ?); UPDATE TAF313 SET RegNo = 'c' WHERE ID = 1; "
         "INSERT INTO dbo.TAF313 (ID) VALUES (?)",
         {Variant(int64_t(1)), Variant(QStringLiteral("a")), Variant(int64_t(2)), Variant(QStringLiteral("b")),
          Variant(int64_t(3))}},
        // Nothing is taken from a text with parameters of its own, a temporary table,
        // an insert without a column list or from a query.
        {"INSERT INTO TAF313 (ID, RegNo) VALUES (?, 'a')", nullptr, {}},
        {"INSERT INTO #t (ID) VALUES (1)", nullptr, {}},
        {"INSERT INTO TAF313 VALUES (1, 2, 'a')", nullptr, {}},
        {"INSERT INTO TAF313 (ID) SELECT 1", nullptr, {}},
        {"SELECT 'INSERT INTO TAF313 (ID) VALUES (1)'", nullptr, {}},
    };
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.source);
        // Tried without a catalogue first: the texts that give nothing must do so by their form
        // alone.
        const auto lifted = LiteralLifter(nullptr).lift(QString::fromUtf8(c.source));
        if (!c.form) {
            EXPECT_FALSE(lifted.has_value());
            continue;
        }
        // Without a catalogue every value is taken: the date column is known only to one.
        const auto withCatalogue = LiteralLifter(std::make_shared<orvia::sql::testing::TestCatalogue>().get()).lift(
            QString::fromUtf8(c.source));
        ASSERT_TRUE(withCatalogue.has_value());
        EXPECT_EQ(withCatalogue->text, QString::fromUtf8(c.form));
        EXPECT_EQ(withCatalogue->values, c.values);
        if (!c.postgres) continue;
        const SqlTranslator t = makeTranslator();
        // Starts again from the source text, so lifting and translating are checked together; the
        // values have to be the same as from the lifter alone.
        const auto pg = t.translateLifted(QString::fromUtf8(c.source), SqlDialect::PostgreSQL);
        EXPECT_EQ(pg.values, c.values);
        EXPECT_EQ(pg.batch->single().sql, QString::fromUtf8(c.postgres));
        EXPECT_EQ(pg.batch->single().parameterCount, int(c.values.size()));
    }

    // Texts of one form share one translation; other kinds of values make another form.
    const SqlTranslator t = makeTranslator();
    // The three texts all turn into VALUES (?, ?). The first two also agree in the kinds of their
    // values, text and integer; in the third, 2.5 is a decimal and needs a cast to numeric, so the
    // text of the form alone cannot be the key of the cache.
    const auto a = t.translateLifted(QStringLiteral("INSERT INTO TAF066 (DeptNo, ListSn) VALUES ('A', 1)"), SqlDialect::PostgreSQL);
    const auto b = t.translateLifted(QStringLiteral("INSERT INTO TAF066 (DeptNo, ListSn) VALUES ('B', 2)"), SqlDialect::PostgreSQL);
    const auto c = t.translateLifted(QStringLiteral("INSERT INTO TAF066 (DeptNo, ListSn) VALUES ('B', 2.5)"), SqlDialect::PostgreSQL);
    EXPECT_EQ(a.batch, b.batch);
    EXPECT_NE(b.batch, c.batch);
    EXPECT_EQ(c.batch->single().sql, QStringLiteral("INSERT INTO TAF066 (DeptNo, ListSn) VALUES ($1, CAST($2 AS numeric))"));
    // Three texts have left two entries: one for the first two, one for the third.
    EXPECT_EQ(t.cachedCount(SqlDialect::PostgreSQL), 2);
    // A text that does not tokenize is left to the translation, which names the fault.
    EXPECT_THROW(t.translateLifted(QStringLiteral("INSERT INTO TAF066 (DeptNo) VALUES ('A)"), SqlDialect::SQLite),
                 ESqlTranslateError);
}
