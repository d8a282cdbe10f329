// The reconciliation of an account's month: the bank's records beside the
// movements the system booked, every amount whose number of records differs
// between the sides marked (directions are not compared), the figures of both
// sides, and the save of every mark, shown or hidden, as the month's one
// reconciliation, made through the data server in one transaction.
#include "tests/modules/ModuleFormsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "modules/cash/bankrecords/TTCB013Rule.h"
#include "modules/cash/reconciliation/TBankReconciliation.h"
#include "platform/db/Field.h"
#include "tests/support/LogIn.h"

#include <algorithm>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Lays out one small December for account YH1, booked receipts and payments on one side and bank
// records on the other, with the mismatches the tests look for. SetUp keeps the bank records' IDs
// in the fields, since the database assigns them, and the tests name rows by those IDs. The tests
// load a month, mark rows, save, and read the stored tables back, or call the record rule and the
// server's procedures directly. Some bring in a second client with its own connection to show what
// one client's work does to the other's. Changing an amount, day or balance in SetUp shifts the
// figures expected throughout.
class BankReconciliationTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or failure in the base SetUp returns only from the base, so without this check
        // the inserts below would run on a fixture that was never made ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The starting 1000.00 is the system's opening figure for December, because nothing is
        // booked before that month.
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                              "MinusBalanceMark, AccountStartBalance) VALUES ('YH1', 'YH1', '一公司工行', 'C1', 1, 1, 0, 0, 1000)"));
        // What the system booked in December 2026.
        for (const auto& [no, day, amount] : {std::tuple{"YSK1", "2026-12-02", "100"}, {"YSK12", "2026-12-04", "50"}})
            direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, RecDt, SquareDt, SquareSum, BlProcStateNo) "
                                  "VALUES ('%1', 'TCB001_2', 1, 'C1', 'YH1', '%2', '%2', %3, 'END')")
                       .arg(QLatin1String(no), at(day), QLatin1String(amount)));
        // 30.00 has its counterpart in the bank's record of 31 December, 25 days after YFK1, so a
        // match here depends on the amount and not on the day. 12.34 has no counterpart at all.
        for (const auto& [no, day, amount] : {std::tuple{"YFK1", "2026-12-06", "30"}, {"YFK2", "2026-12-08", "12.34"}})
            direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, AccountNo, RecDt, SquareDt, SquareSum, BlProcStateNo) "
                                  "VALUES ('%1', 'TCB002_2', 1, 'C1', 'YH1', '%2', '%2', %3, 'END')")
                       .arg(QLatin1String(no), at(day), QLatin1String(amount)));
        // The bank's records as its statement gave them: an opening row without a
        // direction, two of 100.00 against the system's one, 50.00 the other way
        // round, 77.00 only here, and the first record without a balance.
        bank(nullptr, "2026-12-01", "0", "1000");
        // "借" is money in and "贷" money out on the bank's side: the balance goes from 1200 to 1150
        // over the "贷" of 50.00.
        b100a = bank("借", "2026-12-02", "100", nullptr);
        b100b = bank("借", "2026-12-03", "100", "1200");
        b50 = bank("贷", "2026-12-04", "50", "1150");
        b77 = bank("借", "2026-12-05", "77", nullptr);
        // The last second of December must still count as December, so a month that ended at
        // midnight of the 31st would lose this row. Its balance is deliberately not the sum of the
        // movements (1000 + 277 - 80 = 1197), which shows whether the closing figure is read or
        // calculated.
        b30 = bank("贷", "2026-12-31 23:59:59", "30", "1234.56");
        bank("借", "2027-01-01", "500", "1734.56");
    }
    void TearDown() override
    {
        // The second client's connection is closed before the base fixture takes down its own
        // state.
        other.reset();
        ModuleFormsTest::TearDown();
    }
    // A day as the drivers store it, with its time.
    static QString at(const char* day)
    {
        // Ten characters are a bare date and get midnight; a longer text already has its time and
        // gets only the milliseconds, so "2026-12-31 23:59:59" becomes "2026-12-31 23:59:59.000".
        const QString d = QString::fromLatin1(day);
        return d.size() == 10 ? d + QStringLiteral(" 00:00:00.000") : d + QStringLiteral(".000");
    }
    // Inserts one bank record and returns its ID. A null side or balance is stored as NULL, which
    // is different from an empty direction or a balance of zero.
    int64_t bank(const char* side, const char* day, const char* amount, const char* balance)
    {
        direct(QStringLiteral("INSERT INTO TCB013 (GathPayKindNo, ComNo, AccountNo, BankSquareDt, BankSquareSum, Balance, SquareManTempName) "
                              "VALUES (%1, 'C1', 'YH1', '%2', %3, %4, '对方')")
                   .arg(side ? QStringLiteral("'%1'").arg(QString::fromUtf8(side)) : QStringLiteral("NULL"), at(day), QLatin1String(amount),
                        balance ? QLatin1String(balance) : QLatin1String("NULL")));
        // The highest ID is the new row's as long as no other client inserts a record in between.
        return scalar(QStringLiteral("SELECT MAX(ID) FROM TCB013")).toInt64();
    }
    static ReconciliationPeriod december() { return {QStringLiteral("C1"), QStringLiteral("YH1"), 2026, 12}; }
    // A QSet has no dependable order, so marks are sorted before they are compared with a list.
    static QList<int64_t> sorted(const QSet<int64_t>& marks)
    {
        QList<int64_t> out(marks.begin(), marks.end());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Text order puts the payments first ("YFK2" before "YSK1"), while the system's rows
    // themselves come with the receipts first.
    static QStringList sorted(const QSet<QString>& marks)
    {
        QStringList out(marks.begin(), marks.end());
        out.sort();
        return out;
    }
    // The keys the sides show, in order.
    static QStringList shown(TADODataSet& rows)
    {
        QStringList out;
        // Walks the rows visible at the moment, so the result follows ShowDifferences, and leaves
        // the dataset at its end.
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("ID")).AsString();
        return out;
    }
    // The stored items of all reconciliations: a bank record as its ID, a booked movement as kind
    // and number, such as "TCB001_2/YSK1".
    QStringList items()
    {
        QStringList out;
        // The order is that of text: IDs come before the bills, but 10 would come before 9, so
        // lists expected in insertion order rely on IDs with equally many digits.
        auto c = db->query(QStringLiteral("SELECT COALESCE(CAST(BalanceAccountRegNo AS VARCHAR(20)), BlKindNo || '/' || BlNo) FROM TCB015 ORDER BY 1"));
        while (c->next()) out << c->getString(0);
        return out;
    }
    TDM& secondClient()
    {
        // A further call destroys the earlier client, so nothing may still be using its connection
        // by then.
        other = std::make_unique<TDM>();
        other->DBConn.SetConnectionString(connectionString());
        other->DBConn.Open();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(logIn(other->DBConn, 1, seededPassword(1)), 0);
        other->LoginInfo = dm->LoginInfo;
        return *other;
    }
    int64_t b100a = 0, b100b = 0, b50 = 0, b77 = 0, b30 = 0;
    std::unique_ptr<TDM> other;
};

