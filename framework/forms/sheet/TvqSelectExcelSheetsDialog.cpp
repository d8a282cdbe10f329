/*
 * Lets the user pick one sheet name from a group of radio items. SelectExcelSheet runs the dialog
 * modally and turns the chosen index, which starts at 0, into a position from 1; the two buttons
 * do no more than set the modal result it tests.
 */
#include "framework/forms/sheet/TvqSelectExcelSheetsDialog.h"

#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TvqSelectExcelSheetsDialog::TvqSelectExcelSheetsDialog(const QStringList& sheetNames, QWidget* parent)
    : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqSelectExcelSheetsDialog"));
    setWindowTitle(QStringLiteral("Excel分页选择"));
    LabelCaption()->setText(QStringLiteral("Excel分页选择"));
    const int n = int(sheetNames.size());
    auto* layout = new QVBoxLayout(ClientArea());
    RGroupExSheets = new TRadioGroup(QString(), ClientArea());
    RGroupExSheets->setObjectName(QStringLiteral("RGroupExSheets"));
    RGroupExSheets->setItems(sheetNames);
    // With the first sheet preselected, a plain OK gives position 1; an empty list has no item to
    // select.
    if (n > 0)
        RGroupExSheets->setItemIndex(0);
    // Its designed height holds two sheets; each further one adds a row.
    RGroupExSheets->setMinimumHeight(n > 2 ? 35 * n : 70);
    layout->addWidget(RGroupExSheets);
    // Three sheets make the group at least 105 pixels high and the dialog 195.
    resize(320, 35 * n + 90);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

int SelectExcelSheet(const QStringList& sheetNames)
{
    TvqSelectExcelSheetsDialog dialog(sheetNames);
    if (dialog.ShowModal() == mrOk && dialog.RGroupExSheets->ItemIndex() >= 0)
        return dialog.RGroupExSheets->ItemIndex() + 1;
    return 1;
}

} // namespace orvia
