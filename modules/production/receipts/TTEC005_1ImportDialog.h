#pragma once
// "从产成品入库单导入" of the finished-goods return: ready or completed
// receipts with something qualified left, and their lines with what may
// still be returned (qualified less returned).

#include "modules/production/materials/TSourceBillImportDlg.h"

namespace orvia::modules::production {

class TTEC005_1ImportDialog : public TSourceBillImportDlg {
    Q_OBJECT
public:
    explicit TTEC005_1ImportDialog(QWidget* parent = nullptr);
};

} // namespace orvia::modules::production
