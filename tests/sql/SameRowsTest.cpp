// The same statements give the same rows on both backends, and the same errors
// reach the caller as the same kinds.

#include "tests/drivers/BackendFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/db/drivers/SqlRunner.h"
#include "platform/db/sql/SqlTranslator.h"

#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::sql;
using orvia::db::testing::BackendTest;

namespace {

// Sends statements in the server's dialect through the translator to the backend under test and
// compares the rows, read back as text, with one expected list for both backends. SetUp installs
// this schema and inserts five rows into TSR001; the tests count on their identity values being 1
// to 5. Most go through run() to change data and rows() to read it, while those needing temporary
// tables or conditional texts put a SqlRunner on the same connection and translator. Rows a test
// adds take the next identity values, so the order of its inserts matters.
const char* const FixtureSchema = R"(
table TSR001  rows for comparing the backends
  ID        identity
  Code      text(20) not null
  Name      text(40)
  Qty       int
  Amount    money
  BillDt    datetime
  Memo      text(40)
  unique Code

table TAF201  systems of the products
  SysNo     text(20) key
  SysName   text(100)
  ListSn    int
  PrdNo     text(20)
  StopUseState bit

table TSR002  extra values by code
  ID        identity
  Code      text(20)
  Extra     text(20)
  Bonus     money
  Pic       binary
)";

class SameRowsTest : public BackendTest {
protected:
    void SetUp() override
    {
        // The base decides whether there is a backend to use; after a skip or fatal failure there,
        // nothing below may touch db.
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        schema = std::make_unique<schema::Schema>(schema::Schema::parse(QString::fromUtf8(FixtureSchema)));
        schema::installSchema(*db, *schema, 1);
        translator = std::make_shared<SqlTranslator>(std::make_shared<schema::TranslatorCatalogue>(*schema));
        // The order gives the IDs: a01 is 1, A02 is 2, b01 is 3, B02 is 4, c01 is 5. The mixed
        // case of the codes, the null Qty of A02 and the three null Memos are what the sorting,
        // grouping and null tests work on, and the amounts add up to 136.15. A change here shifts
        // expected rows all over the file.
        const char* rows[][6] = {
            {"a01", "Alpha", "3", "10.10", "2024-01-31 08:00:00", nullptr},
            {"A02", "beta", nullptr, "20.20", "2024-02-29 12:30:00", "x"},
            {"b01", "Gamma", "5", "0.30", "2023-12-31 23:59:59", nullptr},
            {"B02", "delta", "1", "5.55", "2024-03-15", "y"},
            {"c01", "Eps", "2", "100", "2024-01-01", nullptr},
        };
        for (const auto& r : rows) {
            std::vector<Variant> params;
            for (int i = 0; i < 6; ++i) {
                // Null is tested first, because the conversions below read the text. Qty, Amount
                // and BillDt are bound with their own types, so the sample texts must parse as
                // such.
                if (!r[i])
                    params.push_back(Variant(nullptr));
                else if (i == 2)
                    params.push_back(Variant(QString::fromUtf8(r[i]).toInt()));
                else if (i == 3)
                    params.push_back(Variant(*Currency::parse(QString::fromUtf8(r[i]))));
                else if (i == 4) {
                    // A date written without a time means midnight: the day before 2024-03-15 is
                    // later expected as 2024-03-14 00:00:00.
                    DateTime d;
                    DateTime::tryParse(QString::fromUtf8(r[i]), d);
                    params.push_back(Variant(d));
                } else
                    params.push_back(Variant(QString::fromUtf8(r[i])));
            }
            run(QStringLiteral("INSERT TSR001 (Code, Name, Qty, Amount, BillDt, Memo) VALUES (?, ?, ?, ?, ?, ?)"), params);
        }
    }

    SqlDialect dialect() const { return isPg() ? SqlDialect::PostgreSQL : SqlDialect::SQLite; }

    void run(const QString& text, std::span<const Variant> params = {})
    {
        // The text must translate to exactly one statement. Translation comes first, so a refused
        // text changes nothing in the database, and errors of either step pass to the calling
        // test.
        const auto batch = translator->translate(text, dialect());
        db->execute(batch->single().sql, params);
    }

