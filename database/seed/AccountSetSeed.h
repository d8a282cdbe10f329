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
inline constexpr const char* SalesInvoice = "TST004";
inline constexpr int SalesInvoiceObject = 2202;
// The sales deliveries' object: the operator may query, add, change and submit them, no more.
inline constexpr int SalesDeliveryObject = 2460;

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
inline constexpr DemoOperator DemoOperators[] = {
    {OperatorLoginId, OperatorEmpNo, "caigou", "采购员", "采购"},
    {3, "0015", "xiaoshou", "销售员", "销售"},
    {4, "0016", "cangku", "仓管员", "库存"},
    {5, "0017", "gongzi", "工资员", "工资"},
};
inline constexpr int SalesOperatorLoginId = 3;
inline constexpr int StockOperatorLoginId = 4;
inline constexpr int PayrollOperatorLoginId = 5;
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
