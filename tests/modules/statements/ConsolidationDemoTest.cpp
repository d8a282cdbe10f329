// The demo's accountant consolidates the group's balance sheet: he enters an
// adjustment voucher of the east company's February in its window, makes the
// consolidated balance sheet of both companies from their stored statements,
// and the working paper shows his voucher beside the companies' figures.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/statements/StatementsModule.h"
#include "modules/statements/adjustments/TTCC030Form.h"
#include "modules/statements/consolidation/StatementReportForms.h"
#include "modules/statements/consolidation/TViewAdjustVoucherForm.h"
#include "modules/statements/ledgerreports/TReportTCC003Form.h"
#include "modules/statements/ledgerreports/TReportTCC025Form.h"
#include "modules/statements/ledgerreports/TTCC001_BalanceReportForm.h"
#include "modules/statements/ledgerreports/TTCC007ReportForm.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/ReportRecordNode.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QDateEdit>
#include <QRadioButton>
#include <QSignalSpy>

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

class ConsolidationDemoTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerStatementsModule();
        seed::seedDemo(*db);
    }
    // "制表" over the chosen companies and months; the message shown, empty when made.
    QString make(TReportTAC070Form& form, const char* companies, QDate first, QDate last, const char* templateNo = "M9001")
    {
        EXPECT_TRUE(form.SelectTemplate(QString::fromLatin1(templateNo)));
        form.qCom->SetValues(QString::fromLatin1(companies));
        (first == last ? form.checkSingle : form.checkMulti)->setChecked(true);
        form.DateTimePickerFrom->setDate(first);
        if (first != last) form.DateTimePickerTo->setDate(last);
        boxes.requests.clear();
        form.Action(QStringLiteral("actQuery"))->Execute();
        return lastBox();
    }
    static QStringList figures(TReportTAC070Form& form, const char* item, const QStringList& fields)
    {
        TClientDataSet& grid = form.GridConnect;
        if (!grid.Locate(QStringLiteral("ReportItemName"), Variant(QString::fromUtf8(item)))) return {QStringLiteral("(no row)")};
        QStringList out;
        for (const QString& f : fields) out << grid.FieldByName(f).AsCurrency().toString();
        return out;
    }
};

TEST_P(ConsolidationDemoTest, TheAccountantAdjustsAndConsolidatesBothCompaniesBalanceSheets)
{
    logInAs(seed::seeded::AccountantLoginId);

    // An adjustment of the east company's February: its cash against its paid-in capital.
    auto voucher = opened<TTCC030Form>("TCC030");
    ASSERT_TRUE(voucher);
    ASSERT_TRUE(his(*voucher, "actAppend"));
    voucher->Action(QStringLiteral("actAppend"))->Execute();
    type(*voucher, "ComNo", QStringLiteral("02"));
    type(*voucher, "AdjDt", Variant(DateTime::fromDate(2026, 2, 1)));
    TADODataSet& rows = voucher->datasetDetail;
    for (const auto& [item, field] : {std::pair{"RM9004", "JIESum"}, {"RM9013", "DAISum"}}) {
        if (rows.State() != dsInsert || !rows.FieldByName(QStringLiteral("ReportProjNo")).IsNull()) rows.Append();
        rows.FieldByName(QStringLiteral("ReportTemplateNo")).SetValue(QStringLiteral("M9001"));
        rows.FieldByName(QStringLiteral("ReportProjNo")).SetValue(QString::fromLatin1(item));
        rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(Currency::fromInt(500)));
        rows.FieldByName(QStringLiteral("Brief")).SetValue(QStringLiteral("内部往来抵销"));
        rows.Post();
    }
    ASSERT_EQ(post(*voucher), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC031 R INNER JOIN TCC030 H ON H.AdjVoucherBN = R.AdjVoucherBN WHERE H.ComNo = '02'")), 2);

    // "合并资产负债表" of both companies' stored statements, February to March.
    auto consolidated = opened<TReportTAC070_5Form>("TAC070_1REPORT");
    ASSERT_TRUE(consolidated);
    ASSERT_EQ(make(*consolidated, "01,02", QDate(2026, 2, 1), QDate(2026, 3, 1)), QString());
    // The head's 3 x 1200 and the east's 3 x 2200 in February, 3 x 1300 and 3 x 2300 in March.
    EXPECT_EQ(figures(*consolidated, "货币资金", {"202602", "202603"}), (QStringList{"10200", "10800"}));
    EXPECT_EQ(figures(*consolidated, "实收资本", {"202602", "202603"}), (QStringList{"10200", "10800"}));

    // The working paper of February: the east company's voucher on its two items.
    auto paper = opened<TReportTAC070_8Form>("TAC028_5REPORT");
    ASSERT_TRUE(paper);
    ASSERT_EQ(make(*paper, "01,02", QDate(2026, 2, 1), QDate(2026, 2, 1)), QString());
    const QStringList columns{"AdjDebit", "AdjLender"};
    EXPECT_EQ(figures(*paper, "库存现金", columns), (QStringList{"500", "0"}));
    EXPECT_EQ(figures(*paper, "实收资本", columns), (QStringList{"0", "500"}));
    EXPECT_EQ(figures(*paper, "应收账款", columns), (QStringList{"0", "0"}));

    // "查看调整凭证": the voucher's row on its item; a parent and an item without vouchers say why nothing opens.
    QStringList listed;
    paper->RunAdjustVoucherWindow = [&](TViewAdjustVoucherForm& view) {
        for (view.AdjustVoucherDataSet.First(); !view.AdjustVoucherDataSet.Eof(); view.AdjustVoucherDataSet.Next())
            listed << view.AdjustVoucherDataSet.FieldByName(QStringLiteral("ComNm")).AsString().trimmed();
        return mrCancel;
    };
    const struct {
        const char* item;
        const char* message; // empty: the window opens
    } views[] = {{"库存现金", ""}, {"货币资金", "该报表项目有下级项目，请选择明细项目查看调整凭证。"}, {"应收账款", "该报表项目没有调整凭证。"}};
    for (const auto& v : views) {
        ASSERT_TRUE(paper->GridConnect.Locate(QStringLiteral("ReportItemName"), Variant(QString::fromUtf8(v.item)))) << v.item;
        boxes.requests.clear();
        paper->Action(QStringLiteral("ActAdjustVoucher"))->Execute();
        EXPECT_EQ(lastBox(), QString::fromUtf8(v.message)) << v.item;
    }
    EXPECT_EQ(listed.size(), 1);

    // "工作底稿" of the consolidated statement: a paper per month, none to date on a balance sheet;
    // February's paper shows the voucher, and refuses to close while it fetches.
    const auto captions = [](const TReportTAC070Form& form) {
        QStringList out;
        for (const auto& item : form.WorkingPaperItems()) out << item.Caption;
        return out;
    };
    EXPECT_EQ(captions(*consolidated), (QStringList{"26年02月底稿", "26年03月底稿"}));
    QString shownCaption, cash;
    consolidated->RunWorkingPaper = [&](TReportTAC070Form& opened) {
        shownCaption = opened.windowTitle();
        cash = figures(opened, "库存现金", {"AdjDebit"}).join(u',');
        opened.BeginBusy();
        boxes.requests.clear();
        opened.close();
        EXPECT_EQ(lastBox(), QStringLiteral("正在取数，无法关闭。"));
        EXPECT_TRUE(opened.isVisible());
        opened.EndBusy();
    };
    consolidated->OpenWorkingPaper(202602);
    EXPECT_EQ(shownCaption, QStringLiteral("26年02月--26年03月工作底稿")) << "a paper runs to the statement's last month";
    EXPECT_EQ(cash, QStringLiteral("500"));

    // The income statement offers the months to date beside May's paper, and January's alone.
    auto income = opened<TReportTAC070_2Form>("TAC028REPORT");
    ASSERT_TRUE(income);
    ASSERT_EQ(make(*income, "01", QDate(2026, 5, 1), QDate(2026, 5, 1), "M9002"), QString());
    EXPECT_EQ(captions(*income), (QStringList{"26年05月底稿", "26年01月-26年05月底稿"}));
    ASSERT_EQ(make(*income, "01", QDate(2026, 1, 1), QDate(2026, 1, 1), "M9002"), QString());
    EXPECT_EQ(captions(*income), QStringList{"26年01月底稿"});
}

