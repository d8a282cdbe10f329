/*
 * Rewrites the ledger rows in place in a single pass, in the order they arrive. On entry and
 * month-total rows the balance field comes in as a movement and goes out as the running balance,
 * so the pass must run once on freshly read rows: a second run would add balances up as if they
 * were movements.
 */
#include "modules/ledger/books/LedgerBalancePass.h"

#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::ledger {

void ComputeRunningBalance(TDataSet& rows, const LedgerSides& sides)
{
    using namespace LedgerRowKinds;
    if (!rows.Active()) return;
    rows.DisableControls();
    TField& kind = rows.FieldByName(QStringLiteral("RecType"));
    TField& year = rows.FieldByName(QStringLiteral("year"));
    TField& brief = rows.FieldByName(QStringLiteral("Brief"));
    TField& debit = rows.FieldByName(QStringLiteral("LenSum"));
    TField& credit = rows.FieldByName(QStringLiteral("LoanSum"));
    TField& balanceField = rows.FieldByName(QStringLiteral("Banlance"));
    TField& side = rows.FieldByName(QStringLiteral("JDOrientation"));
    Currency balance, yearDebit, yearCredit;
    int lastYear = 0;
    rows.First();
    // An opening balance counts only on the first row; otherwise the run starts from zero. Opening
    // 100, then movements of -30 and -90, gives 70 and -20, the latter shown as 20 on the credit
    // side.
    if (!rows.Eof() && kind.AsInteger() == Opening) balance = balanceField.AsCurrency();
    for (; !rows.Eof(); rows.Next()) {
        const int k = kind.AsInteger();
        rows.Edit();
        // A month total carries its year too, so that a year without entries
        // still starts its cumulative sums again.
        if ((k == Entry || k == MonthTotal) && !year.IsNull() && year.AsInteger() != lastYear) {
            yearDebit = yearCredit = Currency();
            lastYear = year.AsInteger();
        }
        if (brief.AsString() != sides.OpeningBrief && (k == Entry || k == MonthTotal)) {
            balance += balanceField.AsCurrency();
            // The year's sums grow from month totals alone, since adding the entries too would
            // count them twice.
            if (k == MonthTotal) {
                yearDebit += debit.AsCurrency();
                yearCredit += credit.AsCurrency();
            }
            balanceField.SetValue(Variant(balance));
        }
        if (k == YearTotal || k == YearTotalWithoutBalance) {
            debit.SetValue(Variant(yearDebit));
            credit.SetValue(Variant(yearCredit));
        }
        // This kind of row shows no direction, and its balance field is left as it came.
        if (k == YearTotalWithoutBalance) {
            side.SetValue(Variant(QString()));
        } else if (balanceField.AsCurrency() >= Currency()) {
            side.SetValue(Variant(sides.Debit));
        } else {
            side.SetValue(Variant(sides.Credit));
            // Only the shown field loses its sign. The local balance keeps it, so the next row
            // continues from -20 and not from 20.
            balanceField.SetValue(Variant(-balanceField.AsCurrency()));
        }
        rows.Post();
    }
    rows.First();
    rows.EnableControls();
}

} // namespace orvia::modules::ledger
