#pragma once
// "销货导入": the sales deliveries as the bills imported from outside
// software are looked at, the delivery form without its product-line pages:
// the list's pages show what else the bill has, or the detail pane goes.

#include "modules/sales-deliveries/deliveries/TTBC003Form.h"

namespace orvia::modules::sales_deliveries {

// A sales bill's form as the imported bills are looked at: without its product-line pages, the list's
// other pages in their place, or no detail pane when there are none.
void ShowWithoutLinePages(TvqQueryInputForm& form);

class TTBC003_ExForm : public TTBC003Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_ExForm(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

} // namespace orvia::modules::sales_deliveries
