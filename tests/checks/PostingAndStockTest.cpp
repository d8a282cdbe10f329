// Posting checks, print permits and the stock routines over a real account
// set, on both paths and both backends.

#include "tests/support/AdoFixture.h"

#include "framework/data/checks/CheckNotice.h"
#include "framework/data/checks/PostingChecks.h"
#include "framework/data/checks/PrintPermits.h"
#include "framework/data/checks/StockRoutines.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::checks;
using namespace orvia::testing;

namespace {

// Records what the checks show and answers questions with the answer set.
struct Notices {
    QStringList shown;
    int answer = IdYes;
    Notices()
    {
        SetNoticePresenter([this](const QString& text, const QString&, unsigned) {
            shown << text;
            return answer;
        });
    }
    ~Notices() { SetNoticePresenter(nullptr); }
};

class PostingAndStock : public AdoTest {
protected:
    void receipts()
    {
        direct(QStringLiteral("CREATE TABLE IF NOT EXISTS TBC001 (BlKindNo varchar(30) NOT NULL, BlNo varchar(30) NOT NULL, "
                              "ComNo varchar(30), DepotNo varchar(30), OperationDt %1, BlProcStateNo varchar(10), "
                              "PRIMARY KEY (BlKindNo, BlNo))")
                   .arg(sql("DATETEXT", "timestamp(3)")));
        direct(QStringLiteral("CREATE TABLE IF NOT EXISTS TAF022 (ComNo varchar(10), ComCode varchar(10), ComNm "
                              "varchar(40), TotalStartAccountDt %1)")
                   .arg(sql("DATETEXT", "timestamp(3)")));
        direct("DELETE FROM TAS003");
        direct("DELETE FROM TAS003 WHERE BlKindNo = 'TBC001'");
        direct("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBC001', 'TBC001')");
    }
    void receipt(const char* no, const char* com, const char* state, const char* date = "2024-03-05 00:00:00",
                 const char* kind = "TBC001", const char* depot = "D1")
    {
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, DepotNo, OperationDt, BlProcStateNo) VALUES "
                              "('%1', '%2', '%3', '%4', '%5', '%6')")
                   .arg(QLatin1String(kind), QLatin1String(no), QLatin1String(com), QLatin1String(depot),
                        QLatin1String(date), QLatin1String(state)));
    }
};

