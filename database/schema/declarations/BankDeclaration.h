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
// Where the demo's bank link points: the stand-in the embedded default runs beside the demo.
inline constexpr const char* DemoBankComHost = "127.0.0.1";
inline constexpr int DemoBankComPort = 18590;

const ModuleDeclaration& bankDeclaration();

} // namespace orvia::schema::declarations
