#pragma once
// "外部单位导入窗": new external units from a workbook.

#include "modules/customers/imports/TSheetImportForm.h"

namespace orvia::modules::customers {

class TTAF071_MessageImportForm : public TSheetImportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071_MessageImportForm(QWidget* parent = nullptr);

protected:
    std::unique_ptr<TSheetImport> MakeImport() override;
};

} // namespace orvia::modules::customers
