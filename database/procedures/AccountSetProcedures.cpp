/*
 * Fills the process-wide ProcedureRegistry with the procedure definitions of the business areas,
 * on the first call of one function. Each area supplies a maker function that returns a collection
 * of ProcedureDefinition, and the code here runs the makers from top to bottom and moves each
 * definition into the registry. Definitions whose work touches the operators' rights have their
 * body wrapped by changingRights on the way. The bill procedures are the exception, as they are
 * added by a call of their own. A static flag keeps the whole sequence from running again once it
 * has completed.
 */
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/BillProcedures.h"
#include "database/procedures/BillFileProcedures.h"
#include "database/procedures/OperatorAdministration.h"
#include "database/procedures/PresetSchemes.h"
#include "database/procedures/RightsAdministration.h"
#include "database/procedures/RightsApplications.h"
#include "database/procedures/SessionProcedures.h"
#include "database/procedures/SwitchProcedures.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/exchange/OutsideOrigins.h"
#include "database/procedures/help/GuideMarks.h"
#include "database/procedures/help/HelpScripts.h"
#include "database/procedures/stockout/StockOutProcedures.h"
#include "database/procedures/customers/CustomerChecks.h"
#include "database/procedures/customers/CustomerProcedures.h"
#include "database/procedures/documents/DocumentProcedures.h"
#include "database/procedures/documents/WebPublishing.h"
#include "database/procedures/messages/MessageProcedures.h"
#include "database/procedures/messages/OutsidePersonRange.h"
#include "database/procedures/messages/ReminderMessages.h"
#include "database/procedures/messages/NoteProcedures.h"
#include "database/procedures/products/GoodsChecks.h"
#include "database/procedures/products/SerialGroups.h"
#include "database/procedures/purchasing/BillsTaken.h"
#include "database/procedures/purchasing/PurchaseInvoices.h"
#include "database/procedures/purchasing/PurchaseOrders.h"
#include "database/procedures/purchasing/PurchaseReports.h"
#include "database/procedures/purchasing/PlanPrices.h"
#include "database/procedures/purchasing/Requisitions.h"
#include "database/procedures/projects/ServiceDemandProcedures.h"
#include "database/procedures/facilities/FacilityImportProcedures.h"
#include "database/procedures/facilities/FacilityRegistrationProcedures.h"
#include "database/procedures/facilities/FacilityUseProcedures.h"
#include "database/procedures/facilities/MeteringProcedures.h"
#include "database/procedures/bank/BatchProcedures.h"
#include "database/procedures/bank/BankImportProcedures.h"
#include "database/procedures/projects/OpportunityProcedures.h"
#include "database/procedures/reports/CustomReportKinds.h"
#include "database/procedures/reports/FormulaProcedures.h"
#include "database/procedures/reports/ReportProcedures.h"
#include "database/procedures/reports/ReportRightsProcedures.h"
#include "database/procedures/reports/ReportTemplateProcedures.h"
#include "database/procedures/reports/DynamicReportProcedures.h"
#include "database/procedures/sales/ClosedMonths.h"
#include "database/procedures/payroll/IncomeGrant.h"
#include "database/procedures/payroll/IncomePayment.h"
#include "database/procedures/payroll/IncomeSplit.h"
#include "database/procedures/payroll/PayrollChecks.h"
#include "database/procedures/payroll/PayrollReports.h"
#include "database/procedures/payroll/PerformanceChecks.h"
#include "database/procedures/payroll/TaxTable.h"
#include "database/procedures/stock/LendReturnChecks.h"
#include "database/procedures/stock/CostAdjustmentChecks.h"
#include "database/procedures/stock/CostAdjustmentReport.h"
#include "database/procedures/reports/StockStatisticsProcedures.h"
#include "database/procedures/reports/StockBalanceProcedures.h"
#include "database/procedures/sales/DeliveryReleases.h"
#include "database/procedures/sales/PeriodicBills.h"
#include "database/procedures/sales/PriceListProcedures.h"
#include "database/procedures/sales/SalesOrderActions.h"
#include "database/procedures/sales/SalesOrderChecks.h"
#include "database/procedures/contracts/ContractSumChecks.h"
#include "database/procedures/contracts/PlanRowAudit.h"
#include "database/procedures/contracts/EditionAudit.h"
#include "database/procedures/contracts/ContractStatisticsProcedures.h"
#include "database/procedures/expenses/ClaimProcess.h"
#include "database/procedures/expenses/BudgetAdjustments.h"
#include "database/procedures/expenses/BudgetKindLinks.h"
#include "database/procedures/expenses/BudgetProcedures.h"
#include "database/procedures/expenses/ExpenseReports.h"
#include "database/procedures/expenses/BudgetSplit.h"
#include "database/procedures/sales/SalesInvoiceBooks.h"
#include "database/procedures/sales/SalesInvoiceVerification.h"
#include "database/procedures/sales/SalesReports.h"
#include "database/procedures/production/ProductStructure.h"
#include "database/procedures/production/ProductionOrders.h"
#include "database/procedures/production/Scheduling.h"
#include "database/procedures/production/JobTickets.h"
#include "database/procedures/production/MaterialIssues.h"
#include "database/procedures/production/Receipts.h"
#include "database/procedures/production/Stocktakes.h"
#include "database/procedures/production/ProductionReports.h"
#include "database/procedures/production/Apportionment.h"
#include "database/procedures/stockin/StockInProcedures.h"
#include "database/procedures/stockin/OpeningStockProcedures.h"
#include "database/procedures/assets/AssetProcedures.h"
#include "database/procedures/ledger/LedgerProcedures.h"
#include "database/procedures/statements/StatementProcedures.h"
#include "database/procedures/ledger/PostingProcedures.h"
#include "database/procedures/cash/FundBillChecks.h"
#include "database/procedures/cash/PaymentLimits.h"
#include "database/procedures/cash/PaymentMerges.h"
#include "database/procedures/cash/CounterpartReceipts.h"
#include "database/procedures/cash/PayPlanAffirms.h"
#include "database/procedures/cash/PaymentSplits.h"
#include "database/procedures/cash/VoucherPrintPermits.h"
#include "database/procedures/cash/ReconciliationProcedures.h"
#include "database/procedures/cash/BankRecordProcedures.h"
#include "database/procedures/cash/AccountKeepers.h"
#include "database/procedures/cash/TransferChecks.h"
#include "database/procedures/cash/FundKindProcedures.h"
#include "database/procedures/cash/DutyCentreProcedures.h"
#include "database/procedures/cash/FundReportProcedures.h"
#include "database/procedures/cash/InternalSettlements.h"
#include "database/procedures/cash/WorkingCapitalProcedures.h"

