// Out-account bills saved through their rule over the data server: the
// gathered bills of a company under one number of the shared counter, each
// bill gathered once, nothing written for a bill without gathered rows, and
// the bills freed again when the out-account bill is deleted.

#include "tests/modules/posting/PostingFixture.h"

#include "modules/ledger/outaccount/TTCC012Rules.h"
#include "modules/ledger/outaccount/OutAccountWindow.h"
#include "modules/ledger/outaccount/TTCC012_bankrollFrm.h"
#include "framework/forms/TVQTogetherPage.h"
#include "platform/ui/grid/GridSelect.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>

namespace orvia::testing {
namespace {

using modules::ledger::TTCC012_BankrollRule;
using modules::ledger::TTCC012_bankrollFrm;
using modules::ledger::TTCC012_SaleFrm;
using modules::ledger::TTCC012_StockFrm;
using modules::ledger::TTCC012InputRule;
using modules::ledger::TTCC012Rule;

// Saves and deletes out-account bills, first through the rule alone and then through the fund,
// sales and purchase windows, and checks what lands in TCC012 for the heads and TCC013 for the
// gathered bills. At the rule, newBill() opens the datasets, tick() fills them and save() hands
// back the refusal text. At the windows, window() asks for the candidates of March, Tick or
// AutoSelect chooses among them, SaveOutAccount writes and DeleteOutAccount frees. What ties the
// steps together is which bills already stand in TCC013: it decides what is refused and what is
// still a candidate.
struct Gathered {
    const char* kind;
    const char* no;
    int sum;
    const char* person = "U1";
};

class OutAccountTest : public PostingTest {
protected:
    // The datasets an out-account form hands its rule, opened empty for a new bill.
    struct Bill {
        // The rule is given pointers to these datasets, so they have to stay where they are and
        // outlive it. Holding Bill by unique_ptr keeps their addresses fixed, and rule, declared
        // after them, is destroyed before them.
        TADODataSet master, detail, list;
        std::unique_ptr<TTCC012Rule> rule;
    };
    template <class Rule>
    std::unique_ptr<Bill> newBill()
    {
        auto b = std::make_unique<Bill>();
        for (auto [ds, table] : {std::pair{&b->master, "TCC012"}, {&b->detail, "TCC013"}, {&b->list, "VCC012"}}) {
            ds->SetConnection(&dm->DBConn);
            ds->SetLockType(ltBatchOptimistic); // as a bill form keeps them: written by the save only
            // A condition that matches nothing still brings the columns, so rows can be appended
            // to an open, empty dataset.
            ds->SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(QString::fromLatin1(table)));
            ds->Open();
        }
        b->rule = std::make_unique<Rule>(dm->DBConn, &b->master, &b->detail, &b->list);
        // Saved with the bill: the first test finds this number again in RecManNo.
        b->rule->OperatorNo = dm->LoginInfo.HandlerNo;
        return b;
    }
    // A saved bill opened from the list, as the form shows it before "删除".
    template <class Rule>
    std::unique_ptr<Bill> openSaved(const QString& no)
    {
        // Starts from an empty new bill and loads head and rows into it afterwards; the list
        // dataset stays empty.
        auto b = newBill<Rule>();
        for (auto [ds, table] : {std::pair{&b->master, "TCC012"}, {&b->detail, "TCC013"}}) {
            ds->Close();
            ds->SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE OutAccountNo = '%2'").arg(QString::fromLatin1(table), no));
            ds->Open();
            // Gathers the IDs of the rows as one text with a comma after each, so IDs 4 and 7 give
            // "4,7,", and sets it as the filter. The loop ends behind the last row, hence the
            // second First.
            QString keys;
            for (ds->First(); !ds->Eof(); ds->Next()) keys += ds->FieldByName(QStringLiteral("ID")).AsString() + u',';
            ds->First();
            ds->SetFilter(keys);
        }
        return b;
    }
    // What the form leaves in the datasets when the rows are ticked and "保存" pressed.
    static void tick(Bill& b, const char* company, std::initializer_list<Gathered> rows)
    {
        // No OutAccountNo is set, as the save gives it. Posting fills the dataset's buffer alone,
        // since the lock type is batch optimistic; the tables are written when the rule saves.
        b.master.Append();
        b.master.FieldByName(QStringLiteral("ComNo")).SetValue(Variant(QString::fromLatin1(company)));
        b.master.FieldByName(QStringLiteral("OutAccountDt")).SetValue(Variant(DateTime::fromQDate(QDate(2026, 3, 31))));
        b.master.Post();
        int n = 0;
        for (const Gathered& r : rows) {
            b.detail.Append();
            // Counted up before it is used, so rows start at 1, and RowMark gets the same number
            // as RowNo.
            ++n;
            b.detail.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(n));
            b.detail.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(n));
            b.detail.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(QString::fromLatin1(r.kind)));
            b.detail.FieldByName(QStringLiteral("BlNo")).SetValue(Variant(QString::fromLatin1(r.no)));
            b.detail.FieldByName(QStringLiteral("SaleSum")).SetValue(Variant(r.sum));
            b.detail.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(Variant(QStringLiteral("WLDW")));
            b.detail.FieldByName(QStringLiteral("SquareManNo")).SetValue(Variant(QString::fromLatin1(r.person)));
            b.detail.Post();
        }
    }
    // An empty text means the save went through; a refusal comes back as its text, so a test can
    // compare either with one EXPECT_EQ.
    QString save(Bill& b)
    {
        try {
            b.rule->SaveBill(SaveModes::Append);
        } catch (const std::exception& e) {
            // The program's own Exception gives its message as a QString, ready for comparing with
            // the Chinese texts; anything else derived from std::exception is read from what() as
            // UTF-8.
            const auto* own = dynamic_cast<const Exception*>(&e);
            return own ? own->message() : QString::fromUtf8(e.what());
        }
        return {};
    }
    // Hides the count() the voucher tests use, which gives a number. This one gives the value as
    // trimmed text, so it serves for codes as well and is compared with texts such as "3".
    QString count(const QString& sql) { return scalar(sql).toString().trimmed(); }
};

