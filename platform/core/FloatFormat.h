#pragma once
// The general float format of the wire and of value texts: up to 15 significant
// digits, no trailing zeros, "." as the decimal separator whatever the locale,
// scientific form ("1E-5", "1.5E20") below 0.00001 or beyond 15 integer digits.

#include <QString>

namespace orvia {

QString formatGeneralFloat(double value);
// Reads the same forms (and any plain decimal or exponent form); `ok` tells success.
double parseGeneralFloat(const QString& text, bool* ok);

} // namespace orvia
