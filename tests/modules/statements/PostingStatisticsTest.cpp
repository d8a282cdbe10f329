// How far a month's bills are posted, as the posting statistics ask the
// server: sales bills posted through the posting window in their month, in
// the next month or not at all, and a cash receipt, counted per kind of bill
// and listed as the bill-list window shows them.
#include "tests/modules/posting/PostingFixture.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "modules/statements/ledgerreports/TTCC007ReportForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

// Seeds March 2026 bills for company C1, posts two of them through the posting window, and checks
// the resulting figures twice. The postBill helper gives a bill its voucher on a chosen day, and
// statistics then runs RCC007 directly and flattens its rows to text. The same data is afterwards
// queried through TTCC007ReportForm, whose button leads to the two bill lists. All bills and
// vouchers must therefore be in place before the first statistics call, since both halves read
// them.
class PostingStatisticsTest : public PostingTest {
protected:
    // One voucher of the ticked March bill, dated as the accountant types it.
    void postBill(const char* no, QDate voucherDay)
    {
        auto form = posting<TTCC007_3Form>();
        ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QString::fromLatin1(no)));
        // The placeholder makes the last assertion fail if PostVoucher never runs the callback; an
        // empty message then means that post ran and reported nothing.
        QString message = QStringLiteral("(not shown)");
        form->runVoucherForm = [&](TTCC001Form& entry) {
            type(entry, "VoucherDt", Variant(DateTime::fromQDate(voucherDay)));
            message = post(entry);
        };
        ASSERT_TRUE(form->PostVoucher());
        ASSERT_EQ(message, QString());
    }
    // Kind 0 returns one row of counts per kind of bill, the other kinds one row per bill, so the
    // field list follows the kind. The company list is passed with its quotes inside the value, as
    // in 'C1'.
    QStringList statistics(int kind, const char* companies = "'C1'")
    {
        QStringList out;
        try {
            TADOStoredProc proc;
            proc.Prepare(dm->DBConn, QStringLiteral("RCC007;1"));
            proc.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(QString::fromLatin1(companies));
            proc.Parameters().ParamByName(QStringLiteral("@YearMonth")).SetValue(Variant(DateTime::fromQDate(QDate(2026, 3, 15))));
            proc.Parameters().ParamByName(QStringLiteral("@Kind")).SetValue(kind);
            proc.Open();
            const QStringList fields = kind == 0 ? QStringList{"ProjectName", "LastMonthNoOut", "ThisMonthOccur", "ThisMonthOut", "ThisMonthNoOut"}
                                                 : QStringList{"BlKindNo", "BlNo", "ComNo", "OperationDt", "VoucherDt"};
            for (proc.First(); !proc.Eof(); proc.Next()) {
                QStringList line;
                for (const QString& f : fields) line << proc.FieldByName(f).AsString().trimmed();
                out << line.join(u'|');
            }
        } catch (const Exception& e) {
            // A server error becomes a row of its own, so the comparison in the test fails showing
            // the message; an empty result thus also means that no exception was raised.
            out << e.message();
        }
        return out;
    }
};

TEST_P(PostingStatisticsTest, CountsAndListsTheMonthsBillsByTheirVouchers)
{
    salesTemplate();
    bill("TBC003", "TBC004", "TBC003", "XS0", {{"P1", 10, 1}}, "C1", "REA", "2026-02-10"); // February's, never posted
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 150, 20}});
    sale("TBC003", "XS3", {{"P1", 50, 6}});
    sale("TBC003", "XS4", {{"P1", 10, 1}}, "C1", "MAK"); // not in force
    direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, ComNo, SquareDt, BankCashMark, BlProcStateNo) "
                          "VALUES ('SK1', 'TCB001', 'C1', '2026-03-05 00:00:00.000', 0, 'REA')"));
    // The last day of March still counts as posted in the month, while 2 April leaves XS3 unposted
    // for March.
    postBill("XS1", QDate(2026, 3, 31));
    postBill("XS3", QDate(2026, 4, 2));

    // Sales read 1|3|1|3: XS0 is carried over from February, XS1 to XS3 occur in March, only XS1
    // is posted in it, and 1 + 3 - 1 leaves XS0, XS2 and XS3. XS4 enters none of the figures.
    EXPECT_EQ(statistics(0), (QStringList{"采购入库单|0|0|0|0", "销售出库单|1|3|1|3", "收款单|0|1|0|1", "付款单|0|0|0|0", "费用报销单|0|0|0|0",
                                          "往来调整单|0|0|0|0"}));
    // No voucher: the cash receipt under its own kind and the sale never posted; posted in April: XS3.
    EXPECT_EQ(statistics(1), (QStringList{"TBC003|XS2|C1|202603|", "TCB001_1|SK1|C1|202603|"}));
    EXPECT_EQ(statistics(2), (QStringList{"TBC003|XS3|C1|202603|202604"}));
    EXPECT_EQ(statistics(1, "'C2'"), QStringList());

    // "自动出账统计查询" of March: the counts per kind; "本月未出账单据" lists both pages and opens a bill.
    auto form = make<modules::statements::TTCC007ReportForm>(1000, 700);
    EXPECT_FALSE(form->NoAccountButton->isEnabled()) << "no rows yet";
    form->YearMonth->setDate(QDate(2026, 3, 1));
    boxes.requests.clear();
    // The spy has to be connected before the query starts; wait then runs the event loop and
    // succeeds only on a signal that arrives while it is waiting.
    QSignalSpy finished(form.get(), &TvqReportFormExtend::reportFinished);
    form->Action(QStringLiteral("actQuery"))->Execute();
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    TClientDataSet& grid = form->GridConnect;
    TDataSet& result = form->ResultDataset;
    ASSERT_TRUE(result.Locate(QStringLiteral("ProjectName"), Variant(QStringLiteral("销售出库单"))));
    EXPECT_EQ(result.FieldByName(QStringLiteral("ThisMonthOccur")).AsInteger(), 3);
    EXPECT_EQ(grid.FieldByName(QStringLiteral("ThisMonthOccur")).DisplayLabel(), QStringLiteral("本月发生"));
    ASSERT_TRUE(form->NoAccountButton->isEnabled());
    QStringList pages, listed, opened;
    form->OnOpenBill = [&](const QString& kind, const QString& no, const QString& column) { opened << kind + u'|' + no + u'|' + column; };
    // Replaces the running of the dialog, so the titles and rows are read while the click is still
    // being handled. Both callbacks must be set before the click.
    form->RunBillDialog = [&](TvqDialog& dialog) {
        pages << dialog.windowTitle() << form->BillPages->tabText(0) << form->BillPages->tabText(1);
        for (TADOStoredProc* bills : {&form->NoAccountDataSet, &form->OtherMonthDataSet})
            for (bills->First(); !bills->Eof(); bills->Next())
                listed << bills->FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() + u'|' + bills->FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        // The loop above left this dataset past its end; Last puts it back on a row, the receipt
        // SK1, which OpenListedBill then opens with GathBN, the column holding a receipt's number.
        form->NoAccountDataSet.Last();
        form->OpenListedBill(0);
    };
    form->NoAccountButton->click();
    EXPECT_EQ(pages, (QStringList{"查看未出账单据", "本月发生未出账单据", "本月发生在其它月出账单据"}));
    EXPECT_EQ(listed, (QStringList{"TBC003|XS2", "TCB001_1|SK1", "TBC003|XS3"}));
    EXPECT_EQ(opened, QStringList{"TCB001_1|SK1|GathBN"});
}

ORVIA_BOTH_BACKENDS(PostingStatisticsTest);

} // namespace