TEST_P(OutAccountTest, AFundOutAccountBillGathersItsBillsOnceUnderTheSharedCounter)
{
    auto first = newBill<TTCC012_BankrollRule>();
    tick(*first, "C1", {{"TCB001_1", "SK1", 300}, {"TCB002_1", "FK1", 120}, {"TCB007_1", "ZH1", 50, ""}});
    ASSERT_EQ(save(*first), QString());
    // The dataset held no number before; the save put it into the head row, from where the test
    // takes it.
    const QString no = first->master.FieldByName(QStringLiteral("OutAccountNo")).AsString().trimmed();
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT OutAccountTypeNo FROM TCC012 WHERE OutAccountNo = '%1'").arg(no)), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("SELECT RecManNo FROM TCC012 WHERE OutAccountNo = '%1'").arg(no)), dm->LoginInfo.HandlerNo.trimmed());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE OutAccountNo = '%1'").arg(no)), QStringLiteral("3"));
    // Packs three page counts into one number: 1 receipt, 1 payment and 1 transfer give 10000 +
    // 100 + 1 = 10101, so a bill counted under the wrong kind shows.
    EXPECT_EQ(count(QStringLiteral("SELECT SKBlPages * 10000 + FKBlPages * 100 + ZHBlPages FROM VCC012 WHERE OutAccountNo = '%1'").arg(no)),
              QStringLiteral("10101"));
    // The payment is added here and not taken off: 300 + 120 + 50 = 470.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT MoneySumTote FROM VCC012 WHERE OutAccountNo = '%1'").arg(no)).toDouble(), 470.0);

    // The same receipt in a second bill, of another form, is refused by name and
    // nothing of that bill is written; a bill of other bills takes the next number.
    auto twice = newBill<TTCC012InputRule>();
    // The free bill X1 stands before the one already gathered, so a save that wrote row by row
    // until the refusal would leave X1 behind.
    tick(*twice, "C1", {{"TBC003", "X1", 80}, {"TCB001_1", "SK1", 300}});
    EXPECT_EQ(save(*twice), QStringLiteral("单据SK1已出账（出账号：%1）").arg(no));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC012")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE BlNo = 'X1'")), QStringLiteral("0"));
    auto next = newBill<TTCC012InputRule>();
    tick(*next, "C1", {{"TBC003", "X1", 80}, {"TCB001_1", "SK2", 80}});
    ASSERT_EQ(save(*next), QString());
    const QString second = next->master.FieldByName(QStringLiteral("OutAccountNo")).AsString().trimmed();
    EXPECT_NE(second, no);
    EXPECT_EQ(count(QStringLiteral("SELECT OutAccountTypeNo FROM TCC012 WHERE OutAccountNo = '%1'").arg(second)), QStringLiteral("1"));

    // Deleted, the fund bill frees its bills: the receipt is gathered again.
    openSaved<TTCC012_BankrollRule>(no)->rule->SaveBill(SaveModes::Delete);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC012 WHERE OutAccountNo = '%1'").arg(no)), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE OutAccountNo = '%1'").arg(no)), QStringLiteral("0"));
    // Gathers the same SK1 that was refused above; with its row gone from TCC013 nothing stands
    // against it.
    auto again = newBill<TTCC012_BankrollRule>();
    tick(*again, "C1", {{"TCB001_1", "SK1", 300}});
    EXPECT_EQ(save(*again), QString());
}

