#include "framework/print/TWebEditor.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

namespace orvia {

TWebEditor::TWebEditor(QWidget* parent) : QTextBrowser(parent) { setOpenLinks(false); }

bool TWebEditor::LoadDocument(const QString& docId, TADOConnection* connection)
{
    m_state = rsLoading;
    QString html;
    if (!connection || !ReadDocumentHtml(*connection, docId, html)) {
        clear();
        m_state = rsUninitialized;
        return false;
    }
    SetDocumentHtml(html);
    return true;
}

void TWebEditor::SetDocumentHtml(const QString& html)
{
    setHtml(html);
    m_state = rsComplete;
}

void TWebEditor::DrawToBitmap(QImage& bitmap) const
{
    if (bitmap.isNull()) return;
    bitmap.fill(Qt::white);
    std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setTextWidth(bitmap.width());
    QPainter painter(&bitmap);
    doc->drawContents(&painter, QRectF(0, 0, bitmap.width(), bitmap.height()));
}

bool ReadDocumentHtml(TADOConnection& connection, const QString& docId, QString& html)
{
    if (docId.trimmed().isEmpty()) return false;
    try {
        auto row = bills::openRows(connection, QStringLiteral("SELECT Text FROM TAM007 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(docId)}});
        if (row->IsEmpty()) return false;
        html = row->Fields(0).AsString();
        return true;
    } catch (const std::exception&) {
        // A document that cannot be read prints as an empty cell.
        return false;
    }
}

QString GetEditorDocumentText(const TWebEditor& editor) { return editor.toPlainText(); }

} // namespace orvia
