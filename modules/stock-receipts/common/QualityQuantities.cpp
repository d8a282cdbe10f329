/*
 * Stops an edit with a message and a silent abort when the inspected quantities exceed the line's
 * quantity.
 */
#include "modules/stock-receipts/common/QualityQuantities.h"

#include "framework/forms/TvqRootForm.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::stock_receipts {

void CheckQualityWithinQuantity(TvqRootForm& form, QWidget* owner, double num, double eligible, double scrapped)
{
    constexpr double slack = 1e-9;
    // Qualified is also tested alone: 12 with -3 scrapped would pass as 9 against 10.
    if (eligible <= num + slack && eligible + scrapped <= num + slack) return;
    form.MessageBox(owner, QualityAboveQuantityText, QStringLiteral("提示"), MB_OK);
    throw EAbort(QString());
}

} // namespace orvia::modules::stock_receipts
