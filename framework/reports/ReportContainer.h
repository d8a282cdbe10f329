#pragma once
// The container a saved report's document is kept in, in the stored-reports
// table or in a ".repo" file: one zlib stream (default level) holding the
// document's UTF-8 length as four little-endian bytes, then its bytes.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace orvia {

QByteArray WriteReportContainer(const QString& document);
// The document; raises Exception for bytes that are no complete container,
// or whose document would unpack beyond the maximum.
QString ReadReportContainer(const QByteArray& container);
// A container, or a file of the document's plain XML; raises Exception with
// the reason for anything else.
QString ReadReportDocument(const QByteArray& bytes);
// The largest document a container may unpack to (256 MB unless set).
void SetMaxReportDocumentBytes(uint32_t bytes);
uint32_t MaxReportDocumentBytes();

} // namespace orvia
