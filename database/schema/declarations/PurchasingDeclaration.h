#pragma once
// What the purchasing module adds to an account set: the purchase order with
// its lines and states, the purchase plan, the goods requisition, and the least of the receipts
// its relations read.

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The objects of the purchase order and the purchase plan.
inline constexpr int PurchaseOrderObject = 2101;
inline constexpr int PurchasePlanObject = 2102;
inline constexpr int RequisitionObject = 2103;
inline constexpr int RebateBillObject = 2106;
inline constexpr int RebateTransferObject = 2107;
inline constexpr int OrderStateObject = 2110;
// Settling purchases: the purchase invoices and the opening invoices.
inline constexpr int PurchaseInvoiceObject = 2120;
inline constexpr int OpeningInvoiceObject = 2121;
inline constexpr int InvoiceVerificationObject = 2122;
inline constexpr int InvoiceDeclarationObject = 2123;
inline constexpr int InvoiceHandoverObject = 2124;
inline constexpr int RebateVerificationObject = 2125;
inline constexpr int RebatePromiseObject = 2126;
// The storage-place move of goods within a depot.
inline constexpr int StorageMoveObject = 2127;
// The purchase and rebate reports.
inline constexpr int InvoiceBalanceReportObject = 2660;
inline constexpr int InvoiceStatisticsReportObject = 2661;
inline constexpr int InvoiceReportObject = 2662;
inline constexpr int OrderStatisticsReportObject = 2663;
inline constexpr int OrderLineReportObject = 2664;
inline constexpr int PromiseReportObject = 2665;
inline constexpr int PromiseLineReportObject = 2666;
inline constexpr int GrantedRebateReportObject = 2667;
inline constexpr int RebateBalanceReportObject = 2668;
inline constexpr int ReceiptRebateReportObject = 2669;
// The code tables of rebate kinds and rebate types.
inline constexpr int RebateKindObject = 2111;
inline constexpr int RebateTypeObject = 2112;

const ModuleDeclaration& purchasingDeclaration();

} // namespace orvia::schema::declarations
