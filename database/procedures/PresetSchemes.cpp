/*
 * Builds the preset data schemes as ready SQL text, lists them in TAS111 and applies one on
 * request. seedPresetSchemes() writes the list rows from the same in-memory schemes that
 * applyPresetScheme() later searches, so kind, number and version in the table must agree with
 * those in the program. The table only selects a scheme; the statements that run come from memory.
 */
#include "database/procedures/PresetSchemes.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/SwitchProcedures.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

// The list is built on the first call and lives until the program ends, so references and pointers
// into it stay valid.
const std::vector<PresetScheme>& shippedPresetSchemes()
{
    // Each statement adds its row only where the code is still free, so a
    // scheme applied again adds nothing twice.
    static const std::vector<PresetScheme> schemes = [] {
        PresetScheme degrees{QStringLiteral("TAF314"), QStringLiteral("01"), 1, QStringLiteral("重要程度（标准）"),
                             QStringLiteral("TAF314"), {}};
        const char* rows[][2] = {{"01", "一般"}, {"02", "重要"}, {"03", "紧急"}};
        // The values are put straight into the statement text between quotes, so a new row must
        // not contain an apostrophe. For the code 02, every %1 becomes 02: the number, the code
        // and the test for an existing row.
        for (const auto& [no, name] : rows)
            degrees.statements << QStringLiteral("INSERT INTO TAF314 (ImportDegreeNo, ImportDegreeCode, ImportDegreeName, "
                                                 "StopUseState) SELECT '%1', '%1', '%2', 1 WHERE NOT EXISTS (SELECT 1 FROM "
                                                 "TAF314 WHERE ImportDegreeNo = '%1')")
                                      .arg(QString::fromLatin1(no), QString::fromUtf8(name));
        // The first-level subjects of the enterprise chart, each under its
        // subject type and on its side; a code the chart has already is left alone.
        // (A set made before this scheme shipped gets its TAS111 row from the
        // schema's upgrade, ChartPresetSchemaVersion: number, name and version alike.)
        PresetScheme chart{QStringLiteral("TAF134"), QStringLiteral("01"), 1, QStringLiteral("企业会计准则一级科目"), QStringLiteral("TAF134"), {}};
        // Each row becomes one INSERT at level 1 whose paths hold only the subject itself: 1001
        // gets the number SBY1001 and the path /SBY1001/. An existing row with the same code or
        // the same number keeps it from being added.
        const struct {
            const char* code;
            const char* name;
            const char* type;
            // Goes into JDOrientation as 1 or -1. It does not follow from the type: 1231 and 1602
            // have type 1 but side -1, because they reduce the assets they belong to.
            int side;
        } subjects[] = {
            {"1001", "库存现金", "1", 1},     {"1002", "银行存款", "1", 1},       {"1012", "其他货币资金", "1", 1}, {"1121", "应收票据", "1", 1},
            {"1122", "应收账款", "1", 1},     {"1123", "预付账款", "1", 1},       {"1221", "其他应收款", "1", 1},   {"1231", "坏账准备", "1", -1},
            {"1403", "原材料", "1", 1},       {"1405", "库存商品", "1", 1},       {"1601", "固定资产", "1", 1},     {"1602", "累计折旧", "1", -1},
            {"1701", "无形资产", "1", 1},     {"2001", "短期借款", "2", -1},      {"2201", "应付票据", "2", -1},    {"2202", "应付账款", "2", -1},
            {"2203", "预收账款", "2", -1},    {"2211", "应付职工薪酬", "2", -1},  {"2221", "应交税费", "2", -1},    {"2241", "其他应付款", "2", -1},
            {"2501", "长期借款", "2", -1},    {"4001", "实收资本", "3", -1},      {"4002", "资本公积", "3", -1},    {"4101", "盈余公积", "3", -1},
            {"4103", "本年利润", "3", -1},    {"4104", "利润分配", "3", -1},      {"5001", "生产成本", "4", 1},     {"5101", "制造费用", "4", 1},
            {"6001", "主营业务收入", "5", -1}, {"6051", "其他业务收入", "5", -1}, {"6111", "投资收益", "5", -1},    {"6301", "营业外收入", "5", -1},
            {"6401", "主营业务成本", "5", 1}, {"6402", "其他业务成本", "5", 1},   {"6403", "税金及附加", "5", 1},   {"6601", "销售费用", "5", 1},
            {"6602", "管理费用", "5", 1},     {"6603", "财务费用", "5", 1},       {"6711", "营业外支出", "5", 1},   {"6801", "所得税费用", "5", 1},
        };
        // Their numbers ("SBY" and the code) are apart from those the chart's counter gives.
        for (const auto& s : subjects)
            chart.statements << QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, SubjectLevel, NoPath, NamePath, "
                                               "CACalcMark, DeptCalcMark, CalcProjMark, JDOrientation, StartState, NonHandcraftVoucherMark) "
                                               "SELECT 'SBY%1', '%1', '%2', '%3', 1, '/SBY%1/', '/%2/', 0, 0, 0, %4, 1, 0 WHERE NOT EXISTS "
                                               "(SELECT 1 FROM TAF134 WHERE UPPER(SubjectCode) = '%1' OR SubjectNo = 'SBY%1')")
                                    .arg(QString::fromLatin1(s.code), QString::fromUtf8(s.name), QString::fromLatin1(s.type))
                                    .arg(s.side);
        return std::vector<PresetScheme>{degrees, chart};
    }();
    return schemes;
}

// Unlike the scheme statements, this INSERT does not test for an existing row, so it is meant for
// an account set that does not list these schemes yet. The name also serves as the edition name,
// and OutMark 0 means that none has been applied.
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
    // The check comes first, so that a caller who is refused learns nothing about the schemes and
    // changes nothing.
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能应用预置方案。"));
    ProcSql sql(call.connection());
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    const QString number = textParam(call, "@PrePareProjNo").trimmed();
    // A row without a version counts as version 1. No row at all means the account set does not
    // offer the scheme, which is a separate error from a scheme the program does not carry.
    const auto version = sql.scalar(
        QStringLiteral("SELECT ISNULL(ScriptVersion, 1) FROM TAS111 WHERE RelevancyBlKindNo = ? AND PrePareProjNo = ?"), {kind, number});
    if (!version) throw EDatabaseError(QStringLiteral("没有预置方案“%1”。").arg(number));
    const PresetScheme* scheme = nullptr;
    // All three must match: the kind in any letter case, the number and version exactly. A row at
    // version 2 is refused while the program carries version 1, so a script is not run under
    // another version's listing.
    for (const PresetScheme& s : shippedPresetSchemes())
        if (s.billKind.compare(kind, Qt::CaseInsensitive) == 0 && s.number == number && s.version == version->toInt()) scheme = &s;
    if (!scheme)
        throw EDatabaseError(QStringLiteral("预置方案“%1”（第%2版）不是本程序所带的方案，不能应用。").arg(number).arg(version->toInt()));
    // A failing statement raises out of the loop before the marks below change. Rows whose codes
    // are already taken are skipped by the statements themselves, so applying a scheme again is
    // not an error.
    for (const QString& statement : scheme->statements) sql.execute(statement);
    // The mark is cleared for the whole kind before it is set for one scheme; in the other order
    // the new mark would be wiped as well. Schemes of other kinds keep theirs.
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