    // Each row as its values in text: "t" text, "i" integer, "m" money, "d" date-time.
    std::vector<QStringList> rows(const QString& text, const char* types, std::span<const Variant> params = {})
    {
        const auto batch = translator->translate(text, dialect());
        db::StatementOptions options;
        options.columnNames = batch->single().columnNames;
        auto cursor = db->query(batch->single().sql, params, options);
        std::vector<QStringList> out;
        while (cursor->next()) {
            QStringList row;
            // The length of the type string decides how many columns are read, so it needs one
            // letter for each column to be checked. A letter other than i, m or d reads the column
            // as text.
            for (int i = 0; types[i]; ++i) {
                // The null test comes before the typed read, so a null shows as NULL instead of a
                // zero or an empty text. Money prints without trailing zeros, 20.20 as 20.2, and a
                // date at midnight prints without its time.
                if (cursor->isNull(i))
                    row << QStringLiteral("NULL");
                else if (types[i] == 'i')
                    row << QString::number(cursor->getInt64(i));
                else if (types[i] == 'm')
                    row << cursor->getCurrency(i).toString();
                else if (types[i] == 'd')
                    row << cursor->getDateTime(i).toString();
                else
                    row << cursor->getString(i);
            }
            out.push_back(row);
        }
        return out;
    }

    // The translator below is shared because some tests hand it to a SqlRunner while run() and
    // rows() go on using it.
    std::unique_ptr<schema::Schema> schema;
    std::shared_ptr<SqlTranslator> translator;
};

using Rows = std::vector<QStringList>;

TEST_P(SameRowsTest, CodesCompareAndSortWithoutCase)
{
    // Both the equality and the IN list must ignore case: 'A01' finds a01 and 'b02' finds B02.
    EXPECT_EQ(rows(QStringLiteral("select Name from TSR001 where Code = 'A01' or Code in ('b02')"), "t"),
              (Rows{{"Alpha"}, {"delta"}}));
    // Sorting by character code would put the capitals first and give A02, B02, a01.
    EXPECT_EQ(rows(QStringLiteral("select top 3 Code, Name from TSR001 order by Code"), "tt"),
              (Rows{{"a01", "Alpha"}, {"A02", "beta"}, {"b01", "Gamma"}}));
    // LIKE ignores case as well: 'e%' has to find Eps, the row that comes first in descending
    // order.
    EXPECT_EQ(rows(QStringLiteral("select top 2 Code from TSR001 where Name like 'G%' or Name like 'e%' order by Code desc"), "t"),
              (Rows{{"c01"}, {"b01"}}));
}

TEST_P(SameRowsTest, ComputedTextsCompareAndGroupWithoutCase)
{
    // The first letters are a, A, b, B and c. Grouped without case they make groups of 2, 2 and 1;
    // with case there would be five groups of one.
    EXPECT_EQ(rows(QStringLiteral("select count(*) as N from TSR001 group by LEFT(Code, 1) order by count(*) desc, MIN(ID)"), "i"),
              (Rows{{"2"}, {"2"}, {"1"}}));
    // The caseless comparison has to survive concatenation and functions, whose results are no
    // longer plain columns: 'a01-Alpha' matches for row 1 and 'delta' for row 4.
    EXPECT_EQ(rows(QStringLiteral("select ID from TSR001 where Code + '-' + Name = 'A01-ALPHA' or RTRIM(Name) = 'DELTA' order by ID"), "i"),
              (Rows{{"1"}, {"4"}}));
}

TEST_P(SameRowsTest, FixedWidthTextsAndRepeats)
{
    // The closing bar makes trailing blanks visible. CHAR(5) pads a01 with two blanks and char(3)
    // pads the number 3 with two, which gives "a01  3  |". FLOOR of 10.10 is read back as money
    // and prints as 10.
    EXPECT_EQ(rows(QStringLiteral("select CONVERT(CHAR(5), Code) + CONVERT(char(3), Qty) + '|' as K, "
                                  "REPLICATE('ab', 2) + SPACE(2) + '|' as R, SIGN(-Qty) as S, FLOOR(Amount) as F "
                                  "from TSR001 where ID in (1, 5) order by ID"),
                   "ttim"),
              (Rows{{"a01  3  |", "abab  |", "-1", "10"}, {"c01  2  |", "abab  |", "-1", "100"}}));
}

TEST_P(SameRowsTest, BytesWrittenInHexadecimal)
{
    // The leading zero byte must be kept, so three bytes come back. The bare 0x in the next insert
    // is a value of no bytes.
    run(QStringLiteral("INSERT INTO TSR002 (Code, Pic) VALUES ('p', 0x00FF10)"));
    run(QStringLiteral("INSERT INTO TSR002 (Code, Pic) VALUES ('q', 0x)"));
    const auto batch = translator->translate(QStringLiteral("select Pic from TSR002 where Code in ('p', 'q') order by Code"), dialect());
    // The cursor is read directly because rows() has no letter for binary columns.
    auto cursor = db->query(batch->single().sql, {}, {});
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->getBytes(0), QByteArray::fromHex("00ff10"));
    ASSERT_TRUE(cursor->next());
    EXPECT_TRUE(cursor->getBytes(0).isEmpty());
}