TEST_P(OutAccountTest, ABillWithoutGatheredBillsOrTwiceTheSameBillIsRefusedAndWritesNothing)
{
    // Each case breaks a single rule: the one without a company has a bill that could be gathered,
    // and the repeated bill differs from its twin in nothing but the row number.
    const struct {
        const char* what;
        std::initializer_list<Gathered> rows;
        const char* company;
        QString message;
    } cases[] = {
        {"no ticked bill", {}, "C1", QStringLiteral("没有勾选相应单据，不能出账！")},
        {"one bill ticked twice", {{"TCB001_1", "SK5", 10}, {"TCB001_1", "SK5", 10}}, "C1", QStringLiteral("单据SK5在本次出帐中重复！")},
        {"no company", {{"TCB001_1", "SK6", 10}}, "", QStringLiteral("请选择公司。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = newBill<TTCC012_BankrollRule>();
        tick(*b, c.company, c.rows);
        EXPECT_EQ(save(*b), c.message);
        // The cases share one database, so a row left behind by an earlier case would be counted
        // here too.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC012")), QStringLiteral("0"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013")), QStringLiteral("0"));
    }
}

// Confirmed fund bills of company C1 as the cash and bank forms leave them,
// and one still being entered, which is no candidate.
class FundOutAccountFormTest : public OutAccountTest {
protected:
    void SetUp() override
    {
        OutAccountTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Each text gives the columns that differ, and the replace swaps its closing quote and
        // bracket for the time and the shared columns: '2026-03-02') becomes '2026-03-02
        // 00:00:00.000', 'WLDW', 'U1', 0). R2 lies on the last day asked, R3 is in state STA and
        // R4 belongs to C2, so R1 and R2 remain as candidates.
        for (const char* r : {"('R1', 'TCB001_1', 'C1', 300, 'END', '2026-03-02')", "('R2', 'TCB001_2', 'C1', 200, 'END', '2026-03-31')",
                              "('R3', 'TCB001_1', 'C1', 50, 'STA', '2026-03-05')", "('R4', 'TCB001_1', 'C2', 70, 'END', '2026-03-05')"})
            direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, ComNo, SquareSum, BlProcStateNo, SquareDt, SquareManTypeNo, SquareManNo, "
                                  "BankCashMark) VALUES %1")
                       .arg(QString::fromLatin1(r))
                       .replace(QStringLiteral("')"), QStringLiteral(" 00:00:00.000', 'WLDW', 'U1', 0)")));
        // A payment of the same number as a receipt: kind and number tell them apart.
        direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareSum, BlProcStateNo, SquareDt, SquareManTypeNo, SquareManNo) "
                              "VALUES ('R1', 'TCB002_1', 'C1', 120, 'END', '2026-03-10 00:00:00.000', 'WLDW', 'U1')"));
        direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, ListSn) VALUES ('K1', 'K1', '货款', 1)"));
        direct(QStringLiteral("INSERT INTO TAS021 (SQUAREMANTYPENO, SQUAREMANTYPENAME) VALUES ('WLDW', '往来单位')"));
        direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, BlKindNo, ComNo, SquareDt, SquareSum) "
                              "VALUES ('Z1', 'TCB007_1', 'C1', '2026-03-15 00:00:00.000', 40)"));
    }
    std::unique_ptr<TTCC012_bankrollFrm> window()
    {
        auto form = make<TTCC012_bankrollFrm>(1100, 700);
        form->QComNo->setCurrentIndex(form->QComNo->findData(QStringLiteral("C1")));
        form->dtFrom->setDate(QDate(2026, 3, 1));
        form->dtTo->setDate(QDate(2026, 3, 31));
        form->QueryCandidateBills();
        return form;
    }
    static QStringList listed(TTCC012_bankrollFrm& form, TTCC012_bankrollFrm::Page page)
    {
        QStringList out;
        TADODataSet& rows = form.PageRows[page];
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return out;
    }
};

TEST_P(FundOutAccountFormTest, TickedFundBillsAreGatheredLeaveTheCandidatesAndComeBackWhenTheBillIsDeleted)
{
    auto form = window();
    using P = TTCC012_bankrollFrm;
    // Confirmed bills of the company and days only, the last day whole.
    EXPECT_EQ(listed(*form, P::Receipts), (QStringList{"R1", "R2"}));
    EXPECT_EQ(listed(*form, P::Payments), (QStringList{"R1"}));
    EXPECT_EQ(listed(*form, P::Transfers), (QStringList{"Z1"}));
    ASSERT_TRUE(form->Tick(P::Receipts, QStringLiteral("TCB001_2"), QStringLiteral("R2")));
    ASSERT_TRUE(form->Tick(P::Payments, QStringLiteral("TCB002_1"), QStringLiteral("R1")));
    EXPECT_EQ(form->Pages[P::Receipts]->Label(0)->text(), QStringLiteral("金额:200.00"));
    EXPECT_EQ(form->Pages[P::Receipts]->Label(1)->text(), QStringLiteral("选择记录数:1"));
    EXPECT_EQ(form->Pages[P::Payments]->Label(0)->text(), QStringLiteral("金额:120.00"));

    // Returns the new number, or an empty text when the save was refused; the reason then stands
    // in the last message box, which the ASSERT prints.
    const QString no = form->SaveOutAccount();
    ASSERT_FALSE(no.isEmpty()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // The query gives two rows and the check takes the first by RowNo, so it also proves that the
    // receipt was written ahead of the payment.
    EXPECT_EQ(count(QStringLiteral("SELECT BlKindNo || ':' || BlNo FROM TCC013 WHERE OutAccountNo = '%1' ORDER BY RowNo").arg(no)),
              QStringLiteral("TCB001_2:R2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE OutAccountNo = '%1'").arg(no)), QStringLiteral("2"));
    // The gathered bills leave the pages: the receipt R1 stays, of another kind than the payment R1.
    EXPECT_EQ(listed(*form, P::Receipts), (QStringList{"R1"}));
    EXPECT_TRUE(listed(*form, P::Payments).isEmpty());
    ASSERT_EQ(form->Saved.RecordCount(), 1);
    EXPECT_EQ(form->Saved.FieldByName(QStringLiteral("SKBlPages")).AsInteger(), 1);
    EXPECT_EQ(form->Saved.FieldByName(QStringLiteral("FKSumTote")).AsFloat(), 120.0);

    // Nothing ticked: refused, nothing written.
    boxes.requests.clear();
    // No tick is left after the save, so a second one right away finds nothing to gather, although
    // R1 and Z1 have not been gathered yet.
    EXPECT_TRUE(form->SaveOutAccount().isEmpty());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("没有勾选相应单据，不能出账！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC012")), QStringLiteral("1"));

    // The delete asks for confirmation, and the answer has to be laid ready before the call.
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->DeleteOutAccount(no));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013")), QStringLiteral("0"));
    EXPECT_EQ(listed(*form, P::Receipts), (QStringList{"R1", "R2"}));
    EXPECT_EQ(listed(*form, P::Payments), (QStringList{"R1"}));
    EXPECT_EQ(form->Saved.RecordCount(), 0);
}

