/*
 * Gives the base class's neutral answers and passes the bill kind question on to the form
 * registry.
 */
#include "framework/registry/TReportPublicCall.h"
#include "framework/registry/BillClassRegistry.h"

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

QString TReportPublicCall::GetBillKindOfForm(const QObject* form)
{
    // The namespace is needed: the bare name would find this member and recurse without end.
    return orvia::GetBillKindOfForm(form);
}

} // namespace orvia