TEST_P(SameRowsTest, IsNullAndConcatenation)
{
    // The replacement appears where the column is null and nowhere else: Qty of row 2 becomes 0,
    // and Memo becomes '-' in rows 1, 3 and 5.
    EXPECT_EQ(rows(QStringLiteral("select ID, ISNULL(Qty, 0) as Q, ISNULL(Memo, '-') as M from TSR001 order by ID"), "iit"),
              (Rows{{"1", "3", "-"}, {"2", "0", "x"}, {"3", "5", "-"}, {"4", "1", "y"}, {"5", "2", "-"}}));
    // A null operand makes the whole concatenation null, so Alpha plus a null Memo is NULL. ISNULL
    // around the Memo prevents that and leaves "[]".
    EXPECT_EQ(rows(QStringLiteral("select Code + '-' + Name as CN, Name + Memo as NM, '[' + ISNULL(Memo, '') + ']' as B "
                                  "from TSR001 where ID in (1, 2) order by ID"),
                   "ttt"),
              (Rows{{"a01-Alpha", "NULL", "[]"}, {"A02-beta", "betax", "[x]"}}));
    // Nulls sort first, as on the server.
    EXPECT_EQ(rows(QStringLiteral("select Qty from TSR001 order by Qty"), "i"),
              (Rows{{"NULL"}, {"1"}, {"2"}, {"3"}, {"5"}}));
}

TEST_P(SameRowsTest, DateArithmetic)
{
    // Adding a month stops at the end of a shorter month: 2024-01-31 gives 2024-02-29. DATEDIFF
    // counts midnights crossed, not elapsed time: from 2024-02-29 12:30 to 2024-03-01 is 1 day
    // although less than twelve hours pass, and from 2023-12-31 23:59:59 it is 61. A start after
    // the end counts negative, -14 for 2024-03-15.
    EXPECT_EQ(rows(QStringLiteral("select CONVERT(varchar(10), DATEADD(month, 1, BillDt), 120) as NextMonth, "
                                  "DATEDIFF(day, BillDt, '2024-03-01') as Days, YEAR(BillDt) * 100 + MONTH(BillDt) as YM, "
                                  "CONVERT(varchar(19), DATEADD(day, -1, BillDt), 120) as PrevDay "
                                  "from TSR001 order by BillDt"),
                   "titt"),
              (Rows{{"2024-01-31", "61", "202312", "2023-12-30 23:59:59"},
                    {"2024-02-01", "60", "202401", "2023-12-31 00:00:00"},
                    {"2024-02-29", "30", "202401", "2024-01-30 08:00:00"},
                    {"2024-03-29", "1", "202402", "2024-02-28 12:30:00"},
                    {"2024-04-15", "-14", "202403", "2024-03-14 00:00:00"}}));
    // The text bounds must act as dates. The lower bound is midnight, so 12:30 on that day is
    // inside, and the upper bound of the 16th takes in the whole of the 15th.
    EXPECT_EQ(rows(QStringLiteral("select ID, BillDt from TSR001 where BillDt >= '2024-02-29' and BillDt < '2024-03-16' order by ID"), "id"),
              (Rows{{"2", "2024-02-29 12:30:00"}, {"4", "2024-03-15"}}));
    // This depends on the clock: all five rows count once the current time is more than a year
    // past 2024-03-15, the latest bill date.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from TSR001 where BillDt < DATEADD(year, -1, GETDATE())"), "i"),
              (Rows{{"5"}}));
}

TEST_P(SameRowsTest, GroupingWithMoneySums)
{
    // Null Memos form one group, which sorts first: 10.10 + 0.30 + 100 is 110.4 over 3 rows.
    EXPECT_EQ(rows(QStringLiteral("select Memo, SUM(Amount) as Total, COUNT(*) as N from TSR001 group by Memo order by Memo"), "tmi"),
              (Rows{{"NULL", "110.4", "3"}, {"x", "20.2", "1"}, {"y", "5.55", "1"}}));
    // HAVING without GROUP BY treats the whole table as one group, which is kept because 136.15 is
    // above 100.
    EXPECT_EQ(rows(QStringLiteral("select SUM(Amount) as Total from TSR001 having SUM(Amount) > 100"), "m"),
              (Rows{{"136.15"}}));
}

