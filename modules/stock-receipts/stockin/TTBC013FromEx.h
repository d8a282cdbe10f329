#pragma once
// "入库单" of the menu: the stock-ins waiting for the keeper ("未确认入库单")
// and those he confirmed ("已确认入库单") on two pages; without the in/out
// confirmation one list without pages. "退出" of a hosted form closes this one.

#include "modules/stock-receipts/entry/TBillPagesEntryForm.h"

namespace orvia::modules::stock_receipts {

class TTBC013Form;

using TStockInEntryCloseEvent = TEntryFormCloseEvent<0x14EF>;

class TTBC013FromEx : public TBillPagesEntryForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC013FromEx(QWidget* parent = nullptr);

    static constexpr int StockInObject = 3211;
    // The hosted form of a page (0 waiting, 1 confirmed), none before the page's first visit.
    TTBC013Form* PageForm(int page) const;
    // The one form without pages.
    TTBC013Form* SingleForm() const;

protected:
    TvqQueryInputForm* MakePageForm(QWidget* place) override;
    void PrepareEmbeddedForm(TvqQueryInputForm& form, int page) override;
    void ApplyPagePresets(TvqQueryInputForm& form, int page) override;
};

} // namespace orvia::modules::stock_receipts
