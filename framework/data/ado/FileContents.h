#pragma once
// The contents of a file a table keeps (an attachment, a picture of a
// document's body, a file of a bill or an object): the file's own bytes in a
// binary column, read whole before anything is written and sent to the data
// server as a binary value, so a file arrives and comes back byte for byte.
// Every table of files goes through these.

#include "platform/core/Variant.h"

#include <QByteArray>
#include <QString>

namespace orvia {

class TField;

// The whole file. Raises an Exception naming the file when it does not
// exist, cannot be opened (in use by another program) or cannot be read to
// its end; an empty file is read as no bytes.
QByteArray ReadFileToStore(const QString& path);
// The value a parameter or a field of a binary column takes for the bytes.
Variant FileContentsValue(const QByteArray& bytes);
// The bytes a binary column holds (none for a null).
QByteArray StoredFileContents(const Variant& value);
QByteArray StoredFileContents(const TField& field);

} // namespace orvia
