#pragma once
// Paying a contract from one of its plan rows or payment stages: a payment
// application for what is left of the row, or a cash or bank payment of it.

#include "platform/core/Currency.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace orvia {
class TDataSet;
class TvqDM;
class TvqBaseInputForm;
class TvqDialog;
}

namespace orvia::modules::cash {
class IFundBillForm;
struct TFundBillSource;
}

namespace orvia::modules::contracts {

// Whether the operator may enter new bills of `kind` (its append right): a bill made from a contract for one who
// may not would open empty.
bool OperatorMayAppend(TvqDM* dataModule, const QString& kind);

// A new application in the application form (made into `form` on first use) filled from the contract row of
// `source` (ComNo, ExteriorUnitNo, OperationDeptNo, OperationEmpNo, BlKindNo, BlNo, ContractNo) asking for its
// `sumField`; a source that carries a stage's RowMark links the application to that stage. The operator who may
// not add applications is told so and nothing is made; false then, or when the module is not installed.
bool AppendPaymentApplyFromContract(std::unique_ptr<TvqBaseInputForm>& form, TDataSet& source, const QString& sumField, const QString& dateField,
                                    QWidget* owner);

// The payment source of a contract row (as above) for `sum`, settling the row of that mark; the pay type follows
// the contract's kind ("2" purchase, "3" expense).
cash::TFundBillSource PaymentSourceOf(TDataSet& contractRow, const Currency& sum, int rowMark);
// "付款": the payment of the source in the cash or bank payment form, the user choosing which.
cash::IFundBillForm* CreatePaymentFromPlan(const cash::TFundBillSource& source, QWidget* owner,
                                           const std::function<int(TvqDialog&)>& askMedium = {});

} // namespace orvia::modules::contracts
