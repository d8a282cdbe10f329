#pragma once
// The fund routines other bills use to make, confirm and delete receipts:
// a receipt filled from a source bill in its own form (cash or bank, as the
// user chooses), the confirmation or its cancellation of one receipt by
// number, and its delete, each through the receipt's own form so that its
// checks and questions apply.

#include "modules/cash/routines/FundBillMakers.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace orvia {
class TForm;
class TvqDialog;
} // namespace orvia

namespace orvia::modules::cash {

class IFundBillForm;
class TTCB001_CashForm;

// What a source bill hands its new receipt: by default a receivable ("1").
struct TReceiptSource : TFundBillSource {
    TReceiptSource() { gathPayType = QStringLiteral("1"); }
};

// "请选择收款方式": "TCB001_1" (cash) or "TCB001_2" (bank), empty when cancelled.
QString ChooseReceiptKind(QWidget* owner, const std::function<int(TvqDialog&)>& run = {});

// A new receipt of `kind` in its form (made here, or `form` when it is of that
// kind already), filled from the source and left in its input dialog for the
// user to complete and save; `listener` is told of the save.
TTCB001_CashForm* CreateReceiptFromSource(std::unique_ptr<TTCB001_CashForm>& form, const QString& kind, const TReceiptSource& source,
                                          QWidget* listener);

// The receipt of `kind` made from the source in a form of its own, which ends after its save and tells
// `caller` (the maker the fund routines hold for receipts); null when the form could not start it.
IFundBillForm* MakeReceiptFromSource(const QString& kind, const TFundBillSource& source, QWidget* caller);

// The receipt's own form, made invisibly on `panel`: it confirms (or cancels
// the confirmation of) the receipt of the number, or deletes it; the answer
// is whether that went through. `prepare` sees the form first (tests answer
// its dialogs there).
bool ConfirmCashBankBill(bool confirm, const QString& kind, const QString& billNo, QWidget* panel,
                         const std::function<void(TTCB001_CashForm&)>& prepare = {});
bool DeleteReceiptThroughForm(const QString& kind, const QString& billNo, QWidget* panel,
                              const std::function<void(TTCB001_CashForm&)>& prepare = {});

} // namespace orvia::modules::cash
