// The seeded custom report kinds on both backends and both paths: their rows
// come from their procedures with the conditions bound as values, and an
// operator outside a kind's viewers is refused where the rows are produced,
// whatever request asks for them.

#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/declarations/CustomReportKindRows.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;
namespace seeded = orvia::seed::seeded;

namespace {

// Runs two stored procedures, RAS105_SalesByCustomer and RAS105_StockList, through client
// connections and compares their rows with literal expected lists. SetUp installs the declared
// report kinds and then a small set of customers, bills and bill lines, from which the expected
// totals below are worked out. The sales and grouped helpers call the same procedure with
// different parameters and flatten its result to strings, so a test compares one list per call.
// The tests change the database with direct, outside the client connection under test, and loop
// over both paths within one database, so what the first pass changes is still there for the
// second.
class CustomReportKindsTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be checked here. Without the check the code below would go on to use a suite that may
        // not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Built once, on the first test's SetUp, and reused by later ones; being static, it also
        // outlives the pointer handed to installDeclaredRows.
        static const schema::ModuleDeclaration kinds = [] {
            schema::ModuleDeclaration d;
            d.module = "customkinds";
            schema::declarations::appendCustomReportKinds(d.demoRows);
            return d;
        }();
        schema::installDeclaredRows(*suite, {&kinds}, true);
        // Four bill lines result: C3581 has 20 and 5 in November and 30 in December, and C3582 has
        // 7 in December. S3582 lies at the first instant of its month and S3583 in the evening of
        // the last day, so a date range that drops either edge loses a row. The second customer's
        // name is SQL text with its quotes doubled; it is stored as x' OR '1'='1.
        for (const char* row : {"INSERT INTO TAF071 (CAUnitNo, CAUnitNm) VALUES ('C3581', '华东商贸'), ('C3582', 'x'' OR ''1''=''1')",
                                "INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, CAUnitNo) VALUES ('TBC003', 'S3581', '2026-11-03 10:00:00', 'C3581'), "
                                "('TBC003', 'S3582', '2026-12-01 00:00:00', 'C3581'), ('TBC003', 'S3583', '2026-12-31 18:00:00', 'C3582')",
                                "INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, PrdWithinNo, Num, TxSum) VALUES ('TBC003', 'S3581', 1, 'P1', 2, 20), "
                                "('TBC003', 'S3581', 2, 'P2', 1, 5), ('TBC003', 'S3582', 1, 'P1', 3, 30), ('TBC003', 'S3583', 1, 'P1', 1, 7)"})
            direct(QString::fromUtf8(row));
    }
    // The customer and month of each row the kind's procedure gives.
    static QStringList sales(TADOConnection& conn, const QString& begin, const QString& end, const QString& customer)
    {
        auto call = std::make_unique<TADOStoredProc>();
        call->SetProcedureName(QStringLiteral("RAS105_SalesByCustomer"));
        call->SetConnection(&conn);
        // An empty date is sent as an unset Variant, not as an empty string, which leaves that end
        // of the range open. The customer name below is sent as a string even when empty.
        call->Parameters().ParamByName(QStringLiteral("@BeginDt")).SetValue(begin.isEmpty() ? Variant() : Variant(begin));
        call->Parameters().ParamByName(QStringLiteral("@EndDt")).SetValue(end.isEmpty() ? Variant() : Variant(end));
        call->Parameters().ParamByName(QStringLiteral("@CAUnitNm")).SetValue(Variant(customer));
        call->Open();
        QStringList out;
        // Each row becomes customer/month/amount, for example C3581/2026-11/20. The customer
        // number is trimmed so that padding from the database cannot make the backends differ.
        for (call->First(); !call->Eof(); call->Next())
            out << call->FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed() + u'/' + call->FieldByName(QStringLiteral("YearMonth")).AsString() +
                       u'/' + call->FieldByName(QStringLiteral("TxSum")).AsString();
        return out;
    }
    // The rows of the sales kind asked for groups or for the lines of groups, each as its
    // columns after the first three, sorted when the order is the database's own.
    static QStringList grouped(TADOConnection& conn, const QString& groupFields, const QString& sumFields, const QString& keys)
    {
        // Empty keys ask for groups, non-empty keys for the lines of the groups named. Even "[]"
        // counts as non-empty here, so it takes the second form and names no group.
        TADOStoredProc call;
        call.SetProcedureName(QStringLiteral("RAS105_SalesByCustomer"));
        call.SetConnection(&conn);
        call.Parameters().ParamByName(QStringLiteral("@GroupFields")).SetValue(Variant(groupFields));
        call.Parameters().ParamByName(QStringLiteral("@SumFields")).SetValue(Variant(sumFields));
        call.Parameters().ParamByName(QStringLiteral("@GroupKeys")).SetValue(Variant(keys));
        call.Open();
        QStringList out;
        // A group row is taken from its first column on: the group fields, then the sums, then the
        // number of lines. A line row skips three leading columns, which the comparison leaves
        // out.
        const int first = keys.isEmpty() ? 0 : 3;
        for (call.First(); !call.Eof(); call.Next()) {
            QStringList cells;
            for (int i = first; i < call.FieldCount(); ++i)
                cells << call.Fields(i).AsString().trimmed();
            out << cells.join(u'|');
        }
        // Only groups are sorted. Lines keep the order they arrive in, so the expected lists also
        // check the procedure's own ordering.
        if (keys.isEmpty())
            out.sort();
        return out;
    }
};

} // namespace

