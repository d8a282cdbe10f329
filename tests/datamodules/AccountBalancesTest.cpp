// The company accounts' balances, the internal balance, the total account, the
// accounts in use, the small lookups of the fund and report modules, and the
// current accounts' matching, write-off cancelling and credit standing, over a
// real account set on both backends.

#include "tests/datamodules/RoutineTest.h"
#include "tests/support/LogIn.h"

#include "framework/common/DateRoutines.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"

#include <map>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The fixture of these tests: it writes rows straight into the tables, lets the routines work on
// them, and reads the outcome back through the connection of the TvqDM instance.
class AccountBalancesTest : public RoutineTest {
protected:
    // The data module of operator 2 (employee "2"), logged in on the server.
    std::unique_ptr<TDM> loggedIn()
    {
        // The operator has to be there before the login, which uses the same number and password.
        // His employee number "2" is what the write-off tests later expect in RecManNo.
        addOperator(*db, 2, QStringLiteral("pw"));
        auto dm = module(2, QStringLiteral("2"));
        EXPECT_EQ(logIn(dm->DBConn, 2, QStringLiteral("pw")), 0);
        return dm;
    }
    // A current-account entry: open by its whole amount unless `open` says otherwise.
    void entry(const char* kind, const char* bill, const char* party, const char* type, int orientation, const char* sum,
               const QString& when, const char* extra = nullptr)
    {
        // The arg calls fill the lowest markers still open: five texts take %1 to %5, then
        // orientation %6, sum and extra %7 and %8, the running number %9. The sum goes into both
        // Sum and NoVerifySum. `extra` is raw SQL for the last two columns, so "'7', NULL" puts
        // the entry in group 7, unpaid. `when` must come already quoted, as day() returns it.
        direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                              "OperationDt, Orientation, Sum, NoVerifySum, PayMark, MoneyVerifyNo, PayBN) VALUES "
                              "('%1', '%2', '%2-%9', 'C1', 'WLDW', '%3', '%4', %5, %6, %7, %7, 1, %8)")
                   .arg(QLatin1String(kind), QLatin1String(bill), QLatin1String(party), QLatin1String(type), when)
                   .arg(orientation)
                   .arg(QLatin1String(sum), extra ? QLatin1String(extra) : QLatin1String("NULL, NULL"))
                   .arg(++m_entries));
    }
    int m_entries = 0; // entry keys are unique: a bill's entries are told apart by a running number
    static QString day(int daysBack)
    {
        // Counted back from the server's clock, as the ages checked in the credit test are whole
        // days up to today. The quotes are part of the result.
        return QStringLiteral("'%1 00:00:00.000'").arg(DateToText(GetServerDateTime().addDays(-daysBack)));
    }
    // The verification groups other than "V9": their members' bill numbers,
    // "+" between members and ";" between groups, in order.
    QString groups()
    {
        auto rows = open(QStringLiteral("SELECT MoneyVerifyNo, BlNo FROM TCC010 WHERE MoneyVerifyNo IS NOT NULL "
                                        "AND MoneyVerifyNo <> 'V9' ORDER BY BlNo"));
        std::map<QString, QStringList> members;
        // Rows come in bill order, so the members of a group are joined in that order whatever its
        // number.
        for (rows->First(); !rows->Eof(); rows->Next()) members[rows->Fields(0).AsString()] << rows->Fields(1).AsString();
        QStringList out;
        for (const auto& [number, bills] : members) out << bills.join(u'+');
        // Sorting the joined groups makes the result independent of the numbers the routine hands
        // out, for example "E1+E2;E4+E5+E6".
        out.sort();
        return out.join(u';');
    }
    std::unique_ptr<TADODataSet> open(const QString& text)
    {
        // The caller owns the data set, which is returned already open.
        auto rows = std::make_unique<TADODataSet>();
        rows->SetConnection(&TvqDM::Instance()->DBConn);
        rows->SetCommandText(text);
        rows->Open();
        return rows;
    }
};

