// The chief accountant's month end over the data server: the business month
// of company 01 after its closed January is refused while bills of the month
// are still being entered, and closes once they are done; the fund and
// expense months close from their own starts, and the last one reopens.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/closing/TAreaClosingForm.h"

#include <QPushButton>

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

ORVIA_BOTH_BACKENDS(MonthEndDemoTest);

} // namespace
