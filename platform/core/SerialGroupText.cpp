/*
 * Converts the serial-number group text to records and back, keeping each kind as an unsplit
 * "code:name" element.
 */
#include "platform/core/SerialGroupText.h"

namespace orvia {

std::vector<SerialGroup> parseSerialGroups(const QString& text)
{
    std::vector<SerialGroup> out;
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype mark = entry.indexOf(u'、');
        // The last "]" closes the list, so a name may itself hold "]". "1、[A:x,B:y]" gives no "1"
        // with two kinds; "1、[]" gives a group with none.
        const qsizetype open = entry.indexOf(u'['), close = entry.lastIndexOf(u']');
        if (mark < 0 || open < 0 || close < open) continue;
        out.push_back({entry.left(mark).trimmed(), entry.mid(open + 1, close - open - 1).split(u',', Qt::SkipEmptyParts)});
    }
    return out;
}

QString joinSerialGroups(const std::vector<SerialGroup>& groups)
{
    QStringList entries;
    for (const SerialGroup& g : groups) entries << g.no + QStringLiteral("、[") + g.kinds.join(u',') + u']';
    return entries.join(u';');
}

QString serialKindCode(const QString& kind) { return kind.section(u':', 0, 0).trimmed(); }

} // namespace orvia
