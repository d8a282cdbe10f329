#include "app/desktop/TReportTemplates.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia {

void TReportTemplates::Load(TADOConnection& connection)
{
    m_byReport.clear();
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT ReportTemplateNo, ReportTemplateName, ReportObjectNo, ListNo FROM TAF225 "
                                               "WHERE ReportFilterComponentMessage IS NOT NULL AND ReportTotalField IS NOT NULL "
                                               "AND (ObjectKind IS NULL OR ObjectKind <> 2) ORDER BY ReportObjectNo, ListNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int report = rows->FieldByName(QStringLiteral("ReportObjectNo")).AsString().trimmed().toInt();
        if (report != 0)
            m_byReport[report].push_back({rows->FieldByName(QStringLiteral("ReportTemplateNo")).AsString().trimmed(),
                                          rows->FieldByName(QStringLiteral("ReportTemplateName")).AsString().trimmed()});
    }
    m_loaded = true;
}

std::vector<TMenuEntry> TReportTemplates::WithTemplates(const std::vector<TMenuEntry>& entries) const
{
    std::vector<TMenuEntry> out;
    for (const TMenuEntry& e : entries) {
        out.push_back(e);
        if (e.ObjectTypeNo != 2) continue;
        for (const Template& t : m_byReport.value(e.ObjectNo)) {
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