TEST_P(SameRowsTest, TemporaryTablesAndTheirExistenceCheck)
{
    // The conditional drop is more than the single statement run() accepts, so this test goes
    // through a runner.
    db::SqlRunner runner(*db, translator);
    const QString dropWhenThere = QStringLiteral(
        "IF EXISTS (SELECT * FROM TEMPDB.DBO.SYSOBJECTS WHERE ID = OBJECT_ID(N'TEMPDB..#Piv') AND TYPE='U') DROP TABLE #Piv");
    runner.execute(dropWhenThere); // not there yet: nothing happens
    // Quantities above 2 are those of a01 and b01; A02 drops out because a null compares as
    // neither true nor false. The count below finds a01 by its code in another case and b01 by its
    // quantity 5.
    runner.execute(QStringLiteral("select Code, Qty into #Piv from TSR001 where Qty > 2"));
    auto cursor = runner.open(QStringLiteral("select count(*) from #Piv where Code + '' = 'A01' or Qty = 5"));
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->getInt64(0), 2);
    // The cursor is released before the table is dropped, since a read still open on #Piv can keep
    // the backend from dropping it.
    cursor.reset();
    runner.execute(dropWhenThere);
    // The same check that did nothing the first time has now removed the table, so opening a
    // select on it must fail.
    EXPECT_THROW(runner.open(QStringLiteral("select * from #Piv")), db::EDbError);
}

TEST_P(SameRowsTest, UpdatesAndDeletesThroughJoins)
{
    // The code is written in the other case than in TSR001, so the joins below find their rows by
    // a caseless match.
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('A01', 'x', 1.5)"));
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('b01', 'y', 0)"));
    // The joined row supplies new values for both columns: Alpha becomes Alpha*x and 10.10 + 1.5
    // gives 11.6. Row 3 joins too, but its bonus of 0 fails the condition and it stays as it was.
    run(QStringLiteral("update TSR001 set Name = TSR001.Name + '*' + b.Extra, Amount = Amount + b.Bonus "
                       "from TSR001 inner join TSR002 b on b.Code = TSR001.Code where b.Bonus > 0"));
    EXPECT_EQ(rows(QStringLiteral("select ID, Name, Amount from TSR001 where ID in (1, 3) order by ID"), "itm"),
              (Rows{{"1", "Alpha*x", "11.6"}, {"3", "Gamma", "0.3"}}));
    // The alias after DELETE names the table that loses rows. A02, B02 and c01 have no partner in
    // TSR002 and go; a01 and b01 stay.
    run(QStringLiteral("delete a from TSR001 a left join TSR002 b on b.Code = a.Code where b.Code is null"));
    EXPECT_EQ(rows(QStringLiteral("select Code from TSR001 order by Code"), "t"), (Rows{{"a01"}, {"b01"}}));
}

// The rows below are those the server gives by its documented semantics.

TEST_P(SameRowsTest, MoneyAndDecimalsDivideWithTheirFraction)
{
    // Whole amounts: SQLite holds them as integers.
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('d1', '4', 10)"));
    // The second amount arrives as a bound money value and the first as a literal, so both ways of
    // storing a whole amount are divided below.
    const Variant seven[] = {Variant(*Currency::parse(QStringLiteral("7")))};
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('d2', '2', ?)"), seven);
    // Dividing as integers would turn 10 / 4 into 2 instead of 2.5. Money on one side is enough to
    // keep the fraction, even over a converted integer, and so is the decimal 7.0, while 7 / 2
    // stays 3. The query after this one shows a money quotient rounded to four places: 10.10 / 3
    // is 3.3667.
    EXPECT_EQ(rows(QStringLiteral("select Bonus / 4 as A, Bonus / 2 as B, Bonus / Bonus as C, "
                                  "7 / 2 as D, 7.0 / 2 as E, Bonus / CONVERT(int, Extra) as F from TSR002 order by Code"),
                   "mmmimm"),
              (Rows{{"2.5", "5", "1", "3", "3.5", "2.5"}, {"1.75", "3.5", "1", "3", "3.5", "3.5"}}));
    // Only two integers divide to a whole number.
    EXPECT_EQ(rows(QStringLiteral("select Qty / 2 as Q, Amount / Qty as A from TSR001 where ID in (1, 5) order by ID"), "im"),
              (Rows{{"1", "3.3667"}, {"1", "50"}}));
}

TEST_P(SameRowsTest, DatePlusOrMinusANumberAddsDaysAcrossMonthEnds)
{
    // The number counts days and may stand on either side of the plus. A fraction is part of a
    // day: 0.5 adds twelve hours, which carries 2024-02-29 12:30 to 2024-03-01 00:30.
    EXPECT_EQ(rows(QStringLiteral("select CONVERT(varchar(19), BillDt + 1, 120) as N, CONVERT(varchar(19), BillDt - 1, 120) as P, "
                                  "CONVERT(varchar(19), 1 + BillDt, 120) as M, CONVERT(varchar(19), BillDt + 0.5, 120) as H "
                                  "from TSR001 where ID in (1, 2, 3, 5) order by ID"),
                   "tttt"),
              (Rows{{"2024-02-01 08:00:00", "2024-01-30 08:00:00", "2024-02-01 08:00:00", "2024-01-31 20:00:00"},
                    {"2024-03-01 12:30:00", "2024-02-28 12:30:00", "2024-03-01 12:30:00", "2024-03-01 00:30:00"},
                    {"2024-01-01 23:59:59", "2023-12-30 23:59:59", "2024-01-01 23:59:59", "2024-01-01 11:59:59"},
                    {"2024-01-02 00:00:00", "2023-12-31 00:00:00", "2024-01-02 00:00:00", "2024-01-01 12:00:00"}}));
    // Every bill date lies years back: none is within the last thirty days.
    EXPECT_EQ(rows(QStringLiteral("select ID from TSR001 where BillDt > GETDATE() - 30"), "i"), Rows{});
    // The sum is compared as a date: one day moves 2024-02-29 12:30 past the bound, 2024-03-15 is
    // past it already, and the other three stay below.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from TSR001 where BillDt + 1 >= '2024-03-01'"), "i"), (Rows{{"2"}}));
}

