#pragma once
// "商品库位关联刷新": asks once shown whether to rebuild the default storage
// place of every company's depot and product from where the stock-in bills
// put them, then does it and closes.

#include "framework/forms/TvqDialog.h"

namespace orvia::modules::inventory_reports {

class TDlgMerDeposiRelaRefurbish : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDlgMerDeposiRelaRefurbish(QWidget* parent = nullptr);

    // The question, the refresh and its answer; the dialog closes after.
    void Run();

protected:
    void FormShow() override;
};

} // namespace orvia::modules::inventory_reports
