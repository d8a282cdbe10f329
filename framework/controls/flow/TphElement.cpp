/*
 * Builds, lays out, hit-tests and stores the tree of diagram elements. A parent owns its children
 * in stacking order, the last on top, while pointers to parents, linked lines and storage nodes
 * own nothing. Positions are relative to the parent; converter and view mode are handed down the
 * tree, whereas size changes travel up through realign, which works on one level per call. Names
 * are indexed at the converter's root. Saving and loading walk parent first, then children, and a
 * child gets its storage node before its fields are handled.
 */
#include "framework/controls/flow/TphElement.h"

#include "framework/controls/flow/FlowAttributes.h"
#include "framework/controls/flow/FlowGeometry.h"
#include "framework/controls/flow/TRectZoomBox.h"
#include "framework/controls/flow/TGroupTitleElement.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "framework/controls/flow/TphTempalateElement.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::flow {

namespace {

const QString PictureTypes[] = {QStringLiteral("TBitmap"), QStringLiteral("TJPEGImage"), QStringLiteral("TIcon"),
                                QStringLiteral("TMetafile")};

QByteArray decodeHex(const QString& text, const TEntity& entity, const TEntityNode* node)
{
    // A lone trailing digit carries no whole byte and is dropped.
    const QByteArray latin = text.toLatin1();
    const QByteArray digits = latin.left(latin.size() - latin.size() % 2);
    // QByteArray::fromHex skips characters that are not hex digits, so without this check damaged
    // text would decode into wrong bytes instead of raising an error.
    for (const char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw EConvertError(QStringLiteral("流程图节点 %1 的背景图片数据不是十六进制文本")
                                    .arg(entity.getAttribute(node, QStringLiteral("@@NAME")).toString()));
    return QByteArray::fromHex(digits);
}

} // namespace

TphElement::TphElement() = default;

// The name leaves the index first, while the converter is still held. Lines ending here are then
// told to forget their target, since they would otherwise point at a destroyed element, and
// children are cut off from this parent before they are destroyed.
TphElement::~TphElement()
{
    leaveName();
    for (TReLineElement* line : std::as_const(m_links))
        line->forgetTarget();
    m_links.clear();
    for (auto& child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
}

// reset is virtual, so the minimum sizes it sets become the starting size. Called from a
// constructor it reaches that class's own reset, not one further derived.
void TphElement::initialize()
{
    reset();
    m_width = designMinWidth;
    m_height = designMinHeight;
}

// The base constructor sets no defaults, so the plain element is initialized here. An unknown name
// gives null, which callers must check.
std::unique_ptr<TphElement> TphElement::createByClassName(const QString& className)
{
    if (className == QLatin1String("TphElement")) {
        auto element = std::make_unique<TphElement>();
        element->initialize();
        return element;
    }
    if (className == QLatin1String("TObjectElement"))
        return std::make_unique<TObjectElement>();
    if (className == QLatin1String("TOperateElement"))
        return std::make_unique<TOperateElement>();
    if (className == QLatin1String("TGroupTitleElement"))
        return std::make_unique<TGroupTitleElement>();
    if (className == QLatin1String("TReLineElement"))
        return std::make_unique<TReLineElement>();
    if (className == QLatin1String("TphTempalateElement"))
        return std::make_unique<TphTempalateElement>();
    return nullptr;
}

// ---- tree

void TphElement::setConverter(std::shared_ptr<TConvertObject> converter)
{
    m_converter = std::move(converter);
    for (auto& child : m_children)
        child->setConverter(m_converter);
}

// Does nothing until the element has a converter with a root; adoptChild therefore calls it again
// once the converter is set.
void TphElement::enterName()
{
    if (m_converter && m_converter->root())
        m_converter->root()->indexName(this);
}

void TphElement::leaveName()
{
    if (m_converter && m_converter->root())
        m_converter->root()->unindexName(this);
}

// Takes ownership and returns the plain pointer for further use. The old name entry must go while
// the child still has its previous converter, and the new entry can be made only after
// setConverter.
TphElement* TphElement::adoptChild(std::unique_ptr<TphElement> child, int index)
{
    TphElement* raw = child.get();
    raw->leaveName();
    raw->setViewMode(m_viewMode);
    raw->m_parent = this;
    raw->setConverter(m_converter);
    // Index 1 in a list A, B gives A, X, B. An index of -1 or one past the last child appends,
    // which puts the child on top.
    if (index >= 0 && index < int(m_children.size()))
        m_children.insert(m_children.begin() + index, std::move(child));
    else
        m_children.push_back(std::move(child));
    raw->enterName();
    // A child with no width or no height causes no new layout. Otherwise this element is realigned
    // before its parent, because the parent measures the size this one has just taken.
    if (raw->m_width != 0 && raw->m_height != 0) {
        realign();
        if (m_parent)
            m_parent->realign();
    }
    return raw;
}

int TphElement::childIndex(const TphElement* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child)
            return int(i);
    return -1;
}

// Hands ownership to the caller, who must keep the result or the element is destroyed; an element
// without a parent gives null. The child is erased before the realigns so that the parent no
// longer counts it.
std::unique_ptr<TphElement> TphElement::takeFromParent()
{
    TphElement* parent = m_parent;
    if (!parent)
        return nullptr;
    auto it = std::find_if(parent->m_children.begin(), parent->m_children.end(),
                           [this](const auto& child) { return child.get() == this; });
    std::unique_ptr<TphElement> self = std::move(*it);
    parent->m_children.erase(it);
    m_parent = nullptr;
    if (m_width != 0 && m_height != 0) {
        parent->realign();
        if (parent->m_parent)
            parent->m_parent->realign();
    }
    return self;
}

// Moves an element between two parents; a root, a null parent or the present parent changes
// nothing. Left and top keep their numbers and so count from the new parent, where the element
// becomes the last child.
void TphElement::setParentElement(TphElement* parent)
{
    if (parent == m_parent || !m_parent || !parent)
        return;
    for (const TphElement* p = parent; p; p = p->m_parent)
        if (p == this)
            return; // an element cannot move into its own subtree
    parent->adoptChild(takeFromParent());
}

void TphElement::addLink(TReLineElement* line)
{
    if (!m_links.contains(line))
        m_links.append(line);
}

void TphElement::removeLink(TReLineElement* line)
{
    m_links.removeAll(line);
}

// Raises the element and each ancestor within its own list, since a raised child would stay
// covered if its parent lay below a sibling. Rotating B in A, B, C gives A, C, B and keeps the
// order of the others.
void TphElement::bringToFront()
{
    for (TphElement* element = this; element->m_parent; element = element->m_parent) {
        auto& list = element->m_parent->m_children;
        auto it = std::find_if(list.begin(), list.end(), [element](const auto& c) { return c.get() == element; });
        std::rotate(it, it + 1, list.end());
    }
}

// ---- fields

void TphElement::setName(const QString& name)
{
    // Taken out under the old name before m_name changes; afterwards the old entry could no longer
    // be found by the element's name.
    leaveName();
    m_name = name;
    enterName();
}

void TphElement::setCaption(const QString& caption)
{
    m_caption = caption;
    realign();
}

void TphElement::setSelected(bool selected)
{
    m_selected = selected;
    if (selected)
        bringToFront();
}

// The flag is derived: it is on exactly when both width and height equal their effective minimum.
// Setting either size can therefore switch it.
void TphElement::updateAutoSize()
{
    autoSize = m_width == std::max(minWidth, designMinWidth) && m_height == std::max(minHeight, designMinHeight);
}

void TphElement::setWidth(int value)
{
    // With a design minimum of 10 and a content minimum of 40, a request for 25 gives 40.
    m_width = std::max({value, designMinWidth, minWidth});
    updateAutoSize();
}

void TphElement::setHeight(int value)
{
    m_height = std::max({value, designMinHeight, minHeight});
    updateAutoSize();
}

void TphElement::moveBy(int dx, int dy)
{
    setLeft(m_left + dx);
    setTop(m_top + dy);
    if (m_parent)
        m_parent->realign();
}

// A plain colour replaces a background picture, so the picture data is released as well.
void TphElement::setColor(TColor color)
{
    m_color = color;
    hasBackground = false;
    m_picture.reset();
}

void TphElement::setSelectedColor(TColor color)
{
    m_selectedColor = color;
    hasBackground = false;
    m_picture.reset();
}

void TphElement::setViewMode(TViewMode mode)
{
    m_viewMode = mode;
    for (auto& child : m_children)
        child->setViewMode(mode);
}

// ---- geometry

TphElement::SizeState TphElement::sizeState()
{
    return {this, minWidth, minHeight, m_width, m_height, designMinWidth, autoSize};
}

// Assigns the fields directly, because the setters would clamp the sizes to the current minimums
// and recompute the auto-size flag.
void TphElement::restoreSizeState(const SizeState& state)
{
    minWidth = state.minWidth;
    minHeight = state.minHeight;
    m_width = state.width;
    m_height = state.height;
    designMinWidth = state.designMinWidth;
    autoSize = state.autoSize;
}

// Runs from the nearest parent up to the root. The states hold plain element pointers, so the
// ancestors must still exist when restoreSizes is called.
QList<TphElement::SizeState> TphElement::ancestorSizes() const
{
    QList<SizeState> states;
    for (TphElement* a = m_parent; a; a = a->m_parent)
        states.append(a->sizeState());
    return states;
}

void TphElement::restoreSizes(const QList<SizeState>& states)
{
    for (const SizeState& state : states)
        state.element->restoreSizeState(state);
}

// A child's origin lies inside its parent's margin and below its header. A child at (5, 5) in a
// root at (10, 20) with margin 3 and header height 15 is at (18, 43).
QPoint TphElement::absolutePosition() const
{
    QPoint p(m_left, m_top);
    for (const TphElement* a = m_parent; a; a = a->m_parent)
        p += QPoint(a->m_left + a->margin, a->m_top + a->margin + a->headerHeight);
    return p;
}

FlowRect TphElement::getBounds() const
{
    const QPoint p = absolutePosition();
    return {p.x(), p.y(), p.x() + m_width, p.y() + m_height};
}

// Recomputes the minimum size from the children, starting at the design minimum so that it can
// shrink as well as grow. It does not go on to the parent; callers do that where needed.
void TphElement::realign()
{
    minWidth = designMinWidth;
    minHeight = designMinHeight;
    int right = 0;
    int bottom = 0;
    for (const auto& child : m_children) {
        // Only a child with both sizes zero is ignored; one with a single zero size still counts.
        if (child->m_width == 0 && child->m_height == 0)
            continue;
        const FlowRect bounds = child->getBounds();
        right = std::max(right, bounds.right);
        bottom = std::max(bottom, bounds.bottom);
    }
    const QPoint a = absolutePosition();
    // Child bounds are absolute, so the own position is subtracted. With the element at x 100,
    // margin 3 and the rightmost child edge at 160, the width needed is 63.
    minWidth = std::max(minWidth, right + margin - a.x());
    minHeight = std::max(minHeight, bottom + margin - a.y());
    // setWidth may clear autoSize while the height is still the old one; setHeight then recomputes
    // it with both sizes at their minimum, so it ends up on.
    if (autoSize) {
        setWidth(minWidth);
        setHeight(minHeight);
    } else {
        // Setting the present size again raises it to the new minimum if needed. If both sizes
        // land on the minimum, auto-sizing comes back on.
        setWidth(m_width);
        setHeight(m_height);
    }
}

FlowRect TphElement::getDrawRect() const
{
    FlowRect r = getBounds();
    // A collapsed element is drawn at its design minimum from the same top left corner, while its
    // stored size stays for expanding again.
    if (!m_expanded) {
        r.right = r.left + designMinWidth;
        r.bottom = r.top + designMinHeight;
    }
    return r;
}

FlowRect TphElement::getCaptionRect() const
{
    FlowRect r = getBounds();
    return {r.left + margin, r.top + margin + headerHeight, r.right - margin, r.bottom - margin};
}

// The walk goes on to the root, so the outermost collapsed ancestor wins, not the nearest. Null
// means that no ancestor is collapsed.
TphElement* TphElement::getTopElement() const
{
    TphElement* top = nullptr;
    for (TphElement* a = m_parent; a; a = a->m_parent)
        if (!a->m_expanded)
            top = a;
    return top;
}

QPoint TphElement::getCenter() const
{
    return absolutePosition() + QPoint(roundEven(m_width / 2.0), roundEven(m_height / 2.0));
}

QPoint TphElement::getAnchor() const
{
    // An element hidden inside a collapsed ancestor takes that ancestor's anchor, as it has no
    // visible place of its own.
    if (const TphElement* top = getTopElement())
        return top->getAnchor();
    const int w = m_expanded ? m_width : designMinWidth;
    const int h = m_expanded ? m_height : designMinHeight;
    return absolutePosition() + QPoint(roundEven(w / 2.0), roundEven(h / 2.0));
}

QPoint TphElement::getMaxExtent() const
{
    const FlowRect r = getDrawRect();
    QPoint extent(r.right, r.bottom);
    for (const auto& child : m_children) {
        const QPoint c = child->getMaxExtent();
        extent = {std::max(extent.x(), c.x()), std::max(extent.y(), c.y())};
    }
    return extent;
}

// Measures from anchors, whereas getMaxExtent uses the right and bottom edges of the drawn
// rectangles.
QPoint TphElement::getMinExtent() const
{
    QPoint extent = getAnchor();
    for (const auto& child : m_children) {
        const QPoint c = child->getMinExtent();
        extent = {std::min(extent.x(), c.x()), std::min(extent.y(), c.y())};
    }
    return extent;
}

// The first hit wins: once element is set, the remaining calls return at once, so the caller must
// pass it in as null. Children are asked before the element itself because they lie above it.
void TphElement::hitTest(QPoint p, int pass, int& code, TphElement*& element)
{
    if (element)
        return;
    // Later children lie on top, so they are asked first.
    if (!m_zoomBox || pass == 1 || m_expanded)
        for (auto it = m_children.rbegin(); it != m_children.rend() && !element; ++it)
            (*it)->hitTest(p, pass, code, element);
    // Only pass 0 tests the element's own handles, and only if it has a zoom box.
    if (element || !m_zoomBox || pass != 0)
        return;
    if (m_converter && !rectsIntersect(getDrawRect(), m_converter->getVisibleRect()))
        return;
    // A handle code of 0 means the point missed, so code and element stay as they were.
    if (const int c = m_zoomBox->hitTest(p)) {
        code = c;
        element = this;
    }
}

void TphElement::beginResize()
{
    if (m_zoomBox)
        m_zoomBox->startResize();
}

// The parent is realigned after the resize so that it fits the new size. Without a zoom box the
// code comes back unchanged.
int TphElement::zoomResize(QPoint from, QPoint to, int code)
{
    if (m_zoomBox)
        code = m_zoomBox->resize(from, to, code);
    if (m_parent)
        m_parent->realign();
    return code;
}

// ---- storage

void TphElement::reset()
{
    headerHeight = margin = designMinWidth = designMinHeight = minWidth = minHeight = 0;
    m_left = m_top = m_width = m_height = 0;
    // Goes through setName so that the root's index loses the old name too.
    if (!m_name.isEmpty())
        setName(QString());
    hint.clear();
    m_expanded = autoSize = enabled = visible = true;
    locked = hasBackground = false;
    m_color = clBlack;
    m_selectedColor = DefaultSelectedColor;
    m_picture.reset();
}

void TphElement::writeFields(TEntity& e)
{
    TEntityNode* n = m_node;
    auto number = [](int v) { return QString::number(v); };
    if (!m_name.isEmpty())
        e.setAttribute(n, QStringLiteral("FN"), m_name);
    e.setAttribute(n, QStringLiteral("FFC"), number(fontColor));
    e.setAttribute(n, QStringLiteral("FFA"), number(captionAlign));
    const std::pair<const char*, int> sizes[] = {{"FL", m_left},         {"FT", m_top},          {"FW", m_width},
                                                 {"FH", m_height},       {"FmW", designMinWidth}, {"FmH", designMinHeight},
                                                 {"minW", minWidth},     {"minH", minHeight}};
    // Zero sizes are left out; this class's reset zeroes the same eight fields before a read.
    for (const auto& [key, value] : sizes)
        if (value != 0)
            e.setAttribute(n, QLatin1String(key), number(value));
    if (!visible)
        e.setAttribute(n, QStringLiteral("FVisible"), boolText(false));
    if (locked)
        e.setAttribute(n, QStringLiteral("FLock"), boolText(true));
    e.setAttribute(n, QStringLiteral("FHint"), hint);
    if (!m_caption.isEmpty())
        e.setAttribute(n, QStringLiteral("FCap"), m_caption);
    if (hasBackground)
        e.setAttribute(n, QStringLiteral("FBg"), boolText(true));
    e.setAttribute(n, QStringLiteral("FC"), number(m_color));
    e.setAttribute(n, QStringLiteral("FBC"), number(borderColor));
    // Data and type are written together, since readFields takes a picture only when both are
    // present.
    if (m_picture) {
        e.setAttribute(n, QStringLiteral("PicData"), QString::fromLatin1(m_picture->data.toHex().toUpper()));
        e.setAttribute(n, QStringLiteral("GraphicType"), m_picture->graphicType);
    }
    if (!m_expanded)
        e.setAttribute(n, QStringLiteral("FExprand"), boolText(false));
    if (!autoSize)
        e.setAttribute(n, QStringLiteral("FAutoSize"), boolText(false));
    e.setAttribute(n, QStringLiteral("FBorderStyle"), number(borderStyle));
}

void TphElement::readFields(TEntity& e)
{
    // The virtual call puts the derived class's defaults in place before stored values are read
    // over them.
    reset();
    const TEntityNode* n = m_node;
    QString name;
    // Stored names are put in upper case on reading, so a name saved in mixed case comes back
    // changed.
    if (readStringAttribute(e, n, QStringLiteral("FN"), name))
        setName(name.toUpper());
    readIntAttribute(e, n, QStringLiteral("FFC"), fontColor);
    readIntAttribute(e, n, QStringLiteral("FFA"), captionAlign);
    // The values go straight into the fields, past the setters, so reading neither clamps a size
    // nor touches the auto-size flag.
    const std::pair<const char*, int*> sizes[] = {{"FL", &m_left},         {"FT", &m_top},          {"FW", &m_width},
                                                  {"FH", &m_height},       {"FmW", &designMinWidth}, {"FmH", &designMinHeight},
                                                  {"minW", &minWidth},     {"minH", &minHeight}};
    for (const auto& [key, target] : sizes)
        readIntAttribute(e, n, QLatin1String(key), *target);
    readBoolAttribute(e, n, QStringLiteral("FVisible"), visible);
    readBoolAttribute(e, n, QStringLiteral("FLock"), locked);
    readStringAttribute(e, n, QStringLiteral("FHint"), hint);
    readBoolAttribute(e, n, QStringLiteral("FBg"), hasBackground);
    // A stored negative colour such as -1 becomes 0.
    if (readIntAttribute(e, n, QStringLiteral("FC"), m_color) && m_color < 0)
        m_color = 0;
    if (readIntAttribute(e, n, QStringLiteral("FBC"), borderColor) && borderColor < 0)
        borderColor = 0;
    const QString data = e.getAttribute(n, QStringLiteral("PicData")).toString();
    const QString type = e.getAttribute(n, QStringLiteral("GraphicType")).toString();
    if (!data.isEmpty() && !type.isEmpty()) {
        // The type is checked before the data is decoded, and the message quotes at most 40
        // characters of an unknown one.
        if (std::find(std::begin(PictureTypes), std::end(PictureTypes), type) == std::end(PictureTypes))
            throw EConvertError(QStringLiteral("流程图节点 %1 的背景图片类型“%2”未知")
                                    .arg(e.getAttribute(n, QStringLiteral("@@NAME")).toString(), type.left(40)));
        m_picture = std::make_unique<FlowPicture>(FlowPicture{type, decodeHex(data, e, n)});
    }
    readBoolAttribute(e, n, QStringLiteral("FExprand"), m_expanded);
    readBoolAttribute(e, n, QStringLiteral("FAutoSize"), autoSize);
    readIntAttribute(e, n, QStringLiteral("FBorderStyle"), borderStyle);
}

// The element's own node must be set beforehand: TXMLEntity ignores attributes for a null node,
// and a child added to null would replace the whole document.
void TphElement::saveToXML(TEntity& entity, bool withChildren)
{
    writeFields(entity);
    if (!withChildren)
        return;
    for (auto& child : m_children) {
        // The class name becomes the node's name, from which createByClassName picks the kind on
        // loading.
        child->setNode(entity.addChild(m_node, child->className()));
        child->saveToXML(entity, true);
    }
}

void TphElement::loadFromXML(TEntity& entity, bool withChildren)
{
    readFields(entity);
    if (withChildren)
        loadChildren(entity);
}

void TphElement::loadChildren(TEntity& entity)
{
    // Children are adopted in stored order, which brings back their stacking order.
    for (TEntityNode* n = entity.firstChild(m_node); !entity.isEnd(n); n = entity.nextSibling(n)) {
        auto created = createByClassName(entity.getAttribute(n, QStringLiteral("@@NAME")).toString());
        if (!created)
            continue; // unregistered kinds are skipped with their subtree
        // Adopted before its fields are read, so it already has the converter and setName can
        // enter the stored name in the root's index.
        TphElement* child = adoptChild(std::move(created));
        child->setNode(n);
        child->loadFromXML(entity, true);
    }
}

} // namespace orvia::flow