TEST_P(BankReconciliationTest, EveryAmountWhoseRecordsDifferInNumberIsMarkedAndBothSidesHaveTheirFigures)
{
    TBankReconciliation month(dm->DBConn);
    month.Load(december());
    EXPECT_EQ(month.BankRows().RecordCount(), 5) << "the opening row and January stay out";
    EXPECT_EQ(shown(month.SystemRows()), (QStringList{"YSK1", "YSK12", "YFK1", "YFK2"}));
    month.AutoMatch();
    // 200.00 against 100.00 marks all three; 50.00 matches though its directions differ; 77.00 and 12.34 are on one side only.
    EXPECT_EQ(sorted(month.BankMarks()), (QList<int64_t>{b100a, b100b, b77}));
    // YSK1 is marked although one of the two bank records could be its partner: the counts for
    // 100.00 are 2 and 1, and nothing tells which record is the surplus one.
    EXPECT_EQ(sorted(month.SystemMarks()), (QStringList{"YFK2", "YSK1"}));

    const ReconciliationFigures bank = month.BankFigures(), system = month.SystemFigures();
    EXPECT_EQ(bank.opening, Currency()) << "the first record has no balance";
    // 100 + 100 + 77 in, and below it 50 + 30 out; the January 500.00 is not among them.
    EXPECT_EQ(bank.debit, Currency::fromInt(277));
    EXPECT_EQ(bank.credit, Currency::fromInt(80));
    EXPECT_EQ(bank.closing, Currency::fromScaled(12345600)) << "the last record's balance, whatever the sums";
    // The system's closing is calculated, unlike the bank's: 1000 + (100 + 50) - (30 + 12.34) =
    // 1107.66. fromScaled takes ten-thousandths, so that is 11076600.
    EXPECT_EQ(system.opening, Currency::fromInt(1000));
    EXPECT_EQ(system.debit, Currency::fromInt(150));
    EXPECT_EQ(system.credit, Currency::fromScaled(423400));
    EXPECT_EQ(system.closing, Currency::fromScaled(11076600));

    month.ShowDifferences(true);
    EXPECT_EQ(shown(month.SystemRows()), (QStringList{"YSK1", "YFK2"}));
    EXPECT_EQ(month.BankRows().RecordCount(), 3);
    // Each toggle removes a mark while only marked rows are shown, so the row leaves the view at
    // once. The IDs come from the fields, not from the rows, which change during the loop.
    for (const int64_t id : {b100a, b100b, b77}) month.ToggleBank(id);
    for (const char* id : {"YSK1", "YFK2"}) month.ToggleSystem(QString::fromLatin1(id));
    EXPECT_TRUE(month.BankRows().IsEmpty());
    EXPECT_TRUE(month.SystemRows().IsEmpty()) << "nothing marked: nothing shown";
    month.ShowDifferences(false);
    EXPECT_EQ(month.SystemRows().RecordCount(), 4);

    // A record with its balance first opens at the balance before it.
    direct(QStringLiteral("UPDATE TCB013 SET Balance = 1100 WHERE ID = %1").arg(b100a));
    month.Load(december());
    // 1100 after a record of 100.00 in gives 1100 - 100 = 1000.
    EXPECT_EQ(month.BankFigures().opening, Currency::fromInt(1000));
}

