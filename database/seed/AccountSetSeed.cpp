#include "database/seed/AccountSetSeed.h"
#include "platform/core/BusinessClock.h"
#include "database/seed/FormPhrases.h"
#include "database/seed/MenuSeed.h"
#include "database/seed/OperateBarSeed.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/PresetSchemes.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::seed {

using procedures::ProcSql;

bool seedAccountSet(db::Connection& connection, const SeedOptions& options)
{
    ProcSql sql(connection);
    db::Transaction tx(connection);
    if (sql.scalar(QStringLiteral("SELECT LoginID FROM TAQ005"))) return false;

    const auto employee = [&](const char* no, const char* code, const QString& name, const char* dept) {
        sql.execute(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES (?, ?, ?, 1)"),
                    {no, code, name});
        sql.execute(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, StopUseState) VALUES (?, '01', ?, 1)"),
                    {no, dept});
        sql.execute(QStringLiteral("INSERT INTO TAF182 (ComNo, EmpNo, Start1State) VALUES ('01', ?, 1)"), {no});
    };
    sql.execute(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, ListSn, StopUseState) "
                               "VALUES ('01', '01', ?, '/01/', 1, 1)"),
                {QStringLiteral("综合部")});
    sql.execute(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, ListSn, StopUseState) "
                               "VALUES ('02', '02', ?, '/02/', 2, 1)"),
                {QStringLiteral("采购部")});
    employee(seeded::SuperUserEmpNo, "admin", QStringLiteral("系统管理员"), "01");
    employee(seeded::OperatorEmpNo, "caigou", QStringLiteral("采购员"), "02");

    sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (?, ?, 1)"),
                {seeded::SuperUserLoginId, seeded::SuperUserEmpNo});
    // The ordinary operator works in every system of the seed.
    sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo, HandleStart1SysAggre) VALUES (?, ?, 3, ?)"),
                {seeded::OperatorLoginId, seeded::OperatorEmpNo, seededSystemList()});
    seedMenus(sql);

    // Operations and the two bill kinds that offer them.
    const struct {
        const char* no;
        const char* name;
    } handles[] = {{"104", "查询"}, {"201", "新增"}, {"203", "修改"}, {"204", "删除"}, {"207", "打印"}};
    for (const auto& h : handles)
        sql.execute(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName) VALUES (?, ?)"), {h.no, QString::fromUtf8(h.name)});
    const struct {
        const char* kind;
        const char* name;
        int object;
        const char* prefix;
    } kinds[] = {{seeded::PurchaseReceipt, "采购入库单", seeded::PurchaseReceiptObject, "CR"},
                 {seeded::SalesInvoice, "销售发票", seeded::SalesInvoiceObject, "XF"}};
    for (const auto& k : kinds) {
        sql.execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo, StopUseState, "
                                   "IfDisplayInMenu, IfNeedIdntNo, UserIdntNo, NowBNPType, TableName) "
                                   "VALUES (?, ?, ?, ?, 1, 1, 1, ?, 3, ?)"),
                    {k.kind, k.kind, QString::fromUtf8(k.name), k.object, k.prefix, k.kind});
        for (const auto& h : handles)
            sql.execute(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName, ButtonMark) VALUES (?, ?, ?, 1)"),
                        {k.object, h.no, QString::fromUtf8(h.name)});
    }

    // The ordinary operator may query and add purchase receipts, for his own
    // department and the current year's first day onwards, up to 50,000.
    for (const char* h : {"104", "201"})
        sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                    {seeded::OperatorLoginId, seeded::PurchaseReceiptObject, h});
    sql.execute(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, OperationType, "
                               "StartDt, MoneyLimit) VALUES (?, ?, '-1', '', '-1', '', ?, ?)"),
                {seeded::OperatorLoginId, seeded::PurchaseReceiptObject,
                 DateTime::fromDate(BusinessClock::today().date().year(), 1, 1), Currency::fromInt(50000)});

    sql.execute(QStringLiteral("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (6052, ?)"),
                {QStringLiteral("您的登录已被系统管理员结束，程序将退出。")});
    sql.execute(QStringLiteral("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (2137, ?)"),
                {QStringLiteral("该单据种类的审批流程正在调整，尚未生效，不能刷新审批！")});

    seedFormPhrases(sql);
    procedures::seedPresetSchemes(connection);
    for (const auto& k : kinds) seedOperateBar(sql, k.object);
    if (options.demo)
        sql.execute(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('DemoAccountSet', '1')"));

    // The answers of the older approval engine.
    sql.execute(QStringLiteral("INSERT INTO TAW005 (ExamineResultNo, ExamineResultExp) VALUES ('YES', ?), ('NO', ?)"),
                {QStringLiteral("同意"), QStringLiteral("不同意")});

    procedures::setOperatorPassword(connection, seeded::SuperUserLoginId,
                                    procedures::passwordDigest(options.superUserPassword));
    procedures::setOperatorPassword(connection, seeded::OperatorLoginId, procedures::passwordDigest(options.operatorPassword));
    tx.commit();
    return true;
}

} // namespace orvia::seed
