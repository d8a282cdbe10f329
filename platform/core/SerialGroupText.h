#pragma once
// The text of the serial-number groups, as the configuration keeps it:
// entries "N、[code:name,code:name]" separated by ";". A kind's code is the
// part of its element before the first ":". The data server's procedure that
// writes the text and the forms that show it read it the same way.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

struct SerialGroup {
    QString no;
    QStringList kinds; // "code:name"
};

// Entries without "、", "[" or a closing "]" are skipped.
std::vector<SerialGroup> parseSerialGroups(const QString& text);
QString joinSerialGroups(const std::vector<SerialGroup>& groups);
// The code of a kind element: the text before its first ":".
QString serialKindCode(const QString& kind);

} // namespace orvia
