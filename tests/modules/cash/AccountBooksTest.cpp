// The journal of a company account over the movements of its fund bills: the
// opening balance from the account's start and what moved before the period,
// each movement with the balance after it, the day, month and year totals
// where the next movement (or the range's end) leaves the period, merged and
// split payments counted once, a transfer in the receiving account's
// currency, amounts without a value counted as nothing, and a period without
// movements as its opening and one empty row. The movements are the bills of
// the receipt, payment and transfer forms, stored as those forms leave them.
#include "tests/modules/ModuleFormsFixture.h"

#include "domain/funds/SingleCount.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "modules/cash/journals/TAccountBookExRule.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class AccountBooksTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                              "MinusBalanceMark, MoneyKindNo, AccountStartBalance) VALUES ('YH1', 'YH1', '一公司工行', 'C1', 1, 1, 0, 0, 'RMB', 1000), "
                              "('MY1', 'MY1', '一公司美元户', 'C1', 1, 1, 0, 0, 'USD', NULL)"));
        const auto receipt = [this](const char* no, const char* day, const char* amount, const char* state) {
            direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, RecDt, SquareDt, SquareSum, ExteriorMoneySum, "
                                  "BlProcStateNo, SquareManTypeNo, SquareManTempName) VALUES ('%1', 'TCB001_2', 1, 'C1', 'YH1', '%2', '%2', %3, %3, '%4', 'WLDW', '客户')")
                       .arg(QLatin1String(no), QLatin1String(day), QLatin1String(amount), QLatin1String(state)));
        };
        const auto payment = [this](const char* no, const char* day, const char* amount, const char* mark, const char* into) {
            direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, AccountNo, RecDt, SquareDt, SquareSum, ExteriorMoneySum, "
                                  "BlProcStateNo, UniteSplitMark, UniteSplitBlNo) VALUES ('%1', 'TCB002_2', 1, 'C1', 'YH1', '%2', '%2', %3, %3, 'END', %4, %5)")
                       .arg(QLatin1String(no), QLatin1String(day), QLatin1String(amount),
                            *mark ? QStringLiteral("'%1'").arg(QLatin1String(mark)) : QStringLiteral("NULL"),
                            *into ? QStringLiteral("'%1'").arg(QLatin1String(into)) : QStringLiteral("NULL")));
        };
        receipt("YSK0001", "2026-11-15 09:00:00", "200", "END");
        receipt("YSK0002", "2026-12-30 10:00:00", "100.25", "END");
        payment("YFK0001", "2026-12-31 16:00:00", "30", "", "");
        // Two payments merged into a third, which went through the bank.
        payment("YFK0002", "2027-01-05 09:00:00", "20", "T", "YFK0004");
        payment("YFK0003", "2027-01-05 09:00:00", "30", "T", "YFK0004");
        payment("YFK0004", "2027-01-05 10:00:00", "50", "T", "");
        // A payment split into two pieces.
        payment("YFK0005", "2027-01-06 09:00:00", "80", "F", "");
        payment("YFK0006", "2027-01-06 10:00:00", "50", "F", "YFK0005");
        payment("YFK0007", "2027-01-06 11:00:00", "30", "F", "YFK0005");
        receipt("YSK0003", "2027-01-06 12:00:00", "NULL", "END");
        receipt("YSK0004", "2027-01-12 09:00:00", "40", "REA");
        receipt("YSK0005", "2027-02-03 09:00:00", "10", "END");
        // 700.00 paid out of YH1 arrive as 100.00 dollars on MY1.
        direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, BlKindNo, ComNo, RecDt, PayAccountNo, SquareDt, GathAccountNo, GathDt, SquareSum, "
                              "GathSum, BlProcStateNo) VALUES ('ZH0001', 'TCB007_2', 'C1', '2027-01-10', 'YH1', '2027-01-10 15:00:00', 'MY1', "
                              "'2027-01-10 15:00:00', 700, 100, 'END')"));
    }
    static QString cell(const TField& f) { return f.IsNull() ? QString() : f.DataType() == ftCurrency ? f.AsCurrency().toString() : f.AsString(); }
    // The journal's rows in order as "kind|date|in|out|balance|bill".
    static QStringList lines(TClientDataSet& rows)
    {
        QStringList out;
        TField* bill = rows.FindField(QStringLiteral("ShowBlNo"));
        for (rows.First(); !rows.Eof(); rows.Next())
            out << QStringList{cell(rows.FieldByName(QStringLiteral("TotType"))), cell(rows.FieldByName(QStringLiteral("SquareDt"))),
                               cell(rows.FieldByName(QStringLiteral("ReceiveSum"))), cell(rows.FieldByName(QStringLiteral("PaySum"))),
                               cell(rows.FieldByName(QStringLiteral("Sum"))), bill ? cell(*bill) : QString()}
                       .join(u'|');
        return out;
    }
    static BookConditions period(const char* account, DateTime from, DateTime to, int state = 1)
    {
        BookConditions c;
        c.account = QString::fromLatin1(account);
        c.from = from;
        c.to = to;
        c.affState = state;
        return c;
    }
};

