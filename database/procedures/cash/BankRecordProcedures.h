#pragma once
// The bank's records turned into bank receipts, and their delete, each in one
// transaction on the server.
//
// "BuildBankReceipts;1" (@IDs comma list of TCB013 IDs, @GathPayTypeNo,
// @OtherGathPayClsNo, @MoneyGathPayTypeNo): each money-in record ("借")
// still free is taken by one statement that names its receipt only while it
// names none (so of two clients converting one record one gets it), and
// becomes a waiting bank receipt numbered as bank receipts are, checked as
// the receipts' own save checks them; @Result answers "ID:number" for each
// record, the number empty for one taken meanwhile. Needs
// "新增" on bank receipts.
//
// "RCB013_Bank;1" (@AccountNo, @FromDt): the bank's balance after each record
// of the account from @FromDt on, run on from the balance of the last record
// before it (its opening row's, or nothing), in one statement: "借" adds,
// "贷" takes away, records of one moment in the order they came.
//
// "RegisterBankRecordAccount;1" (@CAUnitNo, @OpenAccountBankName, @Accounts,
// @Used): registers the account number for the outside unit ("WLDW" and the
// next number, the unit's next AccountSn; needs "新增" on its accounts)
// unless an outside unit or an employee holds it already, then gives every
// record naming that number the party holding it. @Result "existed:type:party"
// (existed 1 when nothing was inserted), empty when nothing matched.
//
// "DeleteBankRecords;1" (@IDs): deletes the records, refusing the whole
// delete for one made into a receipt or kept in a saved reconciliation and
// naming the bill or the month.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> bankRecordProcedures();

} // namespace orvia::procedures
