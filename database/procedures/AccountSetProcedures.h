#pragma once
// The stored procedures of an account set, registered by name in the process's
// procedure registry (found with or without ";1"): numbering ("GetBillNoForNew",
// "GetBillNoForSave", "GetIncNumber"), login and rights ("LoginVerify;1",
// "GetObjectList;1" ... "GetStartTimeList;1"), the receivables-and-payables
// pool ("CA_Etner;1", "CA_Update;1", "CA_Delete;1") and the operation log
// ("RAS060;1"), and the approvers of a bill's operations
// ("GetObjectAllOperatorEmpList") and the bills whose approval may be taken
// back ("RAW024"), and the older approval engine ("Paw_InsertExamineOrder;1",
// "Paw_Examine;1"). They run on the caller's connection, inside its transaction.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

// Registers them all (once; later calls change nothing). Called at start-up by
// every program that runs account-set requests.
void registerAccountSetProcedures();

std::vector<ProcedureDefinition> numberingProcedures();
std::vector<ProcedureDefinition> loginProcedures();
std::vector<ProcedureDefinition> rightsProcedures();
std::vector<ProcedureDefinition> poolProcedures();
// A bill's pool entry (TCC010) made, or kept with its time of change renewed: its entry number; and taken out.
QString enterBillPool(db::Connection& connection, const QString& blKindNo, const QString& blNo);
void removeBillPool(db::Connection& connection, const QString& blKindNo, const QString& blNo);
// The current accounts': automatic matching ("CAAutoVerify;1"), a bill's
// entries taken out of their verifications ("CA_CancelVerify"), a customer's
// credit standing ("checkcreditstanding") and "GetTotal".
std::vector<ProcedureDefinition> currentAccountProcedures();
// Who approves each listed bill of a kind now ("GetBlStateData").
std::vector<ProcedureDefinition> billStateProcedures();
// Print permits taken by a print job, its print records, the permits given back
// and granted ("ClaimPrintPermits", "ConfirmPrint", "ReleasePrintPermits",
// "GrantPrintAdmissions").
std::vector<ProcedureDefinition> printPermitProcedures();
// The operation nodes of the objects a flow chart shows ("GetFlowLine").
std::vector<ProcedureDefinition> flowProcedures();
std::vector<ProcedureDefinition> approvalProcedures();
// The forms' own: the operation bar layout of an object.
std::vector<ProcedureDefinition> formProcedures();
// "CheckConstrain;1": the operator's restrictions on one record.
std::vector<ProcedureDefinition> constrainProcedures();
// The configuration texts of TAS007: read ("RAS007_2") and write ("RAS007_1").
std::vector<ProcedureDefinition> configProcedures();
// The main window's: the objects of the operator's started systems and the
// check behind every opening of an object.
std::vector<ProcedureDefinition> menuProcedures();
// The paths of a code tree after a row was added or moved ("UpdateTreePath;1").
std::vector<ProcedureDefinition> treePathProcedures();
// The number of a new voucher in its company, type and month ("GetVoucherSn;1").
std::vector<ProcedureDefinition> voucherProcedures();
// The organisation's server checks: records still named elsewhere, company openings.
std::vector<ProcedureDefinition> recordUsageProcedures();
std::vector<ProcedureDefinition> companyOpeningProcedures();
std::vector<ProcedureDefinition> staffMessageProcedures();
// The planned prices of products in depots on a date.
std::vector<ProcedureDefinition> planPriceProcedures();
// The settings of a bill kind, saved in one call ("SaveBillKindSettings").
std::vector<ProcedureDefinition> billKindSettingsProcedures();
// The approval set-up's writes of flows, levels and who may register changes
// ("SaveExamineFlow", "DeleteExamineFlow", "SaveExamineLevel", "SaveExamineEditRights").
std::vector<ProcedureDefinition> approvalSetupProcedures();
// Basic data copied from another account set of the server ("CopyBaseData").
std::vector<ProcedureDefinition> baseDataCopyProcedures();
// The blocking monitor's lists and the end of a blocking backend
// ("DbBlockingProcesses;1", "DbLockedObjects;1", "DbKillProcess;1").
std::vector<ProcedureDefinition> blockingProcedures();
// Stock bills made from a source bill and taken back ("RBC013_BillConvert",
// "RBC015_BillConvert", "OutIn_BillConvert", "RBC013_BillDelete",
// "RBC015_BillDelete", "OutIn_BillDelete"): the source lines still to be
// moved are those of the views VBC013_05 and VBC015_05.
std::vector<ProcedureDefinition> stockBillProcedures();

} // namespace orvia::procedures
