#pragma once
// The rows of a batch's payment file as the account set holds them: its
// bank payments (paid from the batch's account) and transfers, each found
// by its own kind and number, with the area codes loaded once per file.

#include "modules/bank/files/PayFile.h"

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::bank {

// The payee accounts of outside units, employees and companies (AccountNo, Accounts, Bank, BankKind), as
// a subquery. A payment names its payee's account by code or by the number typed.
QString PayeeAccountsSql();

// The bills of the batch itself, one row each (what is sent to the bank).
std::vector<PayFileRow> LoadPayFileRows(TADOConnection& connection, const QString& batchKind, const QString& batch);

// What the batch's file pays and in which layout: a supplier batch its bills;
// an expense batch the employees' payments merged into its payment, a wage
// batch its payments ("报销"); either, when its first payment pays a wage
// payment, the employees of the wage payments into their wage accounts
// ("工资").
struct PayFileLines {
    std::vector<PayFileRow> rows;
    PayFileLayout layout;
};
PayFileLines LoadPayFileLines(TADOConnection& connection, const QString& batchKind, const QString& batch);
PayFilePlaces LoadPayFilePlaces(TADOConnection& connection);

} // namespace orvia::modules::bank
