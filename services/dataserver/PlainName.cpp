/*
 * Tests UTF-16 units one by one against ASCII ranges, so accented or full-width letters fail and a
 * digit passes only after position 0.
 */
#include "services/dataserver/PlainName.h"

namespace orvia::dataserver {

bool isPlainName(QStringView name)
{
    if (name.isEmpty() || name.size() > 63) return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!letter && (i == 0 || c < u'0' || c > u'9')) return false;
    }
    return true;
}

} // namespace orvia::dataserver