// The expected groups follow from the seeded lines: the first customer's November has quantity 2 +
// 1 = 3, amount 20 + 5 = 25 and 2 lines. Grouped by month alone, December joins both customers: 30
// + 7 = 37 over 2 lines. The lists are in code unit order, where x comes before the separator and
// the separator before the Chinese names, so the group without a name stands in the middle.
TEST_P(CustomReportKindsTest, TheSalesKindGivesItsGroupsAndTheLinesOfGroupsAndTakesNoOtherNames)
{
    // A line without a date and without a customer row: its group is null and empty.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, CAUnitNo) VALUES ('TBC003', 'S3584', NULL, 'C3589')"));
    // The amount has four decimals, so rounding it to cents anywhere on the way would show up in
    // the expected 4.5005.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, PrdWithinNo, Num, TxSum) VALUES ('TBC003', 'S3584', 1, 'P9', 4, 4.5005)"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, seeded::OperatorLoginId);
        const QString fields = QStringLiteral("CAUnitNm,YearMonth");
        EXPECT_EQ(grouped(*conn, fields, QStringLiteral("Num,TxSum"), QString()),
                  (QStringList{QString::fromUtf8("x' OR '1'='1|2026-12|1|7|1"), QString::fromUtf8("||4|4.5005|1"),
                               QString::fromUtf8("华东商贸|2026-11|3|25|2"), QString::fromUtf8("华东商贸|2026-12|3|30|1")}));
        EXPECT_EQ(grouped(*conn, QStringLiteral("yearmonth"), QStringLiteral("TxSum"), QString()),
                  (QStringList{QString::fromUtf8("2026-11|25|2"), QString::fromUtf8("2026-12|37|2"), QString::fromUtf8("|4.5005|1")}))
            << "names in any case";
        EXPECT_EQ(grouped(*conn, QStringLiteral("PrdWithinNo,CAUnitNm"), QStringLiteral("Num"), QString()),
                  (QStringList{QString::fromUtf8("P1|x' OR '1'='1|1|1"), QString::fromUtf8("P1|华东商贸|5|2"), QString::fromUtf8("P2|华东商贸|1|1"),
                               QString::fromUtf8("P9||4|1")}))
            << "a line's field with a bill's";
        // The lines of named groups, in the lines' order; a value is bound, a null matches none.
        EXPECT_EQ(grouped(*conn, fields, QString(), QString::fromUtf8(R"([["x' OR '1'='1","2026-12"],[null,""],["华东商贸","2026-11"]])")),
                  (QStringList{QString::fromUtf8("C3581|华东商贸|2026-11|P1|2|20"), QString::fromUtf8("C3581|华东商贸|2026-11|P2|1|5"),
                               QString::fromUtf8("C3582|x' OR '1'='1|2026-12|P1|1|7"), QString::fromUtf8("C3589|||P9|4|4.5005")}));
        EXPECT_EQ(grouped(*conn, fields, QString(), QStringLiteral("[]")), QStringList()) << "no group, no line";

        // Only the names it knows, and groups' values as it gives them out.
        const struct {
            // Fields to group by, separated by commas; M.BlNo is refused although it has the form
            // of a column name.
            const char* groupFields;
            // Fields to add up. The list is split at commas, so the second case yields Num, which
            // is accepted, and the SQL text after it, which the message quotes as one name.
            const char* sumFields;
            // Group values as JSON, one array per group with one string per group field. The cases
            // break this in turn: one value for two fields, a month 13, a number in place of a
            // string, and text that is no JSON.
            const char* keys;
            // Text the error must contain.
            const char* said;
        } refused[] = {
            {"CAUnitNm,M.BlNo", "Num", "", "报表不能按“M.BlNo”汇总"},
            {"CAUnitNm", "Num,1); DELETE FROM TBC004; --", "", "报表不能按“1); DELETE FROM TBC004; --”汇总"},
            {"CAUnitNm,YearMonth", "", "[[\"x\"]]", "报表的分组值与分组字段不符"},
            {"CAUnitNm,YearMonth", "", "[[\"x\",\"2026-13\"]]", "报表的分组值与分组字段不符"},
            {"CAUnitNm,YearMonth", "", "[[\"x\",1]]", "报表的分组值与分组字段不符"},
            {"CAUnitNm,YearMonth", "", "x' OR 1=1", "报表的分组值与分组字段不符"},
        };
        for (const auto& r : refused)
            EXPECT_TRUE(thrownMessage([&] { grouped(*conn, QString::fromUtf8(r.groupFields), QString::fromUtf8(r.sumFields), QString::fromUtf8(r.keys)); })
                            .contains(QString::fromUtf8(r.said)))
                << r.groupFields << " " << r.sumFields << " " << r.keys;
        // Four lines from SetUp plus the one added above make five, so the DELETE carried in a
        // field name was never run.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBC004")).toInt(), 5);
    }
}

