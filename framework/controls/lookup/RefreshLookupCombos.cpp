#include "framework/controls/lookup/RefreshLookupCombos.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"

#include <QSignalBlocker>

namespace orvia {

void RefreshLookupCombos(QWidget* control)
{
    if (!control) return;
    for (TvqDBLookUpComboBox2* combo : control->findChildren<TvqDBLookUpComboBox2*>()) {
        // The change handlers stay quiet: the value is the same, only the list grew.
        const QSignalBlocker quiet(combo);
        combo->Reload();
    }
}

} // namespace orvia
