/*
 * Builds and fills an in-memory list of operators from TAQ005 with the names of their employees
 * and departments. CreateOperatorRows has to make the columns first; FillOperatorRows can then be
 * called again and again, as it empties the rows before it fills them.
 */
#include "modules/system/rights/OperatorRows.h"

#include "modules/system/rights/FormQueries.h"
#include "platform/db/ClientDataSet.h"

#include <vector>

namespace orvia::modules::system {

void CreateOperatorRows(TClientDataSet& rows)
{
    rows.Close();
    rows.FieldDefs().Clear();
    rows.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    rows.FieldDefs().Add(QStringLiteral("Name"), ftString, 50);
    rows.FieldDefs().Add(QStringLiteral("deptnm"), ftString, 50);
    rows.CreateDataSet();
}

void FillOperatorRows(TvqDM* dm, const QStringList& loginIds, TClientDataSet& rows)
{
    rows.DisableControls();
    rows.EmptyDataSet();
    // Only whole numbers are kept, each text once and trimmed: {"7", " 3", "7", "x"} gives {"7",
    // "3"}.
    QStringList order;
    for (const QString& id : loginIds)
        if (bool ok = false; id.trimmed().toInt(&ok), ok && !order.contains(id.trimmed())) order << id.trimmed();
    if (!order.isEmpty()) {
        TSqlCondition q(QStringLiteral("Op"));
        // MAX reduces an employee's departments to one name, so the subquery yields a single
        // value. The outer join keeps operators without a TAF074 row.
        q.sql(QStringLiteral("SELECT TAQ005.LoginID, TAF074.EmpNm, (SELECT MAX(TAF066.DeptNm) FROM TAF183 INNER JOIN TAF066 ON "
                             "TAF066.DeptNo = TAF183.DeptNo WHERE TAF183.EmpNo = TAQ005.HandlerNo) AS DeptNm FROM TAQ005 "
                             "LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ005.LoginID IN "))
            .valueList(order);
        TADODataSet found;
        OpenCondition(found, dm, q);
        // The query promises no order, so each row goes into the slot of its LoginID's position;
        // slots left empty are skipped when appending.
        std::vector<std::vector<Variant>> byOrder(size_t(order.size()));
        for (found.First(); !found.Eof(); found.Next()) {
            const qsizetype at = order.indexOf(FieldText(found, "LoginID"));
            if (at >= 0)
                byOrder[size_t(at)] = {found.FieldByName(QStringLiteral("LoginID")).Value(), FieldText(found, "EmpNm"),
                                       FieldText(found, "DeptNm")};
        }
        for (const auto& r : byOrder)
            if (!r.empty()) rows.AppendRecord(r);
    }
    rows.First();
    rows.EnableControls();
}

} // namespace orvia::modules::system
