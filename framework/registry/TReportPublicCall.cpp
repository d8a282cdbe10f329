#include "framework/registry/TReportPublicCall.h"

namespace orvia {

void TReportPublicCall::GetTraceColumns(const QString&, QStringList&) {}

QString TReportPublicCall::GetFormKey(const QObject*)
{
    return {};
}

QString TReportPublicCall::GetTraceColumn(const QString&, const QString&)
{
    return {};
}

} // namespace orvia
