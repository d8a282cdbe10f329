#include "database/procedures/purchasing/Requisitions.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

std::unique_ptr<db::Cursor> setFormalProductName(const ProcedureCall& call)
{
    requireHandleOnKind(call, QStringLiteral("TBA010"), FormalProductNameHandle);
    ProcSql sql(call.connection());
    const QString product = textParam(call, "@PrdWithinNo").trimmed();
    auto unit = sql.open(QStringLiteral("SELECT MainMeasUnitNo FROM TAF068 WHERE PrdWithinNo = ?"), {Variant(product)});
    if (!unit->next()) throw EDatabaseError(QStringLiteral("商品“%1”不存在。").arg(product));
    const Variant productUnit = unit->value(0);
    // Lines with a product keep it; the unit as read tells two units of one name apart.
    sql.execute(QStringLiteral("UPDATE TBA011 SET PrdWithinNo = ?, MainMeasUnitNo = ? WHERE BlKindNo = 'TBA010' AND PrdTempName = ? "
                               "AND COALESCE(MainMeasUnitNo, '') = ? AND COALESCE(PrdWithinNo, '') = ''"),
                {Variant(product), productUnit, Variant(textParam(call, "@PrdTempName")), Variant(textParam(call, "@ReadUnitNo").trimmed())});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> requisitionProcedures()
{
    return {{QStringLiteral("SetFormalProductName"),
             {returnValue(), input("@PrdTempName", ftString, 50), input("@ReadUnitNo", ftString, 20), input("@PrdWithinNo", ftString, 20)},
             setFormalProductName}};
}

} // namespace orvia::procedures