TEST_P(AccountBalancesTest, BalancesCountSettledMovementsUpToTodayWithoutMergedAndSplitSources)
{
    auto dm = module(0, QStringLiteral("E07"));
    const DateTime today = GetServerDateTime();
    // Half past eleven tonight is normally still ahead when the test runs, yet G1 must count: the
    // balance takes in the whole day, not just what lies before the given moment.
    const QString late = QStringLiteral("'%1 23:30:00.000'").arg(DateToText(today));
    const QString lastMonth = QStringLiteral("'%1 00:00:00.000'").arg(DateToText(GetRelativeDate(5, 0, today)));
    const QString tomorrow = QStringLiteral("'%1 00:00:00.000'").arg(DateToText(GetRelativeDate(1, 0, today)));
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, ComNo, AccountStartBalance, MinusBalanceMark, TotalAccountMark) VALUES "
                          "('A1', 'C1', 100, 0, 0), ('A2', 'C1', 0, 1, 0), ('A3', 'C2', 20, NULL, 0)"));
    // G1 counts today and G2 from tomorrow. G3 has not reached the state END, so its 1000 is left
    // out. G4 has no sum and must add nothing rather than turn the total into null.
    direct(QStringLiteral("INSERT INTO TCB001 (GathBN, AccountNo, SquareDt, SquareSum, BlProcStateNo) VALUES "
                          "('G1', 'A1', %1, 50, 'END'), ('G2', 'A1', %2, 20, 'END'), ('G3', 'A1', %3, 1000, 'REA'), "
                          "('G4', 'A1', %3, NULL, 'END')")
               .arg(late, tomorrow, lastMonth));
    // A merge or split is paid once. With mark T the bill that names another was merged into it
    // and drops out, so P3's 10 counts and P2's 40 doesn't. With mark F it is the other way round:
    // P4 names no bill and was split up, so its piece P5 counts.
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, AccountNo, SquareDt, SquareSum, BlProcStateNo, UniteSplitMark, UniteSplitBlNo) VALUES "
                          "('P1', 'A1', %1, 30, 'END', NULL, NULL), "   // plain
                          "('P2', 'A1', %1, 40, 'END', 'T', 'P3'), "    // merged into P3
                          "('P3', 'A1', %1, 10, 'END', 'T', NULL), "    // the merged bill
                          "('P4', 'A1', %1, 25, 'END', 'F', NULL), "    // split into P5
                          "('P5', 'A1', %1, 5, 'END', 'F', 'P4'), "     // a piece
                          "('P6', 'A1', %1, 8, 'END', '', NULL)")       // plain, empty mark
               .arg(lastMonth));
    // A transfer has two sides with their own dates and sums. V1 takes 15 from A1 but gives A3
    // nothing yet, as its receipt has no date. V2 takes 9 from A3 and gives A1 the 7 recorded as
    // received.
    direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, PayAccountNo, SquareDt, SquareSum, GathAccountNo, GathDt, GathSum) VALUES "
                          "('V1', 'A1', %1, 15, 'A3', NULL, NULL), ('V2', 'A3', %1, 9, 'A1', %1, 7)")
               .arg(lastMonth));
    // 100 + 50 + 7 - 30 - 10 - 5 - 8 - 15
    EXPECT_EQ(GetAccountBalance(QStringLiteral("A1"), today), Currency::fromInt(89));
    // One day later the 20 of G2 are due as well: 89 + 20.
    EXPECT_EQ(GetAccountBalance(QStringLiteral("A1"), GetRelativeDate(1, 0, today)), Currency::fromInt(109));

    struct Case {
        const char* account;
        bool force;
        const char* amount;
        bool enough;
    };
    // The force flag overrides an account's permission to go negative. A3 has null in
    // MinusBalanceMark, which counts as no permission, so 11.5 against a balance of 11 is refused.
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
    // Caught by hand because the text matters too. Even an amount of zero doesn't let an unknown
    // account through.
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
    // Receiving raises a company's internal balance and paying lowers it, for END bills only. C1
    // has 100 - 30.5 = 69.5; the 50 of I2 stay out, which also leaves C2 at -100.
    direct(QStringLiteral("INSERT INTO TCB017 (BlNo, PayComNo, GathComNo, Sum, BlProcStateNo) VALUES "
                          "('I1', 'C2', 'C1', 100, 'END'), ('I2', 'C2', 'C1', 50, 'REA'), ('I3', 'C1', 'C3', 30.5, 'END')"));
    EXPECT_EQ(GetComInternalBalance(QStringLiteral("C1")), *Currency::parse(QStringLiteral("69.5")));
    EXPECT_EQ(GetComInternalBalance(QStringLiteral("C2")), Currency::fromInt(-100));
    // A company without bills has a balance of zero; it is not an error.
    EXPECT_EQ(GetComInternalBalance(QStringLiteral("C9")), Currency());

    // With no total account both lookups return an empty string. Once there are accounts, the mark
    // must be 1: those with 0 or null are passed over, though A1 sorts before B1.
    EXPECT_EQ(GetTotalAccountNo(), QString());
    EXPECT_EQ(GetTotalAccountComNo(), QString());
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, ComNo, TotalAccountMark) VALUES ('B2', 'C2', 0), ('B1', 'C1', 1), "
                          "('A1', 'C3', 0), ('A2', 'C3', NULL)"));
    EXPECT_EQ(GetTotalAccountNo(), QStringLiteral("B1"));
    EXPECT_EQ(GetTotalAccountComNo(), QStringLiteral("C1"));

    // A1 is used by a payment, B1 and A2 by the two sides of one transfer, and B2 by nothing, so
    // the check over all bill tables has to find the first three and miss the last.
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, AccountNo) VALUES ('P1', 'A1')"));
    direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, PayAccountNo, GathAccountNo) VALUES ('V1', 'B1', 'A2')"));
    EXPECT_TRUE(IsAccountUsed(QStringLiteral("TCB002"), QStringLiteral("A1")));
    EXPECT_FALSE(IsAccountUsed(QStringLiteral("TCB001"), QStringLiteral("A1")));
    EXPECT_TRUE(IsAccountUsed(QStringLiteral("TCB007"), QStringLiteral("B1")));
    EXPECT_TRUE(IsAccountUsed(QStringLiteral("TCB007"), QStringLiteral("A2"))); // the receiving side counts too
    EXPECT_TRUE(IsAccountUsedByBills(QStringLiteral("A1")));
    EXPECT_TRUE(IsAccountUsedByBills(QStringLiteral("B1")));
    EXPECT_TRUE(IsAccountUsedByBills(QStringLiteral("A2")));
    EXPECT_FALSE(IsAccountUsedByBills(QStringLiteral("B2")));
    // The account number is compared as a value, so the quotes in it are ordinary characters and
    // no account matches.
    EXPECT_FALSE(IsAccountUsed(QStringLiteral("TCB002"), QStringLiteral("A1' OR '1'='1")));
    // The table argument has to be a bare table name; anything more throws instead of returning
    // false.
    EXPECT_THROW(IsAccountUsed(QStringLiteral("TCB002 WHERE 1=1 --"), QStringLiteral("A1")), std::exception);
}

