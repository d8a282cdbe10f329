/*
 * The editing surface of a flow diagram. Mouse points are converted to diagram units and
 * hit-tested on the root; a press prepares a gesture, moves apply it live, and the release ends it
 * and pushes a command on m_history when something changed. The selection, the current element and
 * the editor's element are plain pointers into the tree, so forgetDetached has to run after a
 * deletion, an undo or a redo. UpdateScrollBars derives the scroll range from the diagram's extent
 * and feeds the offsets back to the converter that painting and hit-testing use.
 */
#include "framework/controls/flow/TDesignControl.h"

#include "framework/controls/flow/FlowDataBuilder.h"
#include "framework/controls/flow/FlowDiagramPainter.h"
#include "framework/controls/flow/FlowGeometry.h"
#include "framework/controls/flow/FlowPainting.h"
#include "framework/controls/flow/TDelCommand.h"
#include "framework/controls/flow/TEditCommand.h"
#include "framework/controls/flow/TGroupTitleElement.h"
#include "framework/controls/flow/TNewCommand.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TReLineZoomBox.h"
#include "framework/controls/flow/TTextElement.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "platform/ui/MessageBox.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QFontMetrics>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace orvia::flow {

namespace {

constexpr int BarSize = 16;
// A press on a line released sooner than this reshapes nothing (a click, not a drag).
constexpr quint64 ClickTime = 150;

QPoint eventPoint(const QMouseEvent* event)
{
    return event->position().toPoint();
}

// A null element is no T, since dynamic_cast of a null pointer gives null.
template <class T>
bool is(const TphElement* element)
{
    return dynamic_cast<const T*>(element) != nullptr;
}

} // namespace

