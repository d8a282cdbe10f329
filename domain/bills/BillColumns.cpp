/*
 * Picks a column name by bill kind, compared trimmed and in upper case, so " tbc034 " gives
 * AssembleBN; an unknown or empty kind gets the default.
 */
#include "domain/bills/BillColumns.h"

namespace orvia::domain {

QString BillNumberColumn(const QString& blKindNo)
{
    const QString k = blKindNo.trimmed().toUpper();
    if (k == u"TBC034") return QStringLiteral("AssembleBN");
    if (k == u"TBC036") return QStringLiteral("SplitBN");
    return QStringLiteral("BlNo");
}

QString BillDateColumn(const QString& blKindNo)
{
    const QString k = blKindNo.trimmed().toUpper();
    return k == u"TEC005" || k == u"TEC005_1" ? QStringLiteral("InStDt") : QStringLiteral("OperationDt");
}

} // namespace orvia::domain
