#pragma once
// "选择合同进货商品明细": the purchase contracts a goods receipt is made from,
// approved, active, not wholly received and with goods lines or receipts
// allowed by their class; below the current one its goods lines with what is
// still to receive of each, unticked. A contract of a class with goods lines
// needs a ticked line; one without may be taken with no line.

#include "modules/purchasing/picking/TContractLinesDialog.h"

namespace orvia::modules::purchasing {

class TTBC046ImportDialog : public TContractLinesDialog {
    Q_OBJECT
public:
    explicit TTBC046ImportDialog(QWidget* parent = nullptr);
};

} // namespace orvia::modules::purchasing