TEST_P(SameRowsTest, AnEmptyOrZeroDateIsTheFirstDayOf1900)
{
    // This row gets ID 6 and has neither BillDt nor Qty. The last query finds it and row 2 through
    // their null Qty, and row 4 because 1 - 1 is 0.
    run(QStringLiteral("insert TSR001 (Code, Name) values ('d01', 'NoDate')"));
    // The replacement takes the type of the date beside it: 0 and '' both give 1900-01-01, and 2
    // gives two days later, 1900-01-03. Row c01 has a date, so it keeps 2024-01-01 in all three
    // columns.
    EXPECT_EQ(rows(QStringLiteral("select CONVERT(varchar(10), ISNULL(BillDt, 0), 120) as A, "
                                  "CONVERT(varchar(10), ISNULL(BillDt, ''), 120) as B, "
                                  "CONVERT(varchar(10), ISNULL(BillDt, 2), 120) as C, "
                                  "case when ISNULL(BillDt, '') = '' then 1 else 0 end as E "
                                  "from TSR001 where Code in ('d01', 'c01') order by ID"),
                   "ttti"),
              (Rows{{"2024-01-01", "2024-01-01", "2024-01-01", "0"}, {"1900-01-01", "1900-01-01", "1900-01-03", "1"}}));
    // The replaced null is a real date that can be ordered, and d01 is the one row below 1901.
    EXPECT_EQ(rows(QStringLiteral("select Code from TSR001 where ISNULL(BillDt, 0) < '1901-01-01'"), "t"), (Rows{{"d01"}}));
    // '' is 0 beside a number.
    EXPECT_EQ(rows(QStringLiteral("select ID from TSR001 where ISNULL(Qty, '') = '' or Qty - 1 = '' order by ID"), "i"),
              (Rows{{"2"}, {"4"}, {"6"}}));
}

TEST_P(SameRowsTest, TemporaryTablesMadeByIntoCompareTextsWithoutCase)
{
    db::SqlRunner runner(*db, translator);
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('A01', 'x', 1)"));
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('C01', 'y', 2)"));
    // The new table takes a plain column, a concatenation and a literal, and each must go on
    // comparing without case there. Quantities above 1 bring in a01, b01 and c01.
    runner.execute(QStringLiteral("select Code, Qty, Code + '-' as Tag, 'k' as Lit into #K from TSR001 where Qty > 1"));
    runner.execute(QStringLiteral("select * into #All from TSR001"));
    // The queries passed in have no ORDER BY, so the rows are sorted here before comparing. The
    // first two columns are read as text and joined by a slash.
    auto sorted = [&](const QString& text) {
        auto cursor = runner.open(text);
        QStringList out;
        while (cursor->next())
            out << cursor->getString(0) + u'/' + cursor->getString(1);
        out.sort();
        return out;
    };
    EXPECT_EQ(sorted(QStringLiteral("select k.Code, b.Extra from #K k join TSR002 b on k.Code = b.Code")),
              (QStringList{"a01/x", "c01/y"}));
    // 'A01-' alone would find one row; 'K' has to match the stored 'k' for all three to come back.
    EXPECT_EQ(sorted(QStringLiteral("select Tag, Lit from #K where Tag = 'A01-' or Lit = 'K'")), (QStringList{"a01-/k", "b01-/k", "c01-/k"}));
    EXPECT_EQ(sorted(QStringLiteral("select a.Code, a.Name from #All a where a.Code = 'B02' and a.Name = 'DELTA'")),
              (QStringList{"B02/delta"}));
    // SELECT INTO must also carry over the kinds of the columns, so that money and date-time can
    // still be read as such from the copy.
    auto kinds = runner.open(QStringLiteral("select Amount, BillDt from #All where Code = 'A02'"));
    ASSERT_TRUE(kinds->next());
    EXPECT_EQ(kinds->getCurrency(0).toString(), QStringLiteral("20.2"));
    EXPECT_EQ(kinds->getDateTime(1).toString(), QStringLiteral("2024-02-29 12:30:00"));
}