TDesignControl::TDesignControl(QWidget* parent) : QWidget(parent), m_root(std::make_unique<TphTempalateElement>())
{
    // paintDiagram fills the whole area itself, so Qt need not erase the background before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and the hints and cursors
    // for hovering would not change.
    setMouseTracking(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setFont(FlowDiagramPainter::diagramFont(1));
    // Boxes sized by their captions measure them in this surface's font.
    converter().textWidth = [this](const QString& text, int pointSize) {
        // The font is read at each call, so a later change of the surface's font counts for
        // captions measured afterwards.
        QFont f = font();
        f.setPointSize(pointSize);
        return QFontMetrics(f).horizontalAdvance(text);
    };

    m_bottomPanel = new QWidget(this);
    m_bottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    m_horizontal = new QScrollBar(Qt::Horizontal, m_bottomPanel);
    m_horizontal->setObjectName(QStringLiteral("DHoriScrollBar"));
    m_corner = new QWidget(m_bottomPanel);
    m_rightPanel = new QWidget(this);
    m_rightPanel->setObjectName(QStringLiteral("RightPanel"));
    m_vertical = new QScrollBar(Qt::Vertical, m_rightPanel);
    m_vertical->setObjectName(QStringLiteral("DVerScrollBar"));
    for (QScrollBar* bar : {m_horizontal, m_vertical}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(4);
        bar->setPageStep(20);
    }
    m_bottomPanel->hide();
    m_rightPanel->hide();
    // The offset follows the bar even while UpdateScrollBars is changing it; only the repaint is
    // held back then, because UpdateScrollBars asks for one itself at its end.
    connect(m_horizontal, &QScrollBar::valueChanged, this, [this](int value) {
        converter().setOffsetX(value);
        placeCaptionEditor();
        if (!m_updatingBars)
            update();
    });
    connect(m_vertical, &QScrollBar::valueChanged, this, [this](int value) {
        converter().setOffsetY(value);
        placeCaptionEditor();
        if (!m_updatingBars)
            update();
    });

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("CaptionEditor"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->hide();

    converter().setViewWidth(width());
    converter().setViewHeight(height());
}

TDesignControl::~TDesignControl()
{
    // The commands free the elements they hold while the root still keeps the index.
    m_dragCommand.reset();
    m_creation.reset();
    m_history.clear();
}

// ---- diagram

void TDesignControl::Clear()
{
    // The editor's element is dropped first, so hiding the editor below writes no caption back
    // into an element that is going away.
    m_current = m_hintElement = m_lineStart = m_editorElement = nullptr;
    m_dragCommand.reset();
    m_creation.reset();
    m_history.clear();
    // ClearSelection still writes to each selected element, so it has to come before the root
    // frees them. Elements held only by the commands freed above must have left the selection
    // earlier, which is the work of forgetDetached.
    ClearSelection();
    m_root->clear();
    m_editor->hide();
    converter().setOffsetX(0);
    converter().setOffsetY(0);
}

QByteArray TDesignControl::SaveToString()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TXMLEntity entity(&buffer);
    m_root->saveToXML(entity, true);
    return buffer.data();
}

void TDesignControl::LoadFromString(const QByteArray& text)
{
    Clear();
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    TXMLEntity entity(&buffer);
    try {
        // Even when reading fails, the bars are fitted to what the tree holds by then before the
        // error goes on to the caller. The old diagram is already cleared at this point.
        m_root->loadFromXML(entity, true);
    } catch (...) {
        UpdateScrollBars();
        throw;
    }
    // The mode was last set on the earlier tree, so the root gets it again now that it holds new
    // elements.
    m_root->setViewMode(m_viewMode);
    UpdateScrollBars();
}

void TDesignControl::BuildFromData(TDataSet& groups, TDataSet& nodes, const QString& expressionCaption,
                                   const QByteArray& layout)
{
    FlowDataBuilder(*this).build(groups, nodes, expressionCaption, layout);
}

void TDesignControl::ImportTexts(const QByteArray& layout, const QString& expressionCaption)
{
    FlowDataBuilder(*this).importTexts(layout, expressionCaption);
}

void TDesignControl::ApplyLayout(const QByteArray& layout)
{
    // The bars are refreshed before they are set to their minimum, because the layout may have
    // moved the diagram's left and top edges. Both the normal and the failing path end here.
    auto toStart = [this] {
        UpdateScrollBars();
        m_horizontal->setValue(m_horizontal->minimum());
        m_vertical->setValue(m_vertical->minimum());
    };
    try {
        m_root->applyLayout(layout);
    } catch (...) {
        toStart();
        throw;
    }
    toStart();
}

TphElement* TDesignControl::AddElement(TphElement& parent, TphElement* target, const QString& name,
                                       std::unique_ptr<TphElement> element)
{
    // Between beginCreation and endCreation the new elements join one open command and are undone
    // together; otherwise each addition is an undo step of its own. The command is pushed after
    // the element has been added, since a command counts as done from the start.
    if (m_creation)
        return m_creation->add(parent, target, name, std::move(element));
    auto command = std::make_unique<TNewCommand>(*this);
    TphElement* created = command->add(parent, target, name, std::move(element));
    m_history.push(command.release());
    return created;
}

void TDesignControl::beginCreation()
{
    // Calls do not nest: a second one keeps the open command, and the first endCreation closes it.
    if (!m_creation)
        m_creation = std::make_unique<TNewCommand>(*this);
}

void TDesignControl::endCreation()
{
    if (!m_creation)
        return;
    // An empty command is dropped, not pushed. Pushing it would add an undo step without effect
    // and discard the commands still waiting to be redone.
    if (m_creation->elements().isEmpty())
        m_creation.reset();
    else
        m_history.push(m_creation.release());
}

void TDesignControl::DeleteSelection()
{
    if (!CanDelete || m_selection.isEmpty())
        return;
    auto command = std::make_unique<TDelCommand>(*this);
    // The deletion happens here, and the push afterwards only hands the finished command to the
    // stack.
    command->execute(m_selection);
    m_history.push(command.release());
    // The deleted elements no longer hang in the tree, so the selection and the other pointers
    // must let go of them before anything uses them again.
    forgetDetached();
    update();
}

// Runs one undo or redo step. A failing command does not throw through the stack; it leaves its
// text in m_failure through commandFailed, which is read here once the step has returned.
void TDesignControl::runHistory(void (QUndoStack::*step)())
{
    const int before = m_history.index();
    m_failure.clear();
    (m_history.*step)();
    if (!m_failure.isEmpty()) {
        // The command left the diagram as it was; so does the stack's index.
        const QString message = m_failure;
        m_failure.clear();
        // The stack has moved its index although the command changed nothing. If undo fails at
        // index 3 the index is 2 while the command still counts as done, so setting it back to 3
        // calls redo, which skips a command already done.
        m_history.setIndex(before);
        forgetDetached();
        UpdateScrollBars();
        // The message is shown last, when the index, the pointers and the bars agree with the
        // diagram again.
        messageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return;
    }
    forgetDetached();
    UpdateScrollBars();
}

void TDesignControl::Undo()
{
    runHistory(&QUndoStack::undo);
}

void TDesignControl::Redo()
{
    runHistory(&QUndoStack::redo);
}

void TDesignControl::commandFailed(const QString& message)
{
    // Only stores the text, because this is called from inside the stack's own undo or redo, where
    // the index cannot be corrected yet.
    m_failure = message;
}

void TDesignControl::raiseNewElement(const QList<TphElement*>& elements)
{
    if (OnNewElement)
        OnNewElement(elements);
}

void TDesignControl::raiseDelElement(const QList<TphElement*>& elements)
{
    if (OnDelElement)
        OnDelElement(elements);
}

bool TDesignControl::attached(const TphElement* element) const
{
    // The walk ends at the root or at null. A removed element runs out of parents before it meets
    // the root, and a null element gives false as well.
    while (element && element != m_root.get())
        element = element->parentElement();
    return element == m_root.get();
}

void TDesignControl::forgetDetached()
{
    // The loop runs over a copy, since Deselect takes elements out of m_selection.
    for (TphElement* element : QList<TphElement*>(m_selection))
        if (!attached(element))
            Deselect(element);
    for (TphElement** p : {&m_current, &m_hintElement, &m_lineStart, &m_editorElement})
        if (*p && !attached(*p))
            *p = nullptr;
    // The editor closes without storing its text, as the element it belonged to has left the
    // diagram.
    if (!m_editorElement)
        m_editor->hide();
}

void TDesignControl::SetExpandAll(bool expanded)
{
    for (const auto& child : m_root->children())
        if (child->expanded() != expanded)
            child->setExpanded(expanded);
}

void TDesignControl::ExpandElement(const QString& name)
{
    for (const auto& child : m_root->children())
        if (child->name() == name) {
            child->setExpanded(true);
            child->realign();
        }
}

void TDesignControl::SetObjectButtons(bool visible)
{
    std::vector<TphElement*> pending{m_root.get()};
    while (!pending.empty()) {
        TphElement* e = pending.back();
        pending.pop_back();
        if (auto* object = dynamic_cast<TObjectElement*>(e))
            object->showExpandButton = visible;
        for (const auto& child : e->children())
            pending.push_back(child.get());
    }
    // The same flag is checked in mousePressEvent, so a press on a button no longer shown does not
    // expand or collapse anything.
    CanExpand = visible;
}

void TDesignControl::SetCentred(bool centred)
{
    if (centred == m_centred)
        return;
    m_centred = centred;
    UpdateScrollBars();
}

void TDesignControl::setViewMode(TViewMode mode)
{
    m_viewMode = mode;
    m_root->setViewMode(mode);
    if (mode == TViewMode::osView) {
        ClearSelection();
        // m_viewMode must already be set here, because setEidtStye reads it to decide whether a
        // style is allowed.
        setEidtStye(0);
    }
    update();
}

void TDesignControl::setEidtStye(TEidtStye style)
{
    m_lineStart = nullptr;
    // View mode turns any style asked for into 0, so no line gesture can start there.
    m_style = m_viewMode == TViewMode::osView ? 0 : style;
    setCursor(m_style ? Qt::UpArrowCursor : Qt::ArrowCursor);
}

// ---- extent and scroll bars

QRect TDesignControl::GetDiagramRect() const
{
    // The minima start above any expected coordinate and the maxima at 0, so the far edge is never
    // left of or above the diagram's origin.
    int minX = 100000000, minY = 1000000000, maxX = 0, maxY = 0;
    bool any = false;
    auto take = [&](const FlowRect& r) {
        any = true;
        minX = std::min(minX, r.left);
        minY = std::min(minY, r.top);
        maxX = std::max(maxX, r.right);
        maxY = std::max(maxY, r.bottom);
    };
    // Boxes are taken from the top level only, and a group title only while it shows. Lines are
    // gathered below from every depth, but only those with a target.
    for (const auto& child : m_root->children()) {
        const TphElement* e = child.get();
        const auto* title = dynamic_cast<const TGroupTitleElement*>(e);
        if (is<TObjectElement>(e) || is<TTextElement>(e) || (title && title->titleVisible))
            take(e->getDrawRect());
    }
    std::vector<const TphElement*> pending{m_root.get()};
    while (!pending.empty()) {
        const TphElement* e = pending.back();
        pending.pop_back();
        if (const auto* line = dynamic_cast<const TReLineElement*>(e); line && line->target())
            take(line->getDrawRect());
        for (const auto& child : e->children())
            pending.push_back(child.get());
    }
    if (!any)
        minX = minY = 0;
    const float scale = converter().scale();
    // Uncentred, the extent starts at the origin however far away the first box stands. Centred,
    // it starts 10 pixels before the first element.
    const int left = m_centred ? roundEven(minX * scale) - 10 : 0;
    const int top = m_centred ? roundEven(minY * scale) - 10 : 0;
    // Both corners belong to a QRect, so its width is one more than their difference. With left 0,
    // maxX 200 and scale 1 the right corner is 218 and the width 219.
    return QRect(QPoint(left, top), QPoint(roundEven(maxX * scale) + 18, roundEven(maxY * scale) + 18));
}

void TDesignControl::layoutBars()
{
    // The bottom bar holds the horizontal bar and, while the vertical one shows, the corner.
    const bool bottom = !m_bottomPanel->isHidden();
    // isHidden asks for the widget's own flag. isVisible would be false for every child as long as
    // the surface itself is not shown, and the layout would come out wrong.
    const bool corner = !m_corner->isHidden();
    m_bottomPanel->setGeometry(0, height() - BarSize, width(), BarSize);
    m_horizontal->setGeometry(0, 0, width() - (corner ? BarSize : 0), BarSize);
    m_corner->setGeometry(width() - BarSize, 0, BarSize, BarSize);
    m_rightPanel->setGeometry(width() - BarSize, 0, BarSize, height() - (bottom ? BarSize : 0));
    m_vertical->setGeometry(0, 0, BarSize, m_rightPanel->height());
}

void TDesignControl::UpdateScrollBars()
{
    m_updatingBars = true;
    const QRect r = GetDiagramRect();
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    // A bar's maximum is its last reachable position: the diagram's far edge
    // stays in view, a page before its end across and a position later
    // down, whether the thumb is dragged, the arrows pressed or the wheel turned.
    struct Axis {
        QScrollBar* bar;
        int from, to, size, last;
        QWidget* panel;
    };
    for (const Axis& a : {Axis{m_horizontal, r.left(), right, width(), right - width(), m_bottomPanel},
                          Axis{m_vertical, r.top(), bottom, height(), bottom - height() + 1, m_rightPanel}}) {
        // A diagram smaller than the view would put the end before the start, so the range shrinks
        // to the single position a.from. With an extent of 0 to 219 and a width of 150 the last
        // horizontal position is 69.
        const int last = std::max(a.from, a.last);
        if (a.bar->minimum() != a.from || a.bar->maximum() != last) {
            // The old position is kept where the new range allows it, so a growing diagram does
            // not jump under the user.
            const int old = a.bar->value();
            a.bar->setRange(a.from, last);
            a.bar->setValue(std::clamp(old, a.from, last));
        }
        a.bar->setPageStep(std::max(1, a.size));
        if (a.size < a.to - a.from) {
            a.panel->show();
        } else {
            a.panel->hide();
            if (m_centred) {
                // The free space is split evenly on both sides. For an extent of 40 to 140 in a
                // view of 300 the spare 200 gives a minimum of 40 - 100 = -60, and the diagram
                // starts at pixel 100.
                const int minimum = a.from - roundEven((a.size + a.from - a.to) / 2.0);
                a.bar->setRange(minimum, std::max(minimum, a.bar->maximum()));
                a.bar->setValue(minimum);
            }
        }
    }
    // The corner is set before layoutBars, which shortens the horizontal bar by its size.
    m_corner->setVisible(!m_rightPanel->isHidden());
    layoutBars();
    // The offsets are set directly, because a bar whose value did not change sends no signal.
    // Clear, for one, resets the offsets without touching the bars.
    converter().setOffsetX(m_horizontal->value());
    converter().setOffsetY(m_vertical->value());
    m_root->setViewSize(width(), height());
    placeCaptionEditor();
    m_updatingBars = false;
    update();
}

void TDesignControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The converter's view is 10 pixels larger than the widget each way, so the visible rectangle
    // reaches past the right and bottom edges.
    converter().setViewWidth(width() + 10);
    converter().setViewHeight(height() + 10);
    UpdateScrollBars();
}

