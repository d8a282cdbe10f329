/*
 * Selects the complete report layouts an employee may pick from. OfferedLayouts lets the SQL
 * narrow by object, kind and completeness, then puts each row through LayoutOfferedTo, because the
 * viewer list must be split into whole entries before it can be compared.
 */
#include "framework/data/query/ReportLayoutOffer.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QStringList>

namespace orvia {

namespace {

// The whole entries of a viewer list, their quotes gone.
QStringList viewerEntries(const QString& list)
{
    QStringList out;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        QString entry = part.trimmed();
        // The size test keeps a lone quote from counting as both opening and closing. An entry of
        // just two quotes becomes empty and is dropped.
        if (entry.size() >= 2 && entry.startsWith(u'\'') && entry.endsWith(u'\''))
            entry = entry.mid(1, entry.size() - 2).trimmed();
        if (!entry.isEmpty())
            out << entry;
    }
    return out;
}

} // namespace

// The maker is checked first, so he keeps his layout even when the viewer list leaves him out.
// With the list 'E01','E07' employee E07 matches but E0 does not. A blank employee number is
// offered only layouts that name no viewers.
bool LayoutOfferedTo(const QString& handlerNo, const QString& viewers, const QString& employeeNo)
{
    const QString me = employeeNo.trimmed();
    if (!me.isEmpty() && handlerNo.trimmed() == me)
        return true;
    const QStringList listed = viewerEntries(viewers);
    return listed.isEmpty() || (!me.isEmpty() && listed.contains(me));
}

std::vector<TOfferedLayout> OfferedLayouts(TADOConnection& connection, const QString& employeeNo, const QList<int>& objects)
{
    bills::SqlArgs args;
    QStringList marks;
    // One parameter per object: two objects give :o0,:o1 in the IN list.
    for (int i = 0; i < objects.size(); ++i) {
        marks << QStringLiteral(":o%1").arg(i);
        args.emplace_back(QStringLiteral("o%1").arg(i), Variant(QString::number(objects[i])));
    }
    // The outer join keeps a layout whose maker has no row in VAF074. Fields are read by position
    // below, so the column order here must stay in step.
    const QString sql =
        QStringLiteral("SELECT T.ReportTemplateNo, T.ReportTemplateName, T.ReportTemplateExp, T.ReportObjectNo, T.ReportHandlerNo, "
                       "T.ReportAccessingManList, T.ListNo, E.EmpNm FROM TAF225 T LEFT OUTER JOIN VAF074 E ON T.ReportHandlerNo = E.EmpNo "
                       "WHERE (T.ObjectKind IS NULL OR T.ObjectKind <> 2) AND T.ReportFilterComponentMessage IS NOT NULL "
                       "AND T.ReportTotalField IS NOT NULL AND T.ReportListField IS NOT NULL") +
        (objects.isEmpty() ? QString() : QStringLiteral(" AND T.ReportObjectNo IN (") + marks.join(u',') + u')') +
        QStringLiteral(" ORDER BY T.ReportObjectNo, T.ListNo, T.ReportTemplateNo");
    auto rows = bills::openRows(connection, sql, args);
    std::vector<TOfferedLayout> out;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TOfferedLayout row;
        row.No = rows->Fields(0).AsInteger();
        row.Name = rows->Fields(1).AsString().trimmed();
        row.Note = rows->Fields(2).AsString().trimmed();
        row.ObjectNo = rows->Fields(3).AsString().trimmed().toInt();
        row.HandlerNo = rows->Fields(4).AsString().trimmed();
        row.Viewers = rows->Fields(5).AsString();
        row.ListNo = rows->Fields(6).AsInteger();
        row.HandlerName = rows->Fields(7).AsString().trimmed();
        // An object number that is blank or not numeric converts to 0, and its row is left out.
        if (row.ObjectNo != 0 && LayoutOfferedTo(row.HandlerNo, row.Viewers, employeeNo))
            out.push_back(std::move(row));
    }
    return out;
}

} // namespace orvia
