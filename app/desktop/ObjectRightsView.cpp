/*
 * Opens the rights view modally for a list of object numbers, given to it as comma text.
 */
#include "app/desktop/ObjectRightsView.h"

#include "framework/forms/TvqRootForm.h"
#include "modules/system/rights/TTAQ005_1Form.h"

#include <QStringList>

namespace orvia {

void ShowObjectRightsView(TvqRootForm& owner, const QList<int>& objectNos)
{
    // Repeats are dropped and the first order is kept: 5, 7, 5 becomes "5,7".
    QStringList numbers;
    for (int no : objectNos)
        if (!numbers.contains(QString::number(no))) numbers << QString::number(no);
    modules::system::TTAQ005_1Form view(&owner);
    view.setDataModule(owner.DataModule());
    view.Permission = owner.Permission;
    view.ShowObjectNos = numbers.isEmpty() ? QStringLiteral("-1") : numbers.join(u',');
    view.ShowModal();
}

} // namespace orvia