void TDesignControl::wheelEvent(QWheelEvent* event)
{
    if (m_rightPanel->isHidden())
        return;
    // Only the direction of the wheel counts: each event moves the bar by 10, or by what is left
    // to its end. A purely sideways turn moves nothing.
    const int step = event->angleDelta().y();
    QScrollBar* bar = m_vertical;
    if (step < 0)
        bar->setValue(bar->value() + std::max(0, std::min(10, bar->maximum() - bar->value())));
    else if (step > 0)
        bar->setValue(bar->value() - std::min(10, bar->value() - bar->minimum()));
    event->accept();
}

// ---- painting

void TDesignControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDiagram(painter, size());
}

void TDesignControl::PaintTo(QImage& bitmap)
{
    // The image is replaced when its size differs from the surface's. PaintInto keeps the size of
    // the given picture and fills that instead; both use the current zoom and scroll position.
    if (bitmap.size() != size())
        bitmap = QImage(size(), QImage::Format_RGB32);
    QPainter painter(&bitmap);
    paintDiagram(painter, bitmap.size());
}

void TDesignControl::PaintInto(QImage& picture)
{
    QPainter painter(&picture);
    paintDiagram(painter, picture.size());
}

void TDesignControl::paintDiagram(QPainter& painter, QSize size)
{
    painter.setClipRect(QRect(QPoint(0, 0), size));
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    FlowDiagramPainter diagram(painter);
    diagram.paintDiagram(*m_root);
    // The current line is painted a second time, so that it lies above the boxes and lines drawn
    // after it.
    if (auto* line = dynamic_cast<TReLineElement*>(m_current))
        diagram.paintLine(*line);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette().color(QPalette::Window));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    if (m_style && m_lineStart) {
        painter.drawLine(converter().modelToScreen(m_lineStart->getAnchor()), converter().modelToScreen(m_currentPoint));
    } else if (m_rubberBand) {
        // Dragging up or to the left gives a rectangle of negative size, which normalized turns
        // round.
        painter.drawRect(QRect(converter().modelToScreen(m_downPoint), converter().modelToScreen(m_currentPoint)).normalized());
    }
    paintLinePreview(painter);
}