TEST_P(FundOutAccountFormTest, AReceiptKindOrAPersonTypeNarrowsReceiptsAndPaymentsAndLeavesNoTransfer)
{
    auto form = window();
    using P = TTCC012_bankrollFrm;
    // The window has already asked once, so the change reaches its pages with the next query.
    direct(QStringLiteral("UPDATE TCB001 SET GathPayTypeNo = 'K1' WHERE GathBN = 'R2'"));
    const int kind = form->PayTypeBox->findData(QStringLiteral("K1"));
    // 0 is the entry for no narrowing and -1 means not found, so the test needs an index above
    // both.
    ASSERT_GT(kind, 0);
    form->PayTypeBox->setCurrentIndex(kind);
    form->QueryCandidateBills();
    EXPECT_EQ(listed(*form, P::Receipts), (QStringList{"R2"}));
    // The payment R1 was entered without a payment kind, so it falls out, and so does the
    // transfer.
    EXPECT_TRUE(listed(*form, P::Payments).isEmpty());
    EXPECT_TRUE(listed(*form, P::Transfers).isEmpty());
    // Back to the first entry, so that the person type alone narrows the next query.
    form->PayTypeBox->setCurrentIndex(0);
    const int units = form->SquareManTypeNo->findData(QStringLiteral("WLDW"));
    ASSERT_GT(units, 0);
    form->SquareManTypeNo->setCurrentIndex(units);
    form->QueryCandidateBills();
    EXPECT_EQ(listed(*form, P::Receipts), (QStringList{"R1", "R2"}));
    EXPECT_EQ(listed(*form, P::Payments), (QStringList{"R1"}));
    EXPECT_TRUE(listed(*form, P::Transfers).isEmpty());
}

// Approved sales bills of customer U1 and of U2 with the confirmed receipts and
// payments of both, as their forms leave them.
class SalesOutAccountFormTest : public OutAccountTest {
protected:
    void SetUp() override
    {
        OutAccountTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The sums with tax are 113 for XS1, 226 for XS2 and 113 for the return XT1. So XT1
        // cancels XS1, and XS2 equals the receipt SK1 of 226, which the tests on settling rest on.
        sale("TBC003", "XS1", {{"P1", 100, 13}});
        sale("TBC003", "XS2", {{"P1", 200, 26}});
        sale("TBC003_2", "XT1", {{"P1", 100, 13}});
        sale("TBC003", "XS3", {{"P1", 10, 1}}, "C1", "MAK"); // not in force
        bill("TBC003", "TBC004", "TBC003", "XS4", {{"P1", 50, 0}}, "C1", "REA", "2026-04-01"); // after the days asked
        direct(QStringLiteral("INSERT INTO TAS021 (SQUAREMANTYPENO, SQUAREMANTYPENAME) VALUES ('WLDW', '往来单位'), ('YG', '员工')"));
        // SK1 of 226 belongs to U1, who has sales. SK2 of 70 belongs to U2, who has none until a
        // test enters one, so it also serves to show who is left out.
        for (const char* r : {"('SK1', 'TCB001_1', 226, 'U1')", "('SK2', 'TCB001_1', 70, 'U2')"})
            direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, SquareSum, SquareManNo, ComNo, BlProcStateNo, SquareDt, SquareManTypeNo, "
                                  "BankCashMark) VALUES %1")
                       .arg(QString::fromLatin1(r))
                       .replace(QStringLiteral("')"), QStringLiteral("', 'C1', 'END', '2026-03-12 00:00:00.000', 'WLDW', 0)")));
        direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareSum, BlProcStateNo, SquareDt, SquareManTypeNo, SquareManNo) "
                              "VALUES ('FK1', 'TCB002_1', 'C1', 113, 'END', '2026-03-20 00:00:00.000', 'WLDW', 'U1')"));
    }
    std::unique_ptr<TTCC012_SaleFrm> window()
    {
        auto form = make<TTCC012_SaleFrm>(1100, 700);
        form->QComNo->setCurrentIndex(form->QComNo->findData(QStringLiteral("C1")));
        form->dtFrom->setDate(QDate(2026, 3, 1));
        form->dtTo->setDate(QDate(2026, 3, 31));
        form->QueryCandidateBills();
        return form;
    }
    static QStringList listed(TTCC012_SaleFrm& form, TTCC012_SaleFrm::Page page)
    {
        QStringList out;
        TADODataSet& rows = form.PageRows[page];
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return out;
    }
    // Red text is the window's mark for amounts that settle each other, so the colour is read from
    // the label's palette.
    static bool red(QLabel* label) { return label->palette().color(QPalette::WindowText) == QColor(Qt::red); }
};

