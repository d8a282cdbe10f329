#include "database/procedures/stock/ReceiptChecks.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The later bills' lines that name a line of the receipt (kind ?, number ?).
constexpr const char* TakingLines =
    "SELECT ShiftToBlRowMark FROM TBC002 WHERE BlKindNo = 'TBC001_2' AND ShiftToBlKindNo = ? AND ShiftToBN = ? "
    "UNION ALL SELECT ShiftToBlRowMark FROM TBC014 WHERE ShiftToBlKindNo = ? AND ShiftToBN = ?";

QString takenRefusal(ProcSql& sql, const QString& kind, const QString& no, bool deleting)
{
    const std::vector<Variant> bill{kind, no, kind, no};
    if (deleting) {
        auto taking = sql.open(QStringLiteral("SELECT COUNT(*) FROM (%1) T").arg(QLatin1String(TakingLines)), bill);
        auto carried = sql.open(QStringLiteral("SELECT COUNT(*) FROM TBC002 WHERE BlKindNo = ? AND BlNo = ? AND "
                                               "COALESCE(AddupTurnNum, 0) > 0"),
                                {kind, no});
        if ((taking->next() && taking->value(0).toInt64() > 0) || (carried->next() && carried->value(0).toInt64() > 0))
            return QStringLiteral("该进货单已有后续单据，不能删除。");
        return {};
    }
    auto gone = sql.open(QStringLiteral("SELECT COUNT(*) FROM (%1) T WHERE NOT EXISTS (SELECT 1 FROM TBC002 L WHERE "
                                        "L.BlKindNo = ? AND L.BlNo = ? AND L.RowMark = T.ShiftToBlRowMark)")
                             .arg(QLatin1String(TakingLines)),
                         {kind, no, kind, no, kind, no});
    if (gone->next() && gone->value(0).toInt64() > 0) return QStringLiteral("该进货单的商品行已有后续单据，不能删除该行。");
    auto below = sql.open(QStringLiteral("SELECT MIN(RowNo) FROM TBC002 WHERE BlKindNo = ? AND BlNo = ? AND "
                                         "(COALESCE(AddupTurnNum, 0) > Num OR COALESCE(AddupOutInNum, 0) > Num)"),
                          {kind, no});
    if (below->next() && !below->value(0).isEmpty())
        return QStringLiteral("第%1行商品的数量不能少于后续单据已转的数量。").arg(below->value(0).toString());
    return {};
}

} // namespace

std::vector<ProcedureDefinition> receiptCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CheckReceiptLinesTaken"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Mode", ftString, 10)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const QString mode = textParam(call, "@Mode").trimmed();
                       if (mode.compare(u"DELETE", Qt::CaseInsensitive) != 0 && mode.compare(u"MODIFY", Qt::CaseInsensitive) != 0)
                           throw EDatabaseError(QStringLiteral("无效的检查方式：“%1”").arg(mode));
                       ProcSql sql(call.connection());
                       const QString refusal = takenRefusal(sql, textParam(call, "@BlKindNo").trimmed(), textParam(call, "@BlNo").trimmed(),
                                                            mode.compare(u"DELETE", Qt::CaseInsensitive) == 0);
                       if (!refusal.isEmpty()) throw EDatabaseError(refusal);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
