#include "framework/print/TWebEditor.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <QPainter>
#include <QTextDocument>

namespace orvia {

TWebEditor::TWebEditor(QWidget* parent) : QTextBrowser(parent) { setOpenLinks(false); }

namespace {

QString mediaKey(const QString& address)
{
    QString key = QUrl::fromPercentEncoding(address.toUtf8()).toLower();
    key.replace(u'/', u'\\');
    return key;
}

} // namespace

void TWebEditor::SetEditabled(bool on)
{
    setReadOnly(!on);
    setTextInteractionFlags(on ? Qt::TextEditorInteraction : Qt::TextBrowserInteraction);
}

void TWebEditor::SetMedia(QHash<QString, QByteArray> media)
{
    m_media.clear();
    for (auto it = media.cbegin(); it != media.cend(); ++it) m_media.insert(mediaKey(it.key()), it.value());
}

void TWebEditor::LoadMedia(const QString& docId, TADOConnection& connection)
{
    QHash<QString, QByteArray> media;
    if (!docId.trimmed().isEmpty()) {
        auto rows = bills::openRows(connection, QStringLiteral("SELECT MediaMark, MediaText FROM TAM003 WHERE DocID = :Id"),
                                    {{QStringLiteral("Id"), Variant(docId)}});
        for (rows->First(); !rows->Eof(); rows->Next()) media.insert(rows->Fields(0).AsString(), rows->Fields(1).AsBytes());
    }
    SetMedia(std::move(media));
}

void TWebEditor::InsertImage(const QString& path)
{
    QTextImageFormat image;
    image.setName(QFileInfo(path).absoluteFilePath());
    textCursor().insertImage(image);
}

QVariant TWebEditor::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        const QString address = name.isLocalFile() ? name.toLocalFile() : name.toString();
        if (const auto it = m_media.constFind(mediaKey(address)); it != m_media.cend()) return QImage::fromData(it.value());
        if (QFileInfo(address).isAbsolute() && QFileInfo(address).isFile()) {
            QFile file(address);
            if (file.open(QIODevice::ReadOnly)) return QImage::fromData(file.readAll());
        }
    }
    return QTextBrowser::loadResource(type, name);
}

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
