#include "framework/data/checks/ContractSums.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::checks {

Currency GetContractUnsoldSum(TADOConnection& connection, const QString& contractNo, const QString& exceptBillNo)
{
    auto contract = bills::openRows(connection, QStringLiteral("SELECT ContractSum FROM TBC046 WHERE BlKindNo = 'TBC046_3' AND BlNo = :No"),
                                    {{QStringLiteral("No"), Variant(contractNo)}});
    if (contract->IsEmpty() || contract->Fields(0).IsNull()) return {};
    auto sold = bills::openRows(
        connection,
        QStringLiteral("SELECT ISNULL(SUM(X.TxSum), 0) AS Sold FROM (SELECT L.TxSum FROM TBC004 L INNER JOIN TBC003 B ON B.BlKindNo = "
                       "L.BlKindNo AND B.BlNo = L.BlNo WHERE B.ShiftToBlKindNo = 'TBC046_3' AND B.ShiftToBN = :Contract AND B.BlNo <> :Except "
                       "UNION ALL SELECT S.TxSum FROM TBC027 S INNER JOIN TBC003 M ON M.BlKindNo = S.BlKindNo AND M.BlNo = S.BlNo WHERE "
                       "M.ShiftToBlKindNo = 'TBC046_3' AND M.ShiftToBN = :Contract2 AND M.BlNo <> :Except2) X"),
        {{QStringLiteral("Contract"), Variant(contractNo)}, {QStringLiteral("Except"), Variant(exceptBillNo)},
         {QStringLiteral("Contract2"), Variant(contractNo)}, {QStringLiteral("Except2"), Variant(exceptBillNo)}});
    const TField& total = sold->Fields(0);
    return contract->Fields(0).AsCurrency() - (total.IsNull() ? Currency() : total.AsCurrency());
}

} // namespace orvia::checks
