/*
 * Builds callable choices that open a pick dialog over a query and return the chosen IDs. The two
 * public functions differ only in picker name and query; pickChoice holds the shared run. Creating
 * a choice touches no database: dialog and rows are made anew on each call.
 */
#include "modules/reports/budget/rights/ViewerChoice.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/TvqRootForm.h"

namespace orvia::modules::budget {

namespace {

// The strings are captured by value but the owner as a bare pointer, so the owner must outlive the
// returned function.
ListChoice pickChoice(TvqRootForm* owner, const QString& picker, const QString& caption, const QString& rows)
{
    return [owner, picker, caption, rows](const QStringList& preset) -> std::optional<QStringList> {
        std::unique_ptr<TPickDialog> dialog(CreatePicker(picker, owner));
        // An unknown picker or an absent data module gives the same empty answer as a cancelled
        // dialog.
        if (!dialog || !owner->DataModule()) return std::nullopt;
        TADODataSet source;
        source.SetConnection(&owner->DataModule()->DBConn);
        source.SetCommandText(rows);
        source.Open();
        dialog->request.source = &source;
        dialog->request.keyField = QStringLiteral("ID");
        dialog->request.codeField = QStringLiteral("Code");
        dialog->request.nameField = QStringLiteral("Name");
        dialog->request.selectedIds = preset;
        dialog->request.title = caption;
        dialog->request.canAppend = false;
        dialog->request.showStopItems = false;
        dialog->Prepare();
        if (dialog->exec() != QDialog::Accepted) return std::nullopt;
        // Callers can tell an accepted empty list from a cancelled choice, which returns nullopt.
        return dialog->ChosenIds();
    };
}

} // namespace

// LoginID is converted to text because the IDs travel as strings, both as preset and as result.
ListChoice ViewerChoice(TvqRootForm* owner, const QString& caption)
{
    return pickChoice(owner, QStringLiteral("TVQEmpMutiSel"), caption,
                      QStringLiteral("SELECT DISTINCT CONVERT(varchar(20), LoginID) AS ID, EmpCode AS Code, EmpNm AS Name, NoPath, EmpNo FROM VAQ"));
}

ListChoice ReportListChoice(TvqRootForm* owner, const QString& caption)
{
    return pickChoice(owner, QStringLiteral("TTAF220_SelectReportFrm"), caption,
                      QStringLiteral("SELECT ReportNo AS ID, ReportNo AS Code, ReportName AS Name FROM TAF220"));
}

} // namespace orvia::modules::budget
