#pragma once
// Table and field names that come from configuration go into statement text only
// when they are plain identifiers.

#include "platform/core/Exceptions.h"

#include <QRegularExpression>
#include <QString>

namespace orvia::procedures {

// The trimmed name; raises EDatabaseError when it is not a plain identifier.
inline QString plainIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString n = name.trimmed();
    if (!plain.match(n).hasMatch()) throw EDatabaseError(QStringLiteral("名称无效: %1").arg(name));
    return n;
}

} // namespace orvia::procedures