void TDesignControl::paintLinePreview(QPainter& painter)
{
    // moveSelection leaves a selected line alone until the release, so this preview is what shows
    // the bend being dragged. It needs exactly one selected line.
    if (m_selection.size() != 1 || (m_dragCode != zcMoveBendPoint && m_dragCode != zcInsertBendPoint) || !m_dragging)
        return;
    auto* line = dynamic_cast<TReLineElement*>(m_selection.first());
    if (!line || !line->source() || !line->target())
        return;
    const QPoint anchor = line->source()->getAnchor();
    const int i = line->lineBox().hitIndex;
    const auto& points = line->points;
    // Bends are stored relative to the source's anchor, so the anchor is added to get diagram
    // points. An index outside the list gives the fallback, which is an end of the line.
    auto bend = [&](int index, QPoint otherwise) {
        return index >= 0 && index < points.size() ? points[index] + anchor : otherwise;
    };
    QPoint moving = m_currentPoint;
    QPoint previous, next;
    if (m_dragCode == zcMoveBendPoint) {
        // The bend moves by the distance dragged and does not jump to the pointer: a bend at 40,
        // pressed at 42 and dragged to 50, is shown at 48.
        moving = bend(i, m_downPoint) + (m_currentPoint - m_downPoint);
        previous = bend(i - 1, anchor);
        next = bend(i + 1, line->target()->getAnchor());
    } else {
        // An inserted bend lies between bend i and bend i + 1. Before the first bend the source's
        // anchor takes the place of the missing one, and after the last the target's.
        previous = bend(i, anchor);
        next = bend(i + 1, line->target()->getAnchor());
    }
    painter.setPen(QPen(toQColor(line->selectedColor()), 1, Qt::DotLine));
    painter.drawPolyline(QPolygon({converter().modelToScreen(previous), converter().modelToScreen(moving),
                                   converter().modelToScreen(next)}));
}

// ---- selection