TEST_P(SameRowsTest, UnionAndCaseTypeNullsAndLiteralsFromTheOtherBranches)
{
    // PostgreSQL settles the type of a chain of unions two branches at a time, so two bare NULLs
    // would become text before the integer Qty is reached. They have to take their type from the
    // third branch.
    EXPECT_EQ(rows(QStringLiteral("select NULL as Q from TSR001 where ID = 1 union all select NULL from TSR001 where ID = 2 "
                                  "union all select Qty from TSR001 where ID = 3"),
                   "i"),
              (Rows{{"NULL"}, {"NULL"}, {"5"}}));
    // The text '5' becomes a number beside Qty, and since UNION drops repeats, it and the 5 of row
    // 3 are one row.
    EXPECT_EQ(rows(QStringLiteral("select top 1 '5' as Q from TSR001 union select Qty from TSR001 where ID = 3"), "i"),
              (Rows{{"5"}}));
    // The literal has no seconds, yet as a date-time it equals the bill date of row 1. Three
    // values therefore give two rows.
    EXPECT_EQ(rows(QStringLiteral("select top 1 '2024-01-31 08:00' as D from TSR001 union select BillDt from TSR001 where ID in (1, 3) "
                                  "order by D"),
                   "d"),
              (Rows{{"2023-12-31 23:59:59"}, {"2024-01-31 08:00:00"}}));
    // Texts of a union are told apart without case, its NULLs included.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from (select NULL as N from TSR001 where ID = 1 union select NULL from TSR001 "
                                  "where ID = 2 union select Name from TSR001 where ID = 1 union select 'ALPHA') v"),
                   "i"),
              (Rows{{"2"}}));
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('e1', '7', 9)"));
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('e2', '12', 1)"));
    // The number in one branch makes the whole CASE a number, so the text '12' of e2 comes back as
    // the integer 12, while e1 with its bonus of 9 gives -1.
    EXPECT_EQ(rows(QStringLiteral("select case when Bonus > 5 then -1 else Extra end as V from TSR002 order by Code"), "i"),
              (Rows{{"-1"}, {"12"}}));
    // A NULL branch takes the date type of the other, and '' beside money is 0. Row 1 with
    // quantity 3 takes the first branches, row 4 with quantity 1 the second.
    EXPECT_EQ(rows(QStringLiteral("select case when Qty > 2 then NULL else BillDt end as D, "
                                  "case when Qty > 2 then '' else Amount end as A from TSR001 where ID in (1, 4) order by ID"),
                   "dm"),
              (Rows{{"NULL", "0"}, {"2024-03-15", "5.55"}}));
}

TEST_P(SameRowsTest, SumsAndIsNullOfUnknownKindsAreNumbers)
{
    const Variant two[] = {Variant(2), Variant(3)};
    // Parameters passed through a subquery carry no column type. The plus must still add, 2 + 3
    // being 5, and not join them as texts.
    EXPECT_EQ(rows(QStringLiteral("select ISNULL(x, 0) + ISNULL(y, 0) as S from (select ? as x, ? as y) v"), "i", two),
              (Rows{{"5"}}));
    const Variant none[] = {Variant(nullptr), Variant(4)};
    EXPECT_EQ(rows(QStringLiteral("select ISNULL(x, 0) + ISNULL(y, 0) as S from (select ? as x, ? as y) v"), "i", none),
              (Rows{{"4"}}));
    // The null Qty is left out of its sum: 3 + 5 + 1 + 2 is 11, and with the amounts' 136.15 the
    // total is 147.15.
    EXPECT_EQ(rows(QStringLiteral("select SUM(v.q) + SUM(v.a) as T from (select Qty as q, Amount as a from TSR001) v"), "m"),
              (Rows{{"147.15"}}));
    // A text stays a text, as on the server.
    EXPECT_EQ(rows(QStringLiteral("select ISNULL(Memo, 0) + '!' as M from TSR001 where ID in (1, 2) order by ID"), "t"),
              (Rows{{"0!"}, {"x!"}}));
}

TEST_P(SameRowsTest, JoinsWithDeferredOnClausesAndNumbersBeforeKeywords)
{
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('A01', 'x', 1.5)"));
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('zz', 'y', 2)"));
    // The first ON closes the inner pair, b left join c, and the second joins a to that result.
    // The code zz finds no c, so a.ID = c.ID cannot hold either, but both outer joins keep the row
    // of b.
    EXPECT_EQ(rows(QStringLiteral("select b.Code, c.Name, a.Code from TSR001 a right join TSR002 b left join TSR001 c "
                                  "on c.Code = b.Code on a.ID = c.ID order by b.Code"),
                   "ttt"),
              (Rows{{"A01", "Alpha", "a01"}, {"zz", "NULL", "NULL"}}));
    EXPECT_EQ(rows(QStringLiteral("select b.Code from (TSR002 b inner join TSR001 c on c.Code = b.Code) order by 1"), "t"),
              (Rows{{"A01"}}));
    // The number ends where the letters begin, so "1union" reads as 1 followed by the keyword.
    EXPECT_EQ(rows(QStringLiteral("select ID from TSR001 where ID = 1union select 2 order by ID"), "i"), (Rows{{"1"}, {"2"}}));
}

