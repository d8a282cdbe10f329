// The grant of income rows with their income tax, its cancellation and the
// month's tax run, through the data server as the grant window calls them.
#include "tests/modules/payroll/PayrollFixture.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "modules/payroll/settings/TTAS007_WageForm.h"

#include <QPushButton>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::testing;
using namespace orvia::modules::payroll;

namespace {

class IncomeGrantTest : public PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=25000@2027-03", "E3=400@2027-03"});
        bill("B2", "2", "REA", {"E1=300@2027-03"});
        bill("B3", "6", "REA", {"E1=100@2027-03"});
        bill("B4", "5", "REA", {"E1=300@2027-03"});
    }
};

TEST_P(IncomeGrantTest, AGrantTaxesTheMonthByTheScaleAboveTheAllowanceAndACancelRestoresItExactly)
{
    ASSERT_EQ(grant(idsOf({"B1", "B2", "B3", "B4"})), QString());
    // E1: 3000 + 300 - 100 taxable (the meal allowance is not): 1500 x 10 % + 1200 x 15 % = 330, spread
    // over the rows that add to it (300 and 30); E2: 25000 is in the open top level, 24500 x 20 % - 300;
    // E3 stays under the allowance.
    const QStringList granted = {QStringLiteral("E1:-300"), QStringLiteral("E2:-4600"), QStringLiteral("E3:0"), QStringLiteral("E1:-30"),
                                 QStringLiteral("E1:0"), QStringLiteral("E1:0")};
    EXPECT_EQ(taxes("2027-03"), granted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE GrantState = 1")), 6);

    // Cancelling the allowance leaves 2900: 2400 x 15 % - 75 = 285 on the base wage alone.
    ASSERT_EQ(cancel(QStringLiteral("'B2'")), QString());
    EXPECT_EQ(taxes("2027-03"), (QStringList{QStringLiteral("E1:-285"), QStringLiteral("E2:-4600"), QStringLiteral("E3:0"), QStringLiteral("E1:-"),
                                             QStringLiteral("E1:0"), QStringLiteral("E1:0")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE BlNo = 'B2' AND GrantState = 0")), 1);
    ASSERT_EQ(grant(idsOf({"B2"})), QString());
    EXPECT_EQ(taxes("2027-03"), granted);

    // The month's tax run gives what the grant gave.
    direct(QStringLiteral("UPDATE TCE002 SET IncomeTaxSum = 1"));
    TADOStoredProc proc;
    proc.Prepare(dm->DBConn, QStringLiteral("CalculateIncomeTax"));
    proc.Parameters().ParamByName(QStringLiteral("@AscrpMonth")).SetValue(Variant(QStringLiteral("2027-03")));
    proc.ExecProc();
    EXPECT_EQ(proc.Parameters().ParamByName(QStringLiteral("@Success")).Value.toInt(), 1);
    EXPECT_EQ(taxes("2027-03"), granted);
}

// A grant of more rows than one statement writes: each row gets its own tax, the untaxed ones none.
TEST_P(IncomeGrantTest, AGrantOfManyEmployeesTaxesEachRowByItsOwnIncome)
{
    bill("BT", "1", "REA", {});
    constexpr int Rows = 170;
    QStringList expected;
    for (int i = 1; i <= Rows; ++i) {
        // Every fourth under the allowance; the rest in the 10 % level: (100 + i) x 10 %.
        const bool untaxed = i % 4 == 0;
        direct(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, GrantComNo, GrantDt, IncomeID, "
                              "GrantState, DecreaseMark) VALUES ('TCE001', 'BT', %1, %1, 'T%2', 'PD1', %3, 'P1', '2027-04-01 00:00:00.000', 'BT-%2', 0, 0)")
                   .arg(i)
                   .arg(i, 3, 10, QChar(u'0'))
                   .arg(untaxed ? 400 : 600 + i));
        expected << QStringLiteral("T%1:%2").arg(i, 3, 10, QChar(u'0')).arg(untaxed ? QStringLiteral("0") : Currency::fromScaled(-int64_t(100 + i) * (Currency::Scale / 10)).toString());
    }
    ASSERT_EQ(grant(idsOf({"BT"})), QString());
    EXPECT_EQ(taxes("2027-04"), expected);
}

TEST_P(IncomeGrantTest, ARowThatMayNotBeGrantedRefusesTheWholeGrant)
{
    direct(QStringLiteral("INSERT INTO TCC004 (YearFen, MonthFen, PayCheckoutState) VALUES (2027, 2, 1)"));
    bill("C1", "1", "REA", {"E1=1000@2027-02", "E2=1000@2027-04"});
    bill("C2", "1", "STA", {"E3=1000@2027-04"});
    bill("C3", "1", "REA", {"E3=1000"});
    direct(QStringLiteral("UPDATE TCE002 SET SplitMark = 'T' WHERE BlNo = 'B4'"));
    struct Refusal {
        QString ids;
        const char* message;
    } const refusals[] = {
        {idsOf({"B1", "C1"}), "当前最后结账日期为[2027年02月]，发放日期不能小于最后结账日期！"},
        {idsOf({"B1", "C2"}), "收入登记单“C2”尚未审核完毕，不能发放！"},
        {idsOf({"B1", "C3"}), "收入记录“C3-1”没有发放月份，不能发放！"},
        {idsOf({"B1", "B4"}), "收入记录“B4-1”已拆分，请发放拆分后的记录！"},
        {QStringLiteral("'B1-1','NOSUCH'"), "收入记录“NOSUCH”不存在！"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        EXPECT_EQ(grant(r.ids), QString::fromUtf8(r.message));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE GrantState = 1 OR IncomeTaxSum IS NOT NULL")), 0) << "nothing granted";
    }
    // A list that is not a list of codes never reaches the statement.
    EXPECT_ANY_THROW(grant(QStringLiteral("'B1-1') OR (1=1")));
    // The grant month given fills the rows without one, and only those.
    EXPECT_EQ(grant(idsOf({"C3", "B1"}), QStringLiteral("2027-05-17")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT GrantDt FROM TCE002 WHERE IncomeID = 'C3-1'")).left(10), QStringLiteral("2027-05-01"));
    EXPECT_EQ(taxes("2027-05"), QStringList{QStringLiteral("E3:-50")});
    // The closed month also keeps a cancel from reaching its rows.
    direct(QStringLiteral("UPDATE TCC004 SET MonthFen = 5"));
    EXPECT_EQ(cancel(QStringLiteral("'C3'")), QStringLiteral("当前最后结账日期为[2027年05月]，发放日期不能小于最后结账日期！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE IncomeID = 'C3-1' AND GrantState = 1")), 1);
    EXPECT_EQ(cancel(QStringLiteral("''")), QStringLiteral("请选择要取消发放的收入登记单！"));
}

TEST_P(IncomeGrantTest, AnOperatorWithoutTheGrantRightIsRefusedByTheProcedure)
{
    auto conn = connect(Path::Remote);
    ASSERT_EQ(logIn(*conn, 2, seededPassword(2)), 0);
    try {
        grant(*conn, idsOf({"B1"}));
        ADD_FAILURE() << "granted without the right";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("权限"))) << e.what();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE GrantState = 1")), 0);
}

TEST_P(IncomeGrantTest, TheGrantStepIsNotSwitchedOffWhileIncomeIsLeftUngranted)
{
    auto form = make<TTAS007_WageForm>(600, 400);
    EXPECT_TRUE(form->GrantOn->isChecked());
    EXPECT_TRUE(form->PayOn->isChecked());
    EXPECT_TRUE(form->DirectPay->isChecked());
    form->btnSet->click();
    boxes.requests.clear();
    form->GrantOff->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("存在未发放单据，不能停用发放模块！"));
    EXPECT_TRUE(form->GrantOn->isChecked()) << "the choice goes back";
    try {
        SaveSysCfgText(QStringLiteral("IFSTARTGRANT"), QStringLiteral("停用"), QString(), 2);
        ADD_FAILURE() << "switched off past the window";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("存在未发放单据"))) << e.what();
    }
    // Payment off keeps the payment way, which is still saved.
    form->FunPay->click();
    form->PayOff->click();
    EXPECT_FALSE(form->FunPay->isEnabled());
    boxes.requests.clear();
    form->btnOk->click();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
    EXPECT_EQ(GetWagePayType(dm->DBConn), QStringLiteral("FunPay"));
    EXPECT_FALSE(IsPayEnabled(dm->DBConn));
    EXPECT_TRUE(IsGrantEnabled(dm->DBConn));

    ASSERT_EQ(grant(idsOf({"B1", "B2", "B3", "B4"})), QString());
    form->btnSet->click();
    form->GrantOff->click();
    form->btnOk->click();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
    EXPECT_FALSE(IsGrantEnabled(dm->DBConn));
}

} // namespace

ORVIA_BOTH_BACKENDS(IncomeGrantTest);
