/*
 * Three small lookups on the centre tables, one query each: whether a centre exists at all, which
 * one a company gets by default and what a centre is called.
 */
#include "modules/cash/dutycentre/DutyCentres.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

bool DutyCentresKept(TADOConnection& conn)
{
    return bills::openRows(conn, QStringLiteral("SELECT COUNT(*) FROM TCB026"))->Fields(0).AsInteger() > 0;
}

QString FirstDutyCentre(TADOConnection& conn, const QString& company)
{
    // The inner join drops centres not linked to the company. The key settles ties between equal
    // codes, so the same centre comes first each time.
    auto first = bills::openRows(conn,
                                 QStringLiteral("SELECT C.DutyCenterNo FROM TCB026 C INNER JOIN TCB032 L ON L.DutyCenterNo = C.DutyCenterNo "
                                                "WHERE L.ComNo = :Com AND C.StopUseState = 1 ORDER BY C.DutyCenterCode, C.DutyCenterNo"),
                                 {{QStringLiteral("Com"), Variant(company.trimmed())}});
    return first->IsEmpty() ? QString() : first->Fields(0).AsString().trimmed();
}

QString DutyCentreName(TADOConnection& conn, const QString& centre)
{
    auto row = bills::openRows(conn, QStringLiteral("SELECT DutyCenterName FROM TCB026 WHERE DutyCenterNo = :No"),
                               {{QStringLiteral("No"), Variant(centre.trimmed())}});
    // An unknown centre gives an empty name, not an error.
    return row->IsEmpty() ? QString() : row->Fields(0).AsString().trimmed();
}

} // namespace orvia::modules::cash