TEST_P(AccountBalancesTest, AutomaticMatchingGroupsAPartysEntriesByTheChosenMethod)
{
    auto dm = loggedIn();
    auto fixture = [&] {
        // Each method starts from the same entries, so both tables are emptied first. The running
        // number in entry() goes on, so keys don't repeat between rounds.
        direct(QStringLiteral("DELETE FROM TCC010"));
        direct(QStringLiteral("DELETE FROM TCC009"));
        // U1: E1 and E2 of equal amounts, E3 left over; the payable E10 is of
        // another type. U2: three entries that balance together.
        entry("K", "E1", "U1", "1", 1, "100", day(9));
        entry("K", "E2", "U1", "1", -1, "100", day(8));
        entry("K", "E3", "U1", "1", 1, "30", day(7));
        // E10 would cancel E3 exactly, 30 against 30, but matching stays within one type, so both
        // are left over in all three rounds.
        entry("K", "E10", "U1", "2", -1, "30", day(7));
        entry("K", "E4", "U2", "1", 1, "50", day(6));
        entry("K", "E5", "U2", "1", -1, "20", day(5));
        entry("K", "E6", "U2", "1", -1, "30", day(4));
        // U3: one entry in a group already, its counterpart paid.
        entry("K", "E7", "U3", "1", 1, "40", day(3), "'V9', NULL");
        // E7 and E8 would balance too, but one already has a group and the other a payment number,
        // so neither may be matched.
        entry("K", "E8", "U3", "1", -1, "40", day(3), "NULL, 'P1'");
    };
    const struct {
        const char* type;
        const char* groups;
    } cases[] = {
        {"1", "E4+E5+E6"},         // the balance is zero
        {"2", "E1+E2"},            // equal amounts
        {"0", "E1+E2;E4+E5+E6"},   // both
    };
    // Type 1 takes a party whose entries sum to zero: U2 has 50 - 20 - 30 = 0, while U1 is left
    // with 30. Type 2 pairs equal opposite amounts, so it finds E1 and E2 but nothing in U2. Type
    // 0 applies both.
    for (const auto& c : cases) {
        fixture();
        EXPECT_TRUE(RunAutoVerify(QLatin1String(c.type)));
        EXPECT_EQ(groups(), QLatin1String(c.groups)) << c.type;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE MoneyVerifyNo IS NOT NULL AND MoneyVerifyNo <> 'V9' "
                                        "AND NoVerifySum <> 0")).toInt(), 0) << "matched entries are settled";
        // The two counts agree only if every entry left without a group still has its full amount
        // open.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE MoneyVerifyNo IS NULL AND NoVerifySum = Sum")).toInt(),
                  scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE MoneyVerifyNo IS NULL")).toInt());
        // Groups are separated by ";", so one more than their count is the number of groups, and
        // each needs one header. V9 doesn't disturb this, as the fixture gives it no header.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC009")).toInt(), QString::fromLatin1(c.groups).count(u';') + 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC009 WHERE BlStateMark = 1 AND RecManNo = '2' "
                                        "AND SquareManTypeNo = 'WLDW' AND ComNo = 'C1'")).toInt(),
                  scalar(QStringLiteral("SELECT COUNT(*) FROM TCC009")).toInt());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC009 JOIN TCC010 ON TCC010.MoneyVerifyNo = TCC009.MoneyVerifyNo "
                                        "WHERE TCC010.SquareManNo <> TCC009.SquareManNo")).toInt(), 0) << "each header names its own party";
    }
    // An unknown method must raise the routine's own error, whether it is a word or a number just
    // past the valid ones.
    for (const char* bad : {"bad", "3"})
        try {
            RunAutoVerify(QLatin1String(bad));
            ADD_FAILURE() << "a failed write-off passed: " << bad;
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("自动核销计算失败"));
        }
}

