#pragma once
// A picture stretched into its rectangle; stored as the picture's own bytes in
// hexadecimal text with its picture class, or taken from a blob field.

#include "framework/print/TElement.h"

#include <QByteArray>
#include <QImage>

namespace orvia {
class TDataSet;
}

namespace orvia::print {

class TGraphElement : public TElement {
public:
    TGraphElement();
    QString ClassName() const override { return QStringLiteral("TGraphElement"); }
    QString TextRef;
    QString GraphicType; // TBitmap, TJPEGImage, TIcon, TMetafile, TOleGraphic
    QByteArray PictureBytes;
    QImage Picture;

    void SetPicture(const QByteArray& bytes, const QString& graphicType);
    void Reset() override;
    void WriteProperties(TEntity& entity, TEntityNode node) override;
    void ReadProperties(TEntity& entity, TEntityNode node) override;
    void Arrange(TDrawMode mode) override;
    void Draw(QPainter& canvas, TDrawMode mode) override;
    virtual void FillFromDataSet(TDataSet* dataSet, const QString& kind);
};

} // namespace orvia::print
