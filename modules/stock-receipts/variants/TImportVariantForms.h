#pragma once
// The import variants of the receipt and the purchase return ("进货导入",
// "进货退回导入"): the bill forms without their product-line pages, for bills
// whose lines another program brings in. What is left of the detail pages
// shows; with none left the detail pane goes, and the running totals too.

#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "modules/stock-receipts/returns/TTBC001_2Form.h"

namespace orvia::modules::stock_receipts {

// Hides the line pages of the list's and the input's details (their first pages).
void HideLinePages(TvqQueryInputForm& form);

class TTBC001_ExForm : public TTBC001Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001_ExForm(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

class TTBC001_2ExForm : public TTBC001_2Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001_2ExForm(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

} // namespace orvia::modules::stock_receipts
