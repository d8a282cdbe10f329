// The stock bills made from a source bill and taken back through the account
// set's procedures, on both backends: only the quantities still to move are
// taken, affirmed stock bills refuse their deletion, stock in and out at once
// names the bills with nothing to move, and a caller without a login is refused.
#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/DateTime.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class StockBillProceduresTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        suite->executeScript(QStringLiteral("CREATE TABLE SrcLine (BlKindNo varchar(30), BlNo varchar(30), RowNo integer, PrdWithinNo varchar(30), Num float)"));
        suite->executeScript(QStringLiteral("INSERT INTO SrcLine VALUES ('TSK', 'S1', 1, 'P1', 5), ('TSK', 'S1', 2, 'P2', 7), ('TSK', 'S2', 1, 'P1', 0)"));
        for (const auto& [view, lines, left] : {std::tuple{"VBC013_05", "TBC014", "UnInNum"}, std::tuple{"VBC015_05", "TBC016", "UnOutNum"}}) {
            suite->executeScript(QStringLiteral("DROP VIEW %1").arg(QLatin1String(view)));
            suite->executeScript(QStringLiteral("CREATE VIEW %1 AS SELECT r.BlKindNo, r.BlNo, 'C1' AS ComNo, 'D1' AS DepotNo, r.RowNo, r.RowNo AS RowMark, "
                                       "r.PrdWithinNo, r.Num, r.Num - COALESCE((SELECT SUM(s.Num) FROM %2 s WHERE s.ShiftToBlKindNo = "
                                       "r.BlKindNo AND s.ShiftToBN = r.BlNo AND s.ShiftToBlRowMark = r.RowNo), 0) AS %3 FROM SrcLine r")
                            .arg(QLatin1String(view), QLatin1String(lines), QLatin1String(left)));
        }
    }
    CallResult run(const char* name, QHash<QString, Variant> inputs, procedures::ClientLogin* client = &superUser)
    {
        return callProcedure(*suite, QString::fromLatin1(name), inputs, client);
    }
    int convert(bool in, const char* no)
    {
        return run(in ? "RBC013_BillConvert" : "RBC015_BillConvert",
                   {{QStringLiteral("@SourceBlKindNo"), QStringLiteral("TSK")}, {QStringLiteral("@SourceBlNo"), QString::fromLatin1(no)},
                    {QStringLiteral("@HandlerNo"), QStringLiteral("E1")}, {QStringLiteral("@OperTime"), DateTime::fromDate(2026, 12, 1)}})
            ["@RETURN_VALUE"]
            .toInt();
    }
    // "bills/summed quantity" of a side made from a source.
    QString made(const char* master, const char* lines, const char* source)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ShiftToBN = '%2'").arg(QLatin1String(master), QLatin1String(source))).toString() +
               u'/' + scalar(QStringLiteral("SELECT COALESCE(SUM(Num), 0) FROM %1 WHERE ShiftToBN = '%2'").arg(QLatin1String(lines), QLatin1String(source))).toString();
    }
    static inline FixedClientLogin superUser{1};
};