// The voucher reports open from the menu for the accountant without asking the server for
// what he may not see, and his subject balances of the head company run to the ledger's.
TEST_P(ConsolidationDemoTest, TheAccountantsVoucherReportsOpenAndRun)
{
    logInAs(seed::seeded::AccountantLoginId);
    boxes.requests.clear();
    auto balances = opened<TReportTCC003Form>("TREPORTTCC001");
    EXPECT_EQ(lastBox(), QString());
    auto parties = opened<TTCC001_BalanceReportForm>("TCC001REPORT");
    EXPECT_EQ(lastBox(), QString());
    auto posting = opened<TTCC007ReportForm>("TCC007Report");
    EXPECT_EQ(lastBox(), QString());
    ASSERT_TRUE(balances && parties && posting);
    balances->ComNo->SetValues(QStringLiteral("01"));
    balances->DateTimePickerFrom->setDate(QDate(2026, 1, 1));
    balances->DateTimePickerTo->setDate(QDate(2026, 3, 1));
    QSignalSpy finished(balances.get(), &TvqReportFormExtend::reportFinished);
    balances->Action(QStringLiteral("actQuery"))->Execute();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(lastBox(), QString());
    EXPECT_GT(balances->ResultDataset.RecordCount(), 0);

    // The item statistics of the head company open on its item openings of January; the east
    // company's begin in February, so its January is refused.
    auto items = opened<TReportTCC025Form>("TCC025_Report");
    EXPECT_EQ(lastBox(), QString());
    ASSERT_TRUE(items);
    items->ComNo->SetValues(QStringLiteral("01"));
    items->DateTimePickerTo->setDate(QDate(2026, 3, 1));
    const auto run = [&](QDate from) {
        items->DateTimePickerFrom->setDate(from);
        boxes.requests.clear();
        QSignalSpy made(items.get(), &TvqReportFormExtend::reportFinished);
        items->Action(QStringLiteral("actQuery"))->Execute();
        made.wait(20000);
    };
    run(QDate(2026, 1, 1));
    ASSERT_EQ(lastBox(), QString());
    TRecordNode& root = *items->Pages->GetActiveNode()->Root();
    ASSERT_GT(root.ChildCount(), 0);
    TGroupNode* offices = root.Child(0)->AsGroup();
    ASSERT_TRUE(offices);
    EXPECT_EQ(TGroupNode::KeyText(offices->Value), QStringLiteral("01 营业网点"));
    EXPECT_EQ(offices->GetValue(items->TotalItems.IndexOf(QStringLiteral("BeginLendSum"))).toCurrency(), Currency::fromInt(5000));
    items->ComNo->SetValues(QStringLiteral("02"));
    run(QDate(2026, 1, 1));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("起始日期不能小于辅助核算期初日期2026年02月！"))) << lastBox().toStdString();
}

ORVIA_BOTH_BACKENDS(ConsolidationDemoTest);

} // namespace