TEST_P(SalesOutAccountFormTest, SalesAndTheFundBillsSettlingThemAreGatheredOnceWithReturnsAndPaymentsCountedAgainst)
{
    auto form = window();
    using P = TTCC012_SaleFrm;
    // Bills in force of the days asked; fund bills of the persons those sales name only.
    EXPECT_EQ(listed(*form, P::Sales), (QStringList{"XS1", "XS2", "XT1"}));
    EXPECT_EQ(listed(*form, P::Funds), (QStringList{"SK1", "FK1"}));
    // The return is counted against the sales: 113 + 226 - 113 = 226 with tax, 100 + 200 - 100 =
    // 200 without, 13 + 26 - 13 = 26 tax. The number of bills still counts it as the third.
    for (const char* no : {"XS1", "XS2"}) ASSERT_TRUE(form->Tick(P::Sales, QStringLiteral("TBC003"), QString::fromLatin1(no)));
    ASSERT_TRUE(form->Tick(P::Sales, QStringLiteral("TBC003_2"), QStringLiteral("XT1")));
    ASSERT_TRUE(form->Tick(P::Funds, QStringLiteral("TCB001_1"), QStringLiteral("SK1")));
    EXPECT_EQ(form->Pages[P::Sales]->Label(0)->text(), QStringLiteral("金额:226.00"));
    EXPECT_EQ(form->Pages[P::Sales]->Label(1)->text(), QStringLiteral("未税金额:200.00"));
    EXPECT_EQ(form->Pages[P::Sales]->Label(2)->text(), QStringLiteral("税额:26.00"));
    EXPECT_EQ(form->Pages[P::Sales]->Label(3)->text(), QStringLiteral("选择记录数:3"));
    EXPECT_EQ(form->Pages[P::Funds]->Label(0)->text(), QStringLiteral("金额:226.00"));
    // The ticked fund bills settle the ticked sales: both amounts in red; a payment counts against the receipts.
    EXPECT_TRUE(red(form->Pages[P::Sales]->Label(0)));
    EXPECT_TRUE(red(form->Pages[P::Funds]->Label(0)));
    // 226 - 113 leaves 113 against sales of 226, so the two sides no longer settle and the red
    // goes.
    ASSERT_TRUE(form->Tick(P::Funds, QStringLiteral("TCB002_1"), QStringLiteral("FK1")));
    EXPECT_EQ(form->Pages[P::Funds]->Label(0)->text(), QStringLiteral("金额:113.00"));
    EXPECT_FALSE(red(form->Pages[P::Sales]->Label(0)));

    const QString no = form->SaveOutAccount();
    ASSERT_FALSE(no.isEmpty()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT OutAccountTypeNo FROM TCC012 WHERE OutAccountNo = '%1'").arg(no)), QStringLiteral("1"));
    // Three sales bills and two fund bills. That the two sides do not settle each other does not
    // stop the save.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE OutAccountNo = '%1'").arg(no)), QStringLiteral("5"));
    // The stored row keeps the return's amount positive, although the total on the page took it
    // off.
    EXPECT_EQ(count(QStringLiteral("SELECT SaleSum FROM TCC013 WHERE BlNo = 'XT1'")).toDouble(), 113.0);
    EXPECT_EQ(count(QStringLiteral("SELECT Tax FROM TCC013 WHERE BlNo = 'XS2'")).toDouble(), 26.0);
    EXPECT_TRUE(listed(*form, P::Sales).isEmpty());
    EXPECT_TRUE(listed(*form, P::Funds).isEmpty());
    ASSERT_EQ(form->Saved.RecordCount(), 1);

    boxes.answers = {IDOK};
    ASSERT_TRUE(form->DeleteOutAccount(no));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013")), QStringLiteral("0"));
    EXPECT_EQ(listed(*form, P::Sales), (QStringList{"XS1", "XS2", "XT1"}));
    EXPECT_EQ(form->Saved.RecordCount(), 0);
}

TEST_P(SalesOutAccountFormTest, APersonNarrowsBothPagesAndAnotherTypeClearsThePerson)
{
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm) VALUES ('U1', 'U1', '甲公司'), ('U2', 'U2', '乙公司')"));
    // This sale gives U2 a bill in the period, and with it the receipt SK2 turns up among the fund
    // bills.
    sale("TBC003", "XS5", {{"P1", 70, 0}});
    direct(QStringLiteral("UPDATE TBC003 SET CAUnitNo = 'U2' WHERE BlNo = 'XS5'"));
    auto form = window();
    using P = TTCC012_SaleFrm;
    EXPECT_EQ(listed(*form, P::Funds), (QStringList{"SK1", "SK2", "FK1"}));
    // The type is chosen before the person is looked up in the second box. YG is in TAS021 as
    // well, yet the type box is expected not to offer it.
    form->SquareManTypeNo->setCurrentIndex(form->SquareManTypeNo->findData(QStringLiteral("WLDW")));
    EXPECT_EQ(form->SquareManTypeNo->findData(QStringLiteral("YG")), -1);
    const int u2 = form->SquareManNo->findData(QStringLiteral("U2"));
    ASSERT_GT(u2, 0);
    form->SquareManNo->setCurrentIndex(u2);
    form->QueryCandidateBills();
    EXPECT_EQ(listed(*form, P::Sales), (QStringList{"XS5"}));
    EXPECT_EQ(listed(*form, P::Funds), (QStringList{"SK2"}));
    // A person's number counts only together with its type, so going back to no type must put the
    // person back to no choice as well.
    form->SquareManTypeNo->setCurrentIndex(0);
    EXPECT_EQ(form->SquareManNo->currentIndex(), 0);

    // The person list shows one person's bills on both pages, or everyone's again.
    form->QueryCandidateBills();
    QStringList names;
    for (int i = 0; i < form->SquareManListBox->count(); ++i) names << form->SquareManListBox->item(i)->text();
    // The list does not follow the numbers: 乙公司 is U2 and 甲公司 is U1. Row 1 below is therefore U2,
    // and row 0 is everyone.
    EXPECT_EQ(names, (QStringList{" <全部结算人>", "乙公司", "甲公司"}));
    form->SquareManListBox->setCurrentRow(1);
    EXPECT_EQ(listed(*form, P::Sales), (QStringList{"XS5"}));
    EXPECT_EQ(listed(*form, P::Funds), (QStringList{"SK2"}));
    form->SquareManListBox->setCurrentRow(0);
    EXPECT_EQ(listed(*form, P::Funds), (QStringList{"SK1", "SK2", "FK1"}));
    form->SquareManTypeNo->setCurrentIndex(form->SquareManTypeNo->findData(QStringLiteral("WLDW")));
    form->SquareManNo->setCurrentIndex(form->SquareManNo->findData(QStringLiteral("U2")));
    form->QueryCandidateBills();

    // Without a company nothing is asked.
    form->QComNo->setCurrentIndex(-1);
    boxes.requests.clear();
    form->QueryCandidateBills();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择公司。"));
    // The refused query leaves the pages as they were, still narrowed to U2.
    EXPECT_EQ(listed(*form, P::Sales), (QStringList{"XS5"}));
}

