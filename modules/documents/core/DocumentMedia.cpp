/*
 * Turns the picture and movie addresses of a document body into marks derived from the files'
 * contents, and collects the files that still have to be stored. CaptureMedia walks the HTML once,
 * tries each address first as a mark of this document and then as a local file, and copies the
 * text between the addresses unchanged. It writes nothing to the database; the caller gets the new
 * body, the new media and the marks in use.
 */
#include "modules/documents/core/DocumentMedia.h"

#include "framework/data/ado/FileContents.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace orvia::modules::documents {

QString MediaMarkPrefix(const QString& docId) { return QStringLiteral("DocTemp\\") + docId + u'\\'; }

QString MediaMarkOf(const QString& docId, const QByteArray& bytes, const QString& fileName)
{
    // Hash and extension are both in lower case, so the same bytes as "A.PNG" and "b.png" share
    // one mark, while a copy named "b.jpg" gets another.
    const QString suffix = QFileInfo(fileName).suffix();
    return MediaMarkPrefix(docId) + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()) +
           (suffix.isEmpty() ? QString() : u'.' + suffix.toLower());
}

QString NormalisedMark(const QString& address)
{
    QString a = QUrl::fromPercentEncoding(address.toUtf8());
    a.replace(u'/', u'\\');
    return a;
}

namespace {

// The local file an address names: a "file:" address (also of a network
// share) or a plain path; empty for anything else.
QString localFile(const QString& address)
{
    const QString decoded = QUrl::fromPercentEncoding(address.toUtf8());
    if (decoded.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        // Parsed from the undecoded address: in a decoded one, a "#" written as "%23" would start
        // a fragment and cut the file name short.
        const QUrl url(address);
        return url.isLocalFile() ? url.toLocalFile() : QString();
    }
    if (decoded.contains(QStringLiteral("://"))) return {};
    return QFileInfo(decoded).isAbsolute() ? decoded : QString();
}

} // namespace

MediaCapture CaptureMedia(const QString& html, const QString& docId, const QStringList& storedMarks)
{
    MediaCapture out;
    const QString prefix = MediaMarkPrefix(docId);
    const auto refer = [&](const QString& mark) {
        if (!out.referenced.contains(mark)) out.referenced << mark;
        return mark;
    };
    const auto rewrite = [&](const QString& address) -> QString {
        const QString asMark = NormalisedMark(address);
        // A medium loaded from the stored ones keeps its mark.
        if (asMark.startsWith(prefix, Qt::CaseInsensitive)) {
            const QString candidate = prefix + asMark.mid(prefix.size());
            for (const QString& m : storedMarks)
                if (m.compare(candidate, Qt::CaseInsensitive) == 0) return refer(m);
            for (const DocMedium& m : out.added)
                if (m.mark.compare(candidate, Qt::CaseInsensitive) == 0) return refer(m.mark);
        }
        const QString path = localFile(address);
        if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
        const QByteArray bytes = ReadFileToStore(path);
        const QString mark = MediaMarkOf(docId, bytes, path);
        const bool known = storedMarks.contains(mark) ||
                           std::any_of(out.added.begin(), out.added.end(), [&](const DocMedium& m) { return m.mark == mark; });
        if (!known) {
            const QFileInfo info(path);
            out.added.push_back({mark, info.absolutePath() + u'/', prefix + info.fileName(), bytes});
        }
        return refer(mark);
    };
    // The address of every picture and embedded movie.
    static const QRegularExpression element(QStringLiteral("(<(?:img|embed)\\b[^>]*?\\bsrc\\s*=\\s*)(\"([^\"]*)\"|'([^']*)')"),
                                            QRegularExpression::CaseInsensitiveOption);
    qsizetype at = 0;
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.html += html.mid(at, m.capturedStart() - at);
        // Group 3 holds a double-quoted address and group 4 a single-quoted one; a null group took
        // no part in the match.
        const QString address = m.captured(3).isNull() ? m.captured(4) : m.captured(3);
        QString unescaped = address;
        // The attribute writes "&" as "&amp;", which would not match a file named "a&b.png";
        // toHtmlEscaped puts it back for the output.
        unescaped.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        QString mark = rewrite(unescaped).toHtmlEscaped();
        out.html += m.captured(1) + u'"' + mark + u'"';
        at = m.capturedEnd();
    }
    // The text after the last address, or the whole body when there was none.
    out.html += html.mid(at);
    return out;
}

} // namespace orvia::modules::documents
