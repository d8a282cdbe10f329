#include "database/seed/AccountSetSeed.h"

#include "database/procedures/approval/ApprovalDemo.h"
#include "database/seed/DemoChains.h"
#include "database/seed/DemoFiles.h"
#include "database/seed/DemoStock.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/PresetSchemes.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/DataDictionary.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "database/schema/declarations/HelpDeclaration.h"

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

void addEmployee(ProcSql& sql, const char* no, const char* code, const QString& name, const char* dept)
{
    sql.execute(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES (?, ?, ?, 1)"), {no, code, name});
    sql.execute(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, StopUseState) VALUES (?, '01', ?, 1)"), {no, dept});
    sql.execute(QStringLiteral("INSERT INTO TAF182 (ComNo, EmpNo, Start1State) VALUES ('01', ?, 1)"), {no});
}

// An ordinary operator working in every system of the seed.
void addOperator(ProcSql& sql, int loginId, const char* empNo)
{
    sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo, HandleStart1SysAggre) VALUES (?, ?, 3, ?)"),
                {loginId, empNo, declaredSystemList()});
}

// Where each demo operator works: the system whose objects are his (the goods
// system holds far more than stock, so the stock keeper takes its bills only),
// or the objects themselves for an area no system files, and his department.
struct DemoArea {
    int loginId;
    const char* system;
    bool billsOnly;
    const char* dept;
    const char* objects = nullptr;
};
constexpr DemoArea DemoAreas[] = {
    // The purchasing operator buys in the department of the demo's purchase bills.
    {seeded::OperatorLoginId, "2", false, "030101"},
    {seeded::SalesOperatorLoginId, "3", false, "030102"},
    // The stock keeper: the stock bills of the goods system and the manufacturers' serial-number register.
    {seeded::StockOperatorLoginId, "1", true, "01",
     "SELECT DISTINCT ObjectNo FROM TAS067 WHERE SysNo = '1' AND ObjectNo IN (SELECT ObjectNo FROM TAS030) UNION "
     "SELECT ObjectNo FROM TAS050 WHERE BasedDataKindNo = 'TBC026'"},
    // The stock keeper's reports: the stock-ins and -outs, adjustments, transfers, requisitions, stock balances and differences.
    {seeded::StockOperatorLoginId, "", false, "01",
     "SELECT ObjectNo FROM TAS051 WHERE ReportKindNo IN ('TBC013Report', 'TBC015Report', 'TBC011Report', 'TBC007Report', 'TBC028Report', "
     "'TBC028_02Report', 'TBC041Report', 'CHTJReport', 'KCCYReport', 'TBC009_03Report', 'TBC009_03ExReport', 'TBC017_02Report', 'TBC017_03Report', "
     "'TBC005_03Report', 'TBC009Report', 'TBC013_04Report', 'TBC013_03Report', 'TBC017_01Report', 'TBC003_07Report')"},
    // The clerk: the messages' and bulletins' rights, their types and number groups.
    {seeded::MessagesOperatorLoginId, "", false, "01",
     "SELECT ObjectNo FROM TAS030 WHERE BlKindNo IN ('COLOOK', 'TDA002_2') UNION "
     "SELECT ObjectNo FROM TAS050 WHERE BasedDataKindNo IN ('TDA016', 'TDA014')"},
    {seeded::AssetsOperatorLoginId, "38", false, "01"},
    // The cashier: the fund system's receipts and payments with their queries.
    {seeded::CashierLoginId, "31", false, "01"},
    {seeded::AccountantLoginId, "34", false, "01"},
    {seeded::ChiefAccountantLoginId, "34", false, "01"},
    // The accountant keeps the current accounts: their entries, matching, adjustments, openings, types,
    // maintenance list and reports.
    {seeded::AccountantLoginId, "", false, "01", "SELECT ObjectNo FROM TAS053 WHERE ObjectNo BETWEEN 3601 AND 3620"},
    // The accountant prices the stock: the cost adjustment bills, their report and the companies' cost settings.
    {seeded::AccountantLoginId, "", false, "01",
     "SELECT ObjectNo FROM TAS030 WHERE BlKindNo = 'TBC041' UNION SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = 'TBC041Report' UNION "
     "SELECT ObjectNo FROM TAS050 WHERE BasedDataKindNo = 'TBC047'"},
    // The accountants make, exchange and consolidate the statements.
    {seeded::AccountantLoginId, "37", false, "01"},
    {seeded::ChiefAccountantLoginId, "37", false, "01"},
    // The payroll clerk registers, grants and pays the income of every department.
    {seeded::PayrollOperatorLoginId, "39", false, "01"},
    // He pays income from the fund, through cash and bank payment bills.
    {seeded::PayrollOperatorLoginId, "", false, "01", "SELECT ObjectNo FROM TAS030 WHERE BlKindNo IN ('TCB002_1', 'TCB002_2')"},
    // The production planner: the production system's objects, in the department of its demo bills.
    {seeded::ProductionOperatorLoginId, "42", false, "030101"},
    // The claims clerk: the expense claims, in the department of the demo's budget.
    {seeded::ClaimsOperatorLoginId, "", false, "030101", "SELECT ObjectNo FROM TAS030 WHERE BlKindNo = 'TCA004'"},
    // He also keeps his department's expense budgets: the budgets, their adjustments, kinds and subject links.
    {seeded::ClaimsOperatorLoginId, "", false, "030101", "SELECT ObjectNo FROM TAS053 WHERE ObjectNo BETWEEN 3702 AND 3707"},
    // He keeps the staff's period quotas and the travel levels that the claims are checked against.
    {seeded::ClaimsOperatorLoginId, "", false, "030101", "SELECT ObjectNo FROM TAS050 WHERE BasedDataKindNo IN ('TCA029', 'TCA017', 'TCA019', 'TCA021')"},
    // He runs the expense statistics report over the claims.
    {seeded::ClaimsOperatorLoginId, "", false, "030101", "SELECT ObjectNo FROM TAS051 WHERE ReportKindNo IN ('TCA004Report', 'TCA002_01Report', 'TCA002Report', 'TCA004_BXFYReport', 'TCA004_FTFYReport', 'TCA004_JTFYReport', 'TCA027Report', 'TCA029Report')"},
    // The document keeper: the documents' operations, the document kinds and catalogues, and the tasks he gives for documents.
    {seeded::DocumentsOperatorLoginId, "", false, "01",
     "SELECT ObjectNo FROM TAS030 WHERE BlKindNo = 'TAM007' UNION "
     "SELECT ObjectNo FROM TAS050 WHERE BasedDataKindNo IN ('TAM001', 'TAM006', 'TDF003')"},
    // The service clerk: the demands, the ledger, the tasks, work records, return visits and text templates.
    {seeded::ServiceOperatorLoginId, "", false, "01",
     "SELECT ObjectNo FROM TAS030 WHERE BlKindNo IN ('TDF005', 'TBD007') UNION "
     "SELECT ObjectNo FROM TAS050 WHERE BasedDataKindNo IN ('TDF003', 'TDF006', 'TBD004', 'TAF187')"},
    // The contract manager: the objects of the contracts, their code tables, plans and reports.
    {seeded::ContractsOperatorLoginId, "", false, "030101", "SELECT ObjectNo FROM TAS053 WHERE ObjectNo BETWEEN 3408 AND 3432"},
    // The facility keeper: the facility and metering objects but the kinds (whose rights the area gives), and the service income bills.
    {seeded::FacilitiesOperatorLoginId, "", false, "01", "SELECT ObjectNo FROM TAS067 WHERE SysNo = '41' AND ObjectNo <> 20203 UNION SELECT ObjectNo FROM TAS030 WHERE BlKindNo = 'TBC003_4'"},
};
// The steps of a bill on its way: 提交, 取消提交, 复核, 取消复核, 审核, 取消审核.
constexpr const char* ApprovalHandles[] = {"290", "291", "236", "237", "223", "224"};
// The operations of the tabs the area's bills carry: the bill's object, the page, its operations.
struct TabRights {
    int loginId, objectNo;
    const char* page;
    std::initializer_list<const char*> handles;
};
const TabRights DemoTabRights[] = {
    {seeded::OperatorLoginId, seeded::PurchaseReceiptObject, "CGFP", {"2416", "2417"}},
    {seeded::OperatorLoginId, seeded::PurchaseReceiptObject, "FKD", {"2760"}},
    {seeded::SalesOperatorLoginId, seeded::SalesDeliveryObject, "XSFP", {"2416", "2417"}},
    {seeded::SalesOperatorLoginId, seeded::SalesDeliveryObject, "SKD", {"2376", "211", "210"}},
    {seeded::CashierLoginId, seeded::PurchaseReceiptObject, "FKD", {"297", "209", "208"}},
    {seeded::CashierLoginId, seeded::ExpenseClaimObject, "FKD", {"297", "209", "208"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "XHMX", {"2405", "2406", "2407", "2408", "2409", "2338"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "SKJH", {"2438", "2439", "2440", "2441", "2376", "2442"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "SKD", {"2376", "211"}},
    {seeded::ContractsOperatorLoginId, seeded::PurchaseContractObject, "JHMX", {"2405", "2406", "2407", "2408", "2409", "2335"}},
    {seeded::ContractsOperatorLoginId, seeded::ExpenseContractObject, "ZCMX", {"2449", "2450", "2451", "2452", "2453", "2339"}},
    {seeded::ContractsOperatorLoginId, seeded::PurchaseContractObject, "HTTK", {"2454", "2403", "2404"}},
    {seeded::ContractsOperatorLoginId, seeded::PurchaseContractObject, "FKJH", {"201", "203", "204", "263", "107"}},
    {seeded::ContractsOperatorLoginId, seeded::ExpenseContractObject, "FKJH", {"201", "203", "204", "263", "107"}},
    {seeded::ContractsOperatorLoginId, seeded::PurchaseContractObject, "JHD", {"2410"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "XHD", {"2429"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "FWSRD", {"2435"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "LYD", {"2430"}},
    {seeded::ContractsOperatorLoginId, seeded::ExpenseContractObject, "LYD", {"2430"}},
    {seeded::ContractsOperatorLoginId, seeded::ExpenseContractObject, "HTJD", {"2443", "2444", "2445", "2446"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "HTJD", {"2443", "2444", "2445", "2446"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "GLHT", {"2447"}},
    {seeded::ContractsOperatorLoginId, seeded::ExpenseContractObject, "HTTK", {"2454", "2403", "2404"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "HTTK", {"2454", "2403", "2404"}},
    {seeded::ContractsOperatorLoginId, seeded::PurchaseContractObject, "FKTJ", {"2413", "2414", "2415", "2332", "297"}},
    {seeded::ContractsOperatorLoginId, seeded::ExpenseContractObject, "FKTJ", {"2413", "2414", "2415", "2332", "297"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "SKTJ", {"2436", "2437"}},
    {seeded::ContractsOperatorLoginId, seeded::ExpenseContractObject, "ZLCS", {"2431", "2432", "2433", "2342"}},
    {seeded::ContractsOperatorLoginId, seeded::ContractPlanPageObject, "SFKJH", {"101", "102", "103", "263"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "ZLCS", {"2431", "2432", "2433", "2340"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "SS", {"201", "203", "204"}},
    {seeded::ContractsOperatorLoginId, seeded::PurchaseContractObject, "HTFJ", {"2419"}},
    {seeded::ContractsOperatorLoginId, seeded::ExpenseContractObject, "HTFJ", {"2419"}},
    {seeded::ContractsOperatorLoginId, seeded::SalesContractObject, "HTFJ", {"2419"}},
};

// Objects outside an area its operator's work needs, with every operation they
// offer: the buyer keeps the people of his customers and suppliers, texts them
// and deals with the short messages they send back.
struct ExtraObject {
    int loginId, objectNo;
};
constexpr ExtraObject DemoExtraObjects[] = {
    {seeded::OperatorLoginId, seeded::OutsidePersonObject},
    {seeded::OperatorLoginId, seeded::IncomingSmsObject},
    {seeded::ContractsOperatorLoginId, seeded::SalesDeliveryObject},
    {seeded::ContractsOperatorLoginId, seeded::CashReceiptObject},
    {seeded::ContractsOperatorLoginId, seeded::BankReceiptObject},
    // The stock keeper costs his companies' months under their cost settings.
    {seeded::StockOperatorLoginId, seeded::StockCostingObject},
    {seeded::StockOperatorLoginId, seeded::CostSettingsObject},
};

// Operations on a kind's object given to an operator outside his area, or
// kept from the operator of the area: the claims clerk does not approve what
// the budget or the travel standard does not carry, nor sets their control;
// the chief accountant does.
struct KindHandles {
    int loginId;
    const char* kind;
    std::initializer_list<const char*> handles;
};
const KindHandles DemoWithheldHandles[] = {
    {seeded::ClaimsOperatorLoginId, "TCA004", {"3711", "3712", "3713", "3714", "3715", "3716", "3717", "3718", "3719"}},
    // The keeper lends goods out and takes them back; a lend-out, once made, is not his to delete.
    {seeded::StockOperatorLoginId, "TBC009", {"204"}},
};
const KindHandles DemoKindHandles[] = {
    {seeded::ChiefAccountantLoginId, "TCA004", {"104", "3711", "3712", "3713", "3714", "3715", "3716", "3717", "3718"}},
};

QString areaObjects(const DemoArea& area)
{
    if (area.objects) return QString::fromLatin1(area.objects);
    QString objects = QStringLiteral("SELECT DISTINCT ObjectNo FROM TAS067 WHERE SysNo = '%1'").arg(QLatin1String(area.system));
    if (area.billsOnly) objects += QStringLiteral(" AND ObjectNo IN (SELECT ObjectNo FROM TAS030)");
    return objects;
}

void grant(ProcSql& sql, int loginId, const Variant& objectNo, const QString& handle)
{
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? AND HandleNo = ?"), {loginId, objectNo, handle}))
        sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"), {loginId, objectNo, handle});
}

// The demo operators after the modules' demo rows: the sales and stock ones
// join the purchasing one, and each holds his area's rights.
void seedDemoOperators(ProcSql& sql)
{
    for (const seeded::DemoOperator& o : seeded::DemoOperators)
        if (o.loginId != seeded::OperatorLoginId) addOperator(sql, o.loginId, o.empNo);
    for (const DemoArea& area : DemoAreas) {
        const QString objects = areaObjects(area);
        std::vector<std::pair<Variant, QString>> rights;
        auto offered = sql.open(QStringLiteral("SELECT ObjectNo, HandleNo FROM TAS053 WHERE ObjectNo IN (%1)").arg(objects));
        while (offered->next()) rights.emplace_back(offered->value(0), offered->getString(1).trimmed());
        auto bills = sql.open(QStringLiteral("SELECT DISTINCT ObjectNo FROM TAS030 WHERE ObjectNo IN (%1)").arg(objects));
        while (bills->next())
            for (const char* h : ApprovalHandles) rights.emplace_back(bills->value(0), QString::fromLatin1(h));
        for (const auto& [objectNo, handle] : rights) grant(sql, area.loginId, objectNo, handle);
    }
    for (const ExtraObject& extra : DemoExtraObjects) {
        auto offered = sql.open(QStringLiteral("SELECT HandleNo FROM TAS053 WHERE ObjectNo = ?"), {extra.objectNo});
        QStringList handles;
        while (offered->next()) handles << offered->getString(0).trimmed();
        for (const QString& h : handles) grant(sql, extra.loginId, extra.objectNo, h);
    }
    for (const KindHandles& k : DemoWithheldHandles)
        for (const char* h : k.handles)
            sql.execute(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = ? AND HandleNo = ? AND ObjectNo IN (SELECT ObjectNo FROM TAS030 "
                                       "WHERE BlKindNo = ?)"),
                        {k.loginId, QString::fromLatin1(h), k.kind});
    for (const KindHandles& k : DemoKindHandles) {
        const Variant objectNo = *sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS030 WHERE BlKindNo = ?"), {k.kind});
        for (const char* h : k.handles) grant(sql, k.loginId, objectNo, QString::fromLatin1(h));
    }
    // The buyer texts only the people in his own range (those of the units and
    // persons he manages); the super user, unlimited, reaches everybody.
    sql.execute(QStringLiteral("UPDATE TAQ005 SET EmpLeash = ? WHERE LoginID = ?"), {seeded::OperatorEmpNo, seeded::OperatorLoginId});
    for (const TabRights& t : DemoTabRights)
        for (const char* h : t.handles)
            sql.execute(QStringLiteral("INSERT INTO TAQ016 (LoginID, ObjectNo, SepPagesNo, HandleNo) VALUES (?, ?, ?, ?)"),
                        {t.loginId, t.objectNo, t.page, h});
    // The help editor: the help-editing operation, and a look at each window the demo's help is kept for.
    grant(sql, seeded::HelpEditorLoginId, schema::declarations::HelpEditObject, QString::number(schema::declarations::HelpEditHandle));
    auto helped = sql.open(QStringLiteral("SELECT DISTINCT ObjectNo FROM TAS053 WHERE HandleNo = '104' AND ObjectNo IN (SELECT ObjectNo FROM TAF335)"));
    std::vector<Variant> windows;
    while (helped->next()) windows.push_back(helped->value(0));
    for (const Variant& objectNo : windows) grant(sql, seeded::HelpEditorLoginId, objectNo, QStringLiteral("104"));
    // The cashier finds the goods receipts he pays.
    grant(sql, seeded::CashierLoginId, seeded::PurchaseReceiptObject, QStringLiteral("104"));
    // He finds the expense claims he pays.
    grant(sql, seeded::CashierLoginId, seeded::ExpenseClaimObject, QStringLiteral("104"));
    // The stock keeper keeps every depot of the demo: the in/out confirmation is a keeper's.
    const QString keeper = sql.scalar(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = ?"), {seeded::StockOperatorLoginId})->toString();
    auto depots = sql.open(QStringLiteral("SELECT DepotNo FROM TAF062 WHERE DepotNo NOT IN (SELECT DepotNo FROM TAF089 WHERE ManageEmpNo = ?)"),
                           {keeper});
    QStringList unkept;
    while (depots->next()) unkept << depots->getString(0).trimmed();
    for (const QString& depot : unkept)
        sql.execute(QStringLiteral("INSERT INTO TAF089 (DepotNo, ManageEmpNo) VALUES (?, ?)"), {depot, keeper});
    // The asset keeper's company keeps fixed-asset books from two months back: he registers and depreciates in open months.
    const QDate assetsOpen = BusinessClock::currentDate().addMonths(-2);
    sql.execute(QStringLiteral("UPDATE TAF022 SET BankrollStartAccountDt = ? WHERE ComNo = ? AND BankrollStartAccountDt IS NULL"),
                {DateTime::fromDate(assetsOpen.year(), assetsOpen.month(), 1), seeded::AssetsCompany});
    // The cashier keeps every account of the demo that money is received on or paid from (not the total accounts).
    const QString cashier = sql.scalar(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = ?"), {seeded::CashierLoginId})->toString();
    sql.execute(QStringLiteral("INSERT INTO TAC010 (AccountNo, EmpNo, ContlMark) SELECT AccountNo, ?, 1 FROM TAC009 WHERE "
                               "COALESCE(TotalAccountMark, 0) <> 1 AND AccountNo NOT IN (SELECT AccountNo FROM TAC010 WHERE EmpNo = ?)"),
                {cashier, cashier});
    // Each works in the department of his area's demo bills from the demo's first year on.
    const DateTime since = DateTime::fromQDate(BusinessClock::currentDate().addYears(-1));
    for (const DemoArea& area : DemoAreas) {
        auto emp = sql.scalar(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = ?"), {area.loginId});
        sql.execute(QStringLiteral("UPDATE TAF183 SET DeptNo = ?, Start1dt = ? WHERE EmpNo = ? AND StopUseState = 1"),
                    {area.dept, since, emp->toString()});
    }
    // The purchasing operator's own receipts (TAQ010's empty department list) are those of his department, from then on.
    sql.execute(QStringLiteral("UPDATE TAQ010 SET StartDt = ? WHERE LoginID = ? AND ObjectNo = ?"),
                {DateTime::fromDate(since.date().year(), since.date().month(), 1), seeded::OperatorLoginId,
                 seeded::PurchaseReceiptObject});
}

// The demo statements' data sources: leaf items fed by leaf subjects through
// the get-data procedure of their statement kind (TAC030's number is the
// account set's own, so it is read here).
void linkDemoStatementSources(ProcSql& sql)
{
    const struct {
        const char *origin, *item, *subject, *procedure;
        int object;
    } links[] = {{"9001", "RM9004", "SB1", "GetSubjectBalance", 2015}, {"9002", "RM9006", "SB4", "GetSubjectBalance", 2015},
                 {"9003", "RM9010", "SB5", "GetSubjectBalance", 2015}, {"9004", "RM9101", "6001", "GetSubjectAmount", 2013},
                 {"9005", "RM9102", "6401", "GetSubjectAmount", 2013}, {"9006", "RM9106", "660201", "GetSubjectAmount", 2013}};
    for (const auto& l : links)
        sql.execute(QStringLiteral("INSERT INTO TAC029 (ReportProjNo, DataOriginNo, DataOrigin, ExpressionsNo) "
                                   "SELECT ?, ?, ?, ID FROM TAC030 WHERE ReportObjectNo = ? AND CalcExpressions = ?"),
                    {QString::fromLatin1(l.item), QString::fromLatin1(l.origin), QString::fromLatin1(l.subject), l.object,
                     QString::fromLatin1(l.procedure)});
}

} // namespace

bool seedAccountSet(db::Connection& connection, const SeedOptions& options)
{
    ProcSql sql(connection);
    db::Transaction tx(connection);
    if (sql.scalar(QStringLiteral("SELECT LoginID FROM TAQ005"))) return false;

    sql.execute(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, ListSn, StopUseState) "
                               "VALUES ('01', '01', ?, '/01/', 1, 1)"),
                {QStringLiteral("综合部")});
    sql.execute(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, ListSn, StopUseState) "
                               "VALUES ('02', '02', ?, '/02/', 2, 1)"),
                {QStringLiteral("采购部")});
    addEmployee(sql, seeded::SuperUserEmpNo, "admin", QStringLiteral("系统管理员"), "01");
    addEmployee(sql, seeded::OperatorEmpNo, "caigou", QStringLiteral("采购员"), "02");

    sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (?, ?, 1)"),
                {seeded::SuperUserLoginId, seeded::SuperUserEmpNo});
    addOperator(sql, seeded::OperatorLoginId, seeded::OperatorEmpNo);
    // What the modules declare: objects, operations, phrases, menus.
    schema::installDeclaredRows(connection, schema::moduleDeclarations(), false);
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

    procedures::setOperatorPassword(connection, seeded::SuperUserLoginId,
                                    procedures::passwordDigest(options.superUserPassword));
    procedures::setOperatorPassword(connection, seeded::OperatorLoginId, procedures::passwordDigest(options.operatorPassword));
    if (options.demo) seedDemo(connection, options.operatorPassword);
    tx.commit();
    return true;
}

void seedDemo(db::Connection& connection, const QString& operatorPassword)
{
    ProcSql sql(connection);
    db::Transaction tx(connection);
    for (const seeded::DemoOperator& o : seeded::DemoOperators)
        if (o.loginId != seeded::OperatorLoginId) addEmployee(sql, o.empNo, o.code, QString::fromUtf8(o.name), "01");
    // The modules' demo rows, dated in the months before today.
    const schema::DemoCalendar calendar = schema::DemoCalendar::madeOn(BusinessClock::currentDate());
    schema::installDeclaredRows(connection, schema::moduleDeclarations(), true, calendar);
    schema::installDeclaredRows(connection, {&demoChainsDeclaration()}, true, calendar);
    reconcileDemoBankMonth(sql, calendar);
    sql.execute(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('DemoAccountSet', '1')"));
    // Demo rows a later version adds are dated like these.
    sql.execute(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('DemoMonths', ?)"), {QString::number(calendar.months())});
    linkDemoStatementSources(sql);
    seedDemoOperators(sql);
    seedDemoFiles(connection, calendar);
    bookDemoStock(connection);
    // A receipt of the demo waits at the approval desk.
    approval::SeedApprovalDemo(connection, seeded::OperatorLoginId);
    for (const seeded::DemoOperator& o : seeded::DemoOperators)
        if (o.loginId != seeded::OperatorLoginId)
            procedures::setOperatorPassword(connection, o.loginId, procedures::passwordDigest(operatorPassword));
    tx.commit();
}

} // namespace orvia::seed
