#pragma once
// The container a saved report's document is kept in, in the stored-reports
// table or in a ".repo" file: one zlib stream (default level) holding the
// document's UTF-8 length as four little-endian bytes, then its bytes.

#include <QByteArray>
#include <QString>

namespace orvia {

QByteArray WriteReportContainer(const QString& document);
// The document; raises Exception for bytes that are no complete container.
QString ReadReportContainer(const QByteArray& container);

} // namespace orvia