TEST_P(AccountBalancesTest, CancellingABillsWriteOffReopensItsEntriesAndResettlesTheirGroups)
{
    auto dm = loggedIn();
    // Group 7 settles a sale of 100 with one receipt in two entries, 60 + 40. Group 8 belongs to
    // another party and is there to show that it stays untouched.
    entry("TBC003", "S1", "U1", "1", 1, "100", day(3), "'7', NULL");
    entry("TCB001_1", "R1", "U1", "1", -1, "60", day(2), "'7', NULL");
    entry("TCB001_1", "R1", "U1", "1", -1, "40", day(2), "'7', NULL");
    entry("TBC003", "S2", "U2", "1", 1, "10", day(2), "'8', NULL");
    entry("TCB001_1", "R2", "U2", "1", -1, "10", day(2), "'8', NULL");
    // entry() leaves amounts fully open, so they are set to zero here to look like written-off
    // entries.
    direct(QStringLiteral("UPDATE TCC010 SET NoVerifySum = 0"));
    direct(QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, ComNo, SquareManTypeNo, SquareManNo, RecManNo, BlStateMark) VALUES "
                          "('7', 'C1', 'WLDW', 'U1', 'E01', 1), ('8', 'C1', 'WLDW', 'U2', 'E01', 1)"));
    // Gives entries as bill:group:open amount, then headers as #group:state:employee. A null group
    // prints as nothing, as in "R1::60". Ordering by ID as well keeps the two entries of R1 in a
    // fixed order.
    auto state = [&] {
        auto rows = open(QStringLiteral("SELECT BlNo, MoneyVerifyNo, NoVerifySum FROM TCC010 ORDER BY BlNo, ID"));
        QStringList out;
        for (rows->First(); !rows->Eof(); rows->Next())
            out << QStringLiteral("%1:%2:%3").arg(rows->Fields(0).AsString(), rows->Fields(1).AsString(),
                                                  rows->Fields(2).AsCurrency().toString());
        auto headers = open(QStringLiteral("SELECT MoneyVerifyNo, BlStateMark, RecManNo FROM TCC009 ORDER BY MoneyVerifyNo"));
        for (headers->First(); !headers->Eof(); headers->Next())
            out << QStringLiteral("#%1:%2:%3").arg(headers->Fields(0).AsString(), headers->Fields(1).AsString(),
                                                   headers->Fields(2).AsString());
        return out.join(u' ');
    };
    // The receipt leaves the group; the sale it settled is open again.
    CancelExpenseVerify(QStringLiteral("TCB001_1"), QStringLiteral("R1"));
    // S1 stays in group 7 with its 100 open again. The group no longer balances, so its state
    // drops to 0, and its employee becomes the operator who cancelled.
    EXPECT_EQ(state(), QStringLiteral("R1::60 R1::40 R2:8:0 S1:7:100 S2:8:0 #7:0:2 #8:1:E01"));
    // The last member gone, the group goes too; a bill without entries changes nothing.
    CancelExpenseVerify(QStringLiteral("TBC003"), QStringLiteral("S1"));
    CancelExpenseVerify(QStringLiteral("TBC003"), QStringLiteral("S9"));
    EXPECT_EQ(state(), QStringLiteral("R1::60 R1::40 R2:8:0 S1::100 S2:8:0 #8:1:E01"));
    // An empty bill kind throws, unlike a bill that merely has no entries.
    EXPECT_THROW(CancelExpenseVerify(QString(), QStringLiteral("S2")), std::exception);
}

