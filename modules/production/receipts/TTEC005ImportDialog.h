#pragma once
// "从排产单转入" of the finished-goods receipt: the scheduling bills that are
// ready and not completed with what of them is still to be received; the
// chosen bill's product becomes a receipt line of that quantity.

#include "modules/production/materials/TSourceBillImportDlg.h"


namespace orvia::modules::production {

class TTEC005ImportDialog : public TSourceBillImportDlg {
    Q_OBJECT
public:
    explicit TTEC005ImportDialog(QWidget* parent = nullptr);
};

} // namespace orvia::modules::production
