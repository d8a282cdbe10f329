#include "database/procedures/PresetSchemes.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/SwitchProcedures.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

const std::vector<PresetScheme>& shippedPresetSchemes()
{
    // Each statement adds its row only where the code is still free, so a
    // scheme applied again adds nothing twice.
    static const std::vector<PresetScheme> schemes = [] {
        PresetScheme degrees{QStringLiteral("TAF314"), QStringLiteral("01"), 1, QStringLiteral("重要程度（标准）"),
                             QStringLiteral("TAF314"), {}};
        const char* rows[][2] = {{"01", "一般"}, {"02", "重要"}, {"03", "紧急"}};
        for (const auto& [no, name] : rows)
            degrees.statements << QStringLiteral("INSERT INTO TAF314 (ImportDegreeNo, ImportDegreeCode, ImportDegreeName, "
                                                 "StopUseState) SELECT '%1', '%1', '%2', 1 WHERE NOT EXISTS (SELECT 1 FROM "
                                                 "TAF314 WHERE ImportDegreeNo = '%1')")
                                      .arg(QString::fromLatin1(no), QString::fromUtf8(name));
        return std::vector<PresetScheme>{degrees};
    }();
    return schemes;
}

void seedPresetSchemes(db::Connection& connection)
{
    ProcSql sql(connection);
    for (const PresetScheme& s : shippedPresetSchemes())
        sql.execute(QStringLiteral("INSERT INTO TAS111 (PrePareProjNo, PrepareProjName, EditionName, RelevancyBlKindNo, "
                                   "RelevancyDataTableList, ScriptVersion, OutMark) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                    {s.number, s.name, s.name, s.billKind, s.tables, s.version});
}

namespace {

// Runs the shipped script of the account set's scheme for the administrator,
// in the call's transaction, and marks the scheme as the kind's last applied.
std::unique_ptr<db::Cursor> applyPresetScheme(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能应用预置方案。"));
    ProcSql sql(call.connection());
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    const QString number = textParam(call, "@PrePareProjNo").trimmed();
    const auto version = sql.scalar(
        QStringLiteral("SELECT ISNULL(ScriptVersion, 1) FROM TAS111 WHERE RelevancyBlKindNo = ? AND PrePareProjNo = ?"), {kind, number});
    if (!version) throw EDatabaseError(QStringLiteral("没有预置方案“%1”。").arg(number));
    const PresetScheme* scheme = nullptr;
    for (const PresetScheme& s : shippedPresetSchemes())
        if (s.billKind.compare(kind, Qt::CaseInsensitive) == 0 && s.number == number && s.version == version->toInt()) scheme = &s;
    if (!scheme)
        throw EDatabaseError(QStringLiteral("预置方案“%1”（第%2版）不是本程序所带的方案，不能应用。").arg(number).arg(version->toInt()));
    for (const QString& statement : scheme->statements) sql.execute(statement);
    sql.execute(QStringLiteral("UPDATE TAS111 SET OutMark = 0 WHERE RelevancyBlKindNo = ?"), {kind});
    sql.execute(QStringLiteral("UPDATE TAS111 SET OutMark = 1 WHERE RelevancyBlKindNo = ? AND PrePareProjNo = ?"), {kind, number});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> presetSchemeProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("ApplyPresetScheme"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@PrePareProjNo", ftString, 20)},
                   applyPresetScheme});
    return out;
}

} // namespace orvia::procedures
