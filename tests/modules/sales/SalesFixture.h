#pragma once
// The sales forms over a demo account set on each backend: the modules' demo
// rows (companies, staff, customers, products and the sales orders with their
// deliveries) installed, the sales forms registered.

#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "modules/sales/SalesModule.h"

namespace orvia::testing {

class SalesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::sales::registerSalesModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    double number(const QString& sqlText) { return scalar(sqlText).toDouble(); }
};

} // namespace orvia::testing
