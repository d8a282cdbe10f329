#pragma once
// GUID texts in the braced upper-case form the system writes everywhere:
// "{0F8FAD5B-D9CB-469F-A165-70867728950E}" (38 characters).

#include <QString>
#include <QStringView>

namespace orvia {

constexpr int GuidTextLength = 38;

// A new random (version 4) GUID as braced upper-case text.
QString newGuidText();
// True when `text` is exactly a braced GUID with upper-case hexadecimal digits.
bool isGuidText(QStringView text);

} // namespace orvia
