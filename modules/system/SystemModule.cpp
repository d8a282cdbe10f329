#include "modules/system/SystemModule.h"

#include "framework/forms/TProductFunctionConfig.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/system/config/TBaseDataInitForm.h"
#include "modules/system/config/TDataDictionaryForm.h"
#include "modules/system/config/TFunConfigForm.h"
#include "modules/system/config/TTAS060Form.h"
#include "modules/system/operators/TTAQ005Form.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"

namespace orvia::modules::system {

void registerSystemModule()
{
    RegisterBillClass(QStringLiteral("TAQ005"), &TTAQ005Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAQ001"), &TTAQ001_PopeForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("XTPZ"), &TFunConfigForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAS060"), &TTAS060Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAS005"), &TDataDictionaryForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("BASEDATAINIT"), &TBaseDataInitForm::staticMetaObject);
    // Every form hides what the product's switched-off functions would show.
    SetFunctionConfig(std::make_shared<TProductFunctionConfig>());
}

} // namespace orvia::modules::system