TEST_P(StockBillProceduresTest, AStockBillTakesWhatIsLeftAndItsDeletionIsRefusedOnceAffirmed)
{
    EXPECT_EQ(convert(true, "S1"), 0);
    EXPECT_EQ(made("TBC013", "TBC014", "S1"), QStringLiteral("1/12"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecManNo FROM TBC013")).toString(), QStringLiteral("E1"));
    EXPECT_EQ(convert(true, "S1"), 1) << "nothing left";
    EXPECT_EQ(convert(true, "S2"), 1) << "a line of 0";
    EXPECT_EQ(made("TBC013", "TBC014", "S1"), QStringLiteral("1/12"));
    const QString in = scalar(QStringLiteral("SELECT BlNo FROM TBC013")).toString();
    const auto remove = [&](const QString& list) {
        return run("RBC013_BillDelete", {{QStringLiteral("@SourceBlKindNo"), QStringLiteral("TSK")}, {QStringLiteral("@SourceBlNo"), QStringLiteral("S1")},
                                         {QStringLiteral("@BlNoList"), list}})["@RETURN_VALUE"]
            .toInt();
    };
    procedures::ProcSql(*suite).execute(QStringLiteral("UPDATE TBC013 SET AffirmManNo = 'E2'"));
    EXPECT_EQ(remove(QStringLiteral("'%1'").arg(in)), 1);
    EXPECT_EQ(made("TBC013", "TBC014", "S1"), QStringLiteral("1/12"));
    procedures::ProcSql(*suite).execute(QStringLiteral("UPDATE TBC013 SET AffirmManNo = NULL"));
    EXPECT_EQ(remove(QStringLiteral("'other'")), 0) << "a bill not made from the source is left alone";
    EXPECT_EQ(made("TBC013", "TBC014", "S1"), QStringLiteral("1/12"));
    EXPECT_EQ(remove(QStringLiteral("'%1'").arg(in)), 0);
    EXPECT_EQ(made("TBC013", "TBC014", "S1"), QStringLiteral("0/0"));
    // What was taken back can be taken again.
    EXPECT_EQ(convert(true, "S1"), 0);
    EXPECT_EQ(made("TBC013", "TBC014", "S1"), QStringLiteral("1/12"));
}

TEST_P(StockBillProceduresTest, InAndOutAtOnceNamesTheBillsWithNothingToMove)
{
    const auto both = [&](const char* list) {
        return run("OutIn_BillConvert", {{QStringLiteral("@BlKindNo"), QStringLiteral("TSK")}, {QStringLiteral("@BlNoList"), QString::fromLatin1(list)},
                                         {QStringLiteral("@HandlerNo"), QStringLiteral("E1")}, {QStringLiteral("@OperTime"), DateTime::fromDate(2026, 12, 1)}});
    };
    const CallResult first = both("'S1','S2'");
    EXPECT_EQ(first["@RETURN_VALUE"].toInt(), 1);
    EXPECT_EQ(first["@ErrorMes"].toString(), QStringLiteral("单据S2没有需要出入库的商品。"));
    EXPECT_EQ(made("TBC013", "TBC014", "S1"), QStringLiteral("1/12"));
    EXPECT_EQ(made("TBC015", "TBC016", "S1"), QStringLiteral("1/12"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VBC013_07")).toInt(), 1) << "made together";
    const auto undo = [&] {
        return run("OutIn_BillDelete", {{QStringLiteral("@InBlKindNo"), QStringLiteral("TSK")}, {QStringLiteral("@InBlNo"), QStringLiteral("S1")},
                                        {QStringLiteral("@OutBlKindNo"), QStringLiteral("TSK")}, {QStringLiteral("@OutBlNo"), QStringLiteral("S1")}});
    };
    procedures::ProcSql(*suite).execute(QStringLiteral("UPDATE TBC015 SET AffirmManNo = 'E2'"));
    const CallResult refused = undo();
    EXPECT_EQ(refused["@RETURN_VALUE"].toInt(), 1);
    EXPECT_EQ(refused["@InAffirmed"].toString(), QString());
    EXPECT_EQ(refused["@OutAffirmed"].toString(), scalar(QStringLiteral("SELECT BlNo FROM TBC015")).toString());
    EXPECT_EQ(made("TBC013", "TBC014", "S1"), QStringLiteral("1/12"));
    procedures::ProcSql(*suite).execute(QStringLiteral("UPDATE TBC015 SET AffirmManNo = NULL"));
    EXPECT_EQ(undo()["@RETURN_VALUE"].toInt(), 0);
    EXPECT_EQ(made("TBC013", "TBC014", "S1") + made("TBC015", "TBC016", "S1"), QStringLiteral("0/00/0"));
}

TEST_P(StockBillProceduresTest, ACallerWithoutALoginIsRefused)
{
    FixedClientLogin nobody{std::nullopt};
    for (const char* name : {"RBC013_BillConvert", "RBC015_BillDelete", "OutIn_BillConvert", "OutIn_BillDelete"})
        EXPECT_THROW(run(name, {{QStringLiteral("@HandlerNo"), QStringLiteral("E1")}}, &nobody), EDatabaseError) << name;
    EXPECT_EQ(made("TBC013", "TBC014", "S1"), QStringLiteral("0/0"));
}

} // namespace

ORVIA_BOTH_BACKENDS(StockBillProceduresTest);
