/*
 * Installs a callback that runs TVQTaxiDialog on the caller's texts and ids and returns the keys
 * in their new order, or nullopt unless it closes with mrOk.
 */
#include "framework/forms/query/PickOrderWindow.h"

#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/forms/query/TVQTaxiDialog.h"

namespace orvia {

void RegisterPickOrderWindow()
{
    pick::SetPickOrderWindow([](QWidget* parent, const QString& caption, const QStringList& texts,
                                const QStringList& ids) -> std::optional<QStringList> {
        TVQTaxiDialog sorter(caption, 280, parent);
        sorter.SetItems(texts, ids);
        if (sorter.ShowModal() != mrOk) return std::nullopt;
        return sorter.Keys();
    });
}

} // namespace orvia
