/*
 * Compares two keys one UTF-16 unit at a time and folds a to z only, so the result does not depend
 * on the locale.
 */
#include "framework/registry/NameRegistry.h"

namespace orvia {

namespace {

char16_t upperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}

} // namespace

bool SameTextIgnoringAsciiCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upperAscii(a[i].unicode()) != upperAscii(b[i].unicode()))
            return false;
    return true;
}

} // namespace orvia
