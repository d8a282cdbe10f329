// The company accounts' balances, the internal balance, the total account, the
// accounts in use, and the small lookups and procedure calls of the fund and
// report modules, over a real account set on both backends.

#include "tests/datamodules/RoutineTest.h"

#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/common/DateRoutines.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/db/Field.h"

#include <mutex>

using namespace orvia;
using namespace orvia::testing;

namespace {

// What the stand-ins of the database's own procedures were called with.
struct ProcedureCalls {
    std::mutex lock;
    QStringList seen;
    void add(const QString& text)
    {
        std::lock_guard guard(lock);
        seen << text;
    }
    QStringList take()
    {
        std::lock_guard guard(lock);
        return std::exchange(seen, {});
    }
};

ProcedureCalls& calls()
{
    static ProcedureCalls c;
    return c;
}

void registerStandIns()
{
    static const bool done = [] {
        using procedures::ProcedureCall;
        using procedures::ProcedureDefinition;
        auto& registry = procedures::ProcedureRegistry::instance();
        auto text = [](const ProcedureCall& call, const char* name) { return call.param(QLatin1String(name)).value.toString(); };
        registry.registerProcedure(ProcedureDefinition{
            QStringLiteral("CAAutoVerify;1"),
            {procedures::returnValue(), procedures::input("@OperationEmpNo", ftString, 20),
             procedures::input("@VerifyType", ftString, 20)},
            [text](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                if (text(call, "@VerifyType") == u"bad") throw std::runtime_error("division by zero");
                calls().add(QStringLiteral("verify %1 %2").arg(text(call, "@OperationEmpNo"), text(call, "@VerifyType")));
                call.setReturnValue(0);
                return nullptr;
            }});
        registry.registerProcedure(ProcedureDefinition{
            QStringLiteral("CA_CancelVerify"),
            {procedures::returnValue(), procedures::input("@KindOfBill", ftString, 30), procedures::input("@NumberOfBill", ftString, 30)},
            [text](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                calls().add(QStringLiteral("cancel %1 %2").arg(text(call, "@KindOfBill"), text(call, "@NumberOfBill")));
                call.setReturnValue(0);
                return nullptr;
            }});
        registry.registerProcedure(ProcedureDefinition{
            QStringLiteral("checkcreditstanding"),
            {procedures::returnValue(), procedures::input("@CAUnitNo", ftString, 50)},
            [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                return procedures::ProcSql(call.connection())
                    .open(QStringLiteral("SELECT ? AS CAUnitNo, 1200 AS receivableaccount"), {call.param(QStringLiteral("@CAUnitNo")).value});
            }});
        return true;
    }();
    (void)done;
}

class AccountBalancesTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerStandIns();
        calls().take();
    }
};

TEST_P(AccountBalancesTest, BalancesCountSettledMovementsUpToTodayWithoutMergedAndSplitSources)
{
    auto dm = module(0, QStringLiteral("E07"));
    const DateTime today = GetServerDateTime();
    const QString late = QStringLiteral("'%1 23:30:00.000'").arg(DateToText(today));
    const QString lastMonth = QStringLiteral("'%1 00:00:00.000'").arg(DateToText(GetRelativeDate(5, 0, today)));
    const QString tomorrow = QStringLiteral("'%1 00:00:00.000'").arg(DateToText(GetRelativeDate(1, 0, today)));
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, ComNo, AccountStartBalance, MinusBalanceMark, TotalAccountMark) VALUES "
                          "('A1', 'C1', 100, 0, 0), ('A2', 'C1', 0, 1, 0), ('A3', 'C2', 20, NULL, 0)"));
    direct(QStringLiteral("INSERT INTO TCB001 (GathBN, AccountNo, SquareDt, SquareSum, BlProcStateNo) VALUES "
                          "('G1', 'A1', %1, 50, 'END'), ('G2', 'A1', %2, 20, 'END'), ('G3', 'A1', %3, 1000, 'REA'), "
                          "('G4', 'A1', %3, NULL, 'END')")
               .arg(late, tomorrow, lastMonth));
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, AccountNo, SquareDt, SquareSum, BlProcStateNo, UniteSplitMark, UniteSplitBlNo) VALUES "
                          "('P1', 'A1', %1, 30, 'END', NULL, NULL), "   // plain
                          "('P2', 'A1', %1, 40, 'END', 'T', 'P3'), "    // merged into P3
                          "('P3', 'A1', %1, 10, 'END', 'T', NULL), "    // the merged bill
                          "('P4', 'A1', %1, 25, 'END', 'F', NULL), "    // split into P5
                          "('P5', 'A1', %1, 5, 'END', 'F', 'P4'), "     // a piece
                          "('P6', 'A1', %1, 8, 'END', '', NULL)")       // plain, empty mark
               .arg(lastMonth));
    direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, PayAccountNo, SquareDt, SquareSum, GathAccountNo, GathDt, GathSum) VALUES "
                          "('V1', 'A1', %1, 15, 'A3', NULL, NULL), ('V2', 'A3', %1, 9, 'A1', %1, 7)")
               .arg(lastMonth));
    // 100 + 50 + 7 - 30 - 10 - 5 - 8 - 15
    EXPECT_EQ(GetAccountBalance(QStringLiteral("A1"), today), Currency::fromInt(89));
    EXPECT_EQ(GetAccountBalance(QStringLiteral("A1"), GetRelativeDate(1, 0, today)), Currency::fromInt(109));

    struct Case {
        const char* account;
        bool force;
        const char* amount;
        bool enough;
    };
    const Case cases[] = {
        {"A1", false, "89", true},      // the whole balance
        {"A1", true, "89.0001", false}, // a little more
        {"A2", false, "1000000", true}, // may go negative
        {"A2", true, "0.01", false},    // ... unless forced
        {"A2", true, "0", true},
        {"A3", false, "11", true},      // 20 - 9: the receipt of V1 is not confirmed yet
        {"A3", false, "11.5", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAccountBalanceEnough(QLatin1String(c.account), c.force, *Currency::parse(QLatin1String(c.amount))), c.enough)
            << c.account << " " << c.amount;
    try {
        IsAccountBalanceEnough(QStringLiteral("A9"), false, Currency());
        ADD_FAILURE() << "an unknown account passed";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("在基础表中未找到对应的账户"));
    }
}

