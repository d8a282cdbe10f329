#pragma once
// The general float format of the wire and of value texts: up to 15 significant
// digits, no trailing zeros, "." as the decimal separator whatever the locale,
// scientific form ("1E-5", "1.5E20") below 0.00001 or beyond 15 integer digits.

#include <QString>

namespace orvia {

QString formatGeneralFloat(double value);
// The same characters written at `out` (room for 48), answering their count: a grid of
// numbers written to a file needs no text of its own per value.
int formatGeneralFloat(double value, char* out);
// Reads the same forms (and any plain decimal or exponent form); `ok` tells success.
double parseGeneralFloat(const QString& text, bool* ok);

} // namespace orvia
