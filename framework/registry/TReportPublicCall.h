#pragma once
// The report-call object: what report forms ask about the bills shown in their
// rows. This base answers that no column is traced; TTraceReportData knows the
// traced columns of the standard reports.

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>

class QObject;

namespace orvia {

class TReportPublicCall {
public:
    TReportPublicCall() = default;
    virtual ~TReportPublicCall() = default;
    TReportPublicCall(const TReportPublicCall&) = delete;
    TReportPublicCall& operator=(const TReportPublicCall&) = delete;

    // Fills `list` with the traced columns of a report form class, each
    // "number column-kind column"; the base leaves the list as it is.
    virtual void GetTraceColumns(const QString& reportClass, QStringList& list);
    virtual void ClearTraceValues(Variant& first, Variant& second, Variant& third) = 0;
    // The key of a form's bill; the base answers an empty key.
    virtual QString GetFormKey(const QObject* form);
    // The column holding the bill kind for a bill-number column; empty when none.
    virtual QString GetTraceColumn(const QString& reportClass, const QString& numberColumn);
    // The bill kind registered for the form's exact class (GetBillKindOfForm of
    // the form registry); raises for a class that is not registered.
    virtual QString GetBillKindOfForm(const QObject* form);
    QString CallGetBillKindOfForm(const QObject* form) { return GetBillKindOfForm(form); }
    // Whether trace values are kept; none in the base.
    virtual bool HasTraceData() { return false; }
};

} // namespace orvia
