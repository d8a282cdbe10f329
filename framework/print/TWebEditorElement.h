#pragma once
// A stored document's HTML body shown in a cell. Filled from a record that
// carries a DocID, it reads the document over its connection; it also shows
// HTML it is handed (a form's editor). Once it has a document, the document
// is drawn over the cell instead of its text; a document that cannot be read
// leaves the cell empty.

#include "framework/print/TCellElement.h"

#include <memory>

class QTextDocument;

namespace orvia {
class TADOConnection;
}

namespace orvia::print {

class TWebEditorElement : public TCellElement {
public:
    explicit TWebEditorElement(bool borders = false);
    ~TWebEditorElement() override;
    QString ClassName() const override { return QStringLiteral("TWebEditorElement"); }

    TADOConnection* Connection = nullptr; // not owned

    // Reads the document's body; false (nothing shown) when it cannot be read.
    bool LoadDocument(const QString& docId);
    void SetDocumentHtml(const QString& html);
    void ClearDocument();
    bool Loaded() const { return m_loaded; }
    const QTextDocument& Document() const { return *m_document; }

    void FillFromDataSet(TDataSet* dataSet, const QString& kind) override;
    void Draw(QPainter& canvas, TDrawMode mode) override;
    void DrawText(QPainter& canvas, const QString& text) override;

private:
    std::unique_ptr<QTextDocument> m_document;
    bool m_loaded = false;
};

} // namespace orvia::print
