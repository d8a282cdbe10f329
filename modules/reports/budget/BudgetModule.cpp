#include "modules/reports/budget/BudgetModule.h"

#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/reports/budget/pickers/ReportPickers.h"
#include "modules/reports/budget/registration/TTAF220Form.h"
#include "modules/reports/budget/setup/TTAF221_1Form.h"
#include "modules/reports/budget/workarea/TUserDefinedReportMain.h"

namespace orvia::modules::budget {

namespace {

// The reports to apply for or to add viewers to, chosen several at a time.
void registerReportPicker()
{
    pick::PickDefinition d = pick::twoListPicker(QStringLiteral("TTAF220_SelectReportFrm"), QStringLiteral("报表选择窗"));
    d.searchFields = {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name")};
    d.columns = {{QStringLiteral("Name"), QStringLiteral("报表名称")}};
    pick::RegisterPickDefinition(std::move(d));
}

} // namespace

void registerBudgetModule()
{
    for (const char* code : {"TAF220", "TAF220_1", "TAF220_2"})
        RegisterBillClass(QString::fromLatin1(code), &TTAF220Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF221_1"), &TTAF221_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF220_1Report"), &TUserDefinedReportMain::staticMetaObject);
    registerReportPicker();
    registerReportPickers();
}

} // namespace orvia::modules::budget
