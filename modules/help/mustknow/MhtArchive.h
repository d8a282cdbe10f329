#pragma once
// A web archive (MHT: one MIME multipart/related message) opened for reading:
// its HTML page and the resources it names (pictures, styles) by their
// Content-Location or Content-ID. Written into a folder of the caller's, each
// part under a safe name of its own, with the page's references pointing at
// those files; nothing of the archive chooses a path.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace orvia::help {

struct TMhtPart {
    QString contentType;
    QString location; // Content-Location, or "cid:" + Content-ID
    QByteArray body;  // decoded
};

class TMhtArchive {
public:
    // False when the bytes are no multipart archive nor a plain page.
    bool Read(const QByteArray& bytes);
    const QList<TMhtPart>& Parts() const { return m_parts; }
    // The first HTML part's text (its declared charset; UTF-8 otherwise).
    QString Html() const { return m_html; }
    // Writes the resources into `folder` (existing, the caller's own) and
    // answers the page with its references to them made local file names.
    QString WriteTo(const QString& folder) const;

private:
    QList<TMhtPart> m_parts;
    QString m_html;
};

} // namespace orvia::help
