// What the save of each bill of the module writes beyond its own tables is
// written by an ordinary operator too, within the bill's own operation: the
// order lines behind a returned delivery, the buyer's paired purchase return
// of an inter-company return, the charged service lines of an order; and an
// operator without the right to add such a bill is refused by the server.
#include "tests/modules/sales-returns/ReturnsFixture.h"

#include "modules/sales-returns/related/TTBC003_5Form.h"
#include "modules/sales-returns/service/TTBC003_ChargeForm.h"

using namespace orvia;
using namespace orvia::modules::sales_returns;
using namespace orvia::testing;

namespace {

class OperatorRightsTest : public ReturnsTest {
protected:
    void TearDown() override
    {
        if (dm) logIn(dm->DBConn, 1, seededPassword(1));
        ReturnsTest::TearDown();
    }
    void grant(int object, std::initializer_list<const char*> handles)
    {
        for (const char* h : handles)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '%2')").arg(object).arg(QString::fromLatin1(h)));
    }
};

TEST_P(OperatorRightsTest, AnOrdinaryOperatorsSavesWriteWhatTheirBillsCarryOn)
{
    direct(QStringLiteral("UPDATE TBC004 SET ShiftToBlKindNo = 'TBB001', ShiftToBN = 'XD1', ShiftToBlRowMark = 1 WHERE BlNo = 'XHA'"));
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = 10, AddupTurnTxSum = 200 WHERE BlNo = 'XD1'"));
    direct(QStringLiteral("INSERT INTO TAF070 (ServiceChargeNo, ServiceChargeCode, ServiceChargeName, MainMeasUnitNo, Taxrate, ValueaddedTaxMark, "
                          "StopUseState) VALUES ('V1', 'V1', '维修费', '71', 0.06, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                          "VALUES ('TBC003_4_9', 'FW', '服务收入', 'TBC003_4', 1)"));
    direct(QStringLiteral("INSERT INTO TBB025 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                          "UnTxSum, Tax, AddupTurnInNum, StopUseMark) VALUES ('TBB001', 'XD1', 1, 1, 'V1', '71', 1, 200, 200, 0.06, 188.68, "
                          "11.32, 0, 0)"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // Without the right to add returns he cannot start one, and nothing moves.
    EXPECT_ANY_THROW(returnOfDelivery(4));
    EXPECT_EQ(delivered(), 10.0);
    grant(2900, {"104", "201", "203"});
    grant(2904, {"104", "201", "203"});
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    auto form = returnOfDelivery(4);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(delivered(), 6.0) << "the order line behind the delivery";
    EXPECT_EQ(returned(), 4.0);

    auto charge = make<TTBC003_ChargeForm>(1000, 700);
    ASSERT_TRUE(charge->Action(QStringLiteral("actAppend"))->Execute());
    typeOrder(*charge);
    type(*charge, "ShiftToBlKindNo", QStringLiteral("TBB001"));
    type(*charge, "ShiftToBN", QStringLiteral("XD1"));
    charge->datasetDetail.Append();
    charge->datasetDetail.FieldByName(QStringLiteral("ServiceChargeNo")).SetValue(QStringLiteral("V1"));
    for (const auto& [field, value] : {std::pair{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(200))},
                                       {"TxSum", Variant(Currency::fromInt(200))}, {"ShiftToBlKindNo", Variant("TBB001")},
                                       {"ShiftToBlNo", Variant("XD1")}, {"ShiftToBlRowMark", Variant(1)}})
        charge->datasetDetail.FieldByName(QString::fromLatin1(field)).SetValue(value);
    charge->datasetDetail.Post();
    EXPECT_EQ(save(*charge), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnInNum FROM TBB025 WHERE BlNo = 'XD1'")).toDouble(), 1.0) << "charged in full";
}

} // namespace

ORVIA_BOTH_BACKENDS(OperatorRightsTest);