void TDesignControl::updateMovingLines()
{
    QList<TphElement*> moved;
    // Gathers the selection with its lines and children, recursively. The check at the start keeps
    // entries unique and also ends the recursion where links lead back.
    std::function<void(TphElement*)> gather = [&](TphElement* e) {
        if (moved.contains(e))
            return;
        moved.append(e);
        for (TReLineElement* line : e->links())
            gather(line);
        for (const auto& child : e->children())
            gather(child.get());
    };
    for (TphElement* e : std::as_const(m_selection))
        gather(e);
    m_entering.clear();
    m_leaving.clear();
    for (TphElement* e : std::as_const(moved))
        if (auto* line = dynamic_cast<TReLineElement*>(e)) {
            // For a line from A to B, moving B alone makes it entering and moving A alone makes it
            // leaving. If both move it is in neither list, because its bends are relative to the
            // source and travel with it.
            if (!moved.contains(line->source()))
                m_entering.append(line);
            else if (!moved.contains(line->target()))
                m_leaving.append(line);
        }
}

// The list, the inSelection mark and the lists of lines to adjust must change together, so the
// selection should be altered only through Select, Deselect and ClearSelection.
void TDesignControl::Select(TphElement* element)
{
    if (!element || m_selection.contains(element))
        return;
    m_selection.append(element);
    element->inSelection = true;
    updateMovingLines();
}

void TDesignControl::Deselect(TphElement* element)
{
    if (!m_selection.removeOne(element))
        return;
    element->inSelection = false;
    updateMovingLines();
}

void TDesignControl::ClearSelection()
{
    for (TphElement* e : std::as_const(m_selection))
        e->inSelection = false;
    m_selection.clear();
    updateMovingLines();
}

void TDesignControl::selectByClick(Qt::KeyboardModifiers modifiers, TphElement* element)
{
    if (modifiers & Qt::ControlModifier) {
        if (m_selection.contains(element)) {
            Deselect(element);
            return;
        }
        // In single selection Ctrl can still deselect the element above, but adding one replaces
        // the others.
        if (SigleSelect)
            ClearSelection();
        // Lines and boxes are never selected together.
        if (!m_selection.isEmpty() && m_selection.first()->isLine() != element->isLine())
            return;
        Select(element);
        return;
    }
    // A plain press on a selected element keeps the whole selection, so that a group can be
    // dragged by one of its members.
    if (m_selection.contains(element))
        return;
    ClearSelection();
    Select(element);
}

void TDesignControl::setCurrent(TphElement* element)
{
    if (m_editorElement && m_editorElement != element && m_editorElement->captionEditable) {
        // m_editorElement is cleared before the caption is set and reported, so a handler that
        // changes the current element does not store the same caption again.
        TphElement* edited = m_editorElement;
        m_editorElement = nullptr;
        if (m_editor->isVisible())
            edited->setCaption(m_editor->toPlainText());
        m_editor->hide();
        if (OnChangeCaption)
            OnChangeCaption(Qt::LeftButton, edited, edited->name());
    }
    if (element == m_current)
        return;
    // The mark is taken off the old element and all its parents before the new one gets it, as the
    // new one may be among those parents.
    for (TphElement* e = m_current; e; e = e->parentElement())
        e->setSelected(false);
    m_current = element;
    if (element)
        element->setSelected(true);
    update();
}

void TDesignControl::updateHint(TphElement* element)
{
    // The handler hears only of changes. A null element reports that the pointer has left the last
    // one.
    if (element == m_hintElement)
        return;
    m_hintElement = element;
    if (OnHintElemnt)
        OnHintElemnt(Qt::LeftButton, element, QString());
}

void TDesignControl::setCursorFor(TphElement* element, int code)
{
    if (m_viewMode == TViewMode::osView) {
        // When viewing, the hand promises that a click does something. The two checks below
        // withdraw it for an expanded object and for a text without a link.
        bool hand = code == zcBody || code == zcExpandButton || code == zcMoveBendPoint || code == zcInsertBendPoint;
        if (element && element->expanded() && is<TObjectElement>(element))
            hand = false;
        if (const auto* text = dynamic_cast<const TTextElement*>(element);
            text && text->linkObject.isEmpty() && text->linkForm.isEmpty())
            hand = false;
        setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    if (code == zcTopLeft || code == zcBottomRight)
        setCursor(Qt::SizeFDiagCursor);
    else if (code == zcTopRight || code == zcBottomLeft)
        setCursor(Qt::SizeBDiagCursor);
    else if (code <= zcInsertBendPoint)
        setCursor(m_style ? Qt::UpArrowCursor : Qt::ArrowCursor);
}

// ---- mouse

bool TDesignControl::accepts(TphElement* element) const
{
    if (!element)
        return false;
    // The style is tested bit by bit, and the first bit found in this order decides.
    if (m_style & esNewOperatLine)
        return is<TOperateElement>(element) || is<TObjectElement>(element) || is<TTextElement>(element);
    if (m_style & esNewObjectLine)
        return is<TObjectElement>(element);
    if (m_style & esNewOtOLine)
        return is<TObjectElement>(element) || is<TOperateElement>(element);
    return false;
}

// Finds the element under the pointer and chooses between toggling an object, starting a drag and
// starting a line. The hint, the current element and the click and selection handlers follow in
// each of these cases.
void TDesignControl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    m_downTime = event->timestamp();
    const Qt::MouseButton button = event->button();
    m_leftDown = event->buttons() & Qt::LeftButton;
    m_lineStart = nullptr;
    setFocus(Qt::MouseFocusReason);
    // A right press cancels line drawing and then goes on as an ordinary press, since the style is
    // now 0. Other buttons are ignored while a line style is active.
    if (button == Qt::RightButton && m_style)
        setEidtStye(0);
    if (m_style && button != Qt::LeftButton)
        return;
    m_downPoint = m_lastPoint = m_currentPoint = converter().screenToModel(eventPoint(event));
    int code = 0;
    TphElement* hit = m_root->hitTestAt(m_downPoint, code);
    const bool design = m_viewMode == TViewMode::osDesign;
    if (hit) {
        if (!design || !m_style) {
            if (code == zcExpandButton && CanExpand) {
                hit->zoomResize(m_downPoint, m_downPoint, zcExpandButton);
                if (design)
                    selectByClick(event->modifiers(), hit);
                // This runs after zoomResize because the direction of the push depends on the
                // object's new expanded state.
                pushNeighbours(*hit);
                m_dragCode = 0;
                UpdateScrollBars();
            } else if (design) {
                m_dragging = true;
                // The selection is settled first, since it also fills m_entering and m_leaving,
                // which decide what the drag command covers.
                selectByClick(event->modifiers(), hit);
                if (code != zcExpandButton)
                    m_dragCode = code;
                setCursorFor(hit, code);
                for (TphElement* e : std::as_const(m_selection))
                    e->beginResize();
                // The lines that follow the moved boxes change with them, and go back with them.
                QList<TphElement*> edited = m_selection;
                for (const QList<TReLineElement*>* lines : {&m_entering, &m_leaving})
                    for (TReLineElement* line : *lines)
                        if (!edited.contains(line))
                            edited.append(line);
                m_dragCommand = std::make_unique<TEditCommand>(*this);
                // The command begins before the first move and is ended on release, so the whole
                // drag becomes one undo step.
                m_dragCommand->begin(edited);
            }
        } else if (accepts(hit)) {
            m_lineStart = hit;
        }
    } else {
        ClearSelection();
    }
    updateHint(hit);
    // A press anywhere but on the edited element also closes the caption editor and stores its
    // text.
    setCurrent(hit);
    if (OnClickElemnt)
        OnClickElemnt(button, hit, hit ? hit->name() : QString());
    if (OnSelectElemnt)
        OnSelectElemnt(m_selection);
}

