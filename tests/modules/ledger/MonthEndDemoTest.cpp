// The chief accountant's month end over the data server: the business month
// of company 01 after its closed January is refused while bills of the month
// are still being entered, and closes once they are done; the fund and
// expense months close from their own starts, and the last one reopens.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/accruals/TTCC026Form.h"
#include "modules/ledger/accruals/TTCC026_JTFYYEReport.h"
#include "modules/ledger/closing/TAreaClosingForm.h"
#include "modules/ledger/currency/TTAC062Form.h"
#include "modules/ledger/currency/TVqSetExchangeRateFm.h"
#include "framework/data/bills/BillSql.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class MonthEndDemoTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerLedgerModule();
        seed::seedDemo(*db);
    }
    QString press(QPushButton* button)
    {
        boxes.requests.clear();
        boxes.answers = {IDYES, IDOK, IDOK};
        button->click();
        return lastBox();
    }
};

TEST_P(MonthEndDemoTest, TheChiefClosesBusinessMonthsUpToTheOneWithBillsStillBeingEnteredAndReopensTheLast)
{
    // The month of the demo's bills still being entered, and one of them.
    const QString blocked = text(QStringLiteral("SELECT MIN(OperationDt) FROM TBC001 WHERE ComNo = '01' AND BlProcStateNo = 'STA'")).left(7);
    ASSERT_FALSE(blocked.isEmpty());
    const QString stillEntered = text(QStringLiteral("SELECT MIN(BlNo) FROM TBC001 WHERE ComNo = '01' AND BlProcStateNo = 'STA'"));
    const QString done = text(QStringLiteral("SELECT MIN(BlNo) FROM TBC001 WHERE ComNo = '01' AND BlProcStateNo = 'REA' AND OperationDt >= '%1-01'").arg(blocked));
    const int blockedYm = blocked.left(4).toInt() * 100 + blocked.mid(5, 2).toInt();

    logInAs(seed::seeded::ChiefAccountantLoginId);
    auto business = opened<TTCC004_OperForm>("TCC004");
    ASSERT_TRUE(business);
    ASSERT_TRUE(business->DataSetComNo.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("01"))));
    ASSERT_EQ(business->datasetResult.RecordCount(), 1); // January, closed with the demo
    // 结账 month after month from February on, until the month of the bills being entered refuses.
    QString answer;
    int closed = 0;
    for (int ym = 202602; ym < blockedYm && closed < 36; ym = ym % 100 == 12 ? ym + 89 : ym + 1, ++closed) {
        answer = press(business->actReckon);
        ASSERT_EQ(answer, QStringLiteral("结账完成！")) << ym;
        EXPECT_EQ(boxes.requests.first().text,
                  QStringLiteral("结账公司：总公司\r\r结账年月：%1年%2月\r\r您是否要进行结账？").arg(ym / 100).arg(ym % 100));
    }
    answer = press(business->actReckon);
    EXPECT_TRUE(answer.startsWith(QStringLiteral("总公司%1年%2月还有未审核的单据（").arg(blockedYm / 100).arg(blockedYm % 100))) << answer.toStdString();
    EXPECT_TRUE(answer.contains(stillEntered)) << answer.toStdString();
    EXPECT_FALSE(done.isEmpty() || answer.contains(done)) << answer.toStdString();
    EXPECT_EQ(business->datasetResult.RecordCount(), 1 + closed);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = '01' AND OperationCheckoutState = 1 AND OperationCheckoutEmpNo = '0035'")),
              closed);

    // 取消结账 takes back the last closed month while the general ledger keeps it open; February, closed in the ledger, stays.
    if (closed > 1) {
        EXPECT_EQ(press(business->actUnReckon), QStringLiteral("取消结账完成！"));
        EXPECT_EQ(business->datasetResult.RecordCount(), closed);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = '01' AND YearFen = 2026 AND MonthFen = 2 AND TotalCheckoutState = 1 "
                                   "AND OperationCheckoutState = 1")),
              closed > 0 ? 1 : 0);
}