TEST_P(SalesOutAccountFormTest, TheAutomaticSelectionTicksPerPersonTheBillsThatSettleEachOtherAndKeepsHandTicks)
{
    // U2's two sales are settled by one receipt as a whole only.
    sale("TBC003", "XS5", {{"P1", 50, 0}});
    // 50 and 20 make the 70 of SK2, and neither equals it alone.
    sale("TBC003", "XS6", {{"P1", 20, 0}});
    direct(QStringLiteral("UPDATE TBC003 SET CAUnitNo = 'U2' WHERE BlNo IN ('XS5', 'XS6')"));
    auto form = window();
    using P = TTCC012_SaleFrm;
    // The selection is asked by BillKey and not by row position; the numbers come out in the order
    // of the page.
    const auto ticked = [&form](int page) {
        QStringList out;
        TADODataSet& rows = form->PageRows[page];
        for (rows.First(); !rows.Eof(); rows.Next())
            if (form->Pages[page]->Selection()->IsSelected(rows.FieldByName(QStringLiteral("BillKey")).Value()))
                out << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return out;
    };
    // U1 has 226 of sales, while SK1 less FK1 makes 113, so U1 does not settle as a whole and
    // pairs have to be found: XS1 with XT1 at 113, XS2 with SK1 at 226.
    ASSERT_TRUE(form->Tick(P::Funds, QStringLiteral("TCB002_1"), QStringLiteral("FK1")));
    form->AutoSelect();
    // U1 does not balance: the return pairs with a sale of its amount, the other sale with the
    // receipt of its amount; the payment stays ticked by hand.
    EXPECT_EQ(ticked(P::Sales), (QStringList{"XS1", "XS2", "XS5", "XS6", "XT1"}));
    EXPECT_EQ(ticked(P::Funds), (QStringList{"SK1", "SK2", "FK1"}));
    EXPECT_EQ(form->Pages[P::Sales]->Label(3)->text(), QStringLiteral("选择记录数:5"));
    // SK1 and SK2 less the payment: 226 + 70 - 113 = 183.
    EXPECT_EQ(form->Pages[P::Funds]->Label(0)->text(), QStringLiteral("金额:183.00"));
}