void TDesignControl::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const bool leftDown = event->buttons() & Qt::LeftButton;
    const QPoint at = converter().screenToModel(eventPoint(event));
    // While the left button is held in design mode the element under the pointer does not matter,
    // so the hint and cursor stay with the dragged one.
    if (m_viewMode == TViewMode::osView || !leftDown) {
        int code = 0;
        TphElement* hit = m_root->hitTestAt(at, code);
        updateHint(hit);
        setCursorFor(hit, code);
    }
    if (!CanMove)
        return;
    m_currentPoint = at;
    if (!m_style) {
        if (m_dragging) {
            // The whole way since the press is passed each time, not the last step, which is why
            // beginResize was called on the selection at the press.
            moveSelection(m_downPoint, m_currentPoint, false);
            UpdateScrollBars();
        } else if (m_viewMode == TViewMode::osDesign && leftDown && m_leftDown) {
            // A left drag that started on empty ground opens the rubber band. Nothing is selected
            // until the release.
            m_rubberBand = true;
        } else if (leftDown) {
            int code = 0;
            TphElement* hit = m_root->hitTestAt(m_currentPoint, code);
            updateHint(hit);
            setCursorFor(hit, code);
        }
    }
    m_lastPoint = m_currentPoint;
    update();
}

void TDesignControl::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    m_currentPoint = converter().screenToModel(eventPoint(event));
    const quint64 held = event->timestamp() - m_downTime;
    // The three gestures exclude each other: an unfinished line comes first, then the rubber band,
    // then a drag of the selection.
    if (m_style && m_lineStart) {
        endLineGesture();
    } else if (m_rubberBand) {
        const FlowRect band{std::min(m_downPoint.x(), m_currentPoint.x()), std::min(m_downPoint.y(), m_currentPoint.y()),
                            std::max(m_downPoint.x(), m_currentPoint.x()), std::max(m_downPoint.y(), m_currentPoint.y())};
        // Only top-level elements are tried, and touching the band's area is enough. They are
        // added through Select without the check against mixing lines and boxes that selectByClick
        // makes.
        for (const auto& child : m_root->children())
            if (rectsIntersect(child->getDrawRect(), band))
                Select(child.get());
        m_rubberBand = false;
    } else if (m_dragging) {
        if (CanMove) {
            // A press of 100 milliseconds is a click and does not insert a bend; one of 200 is a
            // drag. Moving an existing bend is exempt from this in moveSelection.
            m_heldLong = held > ClickTime;
            moveSelection(m_downPoint, m_currentPoint, true);
        }
        if (m_dragCommand) {
            m_dragCommand->end();
            // A click that moved nothing is not pushed, so it leaves no empty undo step and keeps
            // what can still be redone.
            if (m_dragCommand->changed())
                m_history.push(m_dragCommand.release());
            m_dragCommand.reset();
        }
        m_dragCode = 0;
        m_dragging = false;
        UpdateScrollBars();
    }
    m_leftDown = false;
    m_lineStart = nullptr;
    update();
}