TEST_P(AccountBalancesTest, ACustomersCreditStandingCountsHisOpenReceivablesAndTheirAge)
{
    auto dm = module(0, QStringLiteral("E07"));
    // U2 has neither a limit nor a term. Both must come out as 0, and the last figure, the control
    // flag, as 0 too.
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitNm, CreditSumLimit, AccountDt) VALUES "
                          "('U1', '甲', 1000, 30), ('U2', '乙', NULL, NULL)"));
    entry("K", "D1", "U1", "1", 1, "500", day(40));
    entry("K", "D2", "U1", "1", 1, "300", day(10));
    entry("K", "A1", "U1", "1", -1, "200", day(5));              // an advance: owed less
    entry("K", "D3", "U1", "1", 1, "100", day(90), "'7', NULL"); // settled in a balanced group
    // The header's state 1 marks group 7 as balanced, which is what takes the 100 of D3 out of the
    // standing.
    direct(QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, BlStateMark) VALUES ('7', 1)"));
    entry("K", "D4", "U1", "2", 1, "50", day(90));               // a prepayment, not a receivable
    entry("K", "D5", "U1", "1", 1, "70", day(90), "NULL, 'P1'"); // paid
    entry("K", "D6", "U2", "1", 1, "80", day(2));

    const struct {
        // U1 owes 500 + 300 - 200 = 600. The advance lowers the debt but not the average, which
        // divides 23,000 by the 800 of receivables and rounds 28.75 to 29. The oldest is 40 days,
        // not 90, because D3, D4 and D5 don't count.
        const char* unit;
        const char* figures; // limit, days, owed, weighted, average, oldest, controlled
    } cases[] = {
        {"U1", "1000 30 600 23000 29 40 1"}, // (500 x 40 + 300 x 10) / 800 = 28.75 days on average
        {"U2", "0 0 80 160 2 2 0"},
    };
    for (const auto& c : cases) {
        TADOStoredProc credit;
        OpenCreditStanding(QLatin1String(c.unit), credit);
        ASSERT_EQ(credit.RecordCount(), 1) << c.unit;
        QStringList figures;
        for (const char* f : {"CreditSumLimit", "AccountDt", "receivableaccount", "SumWLBase", "AverageAccountDt", "MaxAccountDt",
                              "Ifcreditstanding"})
            figures << credit.FieldByName(QLatin1String(f)).AsCurrency().toString();
        EXPECT_EQ(figures.join(u' '), QLatin1String(c.figures)) << c.unit;
    }
    TADOStoredProc unknown;
    // A party that doesn't exist gives an open but empty result, and the quote in its number must
    // not break the call.
    OpenCreditStanding(QStringLiteral("U'1"), unknown);
    EXPECT_TRUE(unknown.IsEmpty());
    // There are no running totals to renew: the login's call does nothing and never fails.
    EXPECT_NO_THROW(RunGetTotal());
}

