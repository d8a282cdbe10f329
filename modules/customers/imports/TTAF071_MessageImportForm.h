#pragma once
// "外部单位导入窗": explains the headings a workbook of new external units
// carries, then, on 确定, imports the first sheet of the chosen workbook
// (.xls or .xlsx) and closes with OK when it succeeded.

#include "framework/forms/TvqStandardForm.h"

#include <functional>

class QLabel;
class QPushButton;
class QTextEdit;

namespace orvia::modules::customers {

class TTAF071_MessageImportForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071_MessageImportForm(QWidget* parent = nullptr);

    QLabel* LabelTop = nullptr;
    QTextEdit* RichEditMessage = nullptr;
    QPushButton *BtnOK = nullptr, *btnCancel = nullptr;
    // The file filter of the workbook choice.
    static QString WorkbookFilter();

    // Chooses the workbook and imports it; true when it was imported.
    bool BtnOKClick();

protected:
    void FormShow() override;
};

} // namespace orvia::modules::customers
