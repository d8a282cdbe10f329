/*
 * Reads the rows into a list, sorts it by the order field, lets the user rearrange it in a dialog
 * and hands the resulting keys to the writer. The data set itself is only read.
 */
#include "framework/forms/query/EditRowOrder.h"

#include "framework/data/datamodules/DataInterface.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace orvia {

bool EditRowOrder(TDataSet& rows, const RowOrderFields& fields, const std::function<void(const QStringList& keys)>& write,
                  QWidget* parent, const std::function<int(TVQTaxiDialog&)>& run)
{
    struct Row {
        double order;
        QString text, key;
    };
    std::vector<Row> list;
    {
        // The caller's scroll handlers do not see the walk through its rows.
        auto quiet = rows.AfterScroll.suspend();
        const QString current = rows.Active() && !rows.IsEmpty() ? rows.FieldByName(fields.key).AsString() : QString();
        if (rows.Active())
            for (rows.First(); !rows.Eof(); rows.Next())
                list.push_back({rows.FieldByName(fields.order).AsFloat(), rows.FieldByName(fields.display).AsString(),
                                rows.FieldByName(fields.key).AsString()});
        if (!current.isEmpty()) rows.Locate(fields.key, Variant(current));
    }
    // Stable, so rows with equal order numbers keep the data set's sequence: A 2, B 1, C 1 becomes
    // B, C, A.
    std::stable_sort(list.begin(), list.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
    QStringList texts, keys;
    for (const Row& r : list) {
        texts << r.text;
        keys << r.key;
    }
    TVQTaxiDialog dialog(GetCachedPhrase(1098), 300, parent);
    dialog.SetItems(texts, keys);
    const int result = run ? run(dialog) : dialog.ShowModal();
    if (result != mrOk) return false;
    if (const QStringList ordered = dialog.Keys(); !ordered.isEmpty()) write(ordered);
    return true;
}

} // namespace orvia
