#pragma once
// Text forms of values and parameter lists inside messages.
//
// A value travels as text by its data type: null as "@#NULL#@", unassigned as
// "@#UNASSIGN#@", integers as 32-bit decimal, Booleans as "-1"/"0", floats and
// currency in the general float format, dates as their serial number, and
// everything else as its text. Bytes that are printable ASCII travel as that
// text; other bytes (zeros, high bits) as "@#BYTES#@" and their base64, so
// that a picture or a file arrives whole while plain texts read as before. A parameter list is comma text of parameters,
// each itself the comma text of name, type ordinal, direction ordinal, size and
// value text.

#include "platform/core/FieldType.h"
#include "platform/core/Variant.h"

#include <QString>

namespace orvia {

class TParameters;

inline constexpr char16_t PackNullText[] = u"@#NULL#@";
inline constexpr char16_t PackUnassignedText[] = u"@#UNASSIGN#@";
inline constexpr char16_t PackBytesPrefix[] = u"@#BYTES#@";

// Throws EConvertError or EVariantError when the value does not convert for the type.
QString VarToPackText(TFieldType dataType, const Variant& value);
// Throws EConvertError for a text that is not a value of the type.
Variant VarFromPackText(TFieldType dataType, const QString& text);

// The empty text for an empty collection.
QString ParamsToPackText(const TParameters& params);
// Empties `params`, then adds a parameter for each parameter text in order. A
// damaged text or a value that does not convert stops the reading with an
// error; the parameters read before it stay in the collection.
void ParamsFromPackText(const QString& text, TParameters& params);

} // namespace orvia