// Moves or resizes the selected boxes and then mends the lines with one end in the moved part.
// Lines leaving it have to be stored before the boxes move and restored after, because their bends
// are relative to the source.
void TDesignControl::moveSelection(QPoint from, QPoint to, bool final)
{
    for (TReLineElement* line : std::as_const(m_leaving))
        line->storeAbsolutePoints();
    for (TphElement* e : std::as_const(m_selection)) {
        if (!e->isLine())
            e->zoomResize(from, to, m_dragCode);
        else if (final && (m_heldLong || m_dragCode == zcMoveBendPoint))
            m_dragCode = e->zoomResize(from, to, m_dragCode);
    }
    // Editing a line's own bends moves no box, so the other lines need no mending.
    const bool boxesMoved = m_dragCode == zcBody || (m_dragCode >= 3 && m_dragCode <= zcBottomRight);
    if (!boxesMoved)
        return;
    auto inCollapsed = [](const TReLineElement* line) {
        return line->source()->getTopElement() || (line->target() && line->target()->getTopElement());
    };
    for (TReLineElement* line : std::as_const(m_leaving)) {
        // The copy keeps the bends as they were relative to the source, which tells below whether
        // the first leg was vertical or horizontal.
        const QList<QPoint> before = line->points;
        line->restoreAbsolutePoints();
        if (inCollapsed(line) || line->points.isEmpty() || !line->target())
            continue;
        // The first leg stays axis-parallel.
        const QPoint next = line->points.size() > 1 ? line->points[1]
                                                    : line->target()->getCenter() - line->source()->getCenter();
        QPoint& first = line->points[0];
        // A zero x means the first leg was vertical. If the bends were (0,50), (80,50) and come
        // back as (-20,50), (60,50) after the box moved 20 to the right, the first becomes (0,50):
        // its leg is vertical again and the second stays horizontal.
        if (before[0].x() == 0)
            first = QPoint(0, next.y());
        else if (before[0].y() == 0)
            first = QPoint(next.x(), 0);
    }
    for (TReLineElement* line : std::as_const(m_entering)) {
        if (!line->target() || inCollapsed(line) || line->points.isEmpty())
            continue;
        // The last leg follows the target's new centre.
        const QPoint target = line->target()->getCenter() - line->source()->getCenter();
        QPoint& last = line->points.last();
        // With a single bend the leg before it starts at the source, which is (0,0) in these
        // coordinates.
        const QPoint previous = line->points.size() > 1 ? line->points[line->points.size() - 2] : QPoint(0, 0);
        // Two equal bends give no direction, so the axis with the smaller gap is closed: for last
        // (0,50) and target (10,200) only x changes, to 10.
        if (last == previous) {
            if (std::abs(target.x() - last.x()) < std::abs(target.y() - last.y()))
                last.setX(target.x());
            else
                last.setY(target.y());
        } else if (last.y() == previous.y()) {
            // After a horizontal leg only x may follow, or the leg would tilt. With bends (0,50),
            // (80,50) and the target's centre now at x 100 the last bend becomes (100,50),
            // straight above or below the target.
            last.setX(target.x());
        } else if (last.x() == previous.x()) {
            last.setY(target.y());
        }
    }
    // Straightening waits for the release and still falls inside the drag command, so undoing the
    // drag takes it back too.
    if (final)
        for (const QList<TReLineElement*>* list : {&m_leaving, &m_entering})
            for (TReLineElement* line : *list)
                line->zoomResize(QPoint(), QPoint(), zcStraighten);
}

void TDesignControl::pushNeighbours(TphElement& object)
{
    // Only a top-level object pushes others, since just the root's children are compared.
    if (object.parentElement() != m_root.get())
        return;
    std::vector<TphElement*> order;
    for (const auto& child : m_root->children())
        order.push_back(child.get());
    // The stable sort keeps elements with the same top in their tree order, so which of them come
    // after the object does not vary.
    std::stable_sort(order.begin(), order.end(), [](const TphElement* a, const TphElement* b) { return a->top() < b->top(); });
    // The distance is the object's height without its margin and header. With height 200, margin 5
    // and header 20 it is 175, and a neighbour at 300 goes to 475 on expanding.
    const int distance = object.height() - object.margin - object.headerHeight;
    auto it = std::find(order.begin(), order.end(), &object);
    for (++it; it != order.end(); ++it) {
        TphElement* e = *it;
        // Only elements whose left edge lies within the object's width, or less than 30 to its
        // left, are taken to stand below it.
        if (e->left() <= object.left() - 30 || e->left() >= object.left() + object.width())
            continue;
        if (object.expanded())
            e->setTop(e->top() + distance);
        else
            e->setTop(std::max(e->top() - distance, object.top() + 1));
    }
}

