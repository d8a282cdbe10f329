#pragma once
// The sample kinds of the import dialogs' tests: orders (ImpOrder, rows
// ImpOrderRow with their rebates ImpOrderRebate) of the kinds TST004 and
// TBC001, and a receipt (ImpReceipt, rows ImpReceiptRow, rebates
// ImpReceiptRebate) whose rule is of kind TBC001. The ordinary operator may
// see orders of companies 01 and 02 as TST004 and of 01 as TBC001, and may
// take into receipts only what belongs to company 01.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/forms/TRule.h"

#include <functional>

namespace orvia {
class TvqImportDialog;
}

namespace orvia::samples {

void createImportKinds(const std::function<void(const QString&)>& exec);

// A new receipt: its master appended, no rows yet.
struct SampleReceipt {
    explicit SampleReceipt(TADOConnection& connection);
    TADODataSet master, detail, rebates;
    TRule rule;
};

// The fields and lists of the import of orders into the receipt.
void configureOrderImport(TvqImportDialog& dialog, SampleReceipt& receipt);

} // namespace orvia::samples
