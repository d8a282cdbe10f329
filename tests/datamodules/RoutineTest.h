#pragma once
// The shared routines' tests: a fresh account set with its procedures, and a data
// module over it with an operator logged in, on both backends.

#include "tests/support/AdoFixture.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/data/datamodules/TDM.h"

namespace orvia::testing {

class RoutineTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        procedures::registerAccountSetProcedures();
    }

    std::unique_ptr<TDM> module(int loginId, const QString& handlerNo, const QString& handlerNm = {})
    {
        auto dm = std::make_unique<TDM>();
        dm->DBConn.SetConnectionString(connectionString());
        dm->DBConn.Open();
        dm->LoginInfo.LoginID = loginId;
        dm->LoginInfo.HandlerNo = handlerNo;
        dm->LoginInfo.HandlerNm = handlerNm;
        return dm;
    }
};

} // namespace orvia::testing