// The accountant sees the closed months of company 01 in the business closing window.
TEST_P(MonthEndDemoTest, TheAccountantSeesTheClosedMonths)
{
    logInAs(seed::seeded::AccountantLoginId);
    auto business = opened<TTCC004_OperForm>("TCC004");
    ASSERT_TRUE(business);
    ASSERT_TRUE(business->DataSetComNo.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("01"))));
    ASSERT_EQ(business->datasetResult.RecordCount(), 1);
    EXPECT_EQ(business->datasetResult.FieldByName(QStringLiteral("MonthFen")).AsInteger(), 1);
}

// The accountant accrues March's bonuses of the head office, spread evenly over a department's employees, and
// finds them with January's in the balance report; February's, still being entered, is not yet counted.
TEST_P(MonthEndDemoTest, TheAccountantAccruesAMonthAndFindsItInTheBalanceReport)
{
    logInAs(seed::seeded::AccountantLoginId);
    auto accrual = opened<TTCC026Form>("TCC026");
    ASSERT_TRUE(accrual);
    ASSERT_TRUE(accrual->Action(QStringLiteral("actAppend"))->Execute());
    accrual->datasetMaster.FieldByName(QStringLiteral("ComNo")).SetValue(QStringLiteral("01"));
    accrual->datasetMaster.FieldByName(QStringLiteral("ChargeSubjectNo")).SetValue(QStringLiteral("JT01"));
    accrual->datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(QDate(2026, 3, 1))));
    accrual->datasetDetail.Append();
    accrual->datasetDetail.FieldByName(QStringLiteral("DeptNo")).SetValue(QStringLiteral("030101"));
    accrual->datasetDetail.FieldByName(QStringLiteral("EmpNo")).SetValue(QStringLiteral("0003"));
    accrual->datasetDetail.Post();
    accrual->DeptSum()->setText(QStringLiteral("600"));
    accrual->Action(QStringLiteral("actAverage"))->Execute();
    boxes.requests.clear();
    ASSERT_TRUE(accrual->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_EQ(accrual->GetFormState(), FormStates::Browse) << lastBox().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(L.ApportSum) * 100 AS INTEGER) FROM TCC027 L INNER JOIN TCC026 M ON M.BlNo = L.BlNo "
                                  "WHERE M.AccrualMonth = 202603 AND M.RecManNo = '0034'")),
              QStringLiteral("60000"));

    auto report = opened<TTCC026_JTFYYEReport>("ReportTCC026_YE");
    ASSERT_TRUE(report);
    report->DateTimePickerTo->setDate(QDate(2026, 3, 31));
    QSignalSpy finished(report.get(), &TvqReportFormExtend::reportFinished);
    report->Action(QStringLiteral("actQuery"))->Execute();
    ASSERT_TRUE(finished.wait(20000));
    QStringList months;
    for (report->ResultDataset.First(); !report->ResultDataset.Eof(); report->ResultDataset.Next())
        months << report->ResultDataset.FieldByName(QStringLiteral("YearMonth")).AsString() + u'|' +
                      QString::number(report->ResultDataset.FieldByName(QStringLiteral("RealJTFYSum")).AsCurrency().toDouble(), 'f', 2);
    EXPECT_EQ(months, (QStringList{QStringLiteral("2026-01|1000.00"), QStringLiteral("2026-03|600.00")}));
}