TEST_P(PostingAndStock, PostingDropsPostedBillsAndRefusesMixedOrUnfitOnes)
{
    receipts();
    direct("INSERT INTO TAF022 (ComNo, ComNm, TotalStartAccountDt) VALUES ('C1', 'one', '2020-01-01 00:00:00')");
    direct("INSERT INTO TAF022 (ComNo, ComNm) VALUES ('C3', 'unopened')");
    receipt("A", "C1", "REA");
    receipt("B", "C1", "REA");
    receipt("C", "C1", "REA");
    receipt("M", "C1", "MAK");
    receipt("X", "C2", "REA");
    receipt("U", "C3", "REA");
    receipt("OLD", "C1", "REA", "2023-12-20 00:00:00");
    receipt("A", "C2", "REA", "2024-03-05 00:00:00", "TBC001_2"); // another kind's A
    direct("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo) VALUES ('V1', 'TBC001', 'B')");
    direct("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo) VALUES ('V2', 'TBC001_2', 'A')");
    direct("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C1', 2023, 12, 1)");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        {
            // One of three posted: asked about 1; Yes goes on with the other two.
            Notices n;
            QStringList bills{"A", "B", "C"};
            QString com;
            EXPECT_TRUE(PrepareBillsForPosting("TBC001", bills, "ComNo", com, conn.get()));
            EXPECT_EQ(n.shown, QStringList{QStringLiteral("包含已出账的单据1张，是否将未出账单据出账？")});
            EXPECT_EQ(bills, (QStringList{"A", "C"}));
            EXPECT_EQ(com, "C1");
            n.answer = IdNo;
            bills = {"A", "B"};
            EXPECT_FALSE(PrepareBillsForPosting("TBC001", bills, "ComNo", com, conn.get()));
            EXPECT_EQ(bills, (QStringList{"A", "B"}));
        }
        {
            Notices n;
            QStringList bills{"B"};
            QString com;
            EXPECT_FALSE(PrepareBillsForPosting("TBC001", bills, "ComNo", com, conn.get()));
            EXPECT_EQ(n.shown, QStringList{QStringLiteral("所选单据已经全部出账！")});
        }
        struct Case {
            QStringList bills;
            const char16_t* message;
        };
        const Case cases[] = {
            {{"A", "X"}, u"不能生成凭证\n\r请选择同一公司的单据出账！"},
            {{"A", "M"}, u"不能生成凭证，以下单据未生效或未结案：\r\nM"},
            {{"A", "GONE"}, u"不能生成凭证，以下单据未生效或未结案：\r\nGONE"},
            {{"U"}, u"该公司总账未开账，不能出账!"},
            {{"A", "OLD"}, u"不能生成凭证，以下单据所在月份已结账：\r\nOLD：已业务结账（该公司最后结账月份：2023年12月）"},
            {{"A", "C"}, u""},
        };
        for (const Case& c : cases) {
            QString message, com;
            EXPECT_EQ(CheckBillsPostable("TBC001", c.bills, "ComNo", message, com, conn.get()),
                      QString::fromUtf16(c.message).isEmpty())
                << c.bills.join(',').toStdString();
            EXPECT_EQ(message, QString::fromUtf16(c.message));
        }
        // The posted bill of the other kind with the same number does not count.
        EXPECT_EQ(PostedBills("TBC001", {"A", "B"}, conn.get()), QStringList{"B"});
    }
    EXPECT_TRUE(IsBillStatePostable("TCB007_3", "MID"));
    EXPECT_FALSE(IsBillStatePostable("TCB002_1", "MID"));
    EXPECT_FALSE(IsBillStatePostable("TBX001", "REA"));
    EXPECT_TRUE(IsListedVoucherKind("'tbc003_5'"));
}

TEST_P(PostingAndStock, APrintedBillNeedsAPermitAndTemplatesMayAskForEffectiveBills)
{
    receipts();
    receipt("A", "C1", "REA");
    receipt("M", "C1", "MAK");
    direct("CREATE TABLE IF NOT EXISTS TAF200 (BlStyle varchar(30), SuiteName varchar(60), IfInurePrint integer)");
    direct("INSERT INTO TAF200 (BlStyle, SuiteName, IfInurePrint) VALUES ('TBC001', 'effective only', 1)");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        direct("DELETE FROM TAF198");
        EXPECT_TRUE(IsPrintAdmitted("TBC001", "A", conn.get()));
        direct("INSERT INTO TAF198 (BlKindNo, BlNo, AdmissMark) VALUES ('TBC001', 'A', 0)"); // printed once
        EXPECT_FALSE(IsPrintAdmitted("TBC001", "A", conn.get()));
        EXPECT_TRUE(IsPrintAdmitted("TBC001_2", "A", conn.get()));
        QStringList yes, no;
        EXPECT_TRUE(SplitPrintAdmitted("TBC001", {"A", "B", "C"}, yes, no, conn.get()));
        EXPECT_EQ(yes, (QStringList{"B", "C"}));
        EXPECT_EQ(no, QStringList{"A"});
        EXPECT_FALSE(SplitPrintAdmitted("TBC001", {"A"}, yes, no, conn.get()));
        direct("UPDATE TAF198 SET AdmissMark = 2");
        EXPECT_TRUE(IsPrintAdmitted("TBC001", "A", conn.get()));

        EXPECT_TRUE(CanPrintBills("TBC001", {"A"}, "effective only", "BlProcStateNo", "BlNo", conn.get()));
        EXPECT_FALSE(CanPrintBills("TBC001", {"A", "M"}, "effective only", "BlProcStateNo", "BlNo", conn.get()));
        EXPECT_TRUE(CanPrintBills("TBC001", {"M"}, "no such template", "BlProcStateNo", "BlNo", conn.get()));
        EXPECT_TRUE(IsBillEffective("TBC001", "M", "NoSuchKey", "BlProcStateNo", conn.get()));
        EXPECT_TRUE(IsBillEffective("TBC001", "NONE", "BlNo", "BlProcStateNo", conn.get()));
    }
}

