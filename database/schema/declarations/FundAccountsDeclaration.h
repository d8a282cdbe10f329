#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The objects of the company's accounts: the accounts, their types and their keepers, and
// the accounts of outside units and of employees; the transfers between the
// company's accounts.
inline constexpr int CompanyAccountObject = 3860;
inline constexpr int AccountTypeObject = 3861;
inline constexpr int AccountKeeperObject = 3862;
// The keepers listed by account.
inline constexpr int AccountKeeperByAccountObject = 3863;
inline constexpr int UnitAccountObject = 3864;
inline constexpr int EmployeeAccountObject = 3865;
inline constexpr int FundTypeObject = 3866;
// The four transfers between the company's own accounts.
inline constexpr int WithdrawalObject = 3870;
inline constexpr int BankTransferObject = 3871;
inline constexpr int CashHandOverObject = 3872;
inline constexpr int CashDepositObject = 3873;

// The company's bank and cash accounts with their types and keepers, filed
// under "资金管理", and the demo's account types and keepers.
const ModuleDeclaration& fundAccountsDeclaration();

} // namespace orvia::schema::declarations
