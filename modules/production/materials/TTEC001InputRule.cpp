/*
 * Binds the shared material bill rule to the kind TEC001 and adds one check, which the issue form
 * calls for its CompleteAffirm relation.
 */
#include "modules/production/materials/TTEC001InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

const QString& TTEC001InputRule::Kind()
{
    static const QString kind = QStringLiteral("TEC001");
    return kind;
}

TTEC001InputRule::TTEC001InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TMaterialBillRule(connection, descriptor, master, detail, list, Kind())
{
}

QString TTEC001InputRule::CheckSchedulingAffirmed(const QString& billNo)
{
    // Follows the issue to its scheduling bill, which counts only with ArrangeProType 1 and a
    // completion time; a null type is read as 0 and does not match. No row gives an empty text,
    // meaning nothing stands in the way.
    auto rows = bills::openRows(*Connection(),
                                QStringLiteral("SELECT S.BlNo FROM TEB003 S WHERE COALESCE(S.ArrangeProType, 0) = 1 AND S.CompleteTime IS NOT NULL "
                                               "AND S.BlNo IN (SELECT ShiftToBlNo FROM TEC001 WHERE BlKindNo = :Kind AND BlNo = :No)"),
                                {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), billNo}});
    if (rows->Eof()) return {};
    return QStringLiteral("排产单(%1)已完工确认!").arg(rows->Fields(0).AsString().trimmed());
}

} // namespace orvia::modules::production
