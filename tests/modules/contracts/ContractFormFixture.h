#pragma once
// The demo's contract manager at a contract form over the data server: the
// demo set seeded, he is logged in, and a contract is listed and its tabs
// loaded as the form's refresh loads them.

#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/contracts/ContractsModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace orvia::testing {

class ContractFormTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::contracts::registerContractsModule();
        RegisterMore();
        seed::seedDemo(*db);
        logInAs(seed::seeded::ContractsOperatorLoginId);
    }
    // Further modules the test's forms open.
    virtual void RegisterMore() {}
    template <class Form>
    void list(Form& form, const QString& no)
    {
        form.Query(QStringLiteral("BlNo = '%1'").arg(no));
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        form.TimerRefresh()->start();
        QElapsedTimer waited;
        waited.start();
        while (form.TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

} // namespace orvia::testing
