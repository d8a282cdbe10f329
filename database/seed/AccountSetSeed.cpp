#include "database/seed/AccountSetSeed.h"

#include "database/procedures/approval/ApprovalDemo.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/PresetSchemes.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/DataDictionary.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"

namespace orvia::seed {

using procedures::ProcSql;

namespace {

// Every declared system, as a comma list.
QString declaredSystemList()
{
    QStringList out;
    for (const schema::ModuleDeclaration* d : schema::moduleDeclarations())
        for (const schema::DeclaredSystem& s : d->menu.systems) out << QString::fromUtf8(s.sysNo);
    return out.join(u',');
}

} // namespace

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
                {seeded::OperatorLoginId, seeded::OperatorEmpNo, declaredSystemList()});
    // What the modules declare: objects, operations, phrases, menus.
    schema::installDeclaredRows(connection, schema::moduleDeclarations(), options.demo);
    // The captions of every column, after the modules' own.
    schema::DataDictionary::install(connection, schema::Schema::accountSet());

    // The ordinary operator may query and add purchase receipts, for his own
    // department and the current year's first day onwards, up to 50,000.
    for (const char* h : {"104", "201"})
        sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                    {seeded::OperatorLoginId, seeded::PurchaseReceiptObject, h});
    for (const char* h : {"104", "201", "203", "290"})
        sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                    {seeded::OperatorLoginId, seeded::SalesDeliveryObject, h});
    sql.execute(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, OperationType, "
                               "StartDt, MoneyLimit) VALUES (?, ?, '-1', '', '-1', '', ?, ?)"),
                {seeded::OperatorLoginId, seeded::PurchaseReceiptObject,
                 DateTime::fromDate(BusinessClock::today().date().year(), 1, 1), Currency::fromInt(50000)});

    procedures::seedPresetSchemes(connection);
    if (options.demo) {
        sql.execute(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('DemoAccountSet', '1')"));
        // A receipt of the demo waits at the approval desk.
        approval::SeedApprovalDemo(connection, seeded::OperatorLoginId);
    }

    procedures::setOperatorPassword(connection, seeded::SuperUserLoginId,
                                    procedures::passwordDigest(options.superUserPassword));
    procedures::setOperatorPassword(connection, seeded::OperatorLoginId, procedures::passwordDigest(options.operatorPassword));
    tx.commit();
    return true;
}

} // namespace orvia::seed
