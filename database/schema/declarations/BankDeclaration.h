#pragma once
// What paying through the bank adds to an account set: the payment batches
// with their bills, the bank's area codes and the balances the bank
// reported; the batch kinds and their operations.

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

inline constexpr int SupplierBatchObject = 3850;
inline constexpr int ExpenseBatchObject = 3851;
inline constexpr int WageBatchObject = 3852;
inline constexpr int BankRecordsObject = 3853;
inline constexpr int AreaCodesObject = 3854;
inline constexpr int BankLedgerObject = 3855;
// "支付指令提交", "支付指令查询" and "生成支付文件" on a batch.
inline constexpr int BatchSubmitHandle = 3850;
inline constexpr int BatchStateQueryHandle = 3851;
inline constexpr int BatchFileHandle = 3852;

// The head office's two accounts at the bank of the batch files, as the demo
// account set and the bank stand-in beside it both hold them (numbers of 19
// characters: one of the card kind, whose area code sits inside it, one plain).
struct DemoBankAccount {
    const char* accountNo;
    const char* accounts;
    const char* name;
    const char* bank;
    const char* province;
    long long openingFen;
};
inline constexpr DemoBankAccount DemoBankAccounts[] = {
    {"GSGH01", "6222020200012345678", "总公司工行结算户", "中国工商银行北京分行", "北京市", 1000000},
    {"GSGS01", "1001234509000012345", "总公司工行上海户", "中国工商银行上海分行", "上海市", 250000}};
// Payments the demo's bank holds on the Shanghai account, in the order it booked them from the
// account's opening, and which the demo's bank records already hold as imported (so an import of their
// days adds nothing). Times are moved by the demo's calendar, on both sides.
struct DemoBankTransaction {
    const char* drcrf; // the bank's side: "1" money out, "2" money in
    const char* voucher;
    long long fen;
    const char* otherAccounts;
    const char* otherName;
    const char* summary;
    const char* time; // "yyyy-MM-dd HH:mm:ss"
};
inline constexpr const char* DemoBankTransactionAccount = "GSGS01";
inline constexpr DemoBankTransaction DemoBankTransactions[] = {
    {"1", "WY00000101", 120000, "6228480000000009", "上海市电力公司", "电费", "2026-12-21 09:30:00"},
    {"1", "WY00000102", 35050, "6228480000000010", "上海演示物业管理有限公司", "物业费", "2026-12-21 14:05:00"},
    {"1", "WY00000103", 20000, "1001234509000099999", "中国工商银行上海分行营业部", "网银服务费", "2026-12-23 10:12:00"}};
// Where the demo's bank link points: the stand-in the embedded default runs beside the demo.
inline constexpr const char* DemoBankComHost = "127.0.0.1";
inline constexpr int DemoBankComPort = 18590;

const ModuleDeclaration& bankDeclaration();

} // namespace orvia::schema::declarations
