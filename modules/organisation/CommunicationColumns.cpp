/*
 * Turns the communication kinds of TAX019 into SQL that shows the registrations of TAX017 as
 * columns, one row per employee. A caller puts both parts of CommunicationColumns into its list's
 * query, opens the list and then passes it to LabelCommunicationColumns. The two share no state:
 * they meet only in the column name, DB_MESCOL followed by the kind's number.
 */
#include "modules/organisation/CommunicationColumns.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <algorithm>

namespace orvia::modules::organisation {

TCommunicationColumns CommunicationColumns(TADOConnection& connection, const QString& employeeColumn, bool withHomePhone, bool inUseOnly)
{
    TCommunicationColumns out;
    QString pivot;
    for (auto kinds = bills::openRows(connection, QStringLiteral("SELECT MessageClsNo, MessageClsName FROM TAX019%1 ORDER BY MessageClsNo")
                                                      .arg(inUseOnly ? QStringLiteral(" WHERE StopUseState = 1") : QString()));
         !kinds->Eof(); kinds->Next()) {
        const QString no = kinds->Fields(0).AsString().trimmed();
        // The kind's number names the column: digits only.
        if ((!withHomePhone && kinds->Fields(1).AsString().trimmed() == u"家庭电话") || no.isEmpty() ||
            std::any_of(no.begin(), no.end(), [](QChar c) { return !c.isDigit(); }))
            continue;
        out.Select += QStringLiteral(", M.DB_MESCOL%1").arg(no);
        // MAX with GROUP BY folds an employee's rows into one, so the join cannot multiply the
        // list's rows. Kind 3 becomes DB_MESCOL3, null where the employee has no such
        // registration.
        pivot += QStringLiteral(", MAX(CASE WHEN MessageClsNo = %1 THEN MessageReg END) AS DB_MESCOL%2").arg(sql::quotedLiteral(no), no);
    }
    if (!pivot.isEmpty())
        out.Join = QStringLiteral(" LEFT OUTER JOIN (SELECT ManNo") + pivot + QStringLiteral(" FROM TAX017 GROUP BY ManNo) M ON M.ManNo = ") +
                   employeeColumn;
    return out;
}

void LabelCommunicationColumns(TADOConnection& connection, TDataSet& list)
{
    // Reads the kinds unfiltered, since the list may have been built with or without those out of
    // use; a kind with no column in the list is passed over.
    for (auto kinds = bills::openRows(connection, QStringLiteral("SELECT MessageClsNo, MessageClsName FROM TAX019")); !kinds->Eof();
         kinds->Next())
        if (TField* f = list.FindField(QStringLiteral("DB_MESCOL") + kinds->Fields(0).AsString().trimmed()))
            f->SetDisplayLabel(kinds->Fields(1).AsString().trimmed());
}

} // namespace orvia::modules::organisation