TEST_P(PostingAndStock, LastCostPriceFromTheLastCostRecordAndLaterReceipts)
{
    receipts();
    direct(QStringLiteral("CREATE TABLE IF NOT EXISTS TBC031 (ComNo varchar(30), DepotNo varchar(30), PrdWithinNo "
                          "varchar(30), OperationDt %1, Num float, CostSum float)")
               .arg(sql("DATETEXT", "timestamp(3)")));
    direct("CREATE TABLE IF NOT EXISTS TBC002 (BlKindNo varchar(30), BlNo varchar(30), PrdWithinNo varchar(30), Num "
           "float, UnTxSum float)");
    direct("INSERT INTO TBC031 VALUES ('C1', 'D1', 'P1', '2024-01-10 00:00:00', 10, 50)");
    direct("INSERT INTO TBC031 VALUES ('C1', 'D1', 'P1', '2023-12-10 00:00:00', 10, 999)");
    receipt("R1", "C1", "REA", "2024-01-20 00:00:00");
    receipt("R0", "C1", "REA", "2024-01-05 00:00:00"); // before the cost record: not counted
    direct("INSERT INTO TBC002 (BlKindNo, BlNo, PrdWithinNo, Num, UnTxSum) VALUES ('TBC001', 'R1', 'P1', 10, 70)");
    direct("INSERT INTO TBC002 (BlKindNo, BlNo, PrdWithinNo, Num, UnTxSum) VALUES ('TBC001', 'R0', 'P1', 10, 1000)");
    direct("INSERT INTO TBC031 VALUES ('C1', 'D1', 'P0', '2024-01-10 00:00:00', 5, 20)");
    direct("INSERT INTO TBC002 (BlKindNo, BlNo, PrdWithinNo, Num, UnTxSum) VALUES ('TBC001', 'R1', 'P0', -5, 0)"); // nets the quantity to 0
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        EXPECT_EQ(GetLastCostPrice("C1", "P1", "D1", DateTime::fromDate(2024, 2, 1), conn.get()), Currency::fromInt(6));
        EXPECT_EQ(GetLastCostPrice("C1", "P1", "D1", DateTime::fromDate(2024, 1, 15), conn.get()), Currency::fromInt(5));
        // No stock record nor receipt, or quantities adding up to 0: no price.
        EXPECT_EQ(GetLastCostPrice("C1", "P9", "D1", DateTime::fromDate(2024, 2, 1), conn.get()), std::nullopt);
        EXPECT_EQ(GetLastCostPrice("C1", "P0", "D1", DateTime::fromDate(2024, 2, 1), conn.get()), std::nullopt);
    }
}

