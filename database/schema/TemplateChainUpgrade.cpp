/*
 * Works on TAC061 in two steps: one SQL update settles the repeated names, then the open templates
 * are read in chain order and each is closed against its successor in the list.
 */
#include "database/schema/TemplateChainUpgrade.h"

#include <QDateTime>
#include <vector>

namespace orvia::schema {

void closeSupersededTemplates(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TAC061"))) return;
    // The lowest ID keeps the plain name; a later row named A with TemplateNo 9 becomes A (9).
    connection.executeScript(QStringLiteral(
        "UPDATE TAC061 SET TemplateName = TemplateName || ' (' || TemplateNo || ')' WHERE EXISTS (SELECT 1 FROM TAC061 d WHERE "
        "d.ReportObjectNo = TAC061.ReportObjectNo AND d.TemplateName = TAC061.TemplateName AND d.ID < TAC061.ID)"));
    struct Open {
        Variant object;
        int64_t id;
        Variant start;
    };
    std::vector<Open> open;
    {
        // Read in full first, so the result set is released before the updates begin.
        auto rows = connection.query(QStringLiteral("SELECT ReportObjectNo, ID, StartDt FROM TAC061 WHERE EndDt IS NULL "
                                                    "ORDER BY ReportObjectNo, StartDt, ID"));
        while (rows->next()) open.push_back({rows->value(0), rows->getInt64(1), rows->value(2)});
    }
    for (size_t i = 0; i + 1 < open.size(); ++i) {
        if (open[i].object.toString() != open[i + 1].object.toString()) continue;
        // The day before the next one starts, never before its own start.
        Variant end = open[i].start;
        if (!open[i + 1].start.isEmpty()) {
            const DateTime next = open[i + 1].start.toDateTime();
            const DateTime before = DateTime::fromQDate(next.date().addDays(-1));
            // With starts on 1 and 10 March the first ends on 9 March; with both on 10 March it
            // ends on the 10th.
            end = open[i].start.isEmpty() || before.serial() >= open[i].start.toDateTime().serial() ? Variant(before) : open[i].start;
        }
        // Neither template has a start, yet EndDt must be filled for the row to count as closed.
        if (end.isEmpty()) end = Variant(DateTime::fromDate(1900, 1, 1));
        const Variant params[] = {end, Variant(open[i].id)};
        connection.execute(QStringLiteral("UPDATE TAC061 SET EndDt = ? WHERE ID = ?"), params);
    }
}

} // namespace orvia::schema
