#pragma once
// "权限查看" of the menu pages: the operator rights view over a set of
// objects, modally.

#include <QList>

namespace orvia {

class TvqRootForm;

// The view over the objects ("-1" is sent when there are none).
void ShowObjectRightsView(TvqRootForm& owner, const QList<int>& objectNos);

} // namespace orvia
