#pragma once
// Metering over the purchasing account set on each backend (company C9,
// department D9, employee E9): customers K1 and K2, the service items 水费
// (S1) and 电费 (S2), the units 吨 (U1) and
// 千瓦时 (U2), the meter types 水表 (T1, 3.50 per 吨) and 电表 (T2, 0.35 per
// 千瓦时), and the meters M1 (K1, water), M2 (K1, electricity), M3 (K2,
// electricity) and M4 (K1, water). Bills are typed into the metering form as
// a user types them.

#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/facilities/FacilitiesModule.h"
#include "modules/facilities/metering/TTCG004Form.h"

#include <QCheckBox>

namespace orvia::testing {

class MeteringTest : public PurchasingTest {
protected:
    using BillForm = modules::facilities::TTCG004Form;

    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::facilities::registerFacilitiesModule();
        numberAbove({"TCG001", "TCG002", "TCG003"});
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC003_4_9', 'FW', '服务收入', 'TBC003_4', 1)"));
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES "
                              "('K1', 'K1', '甲客户', 1, 1), ('K2', 'K2', '乙客户', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAF070 (ServiceChargeNo, ServiceChargeCode, ServiceChargeName, MainMeasUnitNo, Taxrate, "
                              "ValueaddedTaxMark, IfPrcFixup, FixupPrc, StopUseState) VALUES ('S1', 'SF', '水费', '71', 0.06, 1, 0, 0, 1), "
                              "('S2', 'DF', '电费', '71', 0.06, 1, 0, 0, 1)"));
        direct(QStringLiteral("INSERT INTO TCG002 (MeasUnitNo, MeasUnitName, MeasUnitCode, StopUseState) VALUES "
                              "('U1', '吨', 'T', 1), ('U2', '千瓦时', 'KWH', 1)"));
        direct(QStringLiteral("INSERT INTO TCG001 (MeasEquipmentTypeNo, MeasEquipmentTypeName, EquipmentTypeCode, MeasUnitNo, Price, "
                              "ServiceChargeNo, StopUseState) VALUES ('T1', '水表', 'SB', 'U1', 3.5, 'S1', 1), "
                              "('T2', '电表', 'DB', 'U2', 0.35, 'S2', 1)"));
        direct(QStringLiteral("INSERT INTO TCG003 (MeasEquipmentNo, MeasEquipmentName, MeasEquipmentCode, CustNo, MeasEquipmentTypeNo, "
                              "StopUseState) VALUES ('M1', '一号水表', 'SB1', 'K1', 'T1', 1), ('M2', '一号电表', 'DB1', 'K1', 'T2', 1), "
                              "('M3', '二号电表', 'DB2', 'K2', 'T2', 1), ('M4', '二号水表', 'SB2', 'K1', 'T1', 1)"));
    }

    std::unique_ptr<BillForm> open()
    {
        auto form = make<BillForm>(1100, 700);
        form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
        return form;
    }

    static Variant day(int y, int m, int d) { return Variant(DateTime::fromParts(y, m, d, 0, 0, 0)); }

    struct Reading {
        const char* meter;
        int reading;
    };
    // Starts a new bill of C9 on the day, with the opening box clicked (0 none,
    // 1 "设备期初", 2 "客户期初") and a line per reading.
    static void typeBill(BillForm& form, const Variant& on, int opening, std::initializer_list<Reading> readings)
    {
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ComNo", QStringLiteral("C9"));
        type(form, "OperationDt", on);
        for (const Reading& r : readings) line(form, r.meter, r.reading);
        if (opening == 1) form.MeterOpeningBox()->click();
        if (opening == 2) form.CustomerOpeningBox()->click();
    }
    static void line(BillForm& form, const char* meter, int reading)
    {
        form.datasetDetail.Append();
        type(form.datasetDetail, "MeasEquipmentNo", QString::fromLatin1(meter));
        type(form.datasetDetail, "BookLayNum", Variant(reading));
        form.datasetDetail.Post();
    }
    // A saved bill's lines: meter, customer, start, reading, consumption, price and income, in row order.
    QStringList lines(const QString& billNo)
    {
        return rows(QStringLiteral("SELECT MeasEquipmentNo, CustNo, InLayNum, BookLayNum, ConsumeNum, Price, IncomeSum FROM TCG005 "
                                   "WHERE BlNo = '%1' ORDER BY RowNo")
                        .arg(billNo));
    }
    QString lastBill() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TCG004")); }
};

} // namespace orvia::testing
