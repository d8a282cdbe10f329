/*
 * Sorts its own copy of the rows by key and writes them as one comparable text.
 */
#include "domain/payroll/AssessmentRows.h"

#include <QStringList>
#include <algorithm>

namespace orvia::domain {

QString AssessmentRowsText(std::vector<AssessmentRow> rows)
{
    std::sort(rows.begin(), rows.end(), [](const AssessmentRow& a, const AssessmentRow& b) {
        // Shorter keys go first, so "9" stands before "10", which plain text order would reverse.
        if (a.id.size() != b.id.size()) return a.id.size() < b.id.size();
        return a.id < b.id;
    });
    QStringList out;
    for (const AssessmentRow& r : rows)
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(r.id.trimmed(), r.employee.trimmed().toUpper(), r.type.trimmed(), QString::number(r.value, 'f', 4));
    return out.join(u';');
}

} // namespace orvia::domain
