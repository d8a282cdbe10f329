#pragma once
// The window of a workbook import: the headings the workbook carries, then,
// on 确定, the first sheet of the chosen workbook (.xls or .xlsx) imported;
// it closes with OK when the import succeeded.

#include "framework/forms/TvqStandardForm.h"

#include <memory>

class QLabel;
class QPushButton;
class QTextEdit;

namespace orvia::modules::customers {

class TSheetImport;

class TSheetImportForm : public TvqStandardForm {
    Q_OBJECT
public:
    QLabel* LabelTop = nullptr;
    QTextEdit* RichEditMessage = nullptr;
    QPushButton *BtnOK = nullptr, *btnCancel = nullptr;
    // The file filter of the workbook choice.
    static QString WorkbookFilter();

    // Chooses the workbook and imports it; true when it was imported.
    bool BtnOKClick();

protected:
    TSheetImportForm(const QString& name, const QString& caption, QWidget* parent);
    // The import with the columns the account set defines now.
    virtual std::unique_ptr<TSheetImport> MakeImport() = 0;
    void FormShow() override;
};

} // namespace orvia::modules::customers
