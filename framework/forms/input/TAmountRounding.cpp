/*
 * Walks the rows of an open dataset and rounds the amount where the four money fields are not all
 * at cents or do not add up, then returns the cursor to its row if that can still be found.
 */
#include "framework/forms/input/TAmountRounding.h"

#include "framework/common/AmountRounding.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// A field of another type, such as a float, counts as missing, and one missing field makes
// RoundAmountFields return 0 with no row touched.
TField* exactField(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QString::fromLatin1(name));
    return f && (f->DataType() == ftBCD || f->DataType() == ftCurrency) ? f : nullptr;
}

// The scaled value carries four decimals: 12.34 is 123400 and leaves 0, 12.345 is 123450 and
// leaves 50.
bool atCents(Currency c) { return c.scaled() % 100 == 0; }

} // namespace

int RoundAmountFields(TDataSet& dataSet)
{
    TField* price = exactField(dataSet, "Price");
    TField* amount = exactField(dataSet, "TxSum");
    TField* net = exactField(dataSet, "UnTxSum");
    TField* tax = exactField(dataSet, "Tax");
    if (!price || !amount || !net || !tax || !dataSet.Active()) return 0;
    const TBookmark place = dataSet.GetBookmark();
    dataSet.DisableControls();
    int changed = 0;
    try {
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            const Currency p = price->AsCurrency(), a = amount->AsCurrency(), n = net->AsCurrency(), t = tax->AsCurrency();
            if (atCents(p) && atCents(a) && atCents(n) && atCents(t) && a == n + t) continue;
            const bool readOnly = amount->ReadOnly();
            // Lifted because a read-only field refuses the write; the former state is put back
            // once the row is posted.
            amount->SetReadOnly(false);
            dataSet.Edit();
            amount->SetAsCurrency(RoundCurrency2(a));
            dataSet.Post();
            amount->SetReadOnly(readOnly);
            ++changed;
        }
    } catch (...) {
        dataSet.EnableControls();
        throw;
    }
    if (dataSet.BookmarkValid(place)) dataSet.GotoBookmark(place);
    dataSet.EnableControls();
    return changed;
}

} // namespace orvia