namespace orvia::procedures {

// Call this before a procedure is looked up in the registry, since the makers run here and not at
// program start. The first call does all the work and returns only after the last group has been
// handed over; later calls find the static set and do nothing. A new group needs its header above
// and its maker in one of the loops below, as including the header alone registers nothing. The
// choice of loop matters, because one of them changes the bodies it registers.
void registerAccountSetProcedures()
{
    // The language runs the initializer of a function-local static once, even with several threads
    // calling: the others wait until it ends, so none returns with the registry half filled. If a
    // maker throws, the static stays uninitialized and the next call starts again from the first
    // list, while nothing here takes back the definitions already handed over. A maker must not
    // call registerAccountSetProcedures itself, because entering the initializer again from the
    // same thread is undefined behaviour.
    static const bool once = [] {
        // The braces form an initializer list of function pointers, so every maker named in it
        // must have the same signature; one that differs fails to compile and needs a loop of its
        // own. The outer loop calls each maker once, and the inner loop moves its definitions out
        // one by one: a maker that returns three gives three registrations, one that returns none
        // gives none. The returned collection lives until its inner loop ends, so moving from its
        // elements is fine. A maker named twice would have its definitions registered twice.
        for (auto make : {numberingProcedures, loginProcedures, rightsProcedures, poolProcedures,
                          currentAccountProcedures, billStateProcedures, flowProcedures, approvalProcedures,
                          sessionProcedures, formProcedures, configProcedures, constrainProcedures,
                          menuProcedures, treePathProcedures, voucherProcedures, recordUsageProcedures, companyOpeningProcedures, staffMessageProcedures,
                          switchProcedures, baseDataCopyProcedures,
                          presetSchemeProcedures, blockingProcedures, stockBillProcedures,
                          planPriceProcedures, customerCheckProcedures, customerProcedures, goodsCheckProcedures, serialGroupProcedures,
                          salesOrderCheckProcedures, salesOrderActionProcedures, priceListProcedures, closedMonthProcedures, billTakenProcedures, indirectReturnProcedures,
                          approvalSetupProcedures, reportProcedures, formulaProcedures, reportStoreProcedures, reportRightsProcedures, reportTemplateProcedures, dynamicReportProcedures, customReportKindProcedures, salesReportProcedures, salesInvoiceBookProcedures,
                          salesInvoiceVerificationProcedures,
                          contractSumProcedures,
                          planRowAuditProcedures,
                          editionAuditProcedures,
                          fundBillCheckProcedures,
                          paymentLimitProcedures,
                          paymentSplitProcedures,
                          paymentMergeProcedures,
                          counterpartReceiptProcedures,
                          payPlanAffirmProcedures,
                          voucherPrintProcedures,
                          reconciliationProcedures,
                          bankRecordProcedures,
                          workingCapitalProcedures,
                          accountKeeperProcedures,
                          transferProcedures,
                          fundKindProcedures,
                          dutyCentreProcedures,
                          fundReportProcedures,
                          internalSettlementProcedures,
                          claimProcedures,
                          budgetProcedures,
                          budgetAdjustmentProcedures,
                          budgetSplitProcedures,
                          budgetKindLinkProcedures,
                          expenseReportProcedures,
                          printPermitProcedures, outsideOriginProcedures, messageProcedures, outsidePersonProcedures, reminderMessageProcedures, noteProcedures,
                          billFileProcedures, helpScriptProcedures, guideMarkProcedures, incomeGrantProcedures, incomePaymentProcedures, payrollCheckProcedures, payrollReportProcedures, performanceProcedures, taxTableProcedures, incomeSplitProcedures, documentProcedures, docReminderProcedures, webPublishingProcedures})
            for (ProcedureDefinition& def : make()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // These two groups are registered with their bodies as made, unlike the rights groups that
        // follow. A procedure that comes to write what the data server keeps of the operators'
        // rights belongs in the next list instead, since nothing in this loop wraps its body.
        for (auto make : {rightsReadingProcedures, operationProcedures})
            for (ProcedureDefinition& def : make()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // What these write is what the data server keeps of the operators' rights.
        for (auto make : {rightsAdministrationProcedures, operatorAdministrationProcedures, rightsApplicationProcedures,
                          operatorRightRowsProcedures, billKindSettingsProcedures})
            for (ProcedureDefinition& def : make()) {
                // The body is moved into changingRights and the result takes its place in the same
                // definition, so the registry only gets the wrapped form and a caller that finds
                // the procedure there cannot reach the plain one. The wrapping covers every
                // definition of the five makers in this list, whatever the single procedure does,
                // so adding a maker here changes the behaviour of its whole group.
                def.body = changingRights(std::move(def.body));
                // This has to come after the wrapping: once the definition is moved away, def
                // holds only a moved-from value, and a change to its body would no longer reach
                // the registry.
                ProcedureRegistry::instance().registerProcedure(std::move(def));
            }
        // Called for its own effect, with no definitions handed back to loop over. A wrapper or
        // check added to the loops in this function would therefore not reach the bill procedures.
        registerBillProcedures();
        // A single maker needs only the inner loop. The makers that stand alone like this one are
        // not tied to the signature shared by a braced list, and their definitions reach the
        // registry in the same way, with the body unchanged.
        for (ProcedureDefinition& def : stockInProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        for (ProcedureDefinition& def : openingStockProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        for (ProcedureDefinition& def : assetProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The sales deliveries' releases book stock through the bill procedures above.
        for (ProcedureDefinition& def : deliveryReleaseProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        for (ProcedureDefinition& def : periodicBillProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // Five makers share this list, so the outer loop runs five times, in the order written:
        // all definitions of the purchase orders are registered before the requisitions are made,
        // and the reports come last.
        for (auto make : {purchaseOrderProcedures, requisitionProcedures, planConfirmationProcedures, purchaseInvoiceProcedures,
                          purchaseReportProcedures})
            for (ProcedureDefinition& def : make()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // Each maker is called just before its own definitions are registered, not all four up
        // front. If the third one throws, the first two groups are already in the registry and the
        // fourth has not been made.
        for (auto make : {productStructureProcedures, productionOrderProcedures, schedulingProcedures, jobTicketProcedures})
            for (ProcedureDefinition& def : make()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // From here to the production reports each maker has its own statement, run in the order
        // written. Joining them into one list would keep that order, but would require them all to
        // have the same type.
        for (ProcedureDefinition& def : materialIssueProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        for (ProcedureDefinition& def : receiptProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        for (ProcedureDefinition& def : stocktakeProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        for (ProcedureDefinition& def : apportionmentProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        for (ProcedureDefinition& def : productionReportProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The depots' confirmation of stock-out bills.
        for (ProcedureDefinition& def : stockOutProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The refusal of a stock cost adjustment of products already adjusted in its period.
        for (ProcedureDefinition& def : costAdjustmentCheckProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The stock cost adjustment report's lines with what they replace.
        for (ProcedureDefinition& def : costAdjustmentReportProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The stock statistics reports' lines.
        for (ProcedureDefinition& def : stockStatisticsProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The stock balance reports' rows and the receipts of a stock's age.
        for (ProcedureDefinition& def : stockBalanceProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The contract statistics reports' contracts.
        for (ProcedureDefinition& def : contractStatisticsProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The closing and reopening of service demands.
        for (ProcedureDefinition& def : serviceDemandProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The opportunities' guard, closing and cycles.
        for (ProcedureDefinition& def : opportunityProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The general ledger's closed months, voucher checks and state marks.
        for (ProcedureDefinition& def : ledgerProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The financial statements valued from the ledger.
        for (ProcedureDefinition& def : statementProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The metering bills' checks and the marks of their lines carried into service income bills.
        for (ProcedureDefinition& def : meteringProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // What facilities have lent, written only here.
        for (ProcedureDefinition& def : facilityUseProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        for (ProcedureDefinition& def : facilityRegistrationProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // Registered with the body as made, like the facility registrations before it. Nothing is
        // shared between the two loops but the registry, so either can be moved without touching
        // the other's definitions.
        for (ProcedureDefinition& def : facilityImportProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // Posting business bills to vouchers: modes, the voucher builder and the check of a voucher's bills.
        for (ProcedureDefinition& def : postingProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The payment batches and their bills, written only here.
        for (ProcedureDefinition& def : payBatchProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The bank's transactions added to the bank records once each.
        for (ProcedureDefinition& def : bankImportProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // The value itself is not used; it only gives the static something to be initialized with.
        // Reaching this line is what marks the registration as done, so a group added to the
        // function has to stand above it. The cast to void after the lambda keeps the compiler
        // from warning about an unused variable.
        return true;
    }();
    (void)once;
}

} // namespace orvia::procedures
