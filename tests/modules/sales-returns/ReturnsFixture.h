#pragma once
// The sales returns over the deliveries' account set on each backend: an
// approved delivery XHA of customer S1 out of K9 with a line of 10 of 9001 at
// 20.00 (costing 88.50) and a rebate line of 50.00, the return form
// registered under its module code; returns wait for their check, so that a
// saved one stays open to changes.

#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "modules/sales-returns/SalesReturnsModule.h"
#include "modules/sales-returns/returns/TTBC003_2Form.h"
#include "modules/sales-returns/returns/TTBC003_2InputRule.h"

namespace orvia::testing {

class ReturnsTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::sales_returns::registerSalesReturnsModule();
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC003_2_9', 'TH', '普通退货', 'TBC003_2', 1)"));
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, "
                              "SquareManTypeNo, RecManNo, BlProcStateNo, BlActStateNo, OperationTypeNo) VALUES ('TBC003', 'XHA', '%1', "
                              "'%1', 'C9', 'D9', 'E9', 'S1', 'K9', 'WLDW', 'E9', 'REA', 'Active', 'TBC003_9')")
                   .arg(storedDay(BusinessClock::today())));
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                              "Taxrate, UnTxSum, Tax, SaleCost, AddupTurnNum, AddupTurnTxSum, AddupOutInNum) VALUES ('TBC003', 'XHA', 1, 1, "
                              "'9001', '71', 10, 20, 200, 0.13, 176.99, 23.01, 88.5, 0, 0, 0)"));
        direct(QStringLiteral("INSERT INTO TBC022 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum, Taxrate, UnTxSum, Tax, AddupUntreadSum) "
                              "VALUES ('TBC003', 'XHA', 1, 1, 'B1', 50, 0.13, 44.25, 5.75, 0)"));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC003_2'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC003_2', 1)"));
    }
    using ReturnForm = modules::sales_returns::TTBC003_2Form;
    // A new return of customer S1 into K9, as typed.
    std::unique_ptr<ReturnForm> appendReturn()
    {
        auto form = make<ReturnForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        return form;
    }
    // A return of the delivery's line, as the pull leaves it.
    std::unique_ptr<ReturnForm> returnOfDelivery(double num)
    {
        auto form = appendReturn();
        type(*form, "ShiftToBlKindNo", QStringLiteral("TBC003"));
        type(*form, "ShiftToBN", QStringLiteral("XHA"));
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(20))}, {"SaleCost", Variant(Currency::fromDouble(8.85 * num))},
                             {"ShiftToBlKindNo", Variant("TBC003")}, {"ShiftToBN", Variant("XHA")}, {"ShiftToBlRowMark", Variant(1)}});
        return form;
    }
    // A rebate line of the return given back from the delivery's rebate line.
    static void rebateLine(ReturnForm& form, const char* amount)
    {
        form.ADOTBC022.Append();
        form.ADOTBC022.FieldByName(QStringLiteral("BrdClsNo")).SetValue(QStringLiteral("B1"));
        form.ADOTBC022.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(*Currency::parse(QString::fromLatin1(amount))));
        form.ADOTBC022.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(QStringLiteral("TBC003"));
        form.ADOTBC022.FieldByName(QStringLiteral("ShiftToBlNo")).SetValue(QStringLiteral("XHA"));
        form.ADOTBC022.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(Variant(1));
        form.ADOTBC022.Post();
    }
    double returned() { return scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC004 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHA'")).toDouble(); }
    QString rebateBack()
    {
        return text(QStringLiteral("SELECT CAST(AddupUntreadSum AS VARCHAR(20)) FROM TBC022 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHA'"));
    }
    QString returnNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003_2'")); }
};

} // namespace orvia::testing
