#pragma once
// Text cells (fixed text or bound to a data field), which also hold other
// elements: areas, rows, tables, switchable areas, calculated cells.

#include "framework/print/TShapeElement.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace orvia {
class TDataSet;
}

namespace orvia::print {

enum TFontStyles { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TCellElement : public TShapeElement {
public:
    // The border flag sets all four borders.
    explicit TCellElement(bool borders = false);
    ~TCellElement() override;
    QString ClassName() const override { return QStringLiteral("TCellElement"); }

    QVariant Value;
    QString TextRef, TextContent, Format;
    int Alignment = 0; // 0 left, 1 right, 2 centre
    QString FontName;
    int FontSize = 0;
    int FontStyle = 0; // TFontStyles; 0 takes the container's
    int FontColor = -1;
    bool LeftVisible, TopVisible, RightVisible, BottomVisible;
    bool ShowAsRichText = false, ShowPageNoText = false;
    // The class of the form control the cell was made from (not stored).
    QString ControlClass;

    void SetLeft(int value) override;
    void SetTop(int value) override;
    void SetHeight(int value) override;
    void SetBounds(const TUnitRect& r) override;
    void SetTemplate(TPrintTemplate* owner) override;
    void WriteProperties(TEntity& entity, TEntityNode node) override;
    void ReadProperties(TEntity& entity, TEntityNode node) override;
    void Reset() override;
    void LoadFromXML(TEntity& entity, TEntityNode node, bool deep) override;
    void SaveToXML(TEntity& entity, TEntityNode node, bool deep) override;
    void Draw(QPainter& canvas, TDrawMode mode) override;
    TElement* SelectableAt(int x, int y) override;
    TElement* ContainsAt(int x, int y) override;
    TElement* EdgeAt(int side, int x, int y, int band, bool innerOnly) override;

    virtual void DrawChildren(QPainter& canvas, TDrawMode mode);
    virtual void DrawBorders(QPainter& canvas, int left, int top, int width, int height);
    virtual void DrawExtra(QPainter&, TDrawMode) {}
    virtual void DrawExtraEnd(QPainter&, TDrawMode) {}
    virtual void DrawText(QPainter& canvas, const QString& text);
    // Takes the text of the bound field from the data set's current record
    // (kind empty: any kind), then fills the children.
    virtual void FillFromDataSet(TDataSet* dataSet, const QString& kind);
    virtual void AddChild(TElement* element, bool fit); // takes ownership
    virtual void ClearChildren();

    void RemoveChild(TElement* element);             // removed and freed
    std::unique_ptr<TElement> TakeChild(TElement* element); // removed, not freed
    void InsertChild(int index, TElement* element, bool fit);
    int IndexOfChild(const TElement* element) const;
    TElement* Child(int index) const { return m_children[size_t(index)].get(); }
    int ChildCount() const { return int(m_children.size()); }
    void FreeChild(int index);
    TCellElement* FindByTextRef(const QString& textRef, const QString& kind = QString());
    void MoveChild(int from, int to);

    // The text as printed: TextContent in its Format (numbers, capital amounts, dates).
    QString FormattedText() const;
    // What is drawn: a caption (a cell bound to no field) in the user's own
    // terms, a field's text as it is.
    QString ShownText() const;
    // The font in effect after the container chain, sized in template units.
    QFont EffectiveFont() const;
    int EffectiveFontColor() const;

protected:
    void placeChild(TElement* element, bool fit);
    std::vector<std::unique_ptr<TElement>> m_children;
};

// A calculated cell: the sum or average of its field over the whole data set.
class TCaleCellElement : public TCellElement {
public:
    using TCellElement::TCellElement;
    QString ClassName() const override { return QStringLiteral("TCaleCellElement"); }
    QString CaleType; // "SUM" or "AVERAGE"
    void WriteProperties(TEntity& entity, TEntityNode node) override;
    void ReadProperties(TEntity& entity, TEntityNode node) override;
    void Reset() override;
    void FillFromDataSet(TDataSet* dataSet, const QString& kind) override;
};

// An area whose children form groups by GroupName; the designer shows one
// group at a time.
class TDesignSwitchElement : public TCellElement {
public:
    explicit TDesignSwitchElement(bool borders = false);
    QString ClassName() const override { return QStringLiteral("TDesignSwitchElement"); }
    QString ActiveGroup; // not stored
    void Reset() override;
    void Arrange(TDrawMode mode) override;
    void AddChild(TElement* element, bool fit) override;
    TElement* SelectableAt(int x, int y) override;
    TElement* ContainsAt(int x, int y) override;
    bool HasGroup(const QString& group) const;
    void ActivateFirstGroup();
    TElement* FirstOfActiveGroup(const QString& className) const;
};

} // namespace orvia::print
