#pragma once
// "Excel分页选择": the choice of one worksheet of a workbook, one radio item
// per sheet name in order.

#include "framework/forms/TvqDialog.h"

class QPushButton;

namespace orvia {

class TRadioGroup;

class TvqSelectExcelSheetsDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqSelectExcelSheetsDialog(const QStringList& sheetNames, QWidget* parent = nullptr);
    TRadioGroup* RGroupExSheets = nullptr;
    QPushButton* btnOK = nullptr;
};

// The position (from 1) of the sheet the user chose; 1 when the dialog was
// not ended with OK.
int SelectExcelSheet(const QStringList& sheetNames);

} // namespace orvia