TEST_P(AccountBalancesTest, InternalBalanceTotalAccountAndAccountsInUse)
{
    auto dm = module(0, QStringLiteral("E07"));
    direct(QStringLiteral("INSERT INTO TCB017 (BlNo, PayComNo, GathComNo, Sum, BlProcStateNo) VALUES "
                          "('I1', 'C2', 'C1', 100, 'END'), ('I2', 'C2', 'C1', 50, 'REA'), ('I3', 'C1', 'C3', 30.5, 'END')"));
    EXPECT_EQ(GetComInternalBalance(QStringLiteral("C1")), *Currency::parse(QStringLiteral("69.5")));
    EXPECT_EQ(GetComInternalBalance(QStringLiteral("C2")), Currency::fromInt(-100));
    EXPECT_EQ(GetComInternalBalance(QStringLiteral("C9")), Currency());

    EXPECT_EQ(GetTotalAccountNo(), QString());
    EXPECT_EQ(GetTotalAccountComNo(), QString());
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, ComNo, TotalAccountMark) VALUES ('B2', 'C2', 1), ('B1', 'C1', 1), "
                          "('A1', 'C3', 0), ('A2', 'C3', NULL)"));
    EXPECT_EQ(GetTotalAccountNo(), QStringLiteral("B1"));
    EXPECT_EQ(GetTotalAccountComNo(), QStringLiteral("C1"));

    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, AccountNo) VALUES ('P1', 'A1')"));
    direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, PayAccountNo, GathAccountNo) VALUES ('V1', 'B1', 'A2')"));
    EXPECT_TRUE(IsAccountUsed(QStringLiteral("TCB002"), QStringLiteral("A1")));
    EXPECT_FALSE(IsAccountUsed(QStringLiteral("TCB001"), QStringLiteral("A1")));
    EXPECT_TRUE(IsAccountUsed(QStringLiteral("TCB007"), QStringLiteral("B1")));
    EXPECT_FALSE(IsAccountUsed(QStringLiteral("TCB007"), QStringLiteral("A2"))); // only the paying side counts
    EXPECT_TRUE(IsAccountUsedByBills(QStringLiteral("A1")));
    EXPECT_TRUE(IsAccountUsedByBills(QStringLiteral("B1")));
    EXPECT_FALSE(IsAccountUsedByBills(QStringLiteral("A2")));
    EXPECT_FALSE(IsAccountUsed(QStringLiteral("TCB002"), QStringLiteral("A1' OR '1'='1")));
    EXPECT_THROW(IsAccountUsed(QStringLiteral("TCB002 WHERE 1=1 --"), QStringLiteral("A1")), std::exception);
}