TEST_P(CustomReportKindsTest, TheKindsRowsComeWithTheirConditionsBoundAndOnlyToTheirViewers)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // The first pass ends with a narrower viewers list, so each pass starts by putting back
        // the value under which the operator sees the rows.
        direct(QStringLiteral("UPDATE TAQ017 SET ExamineManList = '-1' WHERE ObjectTypeNo = 7 AND BlNo = 'RK3581'"));
        auto conn = loggedIn(path, seeded::OperatorLoginId);
        // Everyone may see the kind: the rows by customer and month; the end day counts whole.
        EXPECT_EQ(sales(*conn, QString(), QString(), QString()),
                  (QStringList{"C3581/2026-11/20", "C3581/2026-11/5", "C3581/2026-12/30", "C3582/2026-12/7"}));
        // The S3583 bill of 18:00 on the end date is included, and so is S3582 at midnight on the
        // begin date.
        EXPECT_EQ(sales(*conn, QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), QString()), (QStringList{"C3581/2026-12/30", "C3582/2026-12/7"}));
        // A condition is a value: a name holding SQL finds only the customer of that name.
        EXPECT_EQ(sales(*conn, QString(), QString(), QStringLiteral("x' OR '1'='1")), QStringList{"C3582/2026-12/7"});
        // Part of a name is enough: the first customer's three lines match, the second customer's
        // does not.
        EXPECT_EQ(sales(*conn, QString(), QString(), QStringLiteral("华东")).size(), 3);

        // Named viewers: the operator outside them is refused, however he asks; the super user is not.
        direct(QStringLiteral("UPDATE TAQ017 SET ExamineManList = '0009,00021' WHERE ObjectTypeNo = 7 AND BlNo = 'RK3581'"));
        // The connection stays logged in while the list changes, so the refusal shows that viewers
        // are read at the call and not kept from the login.
        EXPECT_TRUE(thrownMessage([&] { sales(*conn, QString(), QString(), QString()); }).contains(QStringLiteral("客户月销售汇总")));
        direct(QStringLiteral("UPDATE TAQ017 SET ExamineManList = '0009,%1' WHERE ObjectTypeNo = 7 AND BlNo = 'RK3581'")
                   .arg(QString::fromLatin1(seeded::OperatorEmpNo)));
        EXPECT_EQ(thrownMessage([&] { sales(*conn, QString(), QString(), QString()); }), QString());
        // With its row gone the kind has no viewers list at all, and that counts as refused, not
        // as open to everyone. On the second pass the row is already missing and the statement
        // deletes nothing.
        direct(QStringLiteral("DELETE FROM TAQ017 WHERE ObjectTypeNo = 7 AND BlNo = 'RK3582'"));
        EXPECT_FALSE(thrownMessage([&] { bills::callProcedure(*conn, QStringLiteral("RAS105_StockList"), {}); }).isEmpty()) << "no viewers row";
        // The same connection changes operator, so the call that was just refused now differs only
        // in who is logged in.
        ASSERT_EQ(logIn(*conn, seeded::SuperUserLoginId, seededPassword(seeded::SuperUserLoginId)), 0);
        EXPECT_EQ(thrownMessage([&] { bills::callProcedure(*conn, QStringLiteral("RAS105_StockList"), {}); }), QString());
    }
}

TEST_P(CustomReportKindsTest, TheStockKindsRowsCarryEachColumnInItsOwnPlace)
{
    direct(QString::fromUtf8("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo) VALUES ('D3581', 'D3581', '成品库', 'CO1')"));
    // Quantity and cost differ, as do the company, depot and product numbers, so two columns
    // exchanged in the result would change the compared list.
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost) VALUES ('CO1', 'D3581', 'P7', 12.5, 250)"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, seeded::SuperUserLoginId);
        TADOStoredProc call;
        call.SetProcedureName(QStringLiteral("RAS105_StockList"));
        call.SetConnection(conn.get());
        call.Parameters().ParamByName(QStringLiteral("@DepotNo")).SetValue(Variant(QStringLiteral("D3581")));
        // An empty product number sets no condition: the row of P7 is still expected.
        call.Parameters().ParamByName(QStringLiteral("@PrdWithinNo")).SetValue(Variant(QString()));
        call.Open();
        // Stops the test if the count is wrong, since the reads below take the current record and
        // would say nothing about further rows.
        ASSERT_EQ(call.RecordCount(), 1);
        QStringList row;
        for (const char* name : {"ComNo", "DepotNo", "DepotName", "PrdWithinNo", "SepDepotStNum", "SepDepotStCost"})
            row << call.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
        EXPECT_EQ(row, (QStringList{"CO1", "D3581", QString::fromUtf8("成品库"), "P7", "12.5", "250"}));
    }
}

ORVIA_BOTH_BACKENDS(CustomReportKindsTest);
