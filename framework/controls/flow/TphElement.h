#pragma once
// The base of every flow-diagram element: the element tree (a parent owns its
// children), the fields every kind stores, sizing and the XML reading and writing.

#include "framework/controls/flow/TConvertObject.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvia::flow {

class TEntity;
struct TEntityNode;
class TReLineElement;
class TphZoomBox;

// Colours are 32-bit values: red in the low byte, then green, then blue.
using TColor = std::int32_t;
constexpr TColor rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr TColor clBlack = 0;
constexpr TColor clWhite = rgb(255, 255, 255);
constexpr TColor DefaultSelectedColor = 16694712;

enum class TViewMode { osDesign, osView };

// A background picture kept as the bytes its graphic saved and the graphic's
// class name ("TBitmap", "TJPEGImage", "TIcon", "TMetafile"), so it is written
// back exactly as read.
struct FlowPicture {
    QString graphicType;
    QByteArray data;
};

class TphElement {
public:
    TphElement();
    virtual ~TphElement();
    TphElement(const TphElement&) = delete;
    TphElement& operator=(const TphElement&) = delete;

    // The class name the element is stored under.
    virtual QString className() const { return QStringLiteral("TphElement"); }
    virtual bool isLine() const { return false; }

    // Tree.
    TphElement* parentElement() const { return m_parent; }
    const std::vector<std::unique_ptr<TphElement>>& children() const { return m_children; }
    const QList<TReLineElement*>& links() const { return m_links; }
    // Appends a detached element to the children; it takes this element's
    // converter and view mode and its name enters the diagram's index again.
    // At `index` among the children (appended when out of range).
    TphElement* adoptChild(std::unique_ptr<TphElement> child, int index = -1);
    // The child's place in the drawing order; -1 when it is not a child.
    int childIndex(const TphElement* child) const;
    // Detaches the element from its parent and hands it to the caller; it
    // keeps its converter, so its name stays in the index until it is destroyed.
    std::unique_ptr<TphElement> takeFromParent();
    // Moves the element under another parent (nothing when it is the same).
    void setParentElement(TphElement* parent);
    void addLink(TReLineElement* line);
    void removeLink(TReLineElement* line);
    void bringToFront();

    // Fields.
    const QString& name() const { return m_name; }
    virtual void setName(const QString& name);
    const QString& caption() const { return m_caption; }
    virtual void setCaption(const QString& caption);
    bool expanded() const { return m_expanded; }
    virtual void setExpanded(bool expanded) { m_expanded = expanded; }
    bool selected() const { return m_selected; }
    virtual void setSelected(bool selected);

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int value) { m_left = value < 0 ? 0 : value; }
    void setTop(int value) { m_top = value < 0 ? 0 : value; }
    void setWidth(int value);
    void setHeight(int value);
    virtual void moveBy(int dx, int dy);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    TColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(TColor color);
    const std::unique_ptr<FlowPicture>& backgroundPicture() const { return m_picture; }
    void setBackgroundPicture(std::unique_ptr<FlowPicture> picture) { m_picture = std::move(picture); }

    TConvertObject* converter() const { return m_converter.get(); }
    TEntityNode* node() const { return m_node; }
    void setNode(TEntityNode* node) { m_node = node; }
    TViewMode viewMode() const { return m_viewMode; }
    void setViewMode(TViewMode mode);

    // The sizes Realign computes, kept and put back as they were by the undo
    // commands (realigning again need not give the same values).
    struct SizeState {
        TphElement* element = nullptr;
        int minWidth = 0, minHeight = 0, width = 0, height = 0;
        // An object's least width follows its caption when it realigns.
        int designMinWidth = 0;
        bool autoSize = true;
        bool operator==(const SizeState&) const = default;
    };
    SizeState sizeState();
    void restoreSizeState(const SizeState& state);
    // The states of every ancestor, nearest first.
    QList<SizeState> ancestorSizes() const;
    static void restoreSizes(const QList<SizeState>& states);

    // Geometry in diagram units.
    QPoint absolutePosition() const; // of (Left, Top)
    FlowRect getBounds() const;
    virtual void realign();
    // Where the element is drawn: its bounds, at its design minimum size while collapsed.
    virtual FlowRect getDrawRect() const;
    FlowRect getCaptionRect() const;
    // The outermost collapsed ancestor, inside which this element is hidden.
    virtual TphElement* getTopElement() const;
    QPoint getCenter() const;
    // The point lines attach to.
    QPoint getAnchor() const;
    virtual QPoint getMaxExtent() const;
    QPoint getMinExtent() const;

    // Handles. Pass 1 asks the lines, pass 0 the boxes; the first hit found stays.
    virtual void hitTest(QPoint p, int pass, int& code, TphElement*& element);
    TphZoomBox* zoomBox() const { return m_zoomBox.get(); }
    void beginResize();
    // Drags a handle; answers the code the rest of the drag goes on with (a
    // line's inserted bend point is moved from then on).
    int zoomResize(QPoint from, QPoint to, int code);

    // Storage.
    virtual void reset();
    virtual void writeFields(TEntity& entity);
    virtual void readFields(TEntity& entity);
    virtual void saveToXML(TEntity& entity, bool withChildren);
    virtual void loadFromXML(TEntity& entity, bool withChildren);

    // The registered classes a stored node may name; null for any other name.
    static std::unique_ptr<TphElement> createByClassName(const QString& className);

    // Plain fields without rules of their own.
    int headerHeight = 0;
    int margin = 0;
    int designMinWidth = 0;
    int designMinHeight = 0;
    int minWidth = 0;
    int minHeight = 0;
    QString hint;
    bool autoSize = true;
    // Off: drawn dimmed (a grey caption).
    bool enabled = true;
    bool visible = true;
    bool locked = false;
    bool hasBackground = false;
    TColor borderColor = 0;
    int borderStyle = 0;
    TColor fontColor = 0;
    int captionAlign = 0;
    bool captionEditable = false;
    bool inSelection = false;
    // Unavailable: drawn as a small box while dimmed.
    bool reduced = false;
    // Why an element is unavailable: the product switched its function off.
    bool switchedOff = false;
    bool marked = false;

protected:
    // A new element starts reset and at its design minimum size; kinds call
    // this at the end of their constructors, once their own reset is in place.
    void initialize();
    // Sets the width and height without the minimum rules.
    void setSizeDirect(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    void setCaptionDirect(const QString& caption) { m_caption = caption; }
    void setExpandedDirect(bool expanded) { m_expanded = expanded; }
    void setConverter(std::shared_ptr<TConvertObject> converter);
    void enterName();
    void leaveName();

    std::shared_ptr<TConvertObject> m_converter;
    std::unique_ptr<TphZoomBox> m_zoomBox; // boxes only

private:
    void updateAutoSize();
    void loadChildren(TEntity& entity);

    TphElement* m_parent = nullptr;
    std::vector<std::unique_ptr<TphElement>> m_children;
    QList<TReLineElement*> m_links;
    QString m_name;
    QString m_caption;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_expanded = true;
    bool m_selected = false;
    TColor m_color = clBlack;
    TColor m_selectedColor = DefaultSelectedColor;
    std::unique_ptr<FlowPicture> m_picture;
    TEntityNode* m_node = nullptr;
    TViewMode m_viewMode = TViewMode::osDesign;

    friend class TphTempalateElement;
};

} // namespace orvia::flow
