#pragma once
// The pictures of a document's body, kept in TAM003 under a mark the body
// refers to them by: "DocTemp\<DocID>\<MD5 of the contents>.<ext>" (the data
// keeps the backslashes; a body view finds the file by the mark whichever
// slashes its address has). Capturing a body before it is saved rewrites
// every picture's address: a stored mark stays, a local file becomes the
// mark of its contents (the same file twice is one medium), anything else
// (a web address, a file that is gone) loses its address.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::modules::documents {

struct DocMedium {
    QString mark;
    QString folder; // the source file's folder, with its final separator
    QString name;   // the mark's prefix followed by the source file's name
    QByteArray bytes;
};

struct MediaCapture {
    QString html;               // the body with every picture's address rewritten
    std::vector<DocMedium> added; // files to store, one a mark
    QStringList referenced;     // every mark the body refers to, stored or new, once each
};

// "DocTemp\<DocID>\".
QString MediaMarkPrefix(const QString& docId);
// The mark of a file's contents, with the extension of its name.
QString MediaMarkOf(const QString& docId, const QByteArray& bytes, const QString& fileName);
// A mark as a body or a resource address may write it ("/" or "\", "%20"):
// the stored form.
QString NormalisedMark(const QString& address);

// Reads each new local file once (raising, naming the file, when it cannot
// be read); `storedMarks` are the marks the document has in TAM003.
MediaCapture CaptureMedia(const QString& html, const QString& docId, const QStringList& storedMarks);

} // namespace orvia::modules::documents
