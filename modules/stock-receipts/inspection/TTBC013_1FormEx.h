#pragma once
// "入库质检单" of the menu: the stock-ins still to be confirmed ("未确认入库单"),
// those waiting for their inspection ("未检验单据") and the inspected ones
// ("已检验单据"), each page an inspection list of its own offering only what
// can be done to its bills. "退出" of a page closes this form.

#include "modules/stock-receipts/entry/TBillPagesEntryForm.h"

namespace orvia::modules::stock_receipts {

class TTBC013_1Form;

class TTBC013_1FormEx : public TBillPagesEntryForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC013_1FormEx(QWidget* parent = nullptr);

    static constexpr int InspectionObject = 3247;
    // The hosted form of a page (0 unconfirmed, 1 uninspected, 2 inspected), none before its first visit.
    TTBC013_1Form* PageForm(int page) const;

protected:
    TvqQueryInputForm* MakePageForm(QWidget* place) override;
    void PrepareEmbeddedForm(TvqQueryInputForm& form, int page) override;
    void ApplyPagePresets(TvqQueryInputForm& form, int page) override;
};

} // namespace orvia::modules::stock_receipts