TEST_P(AccountBooksTest, TheJournalRunsTheBalanceThroughTheYearsEndAndTotalsEachDayMonthAndYear)
{
    TAccountBookExRule books(dm->DBConn);
    BookConditions asked = period("YH1", DateTime::fromDate(2026, 12, 1), DateTime::fromDate(2027, 2, 10));
    books.OnGetConditions = [&asked](BookConditions& c) { c = asked; };
    EXPECT_EQ(lines(books.BuildDetailBook()),
              (QStringList{"4|期初|||1200|",
                           "0|2026-12-30 10:00:00|100.25|0|1300.25|YSK0002",
                           "1|2026-12-30|100.25|0||",
                           "0|2026-12-31 16:00:00|0|30|1270.25|YFK0001",
                           "1|2026-12-31|0|30||",
                           "2|2026-12|100.25|30||",
                           "3|2026|100.25|30||",
                           "0|2027-01-05 10:00:00|0|50|1220.25|YFK0004(合)",
                           "1|2027-01-05|0|50||",
                           "0|2027-01-06 10:00:00|0|50|1170.25|YFK0006(拆)",
                           "0|2027-01-06 11:00:00|0|30|1140.25|YFK0007(拆)",
                           "0|2027-01-06 12:00:00||0|1140.25|YSK0003",
                           "1|2027-01-06|0|80||",
                           "0|2027-01-10 15:00:00|0|700|440.25|ZH0001",
                           "1|2027-01-10|0|700||",
                           "2|2027-01|0|830||",
                           "0|2027-02-03 09:00:00|10|0|450.25|YSK0005",
                           "1|2027-02-03|10|0||"}));
    books.DetailDtSet().First();
    EXPECT_EQ(books.DetailDtSet().FieldByName(QStringLiteral("SquareDt")).DisplayText(), QStringLiteral("期初"));
    // Ticking works on movements only: a total row has no mark.
    books.DetailDtSet().Locate(QStringLiteral("SortID"), Variant(2));
    EXPECT_TRUE(books.DetailDtSet().FieldByName(QStringLiteral("mark")).IsNull());
    EXPECT_EQ(books.DetailDtSet().FieldByName(QStringLiteral("SquareDt")).DisplayText(), QStringLiteral("本日小计"));

    // Right after the detail the days are summed from its rows; built alone they are read again: both alike.
    const QStringList days{"4|期初|||1200|", "0|2026-12-30|100.25|0|1300.25|", "0|2026-12-31|0|30|1270.25|", "2|2026-12|100.25|30||",
                           "3|2026|100.25|30||", "0|2027-01-05|0|50|1220.25|", "0|2027-01-06|0|80|1140.25|", "0|2027-01-10|0|700|440.25|",
                           "2|2027-01|0|830||", "0|2027-02-03|10|0|450.25|"};
    EXPECT_EQ(lines(books.BuildDayBook()), days);
    EXPECT_EQ(lines(books.BuildDayBook()), days) << "read from the database";
    books.SetTotalRowsShown(false);
    EXPECT_EQ(books.DayDtSet().RecordCount(), 6);
    books.SetTotalRowsShown(true);

    // Only the movements the journal shows are summed, never its totals or opening.
    TClientDataSet& detail = books.DetailDtSet();
    detail.SetFilter(QStringLiteral("SquareDt1 >= '2027-01-01' and SquareDt1 <= '2027-01-31' and TotType <> 1 and TotType <> 2"));
    detail.SetFiltered(true);
    EXPECT_EQ(TAccountBookExRule::SumBillRows(detail, QStringLiteral("PaySum")), Currency::fromInt(830));
    detail.SetFilter(QString());

    // A month ends with the range only on its last day; the range is half-open.
    asked = period("YH1", DateTime::fromDate(2027, 1, 1), DateTime::fromDate(2027, 2, 1));
    const QStringList january = lines(books.BuildDetailBook());
    EXPECT_EQ(january.first(), QStringLiteral("4|期初|||1270.25|"));
    EXPECT_EQ(january.mid(january.size() - 2), (QStringList{"1|2027-01-10|0|700||", "2|2027-01|0|830||"}));
    asked = period("YH1", DateTime::fromDate(2026, 12, 20), DateTime::fromDate(2027, 1, 1));
    EXPECT_EQ(lines(books.BuildDetailBook()).mid(3), (QStringList{"0|2026-12-31 16:00:00|0|30|1270.25|YFK0001", "1|2026-12-31|0|30||",
                                                                  "2|2026-12|100.25|30||", "3|2026|100.25|30||"}));

    // Not confirmed and confirmed alike when no state is asked for.
    asked = period("YH1", DateTime::fromDate(2027, 1, 12), DateTime::fromDate(2027, 1, 13), -1);
    EXPECT_EQ(lines(books.BuildDetailBook()), (QStringList{"4|期初|||440.25|", "0|2027-01-12 09:00:00|40|0|480.25|YSK0004", "1|2027-01-12|40|0||"}));
}

