#pragma once
// The rows a new account set needs so that its operators can log in and its
// rights, numbering and log procedures have something to answer: the super
// user (LoginID 1) and one ordinary operator, their employees and password
// verifiers, the ordinary operator's rights and restriction on one bill kind,
// and every row the modules declare (database/schema/ModuleDeclarations.h).

#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::seed {

struct SeedOptions {
    // Passwords of the two operators as typed; the seed stores only verifiers.
    QString superUserPassword = QStringLiteral("admin");
    QString operatorPassword = QStringLiteral("123456");
    // A demo account set (the first run's): help capture may run its operations.
    bool demo = false;
};

// What the seed puts in, for callers and tests that rely on it.
namespace seeded {
inline constexpr int SuperUserLoginId = 1;
inline constexpr int OperatorLoginId = 2;
inline constexpr const char* SuperUserEmpNo = "0001";
inline constexpr const char* OperatorEmpNo = "0002";
// Bill kinds the system module declares: the operator holds rights on the first only.
inline constexpr const char* PurchaseReceipt = "TBC001";
inline constexpr int PurchaseReceiptObject = 2201;
inline constexpr int ExpenseClaimObject = 3701;
inline constexpr const char* SalesInvoice = "TST004";
inline constexpr int SalesInvoiceObject = 2202;
// The sales deliveries' object: the operator may query, add, change and submit them, no more.
inline constexpr int SalesDeliveryObject = 2460;
// The people of customers and suppliers, and the short messages they send in.
inline constexpr int OutsidePersonObject = 1542;
inline constexpr int IncomingSmsObject = 4405;
// The contracts' objects: purchase and sales.
inline constexpr int PurchaseContractObject = 3408;
inline constexpr int ExpenseContractObject = 3409;
inline constexpr int SalesContractObject = 3410;
// The contracts' payment and receipt plans kept in place from the payment picker (page "SFKJH").
inline constexpr int ContractPlanPageObject = 3355;
// The cash and bank receipts.
inline constexpr int CashReceiptObject = 2980;
inline constexpr int BankReceiptObject = 2981;
// The monthly stock costing ("成本计算") and the companies' cost settings.
inline constexpr int StockCostingObject = 2960;
inline constexpr int CostSettingsObject = 2964;

// A demo account set has one operator for each area, holding the rights to
// finish its flow: every operation of the objects filed in the area's system
// (the stock keeper: the stock bills of the goods system), the steps of their
// bills' approval and the operations of their bills' tabs. All start with the
// ordinary operator's password.
struct DemoOperator {
    int loginId;
    const char* empNo;
    const char* code; // what he logs in with
    const char* name;
    const char* area;
};
// The help editor writes the windows' help rows and dictionary (object 4510's
// right) and looks at the windows whose help the demo has.
inline constexpr int HelpEditorLoginId = 9;
inline constexpr DemoOperator DemoOperators[] = {
    {OperatorLoginId, OperatorEmpNo, "caigou", "采购员", "采购"},
    {3, "0015", "xiaoshou", "销售员", "销售"},
    {4, "0016", "cangku", "仓管员", "库存"},
    {5, "0017", "wenyuan", "文员", "消息"},
    {6, "0018", "zichan", "资产管理员", "固定资产"},
    {7, "0019", "chuna", "出纳员", "资金"},
    {HelpEditorLoginId, "0021", "bangzhu", "帮助编辑员", "帮助"},
    {34, "0034", "kuaiji", "会计", "总账"},
    {35, "0035", "zhuguan", "会计主管", "总账"},
    {8, "0020", "gongzi", "工资员", "工资"},
    {12, "0024", "shengchan", "生产计划员", "生产"},
    {10, "0022", "baoxiao", "报销员", "费用"},
    {14, "0026", "wendang", "文档管理员", "文档"},
    {11, "0023", "kefu", "客服员", "客户服务"},
    {13, "0025", "hetong", "合同管理员", "合同"},
    {15, "0027", "sheshi", "设施管理员", "设施"},
};
inline constexpr int SalesOperatorLoginId = 3;
inline constexpr int StockOperatorLoginId = 4;
// The office clerk holds the messages' rights alone.
inline constexpr int MessagesOperatorLoginId = 5;
// The asset keeper keeps company 01's fixed assets, whose books open on the first of the month two months back.
inline constexpr int AssetsOperatorLoginId = 6;
inline constexpr const char* AssetsCompany = "01";
// The cashier pays the suppliers' goods receipts from their payments tab.
inline constexpr int CashierLoginId = 7;
// The ledger's two accountants: one enters vouchers, the other checks and posts them
// (nobody checks his own voucher).
inline constexpr int AccountantLoginId = 34;
inline constexpr int ChiefAccountantLoginId = 35;
// The payroll clerk registers, grants and pays the incomes.
inline constexpr int PayrollOperatorLoginId = 8;
// The production planner makes the orders, keeps their material lists, schedules them and issues the job tickets.
inline constexpr int ProductionOperatorLoginId = 12;
// The claims clerk enters and submits the expense claims of his department;
// what their budget does not carry the chief accountant approves.
inline constexpr int ClaimsOperatorLoginId = 10;
// The document keeper writes, publishes and files the company's documents:
// he manages the demo's whole document catalogue.
inline constexpr int DocumentsOperatorLoginId = 14;
// The service clerk takes the customers' service demands, gives their tasks, registers the work,
// closes them and makes the return visits, on the equipment of the ledger.
inline constexpr int ServiceOperatorLoginId = 11;
// The contract manager registers, changes and follows the contracts of every kind, delivers their goods and
// receives on their receipt plans.
inline constexpr int ContractsOperatorLoginId = 13;
// The facility keeper lends the facilities to the staff and takes them back, keeps their kinds (deleting none) and
// bills the customers' meter readings into service income.
inline constexpr int FacilitiesOperatorLoginId = 15;
} // namespace seeded

// Fills an account set that has no operator yet; returns false (changing
// nothing) when it has one. One transaction.
bool seedAccountSet(db::Connection& connection, const SeedOptions& options = {});

// Makes a seeded account set a demo one: the modules' demo rows on the
// calendar of today, the demo operators with their rights and password, the
// stock their bills book, the files and remarks on some of them and the
// approval waiting at the desk. The seed runs it
// for a demo; a test of the demo runs it on the seeded set it starts from.
void seedDemo(db::Connection& connection, const QString& operatorPassword = SeedOptions().operatorPassword);

} // namespace orvia::seed
