// The same statements give the same rows on both backends, and the same errors
// reach the caller as the same kinds.

#include "tests/drivers/BackendFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/db/drivers/SqlRunner.h"
#include "platform/db/sql/SqlTranslator.h"

using namespace orvia;
using namespace orvia::sql;
using orvia::db::testing::BackendTest;

namespace {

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

table TSR002  extra values by code
  ID        identity
  Code      text(20)
  Extra     text(20)
  Bonus     money
)";

class SameRowsTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        schema = std::make_unique<schema::Schema>(schema::Schema::parse(QString::fromUtf8(FixtureSchema)));
        schema::installSchema(*db, *schema, 1);
        translator = std::make_shared<SqlTranslator>(std::make_shared<schema::TranslatorCatalogue>(*schema));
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
                if (!r[i])
                    params.push_back(Variant(nullptr));
                else if (i == 2)
                    params.push_back(Variant(QString::fromUtf8(r[i]).toInt()));
                else if (i == 3)
                    params.push_back(Variant(*Currency::parse(QString::fromUtf8(r[i]))));
                else if (i == 4) {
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
            for (int i = 0; types[i]; ++i) {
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

    std::unique_ptr<schema::Schema> schema;
    std::shared_ptr<SqlTranslator> translator;
};

using Rows = std::vector<QStringList>;

TEST_P(SameRowsTest, CodesCompareAndSortWithoutCase)
{
    EXPECT_EQ(rows(QStringLiteral("select Name from TSR001 where Code = 'A01' or Code in ('b02')"), "t"),
              (Rows{{"Alpha"}, {"delta"}}));
    EXPECT_EQ(rows(QStringLiteral("select top 3 Code, Name from TSR001 order by Code"), "tt"),
              (Rows{{"a01", "Alpha"}, {"A02", "beta"}, {"b01", "Gamma"}}));
    EXPECT_EQ(rows(QStringLiteral("select top 2 Code from TSR001 where Name like 'G%' or Name like 'e%' order by Code desc"), "t"),
              (Rows{{"c01"}, {"b01"}}));
}

TEST_P(SameRowsTest, ComputedTextsCompareAndGroupWithoutCase)
{
    EXPECT_EQ(rows(QStringLiteral("select count(*) as N from TSR001 group by LEFT(Code, 1) order by count(*) desc, MIN(ID)"), "i"),
              (Rows{{"2"}, {"2"}, {"1"}}));
    EXPECT_EQ(rows(QStringLiteral("select ID from TSR001 where Code + '-' + Name = 'A01-ALPHA' or RTRIM(Name) = 'DELTA' order by ID"), "i"),
              (Rows{{"1"}, {"4"}}));
}

TEST_P(SameRowsTest, FixedWidthTextsAndRepeats)
{
    EXPECT_EQ(rows(QStringLiteral("select CONVERT(CHAR(5), Code) + CONVERT(char(3), Qty) + '|' as K, "
                                  "REPLICATE('ab', 2) + SPACE(2) + '|' as R, SIGN(-Qty) as S, FLOOR(Amount) as F "
                                  "from TSR001 where ID in (1, 5) order by ID"),
                   "ttim"),
              (Rows{{"a01  3  |", "abab  |", "-1", "10"}, {"c01  2  |", "abab  |", "-1", "100"}}));
}

TEST_P(SameRowsTest, IsNullAndConcatenation)
{
    EXPECT_EQ(rows(QStringLiteral("select ID, ISNULL(Qty, 0) as Q, ISNULL(Memo, '-') as M from TSR001 order by ID"), "iit"),
              (Rows{{"1", "3", "-"}, {"2", "0", "x"}, {"3", "5", "-"}, {"4", "1", "y"}, {"5", "2", "-"}}));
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
    EXPECT_EQ(rows(QStringLiteral("select ID, BillDt from TSR001 where BillDt >= '2024-02-29' and BillDt < '2024-03-16' order by ID"), "id"),
              (Rows{{"2", "2024-02-29 12:30:00"}, {"4", "2024-03-15"}}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from TSR001 where BillDt < DATEADD(year, -1, GETDATE())"), "i"),
              (Rows{{"5"}}));
}

TEST_P(SameRowsTest, GroupingWithMoneySums)
{
    EXPECT_EQ(rows(QStringLiteral("select Memo, SUM(Amount) as Total, COUNT(*) as N from TSR001 group by Memo order by Memo"), "tmi"),
              (Rows{{"NULL", "110.4", "3"}, {"x", "20.2", "1"}, {"y", "5.55", "1"}}));
    EXPECT_EQ(rows(QStringLiteral("select SUM(Amount) as Total from TSR001 having SUM(Amount) > 100"), "m"),
              (Rows{{"136.15"}}));
}

TEST_P(SameRowsTest, TemporaryTablesAndTheirExistenceCheck)
{
    db::SqlRunner runner(*db, translator);
    const QString dropWhenThere = QStringLiteral(
        "IF EXISTS (SELECT * FROM TEMPDB.DBO.SYSOBJECTS WHERE ID = OBJECT_ID(N'TEMPDB..#Piv') AND TYPE='U') DROP TABLE #Piv");
    runner.execute(dropWhenThere); // not there yet: nothing happens
    runner.execute(QStringLiteral("select Code, Qty into #Piv from TSR001 where Qty > 2"));
    auto cursor = runner.open(QStringLiteral("select count(*) from #Piv where Code + '' = 'A01' or Qty = 5"));
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->getInt64(0), 2);
    cursor.reset();
    runner.execute(dropWhenThere);
    EXPECT_THROW(runner.open(QStringLiteral("select * from #Piv")), db::EDbError);
}

TEST_P(SameRowsTest, UpdatesAndDeletesThroughJoins)
{
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('A01', 'x', 1.5)"));
    run(QStringLiteral("insert TSR002 (Code, Extra, Bonus) values ('b01', 'y', 0)"));
    run(QStringLiteral("update TSR001 set Name = TSR001.Name + '*' + b.Extra, Amount = Amount + b.Bonus "
                       "from TSR001 inner join TSR002 b on b.Code = TSR001.Code where b.Bonus > 0"));
    EXPECT_EQ(rows(QStringLiteral("select ID, Name, Amount from TSR001 where ID in (1, 3) order by ID"), "itm"),
              (Rows{{"1", "Alpha*x", "11.6"}, {"3", "Gamma", "0.3"}}));
    run(QStringLiteral("delete a from TSR001 a left join TSR002 b on b.Code = a.Code where b.Code is null"));
    EXPECT_EQ(rows(QStringLiteral("select Code from TSR001 order by Code"), "t"), (Rows{{"a01"}, {"b01"}}));
}

TEST_P(SameRowsTest, ErrorsReachTheCallerAsTheSameKinds)
{
    try {
        run(QStringLiteral("INSERT TSR001 (Code, Name) VALUES ('A01', 'again')"));
        ADD_FAILURE() << "a second row with the same code was stored";
    } catch (const db::EDbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::UniqueViolation) << e.what();
    }
    try {
        run(QStringLiteral("UPDATE TSR001 SET NoSuchColumn = 1"));
        ADD_FAILURE() << "an unknown column was accepted";
    } catch (const db::EDbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Syntax) << e.what();
    }
    EXPECT_THROW(run(QStringLiteral("UPDATE TSR001 SET Qty = @q")), ESqlTranslateError);
}

ORVIA_BOTH_BACKENDS(SameRowsTest);

} // namespace
