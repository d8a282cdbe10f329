#include "database/procedures/projects/ServiceDemandProcedures.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

namespace orvia::procedures {

namespace {

const QString DemandKind = QStringLiteral("TDF005");
constexpr int ModifyHandle = 203;
// "该设备正在其它服务需求单中维修，不能取消结案！" in the account set's own wording.
constexpr int UnitInServicePhrase = 10026;

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

QString phrase(ProcSql& sql, int no, const char* fallback)
{
    const std::optional<Variant> text = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)});
    const QString own = text && !text->isNull() ? text->toString().trimmed() : QString();
    return own.isEmpty() ? QString::fromUtf8(fallback) : own;
}

Variant timeParam(const ProcedureCall& call, const char* name)
{
    const Variant v = call.param(QString::fromLatin1(name)).value;
    return v.isEmpty() ? Variant::null() : Variant(v.toDateTime());
}

std::unique_ptr<db::Cursor> closeServiceDemand(const ProcedureCall& call)
{
    requireHandleOnKind(call, DemandKind, ModifyHandle);
    const QString no = textParam(call, "@ProjNo").trimmed();
    if (no.isEmpty()) refuse(QStringLiteral("未选择服务需求单！"));
    const bool closing = intParam(call, "@Close") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    const std::optional<Variant> state = sql.scalar(
        QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = ? AND ProjTypeNo IN ('B', 'D')"), {Variant(no)});
    if (!state) refuse(QStringLiteral("服务需求单“%1”不存在。").arg(no));
    if (closing) {
        if (timeParam(call, "@StartDt").isNull()) refuse(QStringLiteral("请确认开始日期！"));
        if (timeParam(call, "@EndDt").isNull()) refuse(QStringLiteral("请确认结束日期！"));
        const int64_t moved = sql.execute(
            QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'END', StartDt = ?, StartTime = ?, EndDt = ?, EndTime = ? "
                           "WHERE ProjNo = ? AND BlProcStateNo = 'REA'"),
            {timeParam(call, "@StartDt"), timeParam(call, "@StartTime"), timeParam(call, "@EndDt"), timeParam(call, "@EndTime"), Variant(no)});
        if (moved != 1) refuse(QStringLiteral("服务需求单“%1”已不在服务中，不能结案！").arg(no));
    } else {
        // The units' other records are read in the statement that reopens, so that none slips in between.
        const int64_t moved = sql.execute(
            QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'REA', EndDt = NULL, EndTime = NULL "
                           "WHERE ProjNo = ? AND BlProcStateNo = 'END' AND NOT EXISTS (SELECT 1 FROM TAD020 A "
                           "INNER JOIN TAD020 B ON B.EquipmentSysNo = A.EquipmentSysNo AND B.ProjNo <> A.ProjNo "
                           "INNER JOIN TDF005 F ON F.ProjNo = B.ProjNo "
                           "WHERE A.ProjNo = ? AND A.EquipmentSysNo <> '' AND F.BlProcStateNo = 'REA')"),
            {Variant(no), Variant(no)});
        if (moved != 1) {
            if (state->toString().trimmed().toUpper() != u"END") refuse(QStringLiteral("服务需求单“%1”未结案，不能取消结案！").arg(no));
            refuse(phrase(sql, UnitInServicePhrase, "该服务需求单的设备正在其它服务需求单中维修，不能取消结案！"));
        }
    }
    tx.commit();
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> serviceDemandProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("ServiceDemandClose"),
                   {returnValue(), input("@ProjNo", ftString, 20), input("@Close", ftInteger), input("@StartDt", ftDateTime),
                    input("@StartTime", ftDateTime), input("@EndDt", ftDateTime), input("@EndTime", ftDateTime)},
                   closeServiceDemand});
    return out;
}

} // namespace orvia::procedures
