/*
 * Groups the layouts offered to an employee by report and weaves them into an entry list as rows
 * of type 5 behind their report.
 */
#include "app/desktop/TReportTemplates.h"

#include "framework/data/query/ReportLayoutOffer.h"

namespace orvia {

void TReportTemplates::Load(TADOConnection& connection, const QString& employeeNo)
{
    m_byReport.clear();
    for (const TOfferedLayout& layout : OfferedLayouts(connection, employeeNo))
        m_byReport[layout.ObjectNo].push_back({QString::number(layout.No), layout.Name});
    m_loaded = true;
}

std::vector<TMenuEntry> TReportTemplates::WithTemplates(const std::vector<TMenuEntry>& entries) const
{
    std::vector<TMenuEntry> out;
    for (const TMenuEntry& e : entries) {
        out.push_back(e);
        if (e.ObjectTypeNo != 2) continue;
        for (const Template& t : m_byReport.value(e.ObjectNo)) {
            // The copy keeps the report's object number and its other fields. A report with two
            // layouts becomes three rows.
            TMenuEntry row = e;
            row.Caption = t.Name;
            row.ObjectTypeNo = 5;
            row.TemplateNo = t.No;
            out.push_back(row);
        }
    }
    return out;
}

} // namespace orvia
