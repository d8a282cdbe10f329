#pragma once
// What a print template places on the page, in units of 0.01 mm: its place,
// size and flags, how it stores itself, how it is hit in the designer and how
// it draws (mode 0 printing or previewing, mode 1 designing). Drawing always
// uses page coordinates (the template's offsets of the current block added),
// hit tests element coordinates.

#include "framework/print/TEntity.h"

#include <QColor>
#include <QString>

class QPainter;

namespace orvia::print {

class TCellElement;
class TPrintTemplate;

enum TDrawMode { dmPrint = 0, dmDesign = 1 };

struct TUnitRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    bool Intersects(const TUnitRect& o) const { return Left <= o.Right && o.Left <= Right && Top <= o.Bottom && o.Top <= Bottom; }
};

class TElement {
public:
    TElement();
    virtual ~TElement();
    TElement(const TElement&) = delete;
    TElement& operator=(const TElement&) = delete;

    // The class name: the element's tag in the stored form.
    virtual QString ClassName() const { return QStringLiteral("TElement"); }

    QString Name;
    float Scale = 1;
    bool PerPage = false, PrintEnable = true, Visible = true, Locked = false, DesignHide = false, NewPage = false;
    QString ElementKind, Description, GroupName;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    virtual void SetLeft(int value) { m_left = value; }
    virtual void SetTop(int value) { m_top = value; }
    virtual void SetWidth(int value) { m_width = value; }
    virtual void SetHeight(int value) { m_height = value; }
    virtual int GetHeight() const { return m_height; }
    virtual int GetWidth() const { return m_width; }
    int GetPageTop() const;
    int GetPageLeft() const;
    TCellElement* Container() const { return m_container; }
    void SetContainer(TCellElement* cell) { m_container = cell; }
    TPrintTemplate* Template() const { return m_template; }
    virtual void SetTemplate(TPrintTemplate* owner) { m_template = owner; }

    virtual void PrepareCanvas(QPainter& canvas);
    virtual void WriteProperties(TEntity& entity, TEntityNode node);
    virtual void ReadProperties(TEntity& entity, TEntityNode node);
    virtual void Reset();
    TUnitRect GetBounds() const { return {m_left, m_top, m_left + GetWidth(), m_top + GetHeight()}; }
    virtual void LoadFromXML(TEntity& entity, TEntityNode node, bool deep);
    virtual void SaveToXML(TEntity& entity, TEntityNode node, bool deep);
    // The common first steps of every element's drawing (arrangement, the
    // page advance of NewPage, the canvas); the classes draw after them.
    virtual void Draw(QPainter& canvas, TDrawMode mode);
    virtual TElement* SelectableAt(int x, int y);
    virtual TElement* ContainsAt(int x, int y);
    virtual TElement* EdgeAt(int side, int x, int y, int band, bool innerOnly);
    virtual void SetBounds(const TUnitRect& r);
    void BringToFront();
    void SendToBack();
    virtual void Refresh() {}
    virtual void Arrange(TDrawMode) {}

protected:
    // Whether the element draws in this mode (design: not hidden; print: printable) on this page.
    bool DrawsIn(TDrawMode mode) const;
    bool PageAllowed() const;
    // Raises the template's used height (and width with column printing) to the element's page edges.
    void RaiseUsedExtents() const;

    int m_left = 0, m_top = 0, m_width = 200, m_height = 200;
    TCellElement* m_container = nullptr;
    TPrintTemplate* m_template = nullptr;
};

// A page advance where it stands in the drawing order.
class TNewPageElement : public TElement {
public:
    QString ClassName() const override { return QStringLiteral("TNewPageElement"); }
    void Draw(QPainter& canvas, TDrawMode mode) override;
};

// Windows colour numbers (0x00BBGGRR) as the stored form keeps them.
QColor ColorOfNumber(int number);
int NumberOfColor(const QColor& color);
// A font's point size as a pixel size in template units.
int PointsToUnits(double points);

} // namespace orvia::print