TEST_P(SalesOutAccountFormTest, TheAutomaticSelectionDoesNotMatchAPersonOfAnotherTypeWithTheSameNumber)
{
    // A sale of 30 to unit U3; a sale of 50 to employee U3 and his receipt of 30: not the same person.
    sale("TBC003", "XS7", {{"P1", 30, 0}});
    sale("TBC003", "XS8", {{"P1", 50, 0}});
    // Both sales get number U3 first, then XS8 alone gets the other type. Matched by number alone,
    // XS7 of 30 would pair with SK3 of 30.
    direct(QStringLiteral("UPDATE TBC003 SET CAUnitNo = 'U3' WHERE BlNo IN ('XS7', 'XS8')"));
    direct(QStringLiteral("UPDATE TBC003 SET SquareManTypeNo = 'YG' WHERE BlNo = 'XS8'"));
    direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, SquareSum, SquareManNo, ComNo, BlProcStateNo, SquareDt, SquareManTypeNo, BankCashMark) "
                          "VALUES ('SK3', 'TCB001_1', 30, 'U3', 'C1', 'END', '2026-03-12 00:00:00.000', 'YG', 0)"));
    auto form = window();
    using P = TTCC012_SaleFrm;
    // The two bills of the other type have to be candidates: without SK3 on the page XS7 would
    // have no false partner, and the loop below would prove nothing.
    ASSERT_TRUE(listed(*form, P::Sales).contains(QStringLiteral("XS8")) && listed(*form, P::Funds).contains(QStringLiteral("SK3")));
    form->AutoSelect();
    for (int page : {int(P::Sales), int(P::Funds)}) {
        TADODataSet& rows = form->PageRows[page];
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString no = rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            // Looks at these two alone; other bills may be ticked, as the set-up's own sales and
            // receipts are matched too.
            if (no == u"XS7" || no == u"SK3")
                EXPECT_FALSE(form->Pages[page]->Selection()->IsSelected(rows.FieldByName(QStringLiteral("BillKey")).Value())) << no.toStdString();
        }
    }
}

// A goods receipt of 100 from supplier U1 with its invoice and the payment of
// it, a return and a receipt of U1, and an invoice of a supplier without receipts.
class PurchaseOutAccountFormTest : public OutAccountTest {
protected:
    void SetUp() override
    {
        OutAccountTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bill("TBC001", "TBC002", "TBC001", "JH1", {{"P1", 100, 0}});
        // Purchases net to 100 - 30 = 70, and so do the payment of 100 and the receipt of 30
        // entered below, so the bills settle each other both singly and as a whole.
        bill("TBC001", "TBC002", "TBC001_2", "JT1", {{"P1", 30, 0}});
        direct(QStringLiteral("INSERT INTO TAS022 (InvTypeNo, InvTypeName) VALUES ('ZP', '增值税专用发票')"));
        // The three amounts are total, tax and untaxed. FP1 has 113 against a goods receipt of
        // 100, so by amount it does not match. FP2's supplier U9 has no goods receipt.
        for (const char* r : {"'FP1', 'U1', 'N1', 113, 13, 100", "'FP2', 'U9', 'N2', 50, 0, 50"})
            direct(QStringLiteral("INSERT INTO TBA004 (BlNo, CAUnitNo, InvNo, InvSum, Tax, UnTxSum, ComNo, SquareManTypeNo, InvTypeNo, MakeOutDt) "
                                  "VALUES (%1, 'C1', 'WLDW', 'ZP', '2026-03-15 00:00:00.000')")
                       .arg(QString::fromLatin1(r)));
        direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareSum, BlProcStateNo, SquareDt, SquareManTypeNo, SquareManNo) "
                              "VALUES ('FK1', 'TCB002_1', 'C1', 100, 'END', '2026-03-20 00:00:00.000', 'WLDW', 'U1')"));
        direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, ComNo, SquareSum, BlProcStateNo, SquareDt, SquareManTypeNo, SquareManNo, BankCashMark) "
                              "VALUES ('SK1', 'TCB001_1', 'C1', 30, 'END', '2026-03-21 00:00:00.000', 'WLDW', 'U1', 0)"));
    }
    std::unique_ptr<TTCC012_StockFrm> window()
    {
        auto form = make<TTCC012_StockFrm>(1100, 700);
        form->QComNo->setCurrentIndex(form->QComNo->findData(QStringLiteral("C1")));
        form->dtFrom->setDate(QDate(2026, 3, 1));
        form->dtTo->setDate(QDate(2026, 3, 31));
        form->QueryCandidateBills();
        return form;
    }
    static QStringList listed(TTCC012_StockFrm& form, int page)
    {
        QStringList out;
        TADODataSet& rows = form.PageRows[page];
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return out;
    }
    static bool red(QLabel* label) { return label->palette().color(QPalette::WindowText) == QColor(Qt::red); }
};

