/*
 * Opens a query as the row source of a named picker, shows the dialog modally and returns the IDs
 * chosen.
 */
#include "modules/payroll/performance/SeveralChoice.h"

#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::payroll {

std::optional<QStringList> ChooseSeveral(QWidget* parent, TADOConnection& connection, const QString& pickerName, const QString& source,
                                         const QStringList& chosen)
{
    std::unique_ptr<TPickDialog> dialog(CreatePicker(pickerName, parent));
    // An unavailable picker gives the same answer as a cancelled dialog.
    if (!dialog) return std::nullopt;
    TADODataSet rows;
    rows.SetConnection(&connection);
    rows.SetCommandText(source);
    rows.Open();
    // The request points at the local dataset, which must stay open while the dialog runs.
    dialog->request.source = &rows;
    dialog->request.keyField = QStringLiteral("ID");
    dialog->request.codeField = QStringLiteral("Code");
    dialog->request.nameField = QStringLiteral("Name");
    dialog->request.canAppend = false;
    dialog->request.showStopItems = false;
    dialog->Prepare();
    // Earlier choices are set only after Prepare has run on the filled request.
    if (!chosen.isEmpty()) dialog->SetChosenIds(chosen);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->ChosenIds();
}

} // namespace orvia::modules::payroll
