// What a bank payment's form fills as the user types: an account of another
// currency names it, and 100.00 at 6.8 is 680.00 in the base currency, stored
// so (not multiplied again); an account of the base currency pays at 1; a
// change of company empties the account chosen for the former one.
#include "tests/modules/cash/PaymentsFixture.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/cash/payments/TTCB002Form.h"

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Types into a new bank payment and checks what the form works out from company, account, rate and
// amount. SetUp makes RMB the base currency, switches foreign currencies on and gives company C9
// one RMB and one USD account, while C7 gets none. The test then saves a USD payment to compare
// the form with the stored row, and starts an RMB payment to see the rate and the account react.
class PaymentAmountsTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The old setting is removed first so that a single BWB row remains and its value is
        // certain.
        direct(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'BWB'"));
        direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('BWB', 'RMB')"));
        // Foreign currencies are in use.
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '60'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart) VALUES ('60', '外币核算', 1, 1)"));
        // Rows this data set may have read earlier would not show the direct change; closing it
        // drops them.
        dm->DataSetTAS115.Close();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C7', 'C7', '华南七公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, MoneyKindNo) "
                              "VALUES ('YH9', 'YH9', '九公司工行', 'C9', 1, 1, 0, 'RMB'), ('US9', 'US9', '九公司美元户', 'C9', 1, 1, 0, 'USD')"));
    }
    static QString value(TTCB002Form& form, const char* f) { return form.datasetMaster.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); }
};

TEST_P(PaymentAmountsTest, TheAccountNamesTheCurrencyTheRateGivesTheBaseAmountAndAnotherCompanyEmptiesTheAccount)
{
    auto form = make<TTCB002Form_1>(1100, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The company is typed before the account, because a change of company empties the account.
    for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "4"}, {"AccountNo", "US9"}})
        type(*form, f, QString::fromLatin1(v));
    EXPECT_EQ(value(*form, "MoneyKindNo"), QStringLiteral("USD"));
    // 68000 ten-thousandths are 6.8, so an amount of 100.00 gives 680.00.
    type(*form, "Rate", Variant(Currency::fromScaled(68000)));
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(100)));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(680));
    ASSERT_EQ(post(*form), QString());
    // Scaled to whole numbers so both backends give the same text: 100.00 is 10000, 680.00 is
    // 68000 and 6.8 is 68. A second multiplication by the rate would store 4624.00 and show
    // 462400.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(ExteriorMoneySum * 100 AS INTEGER) || '/' || CAST(SquareSum * 100 AS INTEGER) || '/' || "
                                  "CAST(Rate * 10 AS INTEGER) || '/' || MoneyKindNo FROM TCB002")),
              QStringLiteral("10000/68000/68/USD"));

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"AccountNo", "YH9"}}) type(*form, f, QString::fromLatin1(v));
    EXPECT_EQ(value(*form, "MoneyKindNo"), QStringLiteral("RMB"));
    // No rate was typed here; choosing the RMB account set it to 1.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("Rate")).AsCurrency(), Currency::fromInt(1));
    type(*form, "ComNo", QStringLiteral("C7"));
    EXPECT_EQ(value(*form, "AccountNo"), QString()) << "C9's account is not C7's";
}

} // namespace

ORVIA_BOTH_BACKENDS(PaymentAmountsTest);
