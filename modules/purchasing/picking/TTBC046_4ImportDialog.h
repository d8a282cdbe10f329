#pragma once
// "选择领用商品明细": the approved, active contracts of goods or service whose
// class has material lines or requisitions, and below the current one their
// lines with what is still to take of each. A requisition is made from the
// contract and its ticked lines.

#include "modules/purchasing/picking/TContractLinesDialog.h"

namespace orvia::modules::purchasing {

class TTBC046_4ImportDialog : public TContractLinesDialog {
    Q_OBJECT
public:
    explicit TTBC046_4ImportDialog(QWidget* parent = nullptr);
};

} // namespace orvia::modules::purchasing