// GetSubPathEx numbers the elements from 1, GetSubNamePathEx from 0 with both ends included. A
// range that runs past the end is cut: 2 to 4 of three names gives the last one alone. A range
// wholly past the end, or an empty path, gives NULL.
TEST_P(SameRowsTest, TreePathsAndSerialNumbersThroughTheDatabaseFunctions)
{
    // The path has three elements, so level 3 is 30 and level 4 is NULL rather than an empty text.
    EXPECT_EQ(rows(QStringLiteral("select dbo.GetSubPathEx(p, 1) as A, dbo.GetSubPathEx(p, 3) as B, dbo.GetSubPathEx(p, 4) as C, "
                                  "dbo.GetSubPathEx_2(p, 2) as D, dbo.GetListNo(p) as E from (select '/10/20/30/' as p) v"),
                   "ttttt"),
              (Rows{{"10", "30", "NULL", "20", "/10/20/30/"}}));
    // Whole elements: level 1 of "/1/12/" is 1, not 12.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from (select '/1/12/' as p union all select '/12/' union all select '/1/') v "
                                  "where dbo.GetSubPathEx(p, 1) = '1'"),
                   "i"),
              (Rows{{"2"}}));
    // The names between two levels of a name path, the first name at level 0.
    EXPECT_EQ(rows(QStringLiteral("select dbo.GetSubNamePathEx(p, 1, 1) as A, dbo.GetSubNamePathEx(p, 0, 1) as B, "
                                  "dbo.GetSubNamePathEx(p, 2, 4) as C, dbo.GetSubNamePathEx(p, 3, 3) as D, "
                                  "dbo.GetSubNamePathEx(q, 0, 0) as E from (select '/总部/华东/上海/' as p, '' as q) v"),
                   "ttttt"),
              (Rows{{"华东", "总部/华东", "上海", "NULL", "NULL"}}));
}

TEST_P(SameRowsTest, StartedSystemsInUseOrStoppedForTheProduct)
{
    // With a last argument of 0 the function gives the names whose StopUseState is 0, with 1 the
    // stopped ones. For P1 and the list 01,02,03 that is the name of 02 and then the name of 01.
    // P2 has one system and it is not stopped, so asking for stopped ones gives NULL.
    run(QStringLiteral("insert TAF201 (SysNo, SysName, ListSn, PrdNo, StopUseState) values ('01', '财务', 2, 'P1', 1)"));
    run(QStringLiteral("insert TAF201 (SysNo, SysName, ListSn, PrdNo, StopUseState) values ('02', '库存', 3, 'P1', 0)"));
    run(QStringLiteral("insert TAF201 (SysNo, SysName, ListSn, PrdNo, StopUseState) values ('012', '人事', 1, 'P1', 0)"));
    run(QStringLiteral("insert TAF201 (SysNo, SysName, ListSn, PrdNo, StopUseState) values ('03', '项目', 4, 'P2', 0)"));
    // "01" in the list is not "012": whole numbers of the list only.
    EXPECT_EQ(rows(QStringLiteral("select dbo.FAQ005('P1', l, 0) as S, dbo.FAQ005('P1', l, 1) as U, dbo.FAQ005('P2', l, 1) as N "
                                  "from (select '01,02,03' as l) v"),
                   "ttt"),
              (Rows{{"库存", "财务", "NULL"}}));
    // Several names come back in one text joined by commas. A select without FROM must work as
    // well.
    EXPECT_EQ(rows(QStringLiteral("select dbo.FAQ005('P1', '012,02', 0) as S"), "t"), (Rows{{"人事,库存"}}));
}

