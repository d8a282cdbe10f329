#pragma once
// What a contract (TBC046) still leaves to the bills made from it, leaving
// out one bill (the one being saved), and what taking goods from it does to
// its party.

#include "platform/core/Currency.h"

#include <QString>

namespace orvia {
class TADOConnection;
class TDataSet;
}

namespace orvia::checks {

// A sales contract ("TBC046_3"): its amount less what the deliveries' lines and
// the service income lines made from it sold.
Currency GetContractUnsoldSum(TADOConnection& connection, const QString& contractNo, const QString& exceptBillNo);
// A purchase contract ("TBC046_1"): its amount less the lines of the goods
// receipts made from it; nothing for a contract not found.
Currency GetContractUnreceivedSum(TADOConnection& connection, const QString& contractNo, const QString& exceptBillNo);
// Inside a bill's save: queues `procedure` ("ContractOpenSum;1" for a sales
// contract, "ContractUnreceivedSum;1" for a purchase contract) with the sum of
// the lines' TxSum, so that the server locks the contract and refuses the save
// when bills saved meanwhile by other clients leave less than that.
void RecheckContractOpenSum(TADOConnection& connection, const QString& procedure, const QString& contractNo, const QString& billNo,
                            TDataSet& lines);
// A contract's amount less the receipts made for it (by its bill number),
// this receipt left out; nothing for a contract not found.
Currency GetContractUnsettledSum(TADOConnection& connection, const QString& contractBillNo, const QString& exceptReceiptNo);
// A plan row's amount (the contract by its number, the row by its mark) less
// the receipts linked to it, this receipt left out; nothing for a row not found.
Currency GetPlanUngatheredSum(TADOConnection& connection, const QString& exceptReceiptNo, const QString& contractNo, int rowMark);
// The contract number (ContractNo) of the contract bill; empty when there is none.
QString GetContractNoOfBill(TADOConnection& connection, const QString& contractBillNo);
// A contract is paid either directly or through payment applications, never both. Operation 1 (about to apply):
// whether no payment was made for the contract without an application; any other (about to pay directly or link
// payments): whether the contract has no payment application.
bool ContractHasNoPendingPayApply(TADOConnection& connection, const QString& contractNo, int operation);
// A contract's amount less what the expense claims of its number claimed; nothing for another kind or a contract
// not found.
Currency GetContractUnclaimedSum(TADOConnection& connection, const QString& contractKind, const QString& contractBillNo);
// Whether the change of the contract's table (its edition `editionSn`, from 1) was audited.
bool IsContractChangeAudited(TADOConnection& connection, const QString& kind, const QString& contractBillNo, const QString& tableMark, int editionSn);
// The change in words: its reason, who put it in and when, and whether (by whom, when) it was audited; empty for
// an edition that is not there.
QString GetContractChangeInfo(TADOConnection& connection, const QString& kind, const QString& contractBillNo, const QString& tableMark, int editionSn);
// A unit registered as a customer only (type 1) becomes customer and supplier
// (type 3), since goods are now bought from it; other types stay. Runs inside
// the caller's operation.
void PromoteExteriorUnitType(TADOConnection& connection, const QString& unitNo);

} // namespace orvia::checks
