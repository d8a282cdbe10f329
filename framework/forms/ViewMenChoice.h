#pragma once
// The choice of who may see the bills or reports of a kind ("设置查看人"):
// the employees with a login other than the super user's, ticked as the
// kind's viewer list has them; on OK the ticked ones become the list.

#include <functional>

#include <QString>

namespace orvia {

class TADOConnection;
class TVQQueryMutiSelect;

// Whether the list was saved (the dialog closed with OK). `run` shows the
// dialog modally; none: ShowModal.
bool SetViewMen(TADOConnection* connection, int objectType, const QString& kind, const QString& key,
                const std::function<int(TVQQueryMutiSelect&)>& run = {});

} // namespace orvia
