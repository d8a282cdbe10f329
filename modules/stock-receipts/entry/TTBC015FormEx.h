#pragma once
// "出库单" of the menu: the stock-outs waiting for the keeper ("未确认出库单")
// and those he confirmed ("已确认出库单") on two pages, each the stock-out form
// the account set's programs register as "TBC015_1"; without the in/out
// confirmation one list without pages. "退出" of a hosted form closes this one.

#include "modules/stock-receipts/entry/TBillPagesEntryForm.h"

namespace orvia::modules::stock_receipts {

using TStockOutEntryCloseEvent = TEntryFormCloseEvent<0x140F>;

class TTBC015FormEx : public TBillPagesEntryForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC015FormEx(QWidget* parent = nullptr);

    static constexpr int StockOutObject = 3212;
    static constexpr const char* HostedCode = "TBC015_1";

protected:
    TvqQueryInputForm* MakePageForm(QWidget* place) override;
    void PrepareEmbeddedForm(TvqQueryInputForm& form, int page) override;
    void ApplyPagePresets(TvqQueryInputForm& form, int page) override;
};

} // namespace orvia::modules::stock_receipts
