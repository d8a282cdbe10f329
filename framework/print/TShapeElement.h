#pragma once
// Elements with a pen and a brush: lines, rectangles, ellipses, and through
// TCellElement the cells and tables. -1 (and pen style 5) takes the
// nearest container's value.

#include "framework/print/TElement.h"

namespace orvia::print {

class TShapeElement : public TElement {
public:
    QString ClassName() const override { return QStringLiteral("TShapeElement"); }
    int PenWidth = -1, PenColor = -1, BrushColor = -1, PenStyle = 5;

    void PrepareCanvas(QPainter& canvas) override;
    void WriteProperties(TEntity& entity, TEntityNode node) override;
    void ReadProperties(TEntity& entity, TEntityNode node) override;
    void Reset() override;

    // The values in effect after the container chain.
    int EffectivePenWidth() const;
    int EffectivePenColor() const;
    int EffectiveBrushColor() const;
    int EffectivePenStyle() const;
};

class TLineElement : public TShapeElement {
public:
    QString ClassName() const override { return QStringLiteral("TLineElement"); }
    void Draw(QPainter& canvas, TDrawMode mode) override;
    TElement* SelectableAt(int x, int y) override;
};

class TRectElement : public TShapeElement {
public:
    QString ClassName() const override { return QStringLiteral("TRectElement"); }
    void Draw(QPainter& canvas, TDrawMode mode) override;
    TElement* SelectableAt(int x, int y) override;
};

class TCircleElement : public TShapeElement {
public:
    QString ClassName() const override { return QStringLiteral("TCircleElement"); }
    void Draw(QPainter& canvas, TDrawMode mode) override;
};

} // namespace orvia::print