TEST_P(AccountBalancesTest, DatabaseWorkIsCalledWithTheOperatorAndItsFailuresAreReportedAsTheirOwn)
{
    auto dm = module(0, QStringLiteral("E07"));
    EXPECT_TRUE(RunAutoVerify(QStringLiteral("2")));
    try {
        RunAutoVerify(QStringLiteral("bad"));
        ADD_FAILURE() << "a failed write-off passed";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("自动核销计算失败"));
    }
    CancelExpenseVerify(QStringLiteral("TCB001_1"), QStringLiteral("SK0001"));
    EXPECT_EQ(calls().take(), (QStringList{QStringLiteral("verify E07 2"), QStringLiteral("cancel TCB001_1 SK0001")}));

    TADOStoredProc credit;
    OpenCreditStanding(QStringLiteral("U'1"), credit);
    ASSERT_FALSE(credit.IsEmpty());
    EXPECT_EQ(credit.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("U'1"));
    EXPECT_EQ(credit.FieldByName(QStringLiteral("receivableaccount")).AsInteger(), 1200);
    // The database has no totals procedure here: the login goes on all the same.
    EXPECT_NO_THROW(RunGetTotal());
}

TEST_P(AccountBalancesTest, SmallLookupsOfMobileNumbersAndConfigurationProjects)
{
    auto dm = module(0, QStringLiteral("E07"));
    direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MobileMessageMark) VALUES ('1', '手机', 1), ('2', '邮箱', NULL)"));
    direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (1, 'E1', '2', 'e1@x'), (2, 'E1', '1', '13900000001'), "
                          "(3, 'E2', '2', 'e2@x')"));
    EXPECT_EQ(GetMobileMessageReg(QStringLiteral("E1")), QStringLiteral("13900000001"));
    EXPECT_EQ(GetMobileMessageReg(QStringLiteral("E2")), QString());
    EXPECT_EQ(GetMobileMessageReg(QStringLiteral("E1' OR '1'='1")), QString());

    direct(QStringLiteral("INSERT INTO TAS082 (CfgProjNo, StartState) VALUES ('ZJ_Del_Account', 1), ('ZJ_Del_PayWL', 0), ('N', NULL)"));
    EXPECT_TRUE(IsCfgProjStarted(QStringLiteral("ZJ_Del_Account")));
    EXPECT_FALSE(IsCfgProjStarted(QStringLiteral("ZJ_Del_PayWL")));
    EXPECT_FALSE(IsCfgProjStarted(QStringLiteral("N")));
    EXPECT_FALSE(IsCfgProjStarted(QStringLiteral("Missing")));
}

TEST_P(AccountBalancesTest, ReportItemFormulasAreClearedOnlyForItemsTheyUseAndOnlyOnYes)
{
    auto dm = module(0, QStringLiteral("E07"));
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '月报')"));
    direct(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName) VALUES ('R1', 'A1', '收入'), "
                          "('R1', 'A12', '支出'), ('R1', 'X1', '甲 '), ('R1', 'X2', '乙'), ('R1', 'X3', '丙'), ('R1', 'X4', '丁')"));
    direct(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName) VALUES ('T1', '资产表')"));
    direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName) VALUES ('T1', 'Y1', '现金')"));
    direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions) VALUES "
                          "('X1', 'COL1', 'A12+3'), "   // a longer number: not A1
                          "('X2', 'COL1', 'BA1+2'), "   // A1 as a suffix: matched
                          "('Y1', NULL, '(A1)*2'), "    // a template item
                          "('X3', 'COL1', '2*A1'), "    // at the end
                          "('X4', 'COL1', 'AB1 + 1')")); // another item with the letters around
    int asked = 0;
    QString question;
    auto answer = [&](bool yes) {
        return [&, yes](const QString& q) {
            ++asked;
            question = q;
            return yes;
        };
    };
    EXPECT_TRUE(DeleteReportItemFormulas(QStringLiteral("A99"), answer(true)));
    EXPECT_TRUE(DeleteReportItemFormulas(QStringLiteral("A_"), answer(true))); // "_" matches itself only
    EXPECT_EQ(asked, 0);

    EXPECT_FALSE(DeleteReportItemFormulas(QStringLiteral("A1"), answer(false)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(question, QStringLiteral("清除关联该报表项目的项目公式后才能删除。是否继续？\r\n\r\n关联报表项目列表：\r\n"
                                       "  月报.丙\r\n  资产表.现金\r\n  月报.乙\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF222")).toInt(), 5);

    EXPECT_TRUE(DeleteReportItemFormulas(QStringLiteral("A1"), answer(true)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF222")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo IN ('X1', 'X4')")).toInt(), 2);
}

ORVIA_BOTH_BACKENDS(AccountBalancesTest);

} // namespace
