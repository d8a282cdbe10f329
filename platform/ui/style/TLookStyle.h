#pragma once
// The one style of the program: a proxy over the base look (Fusion) that
// draws push buttons flat with a gradient face in the colours a button carries
// (TButtonStyle.h), splitter handles as thin strips, and the frames of list
// boxes in the frame colour given to them. Everything else is the base
// look's, so the style sheet of Look.h still applies where it names a widget.

#include <QProxyStyle>

namespace orvia {

class TLookStyle : public QProxyStyle {
    Q_OBJECT
public:
    TLookStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

private:
    void drawButtonFace(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawButtonCaption(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawSplitterHandle(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};

} // namespace orvia
