#pragma once
// "查询合同服务收入明细": the approved, active service contracts with service
// lines not yet charged in full, and below the current one those lines with
// the quantity and amount still open. A service income bill is made from the
// contract and its ticked lines, dated as the first ticked line is due.

#include "modules/purchasing/picking/TContractLinesDialog.h"

#include <optional>

namespace orvia {
class DateTime;
}

namespace orvia::modules::purchasing {

class TTBC046_FWImportDialog : public TContractLinesDialog {
    Q_OBJECT
public:
    explicit TTBC046_FWImportDialog(QWidget* parent = nullptr);
    // The day the first ticked line is due, where it has one.
    std::optional<DateTime> FirstLineDate();
};

} // namespace orvia::modules::purchasing
