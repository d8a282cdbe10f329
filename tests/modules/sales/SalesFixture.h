#pragma once
// The sales forms over a demo account set on each backend: the modules' demo
// rows (companies, staff, customers, products and the sales orders with their
// deliveries) installed, the sales forms registered. Forms are made on the
// data module and shown offscreen.

#include "tests/drivers/BackendFixture.h"
#include "tests/forms/FormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "modules/sales/SalesModule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::testing {

class SalesTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::sales::registerSalesModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    template <class Form>
    std::unique_ptr<Form> make()
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->resize(1000, 700);
        form->Initialize();
        form->show();
        return form;
    }
    QString text(const QString& sqlText) { return scalar(sqlText).toStringOr(QString()).trimmed(); }
    int count(const QString& sqlText) { return scalar(sqlText).toInt(); }
    double number(const QString& sqlText) { return scalar(sqlText).toDouble(); }
};

} // namespace orvia::testing
