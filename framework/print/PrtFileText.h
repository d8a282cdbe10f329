#pragma once
// The text of a template file (".Prt"). Files of earlier installations are
// GBK and say so in their XML declaration (encoding="GB2312"); this program
// writes them the same way, so that those installations read its files too.

#include <QByteArray>
#include <QString>

namespace orvia::print {

// The XML of a file: decoded as its declaration says (GB2312, GBK, GB18030 or
// UTF-8; a byte-order mark is skipped) or, without one, as UTF-8 when the
// bytes are valid UTF-8 and as GBK otherwise. The declaration of the text
// returned says UTF-8, as the templates kept in the account set do. Raises
// EConvertError on bytes its encoding does not allow.
QString DecodePrtFile(const QByteArray& bytes);

// The bytes of a file for the XML: GBK, declared "GB2312". A character GBK
// cannot hold raises EConvertError naming it; nothing is replaced.
QByteArray EncodePrtFile(const QString& xml);

} // namespace orvia::print
