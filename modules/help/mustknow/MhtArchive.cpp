/*
 * Takes a web archive apart in memory and later writes its resources out beside a page that points
 * at them. Read splits the message at its boundary, decodes each part and keeps the text of the
 * first HTML part; bytes that are no multipart message but contain a "<" are kept as one HTML
 * part. WriteTo works on the parts and page that Read left, so Read has to come first. It changes
 * a copy of the page, so it can be called again for another folder.
 */
#include "modules/help/mustknow/MhtArchive.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace orvia::help {

namespace {

struct Headers {
    QHash<QByteArray, QByteArray> values; // lower-case names
    QByteArray value(const char* name) const { return values.value(QByteArray(name)); }
};

// Headers up to the first empty line (folded lines joined); `at` moves past them.
Headers readHeaders(const QByteArray& text, qsizetype& at)
{
    Headers out;
    QByteArray last;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0) end = text.size();
        QByteArray line = text.mid(at, end - at);
        at = end + 1;
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) break;
        // A line starting with a blank or tab continues the header before it, as when a long
        // Content-Type puts its boundary on a second line. Without the join that boundary would be
        // lost.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !last.isEmpty()) {
            out.values[last] += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // Lines without a name before a colon are skipped, not taken as the end of the headers;
        // only an empty line or the end of the text stops the loop.
        if (colon <= 0) continue;
        last = line.left(colon).trimmed().toLower();
        out.values[last] = line.mid(colon + 1).trimmed();
    }
    return out;
}

QByteArray parameter(const QByteArray& header, const char* name)
{
    for (const QByteArray& piece : header.split(';')) {
        const QByteArray p = piece.trimmed();
        const qsizetype eq = p.indexOf('=');
        // The parameter's name is lower-cased before comparing, so callers pass lower-case names;
        // the value keeps its case.
        if (eq > 0 && p.left(eq).trimmed().toLower() == name) {
            QByteArray v = p.mid(eq + 1).trimmed();
            if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

QByteArray decodeQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c != '=') {
            out += c;
            continue;
        }
        if (i + 1 < in.size() && (in.at(i + 1) == '\n' || in.at(i + 1) == '\r')) { // a soft line break
            // Skips CR LF as two characters and a lone CR or LF as one; the loop's own step passes
            // the "=".
            i += (in.at(i + 1) == '\r' && i + 2 < in.size() && in.at(i + 2) == '\n') ? 2 : 1;
            continue;
        }
        bool ok = false;
        // For "a=3Db" the two characters after "=" are "3D", which is 61, so "=" is written and
        // the result is "a=b". An "=" without two hex digits after it is kept as it stands.
        const int value = i + 2 < in.size() ? in.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (ok) {
            out += char(value);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

TMhtPart readPart(const QByteArray& raw)
{
    qsizetype at = 0;
    const Headers h = readHeaders(raw, at);
    QByteArray body = raw.mid(at);
    const QByteArray encoding = h.value("content-transfer-encoding").toLower();
    // Line breaks are taken out before the base64 is decoded. Any encoding other than these two
    // leaves the body as it came.
    if (encoding == "base64") body = QByteArray::fromBase64(body.simplified().replace(' ', ""));
    else if (encoding == "quoted-printable") body = decodeQuotedPrintable(body);
    TMhtPart part;
    part.contentType = QString::fromLatin1(h.value("content-type"));
    part.location = QString::fromUtf8(h.value("content-location"));
    // Pages name such parts by a cid: address, so "<img1@x>" is stored as "cid:img1@x", the form
    // WriteTo looks for in the page.
    if (part.location.isEmpty() && !h.value("content-id").isEmpty())
        part.location = u"cid:" + QString::fromUtf8(h.value("content-id")).remove(u'<').remove(u'>');
    part.body = body;
    return part;
}

QString textOf(const TMhtPart& part)
{
    const QByteArray charset = parameter(part.contentType.toLatin1(), "charset");
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    // A charset name the decoder does not know falls back to UTF-8 instead of failing the page.
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder(part.body);
}

bool isHtml(const TMhtPart& part) { return part.contentType.startsWith(QStringLiteral("text/html"), Qt::CaseInsensitive); }

} // namespace

bool TMhtArchive::Read(const QByteArray& bytes)
{
    m_parts.clear();
    m_html.clear();
    qsizetype at = 0;
    const Headers top = readHeaders(bytes, at);
    const QByteArray type = top.value("content-type");
    const QByteArray boundary = parameter(type, "boundary");
    // Only the type is compared in lower case; the boundary must keep its case, as it is matched
    // byte for byte.
    if (!type.toLower().startsWith("multipart/") || boundary.isEmpty()) {
        // A plain page kept as it is.
        if (!bytes.contains("<")) return false;
        m_parts.append({QStringLiteral("text/html"), QString(), bytes});
        m_html = QString::fromUtf8(bytes);
        return true;
    }
    const QByteArray marker = "--" + boundary;
    QByteArrayList pieces;
    qsizetype from = bytes.indexOf(marker, at);
    // Each piece runs from the line after one marker to the next marker, or to the end of the
    // bytes if none follows. With boundary "X" the parts start at "--X", and "--X--" ends the
    // loop. What stands before the first marker is ignored.
    while (from >= 0) {
        const qsizetype start = bytes.indexOf('\n', from);
        if (start < 0 || bytes.mid(from + marker.size(), 2) == "--") break;
        const qsizetype next = bytes.indexOf(marker, start);
        pieces << bytes.mid(start + 1, (next < 0 ? bytes.size() : next) - start - 1);
        from = next;
    }
    for (const QByteArray& piece : pieces) m_parts.append(readPart(piece));
    for (const TMhtPart& part : m_parts)
        if (isHtml(part)) {
            m_html = textOf(part);
            break;
        }
    // An archive without an HTML part answers false too, although its parts have been kept.
    return !m_html.isEmpty();
}

QString TMhtArchive::WriteTo(const QString& folder) const
{
    QString html = m_html;
    // The page names its resources relative to its own place.
    QString base;
    for (const TMhtPart& part : m_parts)
        if (isHtml(part)) {
            base = part.location.left(part.location.lastIndexOf(u'/') + 1);
            break;
        }
    int n = 0;
    for (const TMhtPart& part : m_parts) {
        if (isHtml(part) || part.location.isEmpty()) continue;
        // A name of our own: the archive's locations are only looked up, never used as paths.
        const QString suffix = QStringLiteral(".") + part.contentType.section(u'/', 1).section(u';', 0, 0).trimmed().left(8).remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        // The first "image/png" becomes "part1.png"; "image/svg+xml" gives ".svgxml", since only
        // letters and digits stay.
        const QString name = QStringLiteral("part%1%2").arg(++n).arg(suffix == u"." ? QString() : suffix);
        QFile file(QDir(folder).filePath(name));
        // A resource that can't be written keeps its old references in the page; the others still
        // go through.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) continue;
        file.write(part.body);
        file.close();
        html.replace(part.location, name);
        if (!base.isEmpty() && part.location.startsWith(base)) {
            const QString relative = part.location.mid(base.size());
            // A relative name is replaced only as a whole quoted value, so "page.files/a.png"
            // changes in an src attribute while the same words in running text stay.
            for (const QChar quote : {QChar(u'"'), QChar(u'\'')}) html.replace(quote + relative + quote, quote + name + quote);
        }
    }
    return html;
}

} // namespace orvia::help
