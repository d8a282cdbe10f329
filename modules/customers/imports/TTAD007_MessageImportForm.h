#pragma once
// "外部人员信息导入窗": external persons from a workbook.

#include "modules/customers/imports/TSheetImportForm.h"

namespace orvia::modules::customers {

class TTAD007_MessageImportForm : public TSheetImportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD007_MessageImportForm(QWidget* parent = nullptr);

protected:
    std::unique_ptr<TSheetImport> MakeImport() override;
};

} // namespace orvia::modules::customers
