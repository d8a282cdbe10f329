#pragma once
// Where the client keeps its times per machine: ProtectTime (minutes without
// input before the lock), Refresh and MessageRefresh (minutes between refreshes).

#include <QString>

namespace orvia {

inline const QString TimeOptionsKey = QStringLiteral("\\Software\\Karvo\\Time_Option\\");

} // namespace orvia