TEST_P(AccountBooksTest, AnEmptyPeriodOrAccountGivesTheOpeningAndOneEmptyRowAndATransferArrivesInItsOwnCurrency)
{
    TAccountBookExRule books(dm->DBConn);
    BookConditions asked = period("YH1", DateTime::fromDate(2027, 3, 1), DateTime::fromDate(2027, 3, 16));
    books.OnGetConditions = [&asked](BookConditions& c) { c = asked; };
    EXPECT_EQ(lines(books.BuildDetailBook()), (QStringList{"4|期初|||450.25|", "0|2027-03-01|0|0|450.25|"}));
    EXPECT_EQ(lines(books.BuildDayBook()), (QStringList{"4|期初|||450.25|", "0|2027-03-01|0|0|450.25|"}));

    // No account: nothing moves, whatever the accounts are called.
    asked = period("", DateTime::fromDate(2026, 1, 1), DateTime::fromDate(2028, 1, 1));
    EXPECT_EQ(lines(books.BuildDetailBook()), (QStringList{"4|期初|||0|", "0|2026-01-01|0|0|0|"}));

    asked = period("MY1", DateTime::fromDate(2027, 1, 1), DateTime::fromDate(2027, 1, 31));
    EXPECT_EQ(lines(books.BuildDetailBook()), (QStringList{"4|期初|||0|", "0|2027-01-10 15:00:00|100|0|100|ZH0001", "1|2027-01-10|100|0||"}));
}

TEST_P(AccountBooksTest, MergedAndSplitPaymentsCountOnceOnTheAccountAndOnceInTheReports)
{
    // The books keep the merge result and the split pieces; the reports the merge sources and the split original.
    for (const auto& [rule, bills] : {std::pair{funds::SingleCount::Books, "YFK0001,YFK0004,YFK0006,YFK0007"},
                                      {funds::SingleCount::Reports, "YFK0001,YFK0002,YFK0003,YFK0005"}}) {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT P.PayBN, P.SquareSum FROM TCB002 P WHERE ") + funds::singleCountCondition(rule, QStringLiteral("P")) +
                                                    QStringLiteral(" ORDER BY P.PayBN"));
        QStringList listed;
        Currency sum;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            listed << rows->Fields(0).AsString();
            sum += rows->Fields(1).AsCurrency();
        }
        EXPECT_EQ(listed.join(u','), QString::fromLatin1(bills));
        EXPECT_EQ(sum, Currency::fromInt(160)) << "every amount once";
    }
}

ORVIA_BOTH_BACKENDS(AccountBooksTest);

} // namespace
