/*
 * Gives the ledger windows a common subject query, common column captions and a common message for
 * a missing condition. Captions, formats and visibility are set on the dataset's fields first and
 * copied to the grid from there, so a print that copies the fields looks the same as the screen.
 */
#include "modules/ledger/books/LedgerForms.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <utility>

namespace orvia::modules::ledger {

// The condition is pasted into the statement as text, and can name the subject table by its alias
// S. COALESCE keeps the name of a subject without a code, since NULL joined to text would give
// NULL. LastMark is 1 when no other subject has this one as its parent.
void OpenSubjectList(TADOQuery& subjects, TADOConnection& connection, const QString& where)
{
    subjects.Close();
    subjects.SetConnection(&connection);
    subjects.SetSQL(QStringLiteral("SELECT S.SubjectNo AS ID, S.SubjectCode AS Code, COALESCE(S.SubjectCode, '') + ' ' + S.SubjectName AS Name, "
                                   "S.ParentSubjectNo AS ParentNo, S.NoPath, S.SubjectLevel, S.SubjectName, "
                                   "CASE WHEN EXISTS (SELECT 1 FROM TAF134 C WHERE C.ParentSubjectNo = S.SubjectNo) THEN 0 ELSE 1 END AS LastMark "
                                   "FROM TAF134 S%1 ORDER BY S.SubjectCode, S.NoPath")
                        .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    subjects.Open();
}

// Covers two sets of ledger column names, such as LenSum and CPDebitpSum, which share the same
// captions. Names are compared without regard to case. A column missing from the list is hidden,
// so a new one stays invisible until it gets a caption here.
void LabelLedgerFields(TDataSet& rows)
{
    static const std::pair<const char*, const char*> captions[] = {
        {"year", "年"}, {"month", "月"}, {"day", "日"}, {"VoucherNo", "凭证号"}, {"Brief", "摘要"}, {"LenSum", "借方金额"},
        {"LoanSum", "贷方金额"}, {"JDOrientation", "方向"}, {"Banlance", "余额"}, {"CPDebitpSum", "借方金额"}, {"CPLendpSum", "贷方金额"},
        {"Orientation", "方向"}, {"Balance", "余额"}};
    static const char* const money[] = {"LenSum", "LoanSum", "Banlance", "CPDebitpSum", "CPLendpSum", "Balance"};
    for (int i = 0; i < rows.FieldCount(); ++i) {
        TField& f = rows.Fields(i);
        for (const char* field : money)
            if (f.FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) f.SetDisplayFormat(QStringLiteral("#,##0.00"));
        bool shown = false;
        for (const auto& [field, caption] : captions)
            if (f.FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
                f.SetDisplayLabel(QString::fromUtf8(caption));
                shown = true;
            }
        f.SetVisible(shown);
    }
}

void LabelLedgerColumns(TDataSet& rows, TDBGrid& grid)
{
    LabelLedgerFields(rows);
    // The fields are labelled before the grid is attached, because the loop below reads title and
    // visibility from them.
    grid.SetDataSet(&rows);
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        TColumn& c = grid.Columns()[i];
        const TField* f = rows.FindField(c.FieldName());
        // A grid column without a matching field is hidden as well.
        c.SetVisible(f && f->Visible());
        if (f) c.SetTitle(f->DisplayLabel());
    }
    grid.SetReadOnly(true);
}

void ShowConditionBox(TvqRootForm& form, int phraseNo)
{
    form.MessageBox(&form, form.GetPhrase(phraseNo), form.GetPhrase(7008) + QStringLiteral("(%1)").arg(phraseNo), MB_OK | MB_ICONINFORMATION);
}

} // namespace orvia::modules::ledger
