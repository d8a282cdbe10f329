#pragma once
// The bill-trace mapping of the report forms: for a report form class, which
// columns of its result hold bill numbers and which column holds the kind of
// each of those bills. Report forms turn the number columns into links and open
// the bill (kind, number) that a followed link names.

#include "framework/registry/TReportPublicCall.h"

namespace orvia {

class TTraceReportData : public TReportPublicCall {
public:
    // Sets `list` to the report's pairs "NUMBERCOLUMN-KindColumn" in the order of
    // its link columns (empty for a report without traced columns); a class the
    // mapping does not know leaves the list untouched. The class is compared
    // trimmed and without regard to case.
    void GetTraceColumns(const QString& reportClass, QStringList& list) override;
    // Sets the three values to Null.
    void ClearTraceValues(Variant& first, Variant& second, Variant& third) override;
    // The kind column, as written in the mapping, of the report's first pair whose
    // number column equals `numberColumn` upper-cased; empty when there is none.
    QString GetTraceColumn(const QString& reportClass, const QString& numberColumn) override;

    // The mapping text: entries "<ReportClass>(NUMBER-Kind)..." joined by ",".
    static const QString& MappingText();
};

} // namespace orvia
