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

const ModuleDeclaration& bankDeclaration();

} // namespace orvia::schema::declarations