TEST_P(PostingAndStock, AffirmingStockBillsOfASourceAndCancellingIt)
{
    direct("CREATE TABLE IF NOT EXISTS TBC013 (BlNo varchar(30), ShiftToBN varchar(30), ShiftToBlKindNo varchar(30), "
           "BlProcStateNo varchar(10), OperationTypeNo varchar(10), AffirmManNo varchar(30), AffirmTime varchar(30))");
    direct("CREATE TABLE IF NOT EXISTS TBC015 (BlNo varchar(30), ShiftToBN varchar(30), ShiftToBlKindNo varchar(30), "
           "BlProcStateNo varchar(10), OperationTypeNo varchar(10), AffirmManNo varchar(30), AffirmTime varchar(30))");
    direct("CREATE TABLE IF NOT EXISTS TBC014 (BlNo varchar(30), ShiftToBN varchar(30), DepositaryNo varchar(30))");
    direct("CREATE TABLE IF NOT EXISTS TBC016 (BlNo varchar(30), DepositaryNo varchar(30))");
    direct("CREATE TABLE IF NOT EXISTS TBC013_07 (InBlNo varchar(30), OutBlNo varchar(30))");
    direct("DROP VIEW IF EXISTS VBC013_07");
    direct("CREATE VIEW VBC013_07 AS SELECT * FROM TBC013_07");
    direct("INSERT INTO TBC015 (BlNo, ShiftToBN, ShiftToBlKindNo, BlProcStateNo, OperationTypeNo, AffirmManNo, AffirmTime) VALUES ('O1', 'S1', 'TBC003', 'REA', 'X', NULL, NULL)");
    direct("INSERT INTO TBC015 (BlNo, ShiftToBN, ShiftToBlKindNo, BlProcStateNo, OperationTypeNo, AffirmManNo, AffirmTime) VALUES ('O2', 'S2', 'TBC034', 'REA', 'X', NULL, NULL)");
    direct("INSERT INTO TBC015 (BlNo, ShiftToBN, ShiftToBlKindNo, BlProcStateNo, OperationTypeNo, AffirmManNo, AffirmTime) VALUES ('O3', 'S3', 'TBC003', 'MAK', 'X', NULL, NULL)");
    direct("INSERT INTO TBC013 (BlNo, ShiftToBN, ShiftToBlKindNo, BlProcStateNo, OperationTypeNo, AffirmManNo, AffirmTime) VALUES ('I2', 'S2', 'TBC034', 'REA', 'X', NULL, NULL)");
    direct("INSERT INTO TBC014 (BlNo, ShiftToBN, DepositaryNo) VALUES ('I2', 'S2', 'shelf')");
    direct("INSERT INTO TBC013_07 VALUES ('I2', 'O2')");
    direct("DELETE FROM TAS115");
    direct("INSERT INTO TAS115 (FunctionNo, StopUseState) VALUES ('55', 1)");
    auto state = [this](const char* table, const char* no) {
        return scalar(QStringLiteral("SELECT BlProcStateNo || '/' || COALESCE(AffirmManNo, '') FROM %1 WHERE BlNo = '%2'")
                          .arg(QLatin1String(table), QLatin1String(no)))
            .toString();
    };
    auto conn = connect(Path::Remote);
    EXPECT_FALSE(IsStockAffirmOff("tbc013", conn.get()));
    EXPECT_FALSE(IsStockAffirmOff("TBC001", conn.get()));
    AffirmStockOutBills("S1", QString(), conn.get(), "E7");
    AffirmStockOutBills("S2", QString(), conn.get(), "E7"); // made from an assembly: through its stock-in
    AffirmStockOutBills("S3", "O3", conn.get(), "E7");      // not effective
    EXPECT_EQ(state("TBC015", "O1"), "END/E7");
    EXPECT_EQ(state("TBC015", "O2"), "REA/");
    EXPECT_EQ(state("TBC015", "O3"), "MAK/");
    AffirmStockInBills("S2", QString(), conn.get(), "E8");
    EXPECT_EQ(state("TBC013", "I2"), "END/E8");
    EXPECT_EQ(state("TBC015", "O2"), "END/E8");
    CancelStockInAffirm({"I2"}, "S2", conn.get());
    EXPECT_EQ(state("TBC013", "I2"), "REA/");
    EXPECT_EQ(state("TBC015", "O2"), "REA/");
    CancelStockOutAffirm({"O1"}, "S1", conn.get());
    EXPECT_EQ(state("TBC015", "O1"), "REA/");
    // Errors are reported, never swallowed.
    direct("DROP VIEW VBC013_07");
    EXPECT_THROW(AffirmStockInBills("S2", QString(), conn.get(), "E8"), Exception);
    EXPECT_EQ(state("TBC013", "I2"), "REA/");
}

ORVIA_BOTH_BACKENDS(PostingAndStock);

} // namespace
