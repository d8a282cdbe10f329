#include "modules/cash/apportion/ApportRows.h"

#include "framework/data/bills/BillSql.h"

namespace orvia::modules::cash {

namespace {

Variant textOrNull(const QString& text) { return text.trimmed().isEmpty() ? Variant::null() : Variant(text.trimmed()); }

} // namespace

void DeleteApportRows(TADOConnection& conn, const QString& kind, const QString& billNo)
{
    bills::execute(conn, QStringLiteral("DELETE FROM TCB028 WHERE BlKindNo = :Kind AND BlNo = :No"),
                   {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(billNo.trimmed())}});
}

void SetBillOperationDeptEmp(TADOConnection& conn, const QString& kind, const QString& billNo, const QString& dept, const QString& emp)
{
    bills::execute(conn, QStringLiteral("UPDATE TCB001 SET OperationDeptNo = :Dept, OperationEmpNo = :Emp WHERE BlKindNo = :Kind AND GathBN = :No"),
                   {{QStringLiteral("Dept"), textOrNull(dept)},
                    {QStringLiteral("Emp"), textOrNull(emp)},
                    {QStringLiteral("Kind"), Variant(kind)},
                    {QStringLiteral("No"), Variant(billNo.trimmed())}});
}

} // namespace orvia::modules::cash
