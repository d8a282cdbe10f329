#pragma once
// An installed account set of each backend with its procedures, reached
// through the data server as the report windows reach it.
#include "tests/support/AdoFixture.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"

namespace orvia::testing {

class FormulaTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        procedures::registerAccountSetProcedures();
        schema::installAccountSet(*db);
        conn = connect(Path::Remote);
    }
    void run(std::initializer_list<const char*> statements)
    {
        for (const char* s : statements) direct(QString::fromUtf8(s));
    }
    std::unique_ptr<TADOConnection> conn;
};

} // namespace orvia::testing