void TDesignControl::endLineGesture()
{
    int code = 0;
    TphElement* target = m_root->hitTestAt(m_currentPoint, code);
    updateHint(target);
    // The start is copied, because setEidtStye clears m_lineStart while the ends are still needed.
    TphElement* source = m_lineStart;
    if (!accepts(target) || !source || !target || source == target)
        return;
    bool textLine = false;
    if (is<TTextElement>(source) || is<TTextElement>(target)) {
        // A text joins an object's first operation; an expanded object takes no text line.
        for (TphElement** end : {&source, &target})
            if (is<TObjectElement>(*end)) {
                if ((*end)->expanded())
                    return;
                TphElement* first = nullptr;
                for (const auto& child : (*end)->children())
                    if (is<TOperateElement>(child.get())) {
                        first = child.get();
                        break;
                    }
                if (!first)
                    return;
                *end = first;
            }
        textLine = true;
    } else if (is<TObjectElement>(source) || is<TObjectElement>(target)) {
        // With an object at either end no line is added here. The handler receives both ends and
        // an empty operation for an end that is the object itself.
        setEidtStye(0);
        struct End {
            QString objNo, objName, hanNo;
        };
        auto describe = [](TphElement* e) {
            if (is<TObjectElement>(e))
                return End{e->name(), e->caption(), QString()};
            TphElement* object = e->parentElement();
            return End{object ? object->name() : QString(), object ? object->caption() : QString(), e->name()};
        };
        const End from = describe(source);
        const End to = describe(target);
        QString fromOprNo, fromOprName, toOprNo, toOprName;
        if (OnAddObjectLine)
            OnAddObjectLine(from.objNo, from.objName, from.hanNo, to.objNo, to.objName, to.hanNo, fromOprNo,
                            fromOprName, toOprNo, toOprName);
        return;
    }
    // Two elements are joined only once, whichever way the existing line runs, so the links of
    // both are searched.
    for (const TReLineElement* line : source->links())
        if (line->source() == target)
            return;
    for (const TReLineElement* line : target->links())
        if (line->source() == source)
            return;
    setEidtStye(0);
    auto* line = AddElement<TReLineElement>(*source, target, QString());
    line->setRoute(1);
    if (!textLine) {
        // "12_3-14_-1": object 12, operation 3 to object 14, operation -1.
        QString name = line->name();
        // The detour protects the minus of -1 while the separating hyphen becomes an underscore:
        // the name turns into 12_3-14_0, 12_3_14_0 and 12_3_14_-1, which splits into 12, 3, 14 and
        // -1.
        name.replace(QStringLiteral("_-1"), QStringLiteral("_0"));
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        name.replace(QStringLiteral("_0"), QStringLiteral("_-1"));
        const QStringList parts = name.split(QLatin1Char('_'));
        // A name with fewer parts hands empty strings to the handler and does not read past the
        // list.
        auto part = [&](int i) { return i < parts.size() ? parts[i] : QString(); };
        QString fromOprNo, fromOprName, toOprNo, toOprName;
        if (OnAddObjectLine)
            OnAddObjectLine(part(0), QString(), part(1), part(2), QString(), part(3), fromOprNo, fromOprName, toOprNo,
                            toOprName);
    }
    // The new line is announced last, when its route is set and the line handler has been called.
    raiseNewElement({line});
}

void TDesignControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt gives the second press of a double-click as this event alone, so no
    // press has to be skipped afterwards.
    TphElement* element = m_current;
    // The element is the one made current by the first press. Editing needs design mode without a
    // line style, while the handler below is called in either mode.
    if (element && m_viewMode == TViewMode::osDesign && !m_style) {
        if (auto* line = dynamic_cast<TReLineElement*>(element))
            straightenLine(*line);
        else if (element->captionEditable)
            openCaptionEditor(*element);
    }
    if (OnDbClickElemnt)
        OnDbClickElemnt(event->button(), element, element ? element->name() : QString());
}

void TDesignControl::straightenLine(TReLineElement& line)
{
    // routeKind is 6 only while the line is straightened and goes back to 0 at the end.
    line.routeKind = 6;
    ClearSelection();
    Select(&line);
    auto command = std::make_unique<TEditCommand>(*this);
    // The straightening lies between begin and end, so it can be undone in one step, and a line
    // that was straight already leaves none.
    command->begin(m_selection);
    line.zoomResize(QPoint(), QPoint(), zcStraighten);
    command->end();
    if (command->changed())
        m_history.push(command.release());
    UpdateScrollBars();
    line.routeKind = 0;
}

void TDesignControl::openCaptionEditor(TphElement& element)
{
    // From here on setCurrent owns the end of the edit: it stores the text as soon as another
    // element, or none, becomes current.
    m_editorElement = &element;
    m_editor->setPlainText(element.caption());
    QFont font = FlowDiagramPainter::diagramFont(converter().scale());
    m_editor->setFont(font);
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Text, toQColor(element.fontColor));
    m_editor->setPalette(palette);
    placeCaptionEditor();
    m_editor->show();
    m_editor->setFocus();
}

void TDesignControl::placeCaptionEditor()
{
    if (!m_editorElement || m_editor->isHidden())
        return;
    const FlowRect r = m_editorElement->getDrawRect();
    const int m = m_editorElement->margin;
    // The margin is taken off in diagram units before converting, so it grows and shrinks with the
    // zoom like the box itself.
    const QPoint a = converter().modelToScreen(QPoint(r.left + m, r.top + m));
    const QPoint b = converter().modelToScreen(QPoint(r.right - m, r.bottom - m));
    m_editor->setGeometry(QRect(a, b));
}

// ---- keyboard

void TDesignControl::keyPressEvent(QKeyEvent* event)
{
    // Other modifiers are masked out, because keys of the numeric pad carry the keypad modifier
    // and would not equal NoModifier.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    if (key == Qt::Key_Z && mods == Qt::ControlModifier)
        Undo();
    else if (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier))
        Redo();
    else if (key == Qt::Key_Delete && mods == Qt::NoModifier)
        DeleteSelection();
    else if (mods == Qt::NoModifier && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)) {
        // One press moves by one diagram unit whatever the zoom, so the step on the screen grows
        // with the scale.
        const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        for (TphElement* e : std::as_const(m_selection))
            e->moveBy(dx, dy);
    } else {
        QWidget::keyPressEvent(event);
    }
    // The bars are refreshed after every key. DeleteSelection and the arrow moves rely on this, as
    // they change the extent without updating the bars themselves.
    UpdateScrollBars();
}

} // namespace orvia::flow