// 汇率设置 by the chief: July's days listed with the stored rate of the first, the first day's rate taken away,
// two days typed, a negative rate refused with nothing stored, and only the days with a rate on request.
TEST_P(MonthEndDemoTest, TheChiefKeepsTheDailyRatesOfTheDollar)
{
    logInAs(seed::seeded::ChiefAccountantLoginId);
    auto currencies = opened<TTAC062Form>("TAC062");
    ASSERT_TRUE(currencies);
    ASSERT_TRUE(currencies->datasetResult.Locate(QStringLiteral("MoneyKindNo"), Variant(QStringLiteral("USD"))));
    int listed = 0, shownWithRates = 0;
    QString firstDay, refusal;
    currencies->RunRates = [&](TVqSetExchangeRateFm& d) {
        d.dtFrom->setDate(QDate(2026, 7, 1));
        d.dtTo->setDate(QDate(2026, 7, 1));
        listed = d.gridRates->rowCount();
        firstDay = d.gridRates->item(0, 0)->text() + u'=' + d.gridRates->item(0, 1)->text();
        d.gridRates->item(0, 1)->setText(QStringLiteral("0"));
        d.gridRates->item(1, 1)->setText(QStringLiteral("7.1234"));
        d.gridRates->item(30, 1)->setText(QStringLiteral("-7"));
        boxes.requests.clear();
        d.BitBtn1->click();
        refusal = lastBox();
        d.gridRates->item(30, 1)->setText(QStringLiteral("7.2"));
        d.chkChangedOnly->setChecked(true);
        for (int r = 0; r < d.gridRates->rowCount(); ++r) shownWithRates += d.gridRates->isRowHidden(r) ? 0 : 1;
        d.BitBtn1->click();
        return d.ResultRate() == 0 ? int(mrOk) : int(mrCancel);
    };
    currencies->Action(QStringLiteral("ActSetExchangeRate"))->Execute();
    EXPECT_EQ(listed, 31);
    EXPECT_EQ(firstDay, QStringLiteral("2026-07-01=7.1"));
    EXPECT_EQ(refusal, QStringLiteral("有负汇率存在，不能保存数据。"));
    EXPECT_EQ(shownWithRates, 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT ExchangeRateDt, ExchangeRate, BookMoneyNo FROM TAC063 WHERE MoneyKindNo = 'USD' ORDER BY ExchangeRateDt")),
              (QStringList{QStringLiteral("2026-01-01 | 6.8 | RMB"), QStringLiteral("2026-07-02 | 7.1234 | RMB"), QStringLiteral("2026-07-31 | 7.2 | RMB")}));
    // The base currency's own rates are not kept.
    bool refused = false;
    try {
        bills::callProcedure(dm->DBConn, QStringLiteral("SaveExchangeRates;1"),
                             {{QStringLiteral("@MoneyKindNo"), Variant(QStringLiteral("RMB"))}, {QStringLiteral("@BookMoneyNo"), Variant(QStringLiteral("RMB"))},
                              {QStringLiteral("@Rates"), Variant(QStringLiteral("2026-07-03=1"))}});
    } catch (const Exception& e) {
        refused = e.message() == QStringLiteral("本币与外币相同，不能保存数据。");
    }
    EXPECT_TRUE(refused);
}

// 本币设置: refused, with the base currency and its rates kept, while a subject keeps another foreign currency;
// once none does, every company's book currency changes with "BWB" and the old base currency's rates go.
TEST_P(MonthEndDemoTest, TheBaseCurrencyChangesInOneStepOnlyWhileNoSubjectKeepsAnotherForeignCurrency)
{
    logInAs(seed::seeded::ChiefAccountantLoginId);
    direct(QStringLiteral("UPDATE TAF134 SET ExteriorMoneyNo = 'USD' WHERE SubjectNo = (SELECT MIN(SubjectNo) FROM TAF134)"));
    auto currencies = opened<TTAC062Form>("TAC062");
    ASSERT_TRUE(currencies);
    int asked = 0;
    currencies->RunBookCurrency = [&](TvqDialog&, QComboBox& choice) {
        ++asked;
        choice.setCurrentIndex(choice.findText(QStringLiteral("美元")));
        return int(mrOk);
    };
    boxes.requests.clear();
    currencies->ActSetBookMoneyExecute();
    EXPECT_EQ(lastBox(), QStringLiteral("已有科目使用外币核算，不能更改本币！"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'BWB'")), QStringLiteral("RMB"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC063")), 5);

    direct(QStringLiteral("UPDATE TAF134 SET ExteriorMoneyNo = NULL"));
    currencies->ActSetBookMoneyExecute();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'BWB'")), QStringLiteral("USD"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF022 WHERE COALESCE(BookMoneyNo, '') <> 'USD'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC063")), 0);
}

ORVIA_BOTH_BACKENDS(MonthEndDemoTest);

} // namespace
