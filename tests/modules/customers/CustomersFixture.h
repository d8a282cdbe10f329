#pragma once
// The external-unit forms over a seeded account set on each backend: an
// employee and a company whose names units may not take, two areas (71, 72), and
// units 1 and 2 (a customer and a supplier), the unit views switched on. Forms are made on the data
// module, shown offscreen, units typed into their master and posted.

#include "tests/modules/ModuleFormsFixture.h"

namespace orvia::testing {

class CustomersTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TAF071", "TBD030", "TAD003", "TAD007", "TAD010", "TAF041", "TAD004", "TAD011", "TAF040"});
        // The unit form lists all units (its view "全部") as the demo account set has it.
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '88'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart, OutStartState) "
                              "VALUES ('88', '外部单位分类型管理', 1, 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E91', 'ZS', '张三', 1)"));
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C91', 'DF', '东方公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, NoPath, NamePath, StopUseState) VALUES "
                              "('71', '华东', '/71/', '/华东/', 1), ('72', '华北', '/72/', '/华北/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt, "
                              "ExteriorUnitAreaNo) VALUES ('1', 'U1', '甲公司', 1, 1, 1, '2026-01-01', '71'), "
                              "('2', 'U2', '乙公司', 2, 1, 1, '2026-01-01', '72')"));
    }
    // The units' list rows are known by their number.
    using ModuleFormsTest::deleteRow;
    using ModuleFormsTest::editRow;
    static bool editRow(TvqBaseInputForm& form, const char* key) { return ModuleFormsTest::editRow(form, "CAUnitNo", key); }
    QString deleteRow(TvqBaseInputForm& form, const char* key) { return ModuleFormsTest::deleteRow(form, "CAUnitNo", key); }
};

} // namespace orvia::testing
