/*
 * Builds the SQL term for an account's start balance, reading NULL as 0.
 */
#include "domain/funds/AccountStart.h"

namespace orvia::funds {

QString accountStartBalance(const QString& alias)
{
    return QStringLiteral("COALESCE(%1AccountStartBalance, 0)").arg(alias.isEmpty() ? QString() : alias + u'.');
}

} // namespace orvia::funds
