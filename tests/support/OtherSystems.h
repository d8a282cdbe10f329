#pragma once
// Tests of the rights and register forms know the seeded systems 1 to 3 alone: the top-level
// systems the other modules declare are taken out of their account set.

#include <QString>
#include <QStringList>

namespace orvia::testing {

// The statements that take them out, each to be run on its own.
inline QStringList otherSystemsRemoved()
{
    const QString others = QStringLiteral("SysNo NOT IN ('1', '2', '3') AND (ParentSysNo IS NULL OR ParentSysNo = '')");
    return {QStringLiteral("DELETE FROM TAS067 WHERE SysNo IN (SELECT SysNo FROM TAF201 WHERE %1)").arg(others),
            QStringLiteral("DELETE FROM TAF201 WHERE %1").arg(others)};
}

} // namespace orvia::testing
