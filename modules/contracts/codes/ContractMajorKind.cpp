/*
 * Checks one-character contract kinds and converts between a kind and its category paths.
 */
#include "modules/contracts/codes/ContractMajorKind.h"

namespace orvia::modules::contracts {

QString CheckedMajorKind(const QString& kind)
{
    const QString k = kind.trimmed();
    return k.size() == 1 && k[0] >= u'1' && k[0] <= u'6' ? k : QString();
}

bool IsFixedRootCategory(const QString& key)
{
    const QString k = key.trimmed();
    return k == u"1" || k == u"2" || k == u"3";
}

QString MajorKindPathPattern(const QString& kind)
{
    const QString k = CheckedMajorKind(kind);
    return k.isEmpty() ? QString() : u'/' + k + QStringLiteral("/%");
}

QString MajorKindOfPath(const QString& noPath)
{
    // Section 0 is the empty text before the leading slash, so "/2/15/" yields "2".
    return CheckedMajorKind(noPath.section(u'/', 1, 1));
}

} // namespace orvia::modules::contracts
