#pragma once
// "选择合同销货商品明细": the sales contracts a delivery is made from, approved,
// active, not sold in full and with goods lines or deliveries allowed by their
// class; below the current one its goods lines with what is still to deliver
// of each, unticked. A contract of a class with goods lines needs a ticked
// line; one without may be taken with no line.

#include "modules/purchasing/picking/TContractLinesDialog.h"

namespace orvia::modules::purchasing {

class TTBC046_3ImportDialog : public TContractLinesDialog {
    Q_OBJECT
public:
    explicit TTBC046_3ImportDialog(QWidget* parent = nullptr);
};

} // namespace orvia::modules::purchasing
