#include "modules/system/SystemModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/system/operators/TTAQ005Form.h"

namespace orvia::modules::system {

void registerSystemModule() { RegisterBillClass(QStringLiteral("TAQ005"), &TTAQ005Form::staticMetaObject); }

} // namespace orvia::modules::system
