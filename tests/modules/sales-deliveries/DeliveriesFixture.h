#pragma once
// The sales deliveries over a seeded account set on each backend: depot K9 of
// company C9 holds 10 of 9001 at 8.85 each and allows no negative stock; an
// approved sales order XD1 of customer S1 holds a line of 10 of 9001; the
// delivery form registered under its module code.

#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "modules/sales-deliveries/SalesDeliveriesModule.h"
#include "modules/sales-deliveries/deliveries/TTBC003Form.h"
#include "modules/sales-deliveries/deliveries/TTBC003InputRule.h"

namespace orvia::testing {

class DeliveriesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::sales_deliveries::registerSalesDeliveriesModule();
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC003_9', 'XS', '普通销售', 'TBC003', 1)"));
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K9', '9001', 10, 88.5, 8.85)"));
        direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, "
                              "RecManNo, BlProcStateNo, BlActStateNo) VALUES ('TBB001', 'XD1', '%1', '%1', 'C9', 'D9', 'E9', 'S1', 'WLDW', "
                              "'E9', 'REA', 'Active')")
                   .arg(storedDay(BusinessClock::today())));
        direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, MainNum, Price, TxSum, "
                              "Taxrate, UnTxSum, Tax, AddupTurnNum, AddupTurnTxSum) VALUES ('TBB001', 'XD1', 1, 1, '9001', '71', 10, 20, "
                              "200, 0.13, 176.99, 23.01, 0, 0)"));
        // Deliveries wait for their check, so that a saved one stays open to changes.
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC003'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC003', 1)"));
    }
    using DeliveryForm = modules::sales_deliveries::TTBC003Form;
    // A new delivery of customer S1 out of K9, as typed.
    std::unique_ptr<DeliveryForm> appendDelivery()
    {
        auto form = make<DeliveryForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        return form;
    }
    // A delivery of the order's line, as the order pull leaves it.
    std::unique_ptr<DeliveryForm> deliveryOfOrder(double num)
    {
        auto form = appendDelivery();
        type(*form, "ShiftToBlKindNo", QStringLiteral("TBB001"));
        type(*form, "ShiftToBN", QStringLiteral("XD1"));
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(20))}, {"ShiftToBlKindNo", Variant("TBB001")},
                             {"ShiftToBN", Variant("XD1")}, {"ShiftToBlRowMark", Variant(1)}});
        return form;
    }
    void setNegativeStockControl(int startType)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '39'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                              "('39', '负库存控制', 1, %1, 1)").arg(startType));
    }
    double stock() { return scalar(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'")).toDouble(); }
    double delivered() { return scalar(QStringLiteral("SELECT AddupTurnNum FROM TBB002 WHERE BlNo = 'XD1'")).toDouble(); }
    QString deliveryNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003'")); }
    QString state(const QString& no)
    {
        return text(QStringLiteral("SELECT BlProcStateNo || '/' || CAST(PutInMark AS VARCHAR(5)) FROM TBC003 WHERE BlKindNo = 'TBC003' "
                                   "AND BlNo = '%1'").arg(no));
    }
    // The tables a bill printed from the form carries below its lines, as view/key.
    template <class Form>
    static QStringList printedTables(Form& form)
    {
        auto laidOut = form.CreatePrintTemplate();
        form.FillPrintTemplate(*laidOut);
        QStringList tables;
        if (print::TDesignSwitchElement* area = laidOut->GetDetailArea())
            for (int i = 0; i < area->ChildCount(); ++i)
                if (auto* table = dynamic_cast<print::TDataTableElement*>(area->Child(i))) tables << table->ViewName + u'/' + table->FKName;
        return tables;
    }
};

} // namespace orvia::testing
