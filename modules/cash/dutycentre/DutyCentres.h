#pragma once
// The responsibility centres (TCB026) and the companies they serve (TCB032).

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

// Any centre is kept: then a receipt names one.
bool DutyCentresKept(TADOConnection& conn);
// The company's first centre in use (by code), empty when it has none.
QString FirstDutyCentre(TADOConnection& conn, const QString& company);
QString DutyCentreName(TADOConnection& conn, const QString& centre);

} // namespace orvia::modules::cash