TEST_P(AccountBalancesTest, SmallLookupsOfMobileNumbersAndConfigurationProjects)
{
    auto dm = module(0, QStringLiteral("E07"));
    direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MobileMessageMark) VALUES ('1', '手机', 1), ('2', '邮箱', NULL)"));
    // E1's mail address has the lower ID, so a lookup that ignored the mobile mark could return it
    // instead of the number. E2 has just a mail address and gets an empty string.
    direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (1, 'E1', '2', 'e1@x'), (2, 'E1', '1', '13900000001'), "
                          "(3, 'E2', '2', 'e2@x')"));
    EXPECT_EQ(GetMobileMessageReg(QStringLiteral("E1")), QStringLiteral("13900000001"));
    EXPECT_EQ(GetMobileMessageReg(QStringLiteral("E2")), QString());
    EXPECT_EQ(GetMobileMessageReg(QStringLiteral("E1' OR '1'='1")), QString());

    direct(QStringLiteral("INSERT INTO TAS082 (CfgProjNo, StartState) VALUES ('ZJ_Del_Account', 1), ('ZJ_Del_PayWL', 0), ('N', NULL)"));
    // Only a start state of 1 counts as started; 0, null and a project that isn't in the table all
    // give false.
    EXPECT_TRUE(IsCfgProjStarted(QStringLiteral("ZJ_Del_Account")));
    EXPECT_FALSE(IsCfgProjStarted(QStringLiteral("ZJ_Del_PayWL")));
    EXPECT_FALSE(IsCfgProjStarted(QStringLiteral("N")));
    EXPECT_FALSE(IsCfgProjStarted(QStringLiteral("Missing")));
}

TEST_P(AccountBalancesTest, ReportItemFormulasAreClearedOnlyForItemsTheyUseAndOnlyOnYes)
{
    auto dm = module(0, QStringLiteral("E07"));
    // Formulas can belong to items of a report or of a template, which are named in different
    // tables. The question has to find both, as in 月报.丙 and 资产表.现金.
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '月报')"));
    direct(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName) VALUES ('R1', 'A1', '收入'), "
                          "('R1', 'A12', '支出'), ('R1', 'X1', '甲 '), ('R1', 'X2', '乙'), ('R1', 'X3', '丙'), ('R1', 'X4', '丁'), "
                          "('R1', 'X5', '戊'), ('R1', 'X6', '己')"));
    direct(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName) VALUES ('T1', '资产表')"));
    direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName) VALUES ('T1', 'Y1', '现金')"));
    // An item's number counts as used only where it stands alone in the formula, with no letter or
    // digit touching it. Of the seven formulas, X3, X5, X6 and Y1 use A1.
    direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions) VALUES "
                          "('X1', 'COL1', 'A12+3'), "   // a longer number: not A1
                          "('X2', 'COL1', 'BA1+2'), "   // A1 as a suffix: another item
                          "('Y1', NULL, '(A1)*2'), "    // a template item
                          "('X3', 'COL1', '2*A1'), "    // at the end
                          "('X4', 'COL1', 'AB1 + 1'), " // another item with the letters around
                          "('X5', 'COL1', 'CELL[A1|COL1]-1'), " // a cell of the item
                          "('X6', 'COL2', 'SUM[A1]')"));        // the sum of its children
    int asked = 0;
    QString question;
    auto answer = [&](bool yes) {
        // The returned function outlives the call to answer, so it keeps its own copy of yes,
        // while asked and question refer to the test's variables.
        return [&, yes](const QString& q) {
            ++asked;
            question = q;
            return yes;
        };
    };
    // With no formula to clear the answer is true at once, and the user isn't asked.
    EXPECT_TRUE(DeleteReportItemFormulas(QStringLiteral("A99"), answer(true)));
    EXPECT_TRUE(DeleteReportItemFormulas(QStringLiteral("A_"), answer(true))); // "_" matches itself only
    EXPECT_EQ(asked, 0);

    // A no returns false, which tells the caller not to delete the item, and leaves all seven
    // formulas in place.
    EXPECT_FALSE(DeleteReportItemFormulas(QStringLiteral("A1"), answer(false)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(question, QStringLiteral("清除关联该报表项目的项目公式后才能删除。是否继续？\r\n\r\n关联报表项目列表：\r\n"
                                       "  月报.己\r\n  月报.戊\r\n  月报.丙\r\n  资产表.现金\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF222")).toInt(), 7);

    EXPECT_TRUE(DeleteReportItemFormulas(QStringLiteral("A1"), answer(true)));
    // The four formulas that use A1 are gone, 7 - 4 = 3, and the next check makes sure that the
    // right three remain.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF222")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo IN ('X1', 'X2', 'X4')")).toInt(), 3);
}

// TEST_P cases run only once their suite is instantiated, which happens here for the two backends;
// a new TEST_P in this class is covered without further work.
ORVIA_BOTH_BACKENDS(AccountBalancesTest);

} // namespace
