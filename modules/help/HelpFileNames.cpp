/*
 * Turns a caption into a single file or folder name.
 */
#include "modules/help/HelpFileNames.h"

namespace orvia::help {

QString SafeFileName(const QString& text)
{
    // "../a: b." becomes ".._a_ b.", then "._a_ b." and finally "_a_ b". Dot runs need a loop, as
    // one pass over "..." still leaves "..".
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const bool refused = c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
        out += refused ? QChar(u'_') : c;
    }
    while (out.contains(QStringLiteral(".."))) out.replace(QStringLiteral(".."), QStringLiteral("."));
    qsizetype start = 0, end = out.size();
    while (start < end && (out.at(start) == u'.' || out.at(start).isSpace())) ++start;
    while (end > start && (out.at(end - 1) == u'.' || out.at(end - 1).isSpace())) --end;
    out = out.mid(start, end - start);
    return out.isEmpty() ? QStringLiteral("_") : out;
}

} // namespace orvia::help