TEST_P(BankReconciliationTest, TheSaveKeepsEveryMarkShownOrHiddenAsTheMonthsOneReconciliation)
{
    TBankReconciliation month(dm->DBConn);
    month.Load(december());
    // Zero stands for a month that has no reconciliation yet.
    EXPECT_EQ(month.FindReconciliation(), 0);
    month.AutoMatch();
    const int number = month.Save();
    EXPECT_GT(number, 0);
    EXPECT_EQ(text(QStringLiteral("SELECT YearMonth FROM TCB014 WHERE BalanceAccountNo = %1").arg(number)), QStringLiteral("2026-12"));
    EXPECT_EQ(items(), (QStringList{QString::number(b100a), QString::number(b100b), QString::number(b77), "TCB001_2/YSK1", "TCB002_2/YFK2"}));

    // Unmarked while the differences are shown, a row is hidden and its item goes all the same;
    // a saved key marks only its own row, not one whose key it begins.
    month.ShowDifferences(true);
    month.ToggleSystem(QStringLiteral("YSK1"));
    month.ToggleBank(b77);
    // YSK12 is unmarked and therefore hidden at this point; it is marked by its key all the same
    // and must reach the save.
    month.ToggleSystem(QStringLiteral("YSK12"));
    EXPECT_EQ(month.Save(), number);
    EXPECT_EQ(items(), (QStringList{QString::number(b100a), QString::number(b100b), "TCB001_2/YSK12", "TCB002_2/YFK2"}));
    month.Load(december());
    month.LoadSavedReconciliation();
    // YSK1 is contained in the saved YSK12, so a search for part of a key would wrongly mark it as
    // well.
    EXPECT_EQ(sorted(month.SystemMarks()), (QStringList{"YFK2", "YSK12"}));
    EXPECT_EQ(sorted(month.BankMarks()), (QList<int64_t>{b100a, b100b}));

    // Another client saving the same month saves into the same reconciliation.
    TBankReconciliation theirs(secondClient().DBConn);
    theirs.Load(december());
    // This client never loaded the saved marks, so b30 is its only one. Its save replaces the
    // stored items instead of adding to them, and the first client's four are gone afterwards.
    theirs.ToggleBank(b30);
    EXPECT_EQ(theirs.Save(), number);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB014")), 1);
    EXPECT_EQ(items(), QStringList{QString::number(b30)});

    // A save that fails half-way leaves the month as it was.
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("SaveReconciliation;1"),
                                      {{QStringLiteral("@ComNo"), Variant("C1")}, {QStringLiteral("@AccountNo"), Variant("YH1")},
                                       {QStringLiteral("@YearMonth"), Variant("2026-12")}, {QStringLiteral("@BankIds"), Variant(QString::number(b77))},
                                       {QStringLiteral("@Bills"), Variant("no-kind")}}),
                 Exception);
    // The call names b77, a valid record, beside a bill the procedure cannot accept. Neither b77
    // is stored nor b30 removed, so the replacement is undone as a whole.
    EXPECT_EQ(items(), QStringList{QString::number(b30)});
    // Another company's account is no account of this month.
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("SaveReconciliation;1"),
                                      {{QStringLiteral("@ComNo"), Variant("C2")}, {QStringLiteral("@AccountNo"), Variant("YH1")},
                                       {QStringLiteral("@YearMonth"), Variant("2026-12")}, {QStringLiteral("@BankIds"), Variant("")},
                                       {QStringLiteral("@Bills"), Variant("")}}),
                 Exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB014")), 1);
}

