/*
 * Numbers the values from 0 behind the prefix, so two lists in one statement need different
 * prefixes; no values give an empty string, which IN () cannot take.
 */
#include "modules/production/common/ListParameters.h"

namespace orvia::modules::production {

QString ListParameters(const QStringList& values, const char* prefix, bills::SqlArgs& args)
{
    QStringList names;
    for (int i = 0; i < values.size(); ++i) {
        const QString name = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
        names << u':' + name;
        args.emplace_back(name, Variant(values[i]));
    }
    return names.join(QStringLiteral(", "));
}

} // namespace orvia::modules::production
