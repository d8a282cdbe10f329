#include "platform/core/Guid.h"

#include <QUuid>

namespace orvia {

QString newGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

bool isGuidText(QStringView text)
{
    if (text.size() != GuidTextLength || text.front() != u'{' || text.back() != u'}') return false;
    for (qsizetype i = 1; i < GuidTextLength - 1; ++i) {
        const char16_t c = text[i].unicode();
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != u'-') return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

} // namespace orvia