TEST_P(PurchaseOutAccountFormTest, AReceiptPaidInFullIsShownSettledAndGatheredWithItsInvoice)
{
    auto form = window();
    using P = TTCC012_StockFrm;
    EXPECT_EQ(listed(*form, P::Purchases), (QStringList{"JH1", "JT1"}));
    // Invoices and fund bills of the suppliers that have receipts only.
    EXPECT_EQ(listed(*form, P::Invoices), (QStringList{"FP1"}));
    EXPECT_EQ(listed(*form, P::Funds), (QStringList{"FK1", "SK1"}));
    ASSERT_TRUE(form->Tick(P::Purchases, QStringLiteral("TBC001"), QStringLiteral("JH1")));
    ASSERT_TRUE(form->Tick(P::Funds, QStringLiteral("TCB002_1"), QStringLiteral("FK1")));
    // A payment counts positive on the purchase window.
    EXPECT_EQ(form->Pages[P::Purchases]->Label(0)->text(), QStringLiteral("金额:100.00"));
    EXPECT_EQ(form->Pages[P::Funds]->Label(0)->text(), QStringLiteral("金额:100.00"));
    EXPECT_TRUE(red(form->Pages[P::Purchases]->Label(0)));
    EXPECT_TRUE(red(form->Pages[P::Funds]->Label(0)));
    // The return and the receipt of the supplier taken with them still settle each other.
    ASSERT_TRUE(form->Tick(P::Purchases, QStringLiteral("TBC001_2"), QStringLiteral("JT1")));
    ASSERT_TRUE(form->Tick(P::Funds, QStringLiteral("TCB001_1"), QStringLiteral("SK1")));
    // The signs are the reverse of the sales window: here a receipt is taken off the payments, 100
    // - 30 = 70, just as the return is taken off the purchases.
    EXPECT_EQ(form->Pages[P::Purchases]->Label(0)->text(), QStringLiteral("金额:70.00"));
    EXPECT_EQ(form->Pages[P::Funds]->Label(0)->text(), QStringLiteral("金额:70.00"));
    EXPECT_TRUE(red(form->Pages[P::Funds]->Label(0)));

    // A click on the check column's title ticks every invoice, the next one none.
    form->ClickTitle(P::Invoices, QStringLiteral("Mark"));
    EXPECT_EQ(form->Pages[P::Invoices]->Label(3)->text(), QStringLiteral("选择记录数:1"));
    EXPECT_EQ(form->Pages[P::Invoices]->Label(0)->text(), QStringLiteral("金额:113.00"));
    EXPECT_EQ(form->Pages[P::Invoices]->Label(2)->text(), QStringLiteral("税额:13.00"));
    // The column is named in another letter case each time, which must make no difference. The
    // three clicks give 1, 0 and 1 ticks, so the invoice is ticked when the bill is saved.
    form->ClickTitle(P::Invoices, QStringLiteral("mark"));
    EXPECT_EQ(form->Pages[P::Invoices]->Label(3)->text(), QStringLiteral("选择记录数:0"));
    form->ClickTitle(P::Invoices, QStringLiteral("MARK"));

    const QString no = form->SaveOutAccount();
    ASSERT_FALSE(no.isEmpty()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT OutAccountTypeNo FROM TCC012 WHERE OutAccountNo = '%1'").arg(no)), QStringLiteral("2"));
    // The invoice was entered without a kind; in the gathered rows its table's name stands for
    // one.
    EXPECT_EQ(count(QStringLiteral("SELECT BlKindNo FROM TCC013 WHERE BlNo = 'FP1'")), QStringLiteral("TBA004"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE OutAccountNo = '%1'").arg(no)), QStringLiteral("5"));
    for (int page : {P::Purchases, P::Invoices, P::Funds}) EXPECT_TRUE(listed(*form, page).isEmpty());
    ASSERT_EQ(form->Saved.RecordCount(), 1);
    EXPECT_EQ(form->Saved.FieldByName(QStringLiteral("InvBlPages")).AsInteger(), 1);
}

TEST_P(PurchaseOutAccountFormTest, TheAutomaticSelectionPairsGoodsReceiptsWithTheirPaymentsAndLeavesAnInvoiceOfAnotherAmount)
{
    auto form = window();
    using P = TTCC012_StockFrm;
    // The goods receipt of 100 pairs with the payment and the return of 30 with the receipt of 30;
    // the invoice of 113 finds no partner.
    form->AutoSelect();
    EXPECT_EQ(form->Pages[P::Purchases]->Label(3)->text(), QStringLiteral("选择记录数:2"));
    EXPECT_EQ(form->Pages[P::Funds]->Label(1)->text(), QStringLiteral("选择记录数:2"));
    EXPECT_EQ(form->Pages[P::Invoices]->Label(3)->text(), QStringLiteral("选择记录数:0"));
    // An invoice of the receipt's amount joins the receipt and its payment.
    direct(QStringLiteral("UPDATE TBA004 SET InvSum = 100 WHERE BlNo = 'FP1'"));
    // The pages hold the amounts of the last query, so the changed invoice has to be read again
    // before it can match. Its 100 equals JH1 alone and not the net 70.
    form->QueryCandidateBills();
    form->AutoSelect();
    EXPECT_EQ(form->Pages[P::Invoices]->Label(3)->text(), QStringLiteral("选择记录数:1"));
    EXPECT_EQ(form->Pages[P::Purchases]->Label(3)->text(), QStringLiteral("选择记录数:2"));
}

// googletest runs a TEST_P only for a fixture that is instantiated, and a derived fixture is not
// covered by its base, so each of the four has its own line.
ORVIA_BOTH_BACKENDS(OutAccountTest);
ORVIA_BOTH_BACKENDS(FundOutAccountFormTest);
ORVIA_BOTH_BACKENDS(SalesOutAccountFormTest);
ORVIA_BOTH_BACKENDS(PurchaseOutAccountFormTest);

} // namespace
} // namespace orvia::testing
