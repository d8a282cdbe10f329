#pragma once
// The document editor a document form shows a document's body in, as the
// print templates need it: a read-only HTML view that loads a document's
// body (TAM007.Text by DocID) in one step, reports how far loading got and
// renders its document into a picture. Loading waits for nothing: there is
// no event loop inside it.

#include <QTextBrowser>

class QImage;

namespace orvia {

class TADOConnection;
class TDataSource;

class TWebEditor : public QTextBrowser {
    Q_OBJECT
public:
    enum TReadyState { rsUninitialized = 0, rsLoading = 1, rsLoaded = 2, rsInteractive = 3, rsComplete = 4 };

    explicit TWebEditor(QWidget* parent = nullptr);

    // The field of the form's data set the document belongs to (its DocID).
    TDataSource* DataSource = nullptr;
    QString DataField;

    // Loads the document's body; false (and an empty document) when the
    // document cannot be read.
    bool LoadDocument(const QString& docId, TADOConnection* connection);
    // Shows the HTML it is handed.
    void SetDocumentHtml(const QString& html);
    TReadyState ReadyState() const { return m_state; }
    // The document drawn into the picture, scaled to its width.
    void DrawToBitmap(QImage& bitmap) const;

private:
    TReadyState m_state = rsUninitialized;
};

// The body of a stored document (TAM007.Text); false when there is none or
// it cannot be read.
bool ReadDocumentHtml(TADOConnection& connection, const QString& docId, QString& html);
// The plain text of the editor's document.
QString GetEditorDocumentText(const TWebEditor& editor);

} // namespace orvia
