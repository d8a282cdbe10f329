/*
 * Binds each key as its own numbered parameter, so two lists in one statement need different
 * prefixes; an empty list gives an empty string.
 */
#include "modules/stock-receipts/common/SqlLists.h"

namespace orvia::modules::stock_receipts {

QString ListParams(const QStringList& list, bills::SqlArgs& args, const QString& prefix)
{
    QStringList names;
    for (int i = 0; i < list.size(); ++i) {
        const QString name = prefix + QString::number(i);
        names << u':' + name;
        args.emplace_back(name, list[i]);
    }
    return names.join(u',');
}

} // namespace orvia::modules::stock_receipts
