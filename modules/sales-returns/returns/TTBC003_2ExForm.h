#pragma once
// "销货退回导入": the sales returns as the bills imported from outside software
// are looked at, the return form without its product-line pages.

#include "modules/sales-returns/returns/TTBC003_2Form.h"

namespace orvia::modules::sales_returns {

class TTBC003_2ExForm : public TTBC003_2Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_2ExForm(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

} // namespace orvia::modules::sales_returns
