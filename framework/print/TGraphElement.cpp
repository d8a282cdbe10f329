/*
 * Keeps a picture twice, as the stored bytes and as the decoded image, and draws the image
 * stretched into the element's rectangle. Both loading from a node and filling from a data set go
 * through SetPicture, which keeps the two in step. A width or height of zero means not yet known
 * and is later taken from the picture.
 */
#include "framework/print/TGraphElement.h"

#include "framework/print/TPrintTemplate.h"
#include "framework/print/TXMLEntity.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QPainter>

namespace orvia::print {

namespace {

// The picture classes a stored picture may name; a Windows metafile or an
// OLE picture has no reader here and comes back empty.
bool registeredGraphic(const QString& type)
{
    static const QStringList names{QStringLiteral("TBitmap"), QStringLiteral("TJPEGImage"), QStringLiteral("TIcon"),
                                   QStringLiteral("TMetafile"), QStringLiteral("TOleGraphic")};
    return names.contains(type);
}

} // namespace

TGraphElement::TGraphElement()
{
    m_width = 0;
    m_height = 0;
}

void TGraphElement::SetPicture(const QByteArray& bytes, const QString& graphicType)
{
    PictureBytes = bytes;
    GraphicType = graphicType;
    // Clearing first means empty bytes leave no earlier image behind. The bytes are kept even if
    // decoding fails, so saving writes them back.
    Picture = QImage();
    if (!bytes.isEmpty()) Picture.loadFromData(bytes);
}

void TGraphElement::Reset()
{
    TElement::Reset();
    // The base reset sets 200 by 200, which would hide that the size is still to come from the
    // picture.
    m_width = 0;
    m_height = 0;
}

void TGraphElement::WriteProperties(TEntity& e, TEntityNode n)
{
    TElement::WriteProperties(e, n);
    e.SetValue(n, QStringLiteral("PicData"), QString::fromLatin1(PictureBytes.toHex().toUpper()));
    e.SetValue(n, QStringLiteral("GraphicType"), GraphicType);
    if (!TextRef.isEmpty()) e.SetValue(n, QStringLiteral("TextRef"), TextRef);
}

void TGraphElement::ReadProperties(TEntity& e, TEntityNode n)
{
    TElement::ReadProperties(e, n);
    const QString type = e.GetValue(n, QStringLiteral("GraphicType")).toString();
    const QByteArray bytes = QByteArray::fromHex(e.GetValue(n, QStringLiteral("PicData")).toString().toLatin1());
    if (registeredGraphic(type))
        SetPicture(bytes, type);
    else
        SetPicture({}, QString());
    const QVariant ref = e.GetValue(n, QStringLiteral("TextRef"));
    if (!ref.isNull()) TextRef = ref.toString();
    // Runs after SetPicture because it needs the decoded size: 100 pixels give 3800 units. A
    // stored size is left alone.
    if (m_width == 0) m_width = Picture.width() * 38;
    if (m_height == 0) m_height = Picture.height() * 38;
}

void TGraphElement::Arrange(TDrawMode)
{
    // Covers a picture set without loading: 100 pixels give 1500 units. Once nonzero, the size no
    // longer follows the picture.
    if (m_width == 0) m_width = Picture.width() * 15;
    if (m_height == 0) m_height = Picture.height() * 15;
}

void TGraphElement::Draw(QPainter& canvas, TDrawMode mode)
{
    TElement::Draw(canvas, mode);
    if (Visible && DrawsIn(mode) && !Picture.isNull())
        canvas.drawImage(QRect(GetPageLeft(), GetPageTop(), GetWidth(), GetHeight()), Picture);
    // Stands outside the condition, so the rectangle counts as used space even when no picture is
    // drawn.
    RaiseUsedExtents();
}

void TGraphElement::FillFromDataSet(TDataSet* dataSet, const QString& kind)
{
    if (TextRef.isEmpty() || !dataSet || !dataSet->Active() || !dataSet->FindField(TextRef)) return;
    const TField& f = dataSet->FieldByName(TextRef);
    // An empty kind matches any element. A null field, an empty data set or another kind clears
    // the picture, so the previous record's image does not remain.
    if (!dataSet->IsEmpty() && !f.IsNull() && (kind.isEmpty() || ElementKind == kind))
        SetPicture(f.AsBytes(), QStringLiteral("TJPEGImage"));
    else
        SetPicture({}, GraphicType);
}

} // namespace orvia::print
