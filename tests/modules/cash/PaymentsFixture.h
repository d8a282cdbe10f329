#pragma once
// The payments' forms over a seeded account set on each backend, through the
// data server: the cash module registered, company C9 and its supplier S1.

#include "tests/modules/ModuleFormsFixture.h"

#include "modules/cash/CashModule.h"

namespace orvia::testing {

class PaymentsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::cash::registerCashModule();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'C9', '华东九公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                              "VALUES ('S1', 'S1', '海光电器厂', 2, 1, 1, '2026-01-01')"));
    }
};

} // namespace orvia::testing
