#include "modules/system/SystemModule.h"

#include "framework/forms/TProductFunctionConfig.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/system/operators/TTAQ005Form.h"

namespace orvia::modules::system {

void registerSystemModule()
{
    RegisterBillClass(QStringLiteral("TAQ005"), &TTAQ005Form::staticMetaObject);
    // Every form hides what the product's switched-off functions would show.
    SetFunctionConfig(std::make_shared<TProductFunctionConfig>());
}

} // namespace orvia::modules::system
