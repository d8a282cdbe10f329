/*
 * Keeps an HTML body in a text document and draws it, clipped to the cell, over what the base cell
 * draws. Filling from a record goes through LoadDocument, which ends in either SetDocumentHtml or
 * ClearDocument. Those two set m_loaded together with the content, and both Draw and DrawText
 * decide by that flag.
 */
#include "framework/print/TWebEditorElement.h"

#include "framework/print/TPrintTemplate.h"
#include "framework/print/TWebEditor.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace orvia::print {

TWebEditorElement::TWebEditorElement(bool borders) : TCellElement(borders), m_document(std::make_unique<QTextDocument>()) {}

TWebEditorElement::~TWebEditorElement() = default;

bool TWebEditorElement::LoadDocument(const QString& docId)
{
    QString html;
    if (!Connection || !ReadDocumentHtml(*Connection, docId, html)) {
        ClearDocument();
        return false;
    }
    SetDocumentHtml(html);
    return true;
}

void TWebEditorElement::SetDocumentHtml(const QString& html)
{
    m_document->setHtml(html);
    m_loaded = true;
}

void TWebEditorElement::ClearDocument()
{
    m_document->clear();
    m_loaded = false;
}

// An inactive data set, no connection or no DocID field leaves the document already held in place;
// only an empty data set or a null DocID clears it.
void TWebEditorElement::FillFromDataSet(TDataSet* dataSet, const QString& kind)
{
    TCellElement::FillFromDataSet(dataSet, kind);
    if (!dataSet || !dataSet->Active() || !Connection) return;
    const TField* doc = dataSet->FindField(QStringLiteral("DocID"));
    if (!doc) return;
    if (dataSet->IsEmpty() || doc->IsNull())
        ClearDocument();
    else
        LoadDocument(doc->AsString());
}

void TWebEditorElement::DrawText(QPainter& canvas, const QString& text)
{
    // A document covers the cell: its body's source is not printed under it.
    if (!m_loaded) TCellElement::DrawText(canvas, text);
}

void TWebEditorElement::Draw(QPainter& canvas, TDrawMode mode)
{
    TCellElement::Draw(canvas, mode);
    if (!m_loaded || !DrawsIn(mode) || !PageAllowed()) return;
    // Inset by one screen pixel on each side. The document is laid out in
    // points (a 72-dpi layout device), at the cell's width, and scaled into it.
    const int inset = PixelsToMM100(1);
    // The lower bound of 1 keeps the text width positive in a cell narrower than two insets.
    const QRectF box(GetPageLeft() + inset, GetPageTop() + inset, std::max(GetWidth() - 2 * inset, 1), std::max(GetHeight() - 2 * inset, 1));
    // A point is 2540 / 72, about 35.28 units of 0.01 mm, so a box 2540 units wide lays out 72
    // points wide.
    constexpr double unitsPerPoint = 2540.0 / 72.0;
    QImage points(1, 1, QImage::Format_RGB32);
    points.setDotsPerMeterX(int(std::lround(72 / 0.0254)));
    points.setDotsPerMeterY(int(std::lround(72 / 0.0254)));
    // Works on a copy, so device, font and width leave m_document untouched. The layout keeps a
    // pointer to points, which is declared earlier and so outlives the copy.
    std::unique_ptr<QTextDocument> doc(m_document->clone());
    doc->documentLayout()->setPaintDevice(&points);
    doc->setDefaultFont(QFont(FontName.isEmpty() ? QStringLiteral("宋体") : FontName, FontSize > 0 ? FontSize : 9));
    doc->setTextWidth(box.width() / unitsPerPoint);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(0, 0, box.width() / unitsPerPoint, box.height() / unitsPerPoint);
    canvas.save();
    canvas.setClipRect(box, Qt::IntersectClip);
    canvas.translate(box.topLeft());
    canvas.scale(unitsPerPoint, unitsPerPoint);
    doc->documentLayout()->draw(&canvas, context);
    canvas.restore();
    RaiseUsedExtents();
}

} // namespace orvia::print