TEST_P(BankReconciliationTest, AMonthRunsFromItsFirstDayToTheNextMonthsAndIsStoredWithoutALeadingZero)
{
    TBankReconciliation month(dm->DBConn);
    month.Load({QStringLiteral("C1"), QStringLiteral("YH1"), 2027, 1});
    EXPECT_EQ(month.BankRows().RecordCount(), 1);
    EXPECT_TRUE(month.SystemRows().IsEmpty());
    // January opens at December's closing 1107.66, carried forward from the booked movements and
    // not from a saved reconciliation, as none was saved here.
    EXPECT_EQ(month.SystemFigures().opening, Currency::fromScaled(11076600));
    EXPECT_EQ(month.SystemFigures().closing, month.SystemFigures().opening);
    month.AutoMatch();
    const int number = month.Save();
    EXPECT_EQ(text(QStringLiteral("SELECT YearMonth FROM TCB014 WHERE BalanceAccountNo = %1").arg(number)), QStringLiteral("2027-1"));

    struct Case {
        ReconciliationPeriod period;
        const char* message;
    };
    // Each period lacks exactly one part, so each message can come only from its own check; month
    // 0 stands for one not entered.
    for (const Case& c : {Case{{QString(), QStringLiteral("YH1"), 2026, 12}, "请选择公司！"}, Case{{QStringLiteral("C1"), QString(), 2026, 12}, "请选择账户！"},
                          Case{{QStringLiteral("C1"), QStringLiteral("YH1"), 2026, 0}, "请输入对账年份和月份！"}}) {
        try {
            month.Load(c.period);
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST_P(BankReconciliationTest, MoneyInRecordsBecomeReceiptsOnceAndAConvertedOrReconciledRecordStays)
{
    // Another client converts the second record first.
    TTCB013Rule theirs(secondClient().DBConn);
    const ConversionResult first = theirs.BuildReceipts({b100b}, {});
    ASSERT_EQ(first.receipts.size(), 1);

    TTCB013Rule mine(dm->DBConn);
    // b100b was converted by the other client in the meantime. It is reported in taken and does
    // not stop the other two records from getting their receipts.
    const ConversionResult result = mine.BuildReceipts({b100a, b100b, b77}, {QStringLiteral("1"), QString(), QStringLiteral("01")});
    EXPECT_EQ(result.receipts.size(), 2);
    EXPECT_EQ(result.taken, std::vector<int64_t>{b100b});
    EXPECT_TRUE(result.Message().contains(QString::number(b100b))) << result.Message().toStdString();
    // Three in all: one from the other client and two from this one, waiting for confirmation.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE BankShiftToMark = 1 AND BlProcStateNo = 'REA' AND BlKindNo = 'TCB001_2'")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT BlNo FROM TCB013 WHERE ID = %1").arg(b100b)), first.receipts.first()) << "the first client's receipt stays";
    // The receipts follow the order of the records passed in, so the last is b77's, and "01", the
    // third entry of the second list, has gone to it.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SquareSum AS INTEGER) || '/' || AccountNo || '/' || MoneyGathPayTypeNo FROM TCB001 WHERE GathBN = '%1'")
                       .arg(result.receipts.last())),
              QStringLiteral("77/YH1/01"));
    // A record of money out is no receipt.
    EXPECT_EQ(mine.BuildReceipts({b50}, {}).taken, std::vector<int64_t>{b50});

    // A converted record and one in a saved reconciliation are not deleted; nothing of the delete is.
    TBankReconciliation month(dm->DBConn);
    month.Load(december());
    month.ToggleBank(b30);
    month.Save();
    struct Case {
        int64_t record;
        QString names;
    };
    for (const Case& c : {Case{b100a, result.receipts.first()}, Case{b30, QStringLiteral("2026-12")}}) {
        try {
            // b50 could be deleted by itself, as happens after the loop, so its survival here
            // shows that one refused record holds back the whole delete. The message names what
            // holds the record: its receipt's number or the reconciliation's month.
            mine.DeleteRecords({b50, c.record});
            ADD_FAILURE() << c.record;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(c.names)) << e.message().toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE ID IN (%1, %2)").arg(b50).arg(c.record)), 2);
    }
    mine.DeleteRecords({b50});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE ID = %1").arg(b50)), 0);
}

TEST_P(BankReconciliationTest, TheBanksBalancesRunOnFromTheLastRecordBeforeTheChange)
{
    // From 3 December on: 1200 after the second 100.00, then -50, +77, -30 and +500 in January.
    bills::callProcedure(dm->DBConn, QStringLiteral("RCB013_Bank;1"),
                         {{QStringLiteral("@AccountNo"), Variant("YH1")}, {QStringLiteral("@FromDt"), Variant(DateTime::fromDate(2026, 12, 4))}});
    // Whole cents avoid differences in how decimals are written out. The opening row, having no
    // direction, is left out.
    auto c = db->query(QStringLiteral("SELECT CAST(Balance * 100 AS INTEGER) FROM TCB013 WHERE GathPayKindNo IS NOT NULL ORDER BY BankSquareDt, ID"));
    QStringList balances;
    while (c->next()) balances << (c->isNull(0) ? QStringLiteral("-") : QString::number(c->getInt64(0)));
    // 1200 - 50 = 1150, + 77 = 1227, - 30 = 1197, + 500 = 1697. The missing balance of b77 is
    // filled in and the statement's 1234.56 is overwritten, while the missing one of 2 December,
    // before the start day, remains missing.
    EXPECT_EQ(balances, (QStringList{"-", "120000", "115000", "122700", "119700", "169700"})) << "the records before stay as they were";
}

ORVIA_BOTH_BACKENDS(BankReconciliationTest);

} // namespace