TEST_P(SameRowsTest, TheSystemDatabaseIsReachedByItsName)
{
    // The directory is declared outside the branch because its destructor deletes the files in it,
    // and the attached SQLite database lives there until the test ends.
    QTemporaryDir dir;
    if (isPg()) {
        // These tables are made by raw script in each backend's own terms: a schema on PostgreSQL,
        // an attached file on SQLite. The caseless column types, citext and NOCASE, let 'A01' meet
        // a01 in the join below.
        db->executeScript(QStringLiteral("CREATE SCHEMA vqsystem; CREATE TABLE vqsystem.tsr081 (GroupingNo citext, Descr citext)"));
    } else {
        db->executeScript(QStringLiteral("ATTACH DATABASE '%1' AS vqsystem").arg(dir.filePath(QStringLiteral("system.db"))));
        db->executeScript(QStringLiteral("CREATE TABLE vqsystem.TSR081 (GroupingNo TEXT COLLATE NOCASE, Descr TEXT COLLATE NOCASE)"));
    }
    run(QStringLiteral("insert VQSystem.dbo.TSR081 (GroupingNo, Descr) values ('A01', 'first')"));
    EXPECT_EQ(rows(QStringLiteral("select Descr from TSR001 left outer join VQSystem.dbo.TSR081 on TSR001.Code = "
                                  "VQSystem.dbo.TSR081.GroupingNo where TSR001.ID in (1, 2) order by TSR001.ID"),
                   "t"),
              (Rows{{"first"}, {"NULL"}}));
    // The owner between the two dots may be left out, and the name must still lead to the same
    // table.
    EXPECT_EQ(rows(QStringLiteral("select s.Descr from VQSystem..TSR081 s where s.GroupingNo = 'a01'"), "t"), (Rows{{"first"}}));
}

TEST_P(SameRowsTest, TrailingBlanksDoNotCountInComparisonsGroupsAndKeys)
{
    // The code is stored with a blank at its end, and the queries below look for it with none or
    // with three.
    run(QStringLiteral("insert TSR001 (Code, Name, Qty) values ('d01 ', 'Pad', 1)"));
    const Variant code[] = {Variant(QStringLiteral("D01"))};
    // The literal and the bound value take different ways to the backend, and both must find the
    // padded code.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from TSR001 where Code = 'D01' or Code = ?"), "i", code), (Rows{{"1"}}));
    // Blanks count when something follows them, so 'D01 x' remains a different code.
    EXPECT_EQ(rows(QStringLiteral("select Name from TSR001 where Code = 'D01   ' and Code in ('x', 'd01') and Code <> 'D01 x'"), "t"),
              (Rows{{"Pad"}}));
    // A padded conversion and a concatenation compare with the text they pad.
    EXPECT_EQ(rows(QStringLiteral("select ID from TSR001 where CONVERT(char(6), Code) = 'a01' or Name + '  ' = 'DELTA' order by ID"), "i"),
              (Rows{{"1"}, {"4"}}));
    // The key knows 'D01' already.
    try {
        // The unique key must fold case and trailing blanks just as comparisons do. The connection
        // has to stay usable after this failure, since the inserts below run on it.
        run(QStringLiteral("insert TSR001 (Code, Name) values ('D01', 'again')"));
        ADD_FAILURE() << "a code differing only by trailing blanks was stored twice";
    } catch (const db::EDbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::UniqueViolation) << e.what();
    }
    // The first three spellings are one code and the last another, so grouping gives 3 and 1 and
    // DISTINCT gives 2. Joined to TSR001 they find Alpha three times and Gamma once.
    for (const char* c : {"A01", "a01 ", "A01  ", "b01 "})
        run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('%1', 'e', 1)").arg(QLatin1String(c)));
    EXPECT_EQ(rows(QStringLiteral("select count(*) as N, SUM(Bonus) as B from TSR002 group by Code order by count(*) desc"), "im"),
              (Rows{{"3", "3"}, {"1", "1"}}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from (select distinct Code from TSR002) d"), "i"), (Rows{{"2"}}));
    EXPECT_EQ(rows(QStringLiteral("select a.Name, count(*) from TSR001 a join TSR002 b on b.Code = a.Code group by a.Name order by a.Name"),
                   "ti"),
              (Rows{{"Alpha", "3"}, {"Gamma", "1"}}));
}

TEST_P(SameRowsTest, ErrorsReachTheCallerAsTheSameKinds)
{
    try {
        // The code differs from the stored a01 by case alone, which the unique key must not accept
        // as a new value.
        run(QStringLiteral("INSERT TSR001 (Code, Name) VALUES ('A01', 'again')"));
        ADD_FAILURE() << "a second row with the same code was stored";
    } catch (const db::EDbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::UniqueViolation) << e.what();
    }
    try {
        run(QStringLiteral("UPDATE TSR001 SET NoSuchColumn = 1"));
        ADD_FAILURE() << "an unknown column was accepted";
    } catch (const db::EDbError& e) {
        // A column that does not exist is reported under the Syntax kind on both backends, not
        // under a kind of its own.
        EXPECT_EQ(e.kind(), db::DbErrorKind::Syntax) << e.what();
    }
    // The undeclared variable is refused during translation, so run() throws before anything
    // reaches the database.
    EXPECT_THROW(run(QStringLiteral("UPDATE TSR001 SET Qty = @q")), ESqlTranslateError);
}

ORVIA_BOTH_BACKENDS(SameRowsTest);

} // namespace
