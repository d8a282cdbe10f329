/*
 * Lets the user edit a print template by mouse and keyboard, and keeps the changes that can be
 * taken back. Coordinates are hundredths of a millimetre in the template and pixels on the widget.
 * hoverTest decides what a press would take hold of, mousePressEvent turns that into a drag mode,
 * dragTo applies it and mouseReleaseEvent finishes it. The handlers share m_selected, m_list,
 * m_hit and the drag flags, and all of them point into the template without owning it. A change is
 * recorded before it is made, so that its command is built while the old values still stand.
 */
#include "framework/forms/print/TDesignPanel.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include "framework/forms/print/TDesignCommand.h"
#include "framework/forms/print/TPropertySnapshot.h"
#include "framework/forms/print/TZoomBox.h"

#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TGraphElement.h"
#include "framework/print/TPrintTemplate.h"
#include "framework/print/TTableElement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <map>

namespace orvia {

using namespace print;

namespace {

const QString kArea = QStringLiteral("AREA"), kTableHead = QStringLiteral("TABLEHEAD");
constexpr int kStep = 100;      // one millimetre
// In template units, so 0.6 mm; paintEvent uses the same distance for the frames around listed
// elements.
constexpr int kEdgeBand = 60;   // how near an edge the pointer must be

// Whole millimetres, toward zero.
int snap(int v) { return v - v % kStep; }

bool isArea(const TElement* e) { return e && e->ElementKind == kArea; }

// A head cell counts only while its direct container is a row, so callers may go from the cell to
// its row and on to what holds the row.
bool isHeadCell(const TElement* e) { return e && e->ElementKind == kTableHead && dynamic_cast<TRowElement*>(e->Container()); }

// Drawn in the designer: neither the element nor one holding it hidden there.
bool shown(const TElement* e)
{
    // Hiding works downwards: one hidden holder anywhere above is enough. A null element passes
    // the loop and counts as shown, so callers test for null first.
    for (; e; e = e->Container())
        if (e->DesignHide || !e->Visible) return false;
    return true;
}

// A cell inside a table stands for its table.
TElement* standIn(TElement* hit)
{
    if (!hit || !dynamic_cast<TCellElement*>(hit)) return hit;
    TCellElement* parent = hit->Container();
    // Two depths are covered: a cell directly in a table, and a cell in a row of a table. Anything
    // nested deeper stands for itself.
    if (dynamic_cast<TTableElement*>(parent)) return parent;
    if (parent && dynamic_cast<TTableElement*>(parent->Container())) return parent->Container();
    return hit;
}

// Strictly inside: an element does not hold itself. It reads the inner element's containers, so
// that element must still exist.
bool holds(const TElement* outer, const TElement* inner)
{
    for (const TElement* e = inner ? inner->Container() : nullptr; e; e = e->Container())
        if (e == outer) return true;
    return false;
}

// Searches from the root downwards and only compares the wanted pointer, without reading through
// it. That is why InTemplate can be asked about an element that may already have been freed.
bool contains(const TElement* root, const TElement* wanted)
{
    if (root == wanted) return true;
    if (auto* cell = dynamic_cast<const TCellElement*>(root))
        for (int i = 0; i < cell->ChildCount(); ++i)
            if (contains(cell->Child(i), wanted)) return true;
    return false;
}

// The size is the difference of the two converted edges, not a converted width. Neighbours that
// share an edge in units therefore share it in pixels too, with no gap from rounding.
QRect pixelRect(const TUnitRect& b)
{
    return QRect(QPoint(MM100ToPixels(b.Left), MM100ToPixels(b.Top)),
                 QSize(MM100ToPixels(b.Right) - MM100ToPixels(b.Left), MM100ToPixels(b.Bottom) - MM100ToPixels(b.Top)));
}

// The column-drop marker: a downward arrow, 27 x 20 pixels, on a transparent ground.
QPixmap dropMarker()
{
    QPixmap pixmap(27, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(9, 0);
    arrow.lineTo(18, 0);
    arrow.lineTo(18, 9);
    arrow.lineTo(25, 9);
    arrow.lineTo(13.5, 20);
    arrow.lineTo(2, 9);
    arrow.lineTo(9, 9);
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(255, 0, 0));
    return pixmap;
}

// The innermost area under the point inside the area, the moved element and its contents skipped.
TCellElement* innermostArea(TCellElement* area, int x, int y, const TElement* moved)
{
    // The first matching child wins and the search goes on inside it. Skipping the moved element
    // keeps an area from being chosen as the target of its own move.
    for (int i = 0; i < area->ChildCount(); ++i) {
        auto* child = dynamic_cast<TCellElement*>(area->Child(i));
        if (child && child != moved && isArea(child) && !child->DesignHide && child->GetBounds().Contains(x, y))
            return innermostArea(child, x, y, moved);
    }
    return area;
}

void clampInto(TElement* e, const TCellElement* c)
{
    const TUnitRect a = c->GetBounds();
    int left = std::max(e->Left(), a.Left), top = std::max(e->Top(), a.Top);
    // The right and bottom edges are tested last and so take precedence. In an area from 0 to
    // 1000, an element 300 wide at 900 goes to 700; one 1200 wide goes to -200 and sticks out on
    // the left.
    if (left + e->GetWidth() > a.Right) left = a.Right - e->GetWidth();
    if (top + e->GetHeight() > a.Bottom) top = a.Bottom - e->GetHeight();
    e->SetLeft(left);
    e->SetTop(top);
}

} // namespace

TDesignPanel::TDesignPanel(QWidget* parent)
    : QWidget(parent), m_marker(dropMarker()), m_editor(new QPlainTextEdit(this)), m_zoom(new TZoomBox(this))
{
    // The handles report a new pixel rectangle here, and ApplyZoomRect turns it into template
    // units.
    m_zoom->OnChange = [this](const QRect& r) { ApplyZoomRect(r); };
    setObjectName(QStringLiteral("DesignPanel"));
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // change over row and column edges.
    setMouseTracking(true);
    m_editor->setObjectName(QStringLiteral("InPlaceEditor"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->hide();
    // paintEvent fills the whole widget itself.
    setAutoFillBackground(false);
}

// Defined here, where the command types are complete, as a unique_ptr needs to delete what it
// owns.
TDesignPanel::~TDesignPanel() = default;

void TDesignPanel::SetTemplate(TPrintTemplate* printTemplate)
{
    // Setting the same template again keeps the selection. Otherwise the pointers into the old
    // template are dropped; m_selected is cleared directly, so OnSelectElement is not called.
    if (printTemplate == m_template) return;
    m_template = printTemplate;
    m_selected = m_hit = nullptr;
    m_list.clear();
    m_editedTable = nullptr;
    m_dropTarget = m_lastDropTarget = nullptr;
    m_dragging = false;
    update();
    UpdateZoomBox();
}

void TDesignPanel::SetPageSize(int width, int height)
{
    // Width and height come in hundredths of a millimetre. Only the nearest scroll area around the
    // panel is sent back to its top left corner.
    resize(MM100ToPixels(width), MM100ToPixels(height));
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(w)) {
            box->horizontalScrollBar()->setValue(0);
            box->verticalScrollBar()->setValue(0);
            break;
        }
}

void TDesignPanel::SetBackgroundPicture(const QPixmap& picture)
{
    m_background = picture;
    update();
}

// --- selection ---

void TDesignPanel::SelectElement(TElement* element)
{
    // The list is left as it is. Callers change m_list first and select afterwards, because
    // UpdateZoomBox looks at the list's size to decide whether handles appear.
    m_selected = element;
    update();
    UpdateZoomBox();
    // Called for null too, which tells the listener that no single element is selected.
    if (OnSelectElement) OnSelectElement(element);
}

void TDesignPanel::SetSelectionList(std::vector<TElement*> list)
{
    m_list = std::move(list);
    // The grab offsets belong to the list entries by position, so they are worthless once the list
    // changes. The selected element stays as it was.
    m_grabs.clear();
    update();
    UpdateZoomBox();
}

std::vector<TElement*> TDesignPanel::SelectedElements() const
{
    // A list of two or more wins over m_selected. With one entry or none, the selected element is
    // the answer if there is one.
    if (m_list.size() > 1 || !m_selected) return m_list;
    return {m_selected};
}

void TDesignPanel::ClearSelection()
{
    // The window clears the selection when it replaces the elements: nothing kept may point at them.
    m_list.clear();
    m_grabs.clear();
    m_hit = nullptr;
    m_editedTable = nullptr;
    m_dropTarget = m_lastDropTarget = nullptr;
    m_dragging = false;
    // Comes last, so that a listener on OnSelectElement finds the list and the drag state already
    // empty.
    SelectElement(nullptr);
}

bool TDesignPanel::InTemplate(const TElement* element) const
{
    // Walks the whole template by comparing pointers, so the element itself is not read. Without a
    // template the answer is false.
    if (!element || !m_template) return false;
    for (int i = 0; i < m_template->ElementCount(); ++i)
        if (contains(m_template->GetElement(i), element)) return true;
    return false;
}

// Drops from the selection what is no longer in the template (an undo may have freed it).
void TDesignPanel::reachSelection()
{
    // The membership test has to come before anything reads the elements, as these pointers may be
    // stale. The listener is called only if the selected element itself is gone; a selection that
    // survives is not announced again.
    std::erase_if(m_list, [this](TElement* e) { return !InTemplate(e); });
    m_grabs.clear();
    m_hit = nullptr;
    m_editedTable = nullptr;
    m_dropTarget = m_lastDropTarget = nullptr;
    if (m_selected && !InTemplate(m_selected)) SelectElement(nullptr);
}

// Lists the top-level elements (the shown children of a switched area in its
// place) that pass the test; a single one is also the selected element.
void TDesignPanel::listWhere(const std::function<bool(TElement*)>& take)
{
    // Needs a template; the callers check for one. A switched area is never listed itself, only
    // its children that are not hidden in the designer.
    std::vector<TElement*> list;
    for (int i = 0; i < m_template->ElementCount(); ++i) {
        TElement* e = m_template->GetElement(i);
        if (auto* area = dynamic_cast<TDesignSwitchElement*>(e)) {
            for (int j = 0; j < area->ChildCount(); ++j)
                if (!area->Child(j)->DesignHide && take(area->Child(j))) list.push_back(area->Child(j));
        } else if (take(e)) {
            list.push_back(e);
        }
    }
    m_list = std::move(list);
    m_grabs.clear();
    // With two or more matches, or none, there is no single selection and so no handles.
    SelectElement(m_list.size() == 1 ? m_list.front() : nullptr);
}

// --- element operations ---

void TDesignPanel::DeleteElementNow()
{
    // Works outside the history: no command is recorded, so Undo does not bring the element back.
    if (!m_template || !m_selected) return;
    m_zoom->HideHandles();
    TElement* gone = m_selected;
    m_template->DeleteElement(gone);
    // Cleared before reachSelection, which would otherwise announce the empty selection once, with
    // the last line announcing it a second time.
    m_selected = nullptr;
    reachSelection();
    SelectElement(nullptr);
}

TElement* TDesignPanel::PlaceNewElement(const QString& className, int width, int height)
{
    // Returns null without a template or for a class name that yields no element. Nothing is
    // recorded here.
    if (!m_template) return nullptr;
    std::unique_ptr<TElement> made = CreateElementOfClass(className, false);
    if (!made) return nullptr;
    TElement* e = made.release();
    // A picture keeps the size it was created with.
    if (!dynamic_cast<TGraphElement*>(e)) {
        e->SetWidth(width);
        e->SetHeight(height);
    }
    e->PerPage = true;
    // Only a plain area takes the new element as its child. If a row, a table, an ordinary cell or
    // nothing is selected, it goes to the top level.
    auto* area = dynamic_cast<TCellElement*>(m_selected);
    if (isArea(area) && !dynamic_cast<TRowElement*>(area) && !dynamic_cast<TRowColTableElement*>(area))
        area->AddChild(e, false);
    else
        m_template->AddElement(e);
    // Placed 7.6 mm to the right of the old selection and level with it: beside an element at 1000
    // it starts at 1760. This must happen before SelectElement replaces m_selected.
    if (m_selected) {
        e->SetLeft(m_selected->Left() + 760);
        e->SetTop(m_selected->Top());
    }
    // Emptied before selecting, since a longer list would keep the handles hidden.
    m_list.clear();
    SelectElement(e);
    return e;
}

std::vector<std::unique_ptr<TElement>> TDesignPanel::RemoveSelection()
{
    // The caller owns what is returned; the elements are detached, not freed.
    std::vector<std::unique_ptr<TElement>> out;
    if (!m_template) return out;
    const std::vector<TElement*> gone = m_list.empty() && m_selected ? std::vector<TElement*>{m_selected} : m_list;
    // Checked afresh for each entry: an element inside one that has just been detached is no
    // longer in the template and leaves together with its holder.
    for (TElement* e : gone)
        if (InTemplate(e))
            if (std::unique_ptr<TElement> taken = m_template->DetachElement(e)) out.push_back(std::move(taken));
    ClearSelection();
    return out;
}

void TDesignPanel::InsertElementAt(int index, TElement* element)
{
    if (!m_template || !element) return;
    // The place to return to is read from the element's own container pointer, so that must name
    // the right parent when this is called. With no container, the index counts among the
    // top-level elements.
    if (TCellElement* parent = element->Container())
        parent->InsertChild(index, element, false);
    else
        m_template->InsertElement(index, element);
}

void TDesignPanel::record(std::unique_ptr<TDesignCommand> command)
{
    // A command is constructed by the caller and executed here, and only then offered to the
    // history. Callers that record a property change alter the element after this returns.
    command->Execute();
    // A full history refuses the command: the change stays, it cannot be taken back.
    m_undo.Push(std::move(command));
    // A new change ends the line of undone ones: they were made on a state that no longer exists.
    m_redo.Clear();
}

void TDesignPanel::RecordCommand(std::unique_ptr<TDesignCommand> command) { record(std::move(command)); }

void TDesignPanel::DeleteSelection()
{
    if (!m_template) return;
    // A head cell selected on its own cannot be deleted this way. This test applies only while the
    // list is empty.
    if (m_list.empty() && (!m_selected || m_selected->ElementKind == kTableHead)) return;
    record(std::make_unique<TDeleteCommand>(*this));
    update();
}

TElement* TDesignPanel::AddNewElement(const QString& className)
{
    if (!m_template) return nullptr;
    auto command = std::make_unique<TAddNewCommand>(*this, className);
    // The command creates its element when it is constructed. A class name that yields none leaves
    // both histories untouched.
    if (!command->Element()) return nullptr;
    record(std::move(command));
    // Relies on the command having selected its element while it was executed.
    return m_selected;
}

void TDesignPanel::RecordPropertyChange()
{
    // Call this before changing anything. A list counts from two elements on; below that a
    // selected element is required.
    if (!m_template || (!m_selected && m_list.size() <= 1)) return;
    record(std::make_unique<TPropertyChangedCommand>(*this));
}

void TDesignPanel::RecordPropertyChange(std::vector<TElement*> elements)
{
    // For changes that reach past the selection. Elements that have left the template are dropped
    // first, and if none remain no entry is made.
    std::erase_if(elements, [this](TElement* e) { return !InTemplate(e); });
    if (!elements.empty()) record(std::make_unique<TPropertyChangedCommand>(*this, std::move(elements)));
}

TNewCommand* TDesignPanel::BeginNewCommand()
{
    // Pushed without being executed and still empty: the caller adds elements through the returned
    // pointer as it creates them. The history owns the command, so the pointer is good only while
    // the command stays there.
    auto command = std::make_unique<TNewCommand>(*this);
    TNewCommand* raw = command.get();
    // Refused by a full history, the batch still collects for its caller; it just cannot be undone.
    if (!m_undo.Push(std::move(command))) {
        // Owned by the panel in place of the history. The next refused batch replaces it, which
        // ends the life of the pointer handed out before.
        m_unrecordedBatch = std::make_unique<TNewCommand>(*this);
        raw = m_unrecordedBatch.get();
    }
    m_redo.Clear();
    return raw;
}

void TDesignPanel::RecordColumnMove(TRowColTableElement* table)
{
    // Must come before the columns are moved, because the command notes their present order.
    if (table) record(std::make_unique<TMoveColCommand>(*this, table));
}

void TDesignPanel::RecordColumnWidths(TRowColTableElement* table)
{
    // Must come before a width is changed, because the command notes the present widths.
    if (table) record(std::make_unique<TAdjColWidthCommand>(*this, table));
}

void TDesignPanel::afterHistoryStep()
{
    // Runs after a failed step as well, since elements may have gone before the failure. The
    // selection is cleaned first, so that the repaint and the handles do not meet a freed element.
    reachSelection();
    update();
    UpdateZoomBox();
}

void TDesignPanel::Undo()
{
    // Taken off the history before it runs. If it throws, it is in neither history and is
    // destroyed at the end of this method.
    std::unique_ptr<TDesignCommand> command = m_undo.Pop();
    if (!command) return;
    try {
        command->Undo();
        // The changes after a batch may know its elements, which the undo just freed.
        if (command->FreesElements()) m_redo.Clear();
        // Pushed after the clearing, so a batch that has just freed its elements is itself the
        // only entry left to redo.
        m_redo.Push(std::move(command));
    } catch (const Exception& e) {
        // A command that fails leaves the history; the user learns why.
        messageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    afterHistoryStep();
}

void TDesignPanel::Redo()
{
    std::unique_ptr<TDesignCommand> command = m_redo.Pop();
    if (!command) return;
    try {
        command->Execute();
        // Unlike record, this leaves the redo history alone, so several undone steps can be redone
        // one after another.
        m_undo.Push(std::move(command));
    } catch (const Exception& e) {
        // A command that fails leaves the history; the user learns why.
        messageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    afterHistoryStep();
}

void TDesignPanel::CopyToClipboard()
{
    // Copies the one selected element as text. With several listed there is normally no selected
    // element, and the clipboard keeps what it had.
    if (m_selected) QGuiApplication::clipboard()->setText(TPropertySnapshot::Of(*m_selected));
}

void TDesignPanel::PasteFromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty() || !m_template) return;
    const QString className = TPropertySnapshot::ClassOf(text);
    // A trial element, dropped at once: it only shows whether the text names a class that can be
    // created. Other text ends here, before anything is recorded.
    if (!CreateElementOfClass(className)) return;
    // The only step of a paste that makes a history entry; the values restored below become part
    // of the new element.
    TElement* e = AddNewElement(className);
    if (!e) return;
    TPropertySnapshot::Restore(*e, text);
    // Two millimetres off the copied position, so that the copy does not cover its source: 1000
    // becomes 1200. Inside an ordinary container this is replaced below by the container's own
    // corner plus 200.
    e->SetLeft(e->Left() + 200);
    e->SetTop(e->Top() + 200);
    if (TCellElement* parent = e->Container()) {
        auto* switched = dynamic_cast<TDesignSwitchElement*>(parent);
        // In a switched area the copy joins the group being shown, not the one it was copied from.
        // Elsewhere it takes over its container's group, and at the top level it has none.
        e->GroupName = switched ? switched->ActiveGroup : parent->GroupName;
        if (!switched) {
            e->SetLeft(parent->Left() + 200);
            e->SetTop(parent->Top() + 200);
        }
    } else {
        e->GroupName.clear();
    }
    update();
    UpdateZoomBox();
}

void TDesignPanel::NudgeSelection(int key)
{
    // Copied before recording, so the loop works on a fixed set. Each press moves by 1 mm without
    // snapping: an element at 250 goes to 350. Any other key would move nothing but still make an
    // entry, so callers pass arrow keys.
    const std::vector<TElement*> targets = SelectedElements();
    if (targets.empty()) return;
    // Recorded for a list too: the window asks to save only changes it can take back.
    RecordPropertyChange();
    for (TElement* e : targets) switch (key) {
        case Qt::Key_Left: e->SetLeft(e->Left() - kStep); break;
        case Qt::Key_Right: e->SetLeft(e->Left() + kStep); break;
        case Qt::Key_Up: e->SetTop(e->Top() - kStep); break;
        case Qt::Key_Down: e->SetTop(e->Top() + kStep); break;
        default: break;
        }
    update();
    UpdateZoomBox();
}

void TDesignPanel::AlignElements(const std::vector<TElement*>& elements, int kind)
{
    // Kinds 0 to 3 and 8 to 10 work horizontally, 4 to 7 vertically; an unknown kind changes
    // nothing. No history entry is made here, so a caller that wants undo records first.
    const int n = int(elements.size());
    if (n < 2) return;
    struct Box {
        TElement* Element;
        int Left, Top, Width, Height;
    };
    // All positions are computed on copies and written back at the end, so that moving one element
    // cannot alter the figures used for the next.
    std::vector<Box> boxes;
    for (TElement* e : elements) boxes.push_back({e, e->Left(), e->Top(), e->GetWidth(), e->GetHeight()});
    // Rounds to the nearest whole number, halves to the even one: a width of 5 gives 2 and a width
    // of 7 gives 4.
    const auto half = [](int v) { return int(std::nearbyint(v / 2.0)); };
    const auto minOf = [&](auto f) {
        int m = f(boxes.front());
        for (const Box& b : boxes) m = std::min(m, f(b));
        return m;
    };
    const auto maxOf = [&](auto f) {
        int m = f(boxes.front());
        for (const Box& b : boxes) m = std::max(m, f(b));
        return m;
    };
    // Equal gaps: the outer two stay, the others follow in order of place.
    const auto spread = [&](int Box::*place, int Box::*size) {
        // With two boxes there is nothing between the outer ones to move.
        if (n < 3) return;
        std::vector<Box*> order;
        for (Box& b : boxes) order.push_back(&b);
        // Pointers are sorted, not the boxes, so the results land in the vector that is written
        // back. Boxes at the same place keep the order in which they were given.
        std::stable_sort(order.begin(), order.end(), [&](const Box* a, const Box* b) { return a->*place < b->*place; });
        int sum = 0;
        for (const Box* b : order) sum += b->*size;
        const int far = maxOf([&](const Box& b) { return b.*place + b.*size; });
        // What the boxes leave free is shared among the n - 1 gaps. Three boxes 100 wide at 0, 150
        // and 600 reach to 700 and leave 400, so each gap is 200 and the middle box moves to 300.
        // If the boxes take more room than there is, the gap is negative and they overlap evenly.
        const int gap = int(std::nearbyint(double(far - order.front()->*place - sum) / (n - 1)));
        for (int i = 1; i + 1 < n; ++i) order[i]->*place = order[i - 1]->*place + order[i - 1]->*size + gap;
    };
    switch (kind) {
    case 0: case 8: {
        const int left = minOf([](const Box& b) { return b.Left; });
        for (Box& b : boxes) b.Left = left;
        break;
    }
    case 1: case 9: {
        // The smallest centre is the common one, so elements move left to meet it: centres at 500
        // and 800 both end at 500.
        const int centre = minOf([&](const Box& b) { return b.Left + half(b.Width); });
        for (Box& b : boxes) b.Left = centre - half(b.Width);
        break;
    }
    case 2: spread(&Box::Left, &Box::Width); break;
    case 3: case 10: {
        const int right = maxOf([](const Box& b) { return b.Left + b.Width; });
        for (Box& b : boxes) b.Left = right - b.Width;
        break;
    }
    case 4: {
        const int top = minOf([](const Box& b) { return b.Top; });
        for (Box& b : boxes) b.Top = top;
        break;
    }
    case 5: {
        // As with the horizontal centre, the smallest value wins and the others move up to it.
        const int centre = minOf([&](const Box& b) { return b.Top + half(b.Height); });
        for (Box& b : boxes) b.Top = centre - half(b.Height);
        break;
    }
    case 6: spread(&Box::Top, &Box::Height); break;
    case 7: {
        const int bottom = maxOf([](const Box& b) { return b.Top + b.Height; });
        for (Box& b : boxes) b.Top = bottom - b.Height;
        break;
    }
    default: return;
    }
    for (const Box& b : boxes) {
        b.Element->SetLeft(b.Left);
        b.Element->SetTop(b.Top);
        b.Element->SetWidth(b.Width);
        b.Element->SetHeight(b.Height);
    }
    update();
    UpdateZoomBox();
}

// --- handles ---

void TDesignPanel::UpdateZoomBox()
{
    // Hidden first, so that the early return for no selection or a longer list leaves no handles
    // behind.
    m_zoom->HideHandles();
    if (!m_selected || m_list.size() > 1) return;
    // A head cell's bounds are changed by dragging its row and column edges, not through the
    // handles.
    m_zoom->Locked = m_selected->ElementKind == kTableHead;
    m_zoom->SetRect(pixelRect(m_selected->GetBounds()));
    m_zoom->ShowHandles();
}

void TDesignPanel::ApplyZoomRect(const QRect& r)
{
    if (!m_selected) return;
    // Recorded while the old bounds are still in place.
    if (m_selected->ElementKind != kTableHead) RecordPropertyChange();
    TUnitRect b = m_selected->GetBounds();
    // Left plus width, because QRect::right() is one pixel less than the true edge.
    const int edges[] = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    // Only an edge whose pixel has changed is rewritten, so the others keep their exact value. A
    // left edge at 1234 that was not dragged stays 1234, while a dragged one that comes out at
    // 1270 is snapped to 1200.
    int* values[] = {&b.Left, &b.Top, &b.Right, &b.Bottom};
    bool changed = false;
    for (int i = 0; i < 4; ++i)
        if (MM100ToPixels(*values[i]) != edges[i]) {
            *values[i] = snap(PixelsToMM100(edges[i]));
            changed = true;
        }
    if (changed) {
        m_selected->SetBounds(b);
        // The text editor follows the element when it is resized.
        m_editor->setGeometry(r);
    }
    update();
    UpdateZoomBox();
}

// --- drawing ---

void TDesignPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(240, 240, 240));
    p.save();
    // From here to the restore, drawing is in template units: 1000 units, or 10 mm, take 38
    // pixels. A pen of width 0 stays one pixel wide at this scale.
    p.scale(38.0 / 1000.0, 38.0 / 1000.0);
    const int w = PixelsToMM100(width()), h = PixelsToMM100(height());
    if (!m_background.isNull()) p.drawPixmap(QRect(0, 0, w, h), m_background);
    p.setPen(QPen(QColor(225, 225, 225), 0));
    // Rounded to the nearest 1000, so the last line may lie past the edge, where it is clipped:
    // 2600 gives 3000 and 2400 gives 2000.
    const int right = int(std::nearbyint(w / 1000.0)) * 1000, bottom = int(std::nearbyint(h / 1000.0)) * 1000;
    for (int x = 0; x <= right; x += 1000) p.drawLine(x, 0, x, h);
    for (int y = 0; y <= bottom; y += 1000) p.drawLine(0, y, w, y);
    p.restore();
    // The lowered inner bevel.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    if (!m_template) return;
    // Called with the painter back in pixels, before the marks of the selection, so that these lie
    // on top.
    m_template->DrawToCanvas(p, dmDesign);
    p.save();
    p.scale(38.0 / 1000.0, 38.0 / 1000.0);
    p.setPen(QPen(QColor(0, 0, 255), 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    for (TElement* e : m_list)
        if (shown(e)) {
            const TUnitRect b = e->GetBounds();
            p.drawRect(QRect(b.Left - kEdgeBand, b.Top - kEdgeBand, b.Width() + 2 * kEdgeBand, b.Height() + 2 * kEdgeBand));
        }
    p.restore();
    // The band is null between the press and the first move, and nothing is drawn for it.
    if (m_dragging && m_dragMode == RubberBand && !m_band.isNull()) {
        p.setPen(QPen(QColor(255, 0, 0), 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_band);
    }
    // The marker stands on the side of the target where the column would land: moving right it is
    // the target's right edge, moving left its left edge. It is centred on that edge, half of it
    // above the target.
    if (m_dragging && m_dragMode == ColumnMove && m_dropTarget && m_dropTarget != m_hit && m_hit) {
        const QRect target = pixelRect(m_dropTarget->GetBounds());
        const int x = m_hit->Left() < m_dropTarget->Left() ? target.right() + 1 : target.left();
        p.drawPixmap(x - m_marker.width() / 2, target.top() - m_marker.height() / 2, m_marker);
    }
}

// --- mouse ---

void TDesignPanel::hoverTest(int x, int y, bool ctrl)
{
    // Both callers have made sure that there is a template. The edge tests come before the test
    // for the inside of a head cell, since the band near an edge also lies in the cell and would
    // otherwise start a column move.
    m_hit = nullptr;
    m_hoverMode = None;
    // With Ctrl held or several elements listed, the table's own handles are passed over, and the
    // press goes to whole elements.
    if (!ctrl && m_list.size() <= 1) {
        if (TElement* e = m_template->EdgeAt(3, x, y, kEdgeBand, false); isHeadCell(e) && shown(e)) {
            m_hit = e;
            m_hoverMode = RowHeight;
            setCursor(Qt::SplitVCursor);
            return;
        }
        if (TElement* e = m_template->EdgeAt(2, x, y, kEdgeBand, false);
            dynamic_cast<TCellElement*>(e) && dynamic_cast<TRowElement*>(e->Container()) && shown(e)) {
            m_hit = e;
            m_hoverMode = ColumnWidth;
            setCursor(Qt::SplitHCursor);
            return;
        }
        if (TElement* e = m_template->ElementContaining(x, y); isHeadCell(e) && shown(e)) {
            m_hit = e;
            m_hoverMode = ColumnMove;
            setCursor(Qt::ArrowCursor);
            return;
        }
    }
    m_hit = m_template->ElementAt(x, y);
    m_hoverMode = m_hit ? Move : None;
    setCursor(Qt::ArrowCursor);
}

void TDesignPanel::commitEditor()
{
    // The editor being visible is the sign that a text is being edited. The text goes to
    // m_selected, so this has to run before another element is selected.
    if (!m_editor->isVisible()) return;
    if (auto* cell = dynamic_cast<TCellElement*>(m_selected); cell && InTemplate(cell)) {
        RecordPropertyChange();
        cell->TextContent = m_editor->toPlainText();
    }
    m_editor->hide();
}

// A press in move mode: the list after Ctrl or a plain click, grab offsets, the hit selected.
void TDesignPanel::pressMove(int x, int y, bool ctrl)
{
    // From here on the hit is what may be listed: a cell in a table has given way to its table.
    m_hit = standIn(m_hit);
    const auto listed = [this](TElement* e) { return std::find(m_list.begin(), m_list.end(), e) != m_list.end(); };
    if (ctrl) {
        if (!m_hit) {
            m_list.clear();
        } else if (listed(m_hit)) {
            // Ctrl on a listed element takes it out again. Clearing the hit keeps the press from
            // starting a drag.
            std::erase(m_list, m_hit);
            m_hit = nullptr;
        } else {
            TElement* hit = m_hit;
            // An element is not listed along with one that holds it, so the listed holders of the
            // hit go. The next line does the reverse, but only for a hit whose class is exactly
            // TCellElement.
            std::erase_if(m_list, [&](TElement* e) { return holds(e, hit); });
            if (hit->ClassName() == QStringLiteral("TCellElement")) std::erase_if(m_list, [&](TElement* e) { return holds(hit, e); });
            m_list.push_back(hit);
        }
    } else if (m_hit && !listed(m_hit)) {
        // A plain press on an element that is already listed keeps the list, so that a multiple
        // selection can be dragged as a whole.
        m_list = {m_hit};
    }
    // Rebuilt in the order of the list, because dragTo pairs offsets and elements by index.
    m_grabs.clear();
    for (TElement* e : m_list) m_grabs.emplace_back(x - e->Left(), y - e->Top());
    if (!m_hit) return;
    m_grabX = x - m_hit->Left();
    m_grabY = y - m_hit->Top();
    SelectElement(m_hit);
    if (auto* table = dynamic_cast<TRowColTableElement*>(m_hit)) {
        // A table cannot be pulled smaller than 10 for each cell of its first row and 10 for each
        // child: four columns give a minimum width of 40.
        m_zoom->MinWidth = 10 * (table->Row(0) ? table->Row(0)->ChildCount() : 0);
        m_zoom->MinHeight = 10 * table->ChildCount();
    }
    // Replaces the minimum height set above. Five rows give 80, and a row count of zero still
    // gives 16.
    if (auto* data = dynamic_cast<TDataTableElement*>(m_hit)) m_zoom->MinHeight = 16 * std::max(data->MaxRows, 1);
}

void TDesignPanel::mousePressEvent(QMouseEvent* event)
{
    if (!m_template) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    const QPoint at = event->position().toPoint();
    const int x = PixelsToMM100(at.x()), y = PixelsToMM100(at.y());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The pointer's own test: a press may come without a move before it.
    hoverTest(x, y, ctrl);
    // Back to the general minimum on each press; pressMove raises it for tables.
    m_zoom->MinWidth = m_zoom->MinHeight = 5;
    // The edited text is stored while the cell is still selected. A press on that same cell leaves
    // the editor open.
    if (m_hit != m_selected) commitEditor();
    // The keys go to the panel, or to the editor while a text is still edited.
    (m_editor->isVisible() ? static_cast<QWidget*>(m_editor) : this)->setFocus(Qt::MouseFocusReason);
    if (!m_hit) m_list.clear();
    switch (m_hoverMode) {
    case Move: pressMove(x, y, ctrl); break;
    case RowHeight:
        m_list.clear();
        // From the cell to its row and on to the table.
        SelectElement(m_hit->Container()->Container());
        // The offset is taken from the height, so that pointer minus offset is the new height:
        // pressed at 2000 on a cell 500 high, the offset is 1500, and dragging to 2200 gives 700.
        m_grabY = y - m_hit->GetHeight();
        break;
    case ColumnWidth:
        m_list.clear();
        SelectElement(m_hit->Container()->Container());
        // The same arithmetic for the width.
        m_grabX = x - m_hit->GetWidth();
        break;
    case ColumnMove:
        m_list.clear();
        SelectElement(m_hit);
        m_editedTable = dynamic_cast<TRowColTableElement*>(m_hit->Container()->Container());
        break;
    default: break;
    }
    // Tested before the selection is cleared below. A Ctrl press that took an element off the list
    // has no hit and starts no drag.
    if (m_hit && m_selected) {
        m_dragMode = m_hoverMode;
        m_dragging = true;
    }
    // A longer list has no single selected element. The drag begun above stays on and moves the
    // whole list.
    if (!m_hit || m_list.size() > 1) SelectElement(nullptr);
    // Only the left button alone, with no modifier, on empty ground starts the rubber band.
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && m_hoverMode == None) {
        m_hoverMode = m_dragMode = RubberBand;
        m_pressPoint = at;
        m_band = QRect();
        m_dragging = true;
    }
    // Stays true until the drag really changes something, which is how each drag makes no more
    // than one history entry.
    m_notMovedYet = true;
    update();
    if (OnMouseDown) OnMouseDown(event);
}

void TDesignPanel::dragTo(int x, int y)
{
    switch (m_dragMode) {
    case Move: {
        if (!m_list.empty() && m_grabs.size() == m_list.size()) {
            // How far the first element would stand past a whole millimetre. The same remainder is
            // taken from all: if the first would land at 1270 and the second at 2345, they go to
            // 1200 and 2275, still 1075 apart.
            const int offset = (x - m_grabs[0].x()) % kStep, offsetY = (y - m_grabs[0].y()) % kStep;
            TElement* first = m_list.front();
            // A press with a slight tremble is not a move: until the first element would shift by
            // at least 1 mm in one direction, nothing is changed or recorded.
            if (m_notMovedYet && std::abs(x - m_grabs[0].x() - offset - first->Left()) < kStep &&
                std::abs(y - m_grabs[0].y() - offsetY - first->Top()) < kStep)
                return;
            if (m_notMovedYet) RecordPropertyChange();
            m_notMovedYet = false;
            // The first lands on a whole millimetre, the others keep their distances.
            for (size_t i = 0; i < m_list.size(); ++i) {
                m_list[i]->SetLeft(x - m_grabs[i].x() - offset);
                m_list[i]->SetTop(y - m_grabs[i].y() - offsetY);
            }
        } else if (m_hit) {
            // Snapped toward zero: 1270 becomes 1200 and -270 becomes -200.
            const int left = snap(x - m_grabX), top = snap(y - m_grabY);
            if (m_notMovedYet && std::abs(left - m_hit->Left()) < kStep && std::abs(top - m_hit->Top()) < kStep) return;
            if (m_notMovedYet) RecordPropertyChange();
            m_notMovedYet = false;
            m_hit->SetLeft(left);
            m_hit->SetTop(top);
        }
        break;
    }
    case RowHeight:
        if (m_notMovedYet) RecordPropertyChange();
        m_notMovedYet = false;
        // The row takes the new height, not the cell alone, and it is never less than one pixel so
        // that its edge can be caught again.
        m_hit->Container()->SetHeight(std::max(y - m_grabY, PixelsToMM100(1)));
        break;
    case ColumnWidth: {
        auto* table = dynamic_cast<TRowColTableElement*>(m_selected);
        if (!table) break;
        // Recorded once, before the first adjustment, so that an undo goes back to the widths from
        // before the drag.
        if (m_notMovedYet) RecordColumnWidths(table);
        m_notMovedYet = false;
        table->AdjustColumnWidth(static_cast<TCellElement*>(m_hit), std::max(x - m_grabX, PixelsToMM100(1)));
        break;
    }
    case ColumnMove: {
        setCursor(Qt::SizeHorCursor);
        TElement* under = m_template->ElementContaining(x, y);
        m_dropTarget = isHeadCell(under) ? static_cast<TCellElement*>(under) : nullptr;
        // The last head cell passed in the same table is kept even when the pointer leaves it, and
        // mouseReleaseEvent uses that one. The columns themselves do not move until then.
        if (m_dropTarget && m_editedTable && m_dropTarget->Container()->Container() == m_editedTable) {
            m_lastDropTarget = m_dropTarget;
            update();
        }
        return;
    }
    default: return;
    }
    update();
    UpdateZoomBox();
}

void TDesignPanel::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_template) return;
    const QPoint at = event->position().toPoint();
    const int x = PixelsToMM100(at.x()), y = PixelsToMM100(at.y());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (!m_dragging) {
        // With a button down but no drag under way, the hit from the press is left alone.
        if (event->buttons() == Qt::NoButton) hoverTest(x, y, ctrl);
        return;
    }
    // Ctrl during a drag stops it, except in move mode. The drag still counts as running, without
    // a mode, until the button is released, and sizes already changed stay changed.
    if (ctrl && (m_dragMode == RubberBand || m_dragMode == RowHeight || m_dragMode == ColumnWidth || m_dragMode == ColumnMove)) {
        m_dragMode = None;
        m_dropTarget = m_lastDropTarget = nullptr;
        update();
    }
    if (m_dragMode == RubberBand) {
        // Normalized, so the band may be pulled in any direction from the press point.
        m_band = QRect(m_pressPoint, at).normalized();
        const TUnitRect band{PixelsToMM100(m_band.left()), PixelsToMM100(m_band.top()), PixelsToMM100(m_band.right()), PixelsToMM100(m_band.bottom())};
        // The list is rebuilt on each move, so elements leave it again when the band shrinks.
        listWhere([&](TElement* e) { return e->GetBounds().Intersects(band); });
        return;
    }
    dragTo(x, y);
}

// Where a moved element lands: into the area under the point, pulled inside it.
void TDesignPanel::dropIntoArea(TElement* e, int x, int y)
{
    if (!InTemplate(e)) return;
    TCellElement* target = nullptr;
    // Only top-level areas are looked at here, and the first visible one under the pointer is
    // searched further inward.
    for (int i = 0; i < m_template->ElementCount() && !target; ++i) {
        auto* area = dynamic_cast<TCellElement*>(m_template->GetElement(i));
        if (isArea(area) && area->Visible && area->GetBounds().Contains(x, y)) target = innermostArea(area, x, y, e);
    }
    // The area the element belongs to now: itself if it is one, otherwise the nearest one above
    // it.
    TCellElement* own = isArea(e) ? static_cast<TCellElement*>(e) : e->Container();
    while (own && !isArea(own)) own = own->Container();
    const bool table = dynamic_cast<TDataTableElement*>(e) != nullptr;
    if (!target) {
        // Dropped outside all areas, a nested area becomes a top-level element. Other elements are
        // pulled back into their own area, except a data table, which stays where it was put.
        if (isArea(e) && e->Container()) {
            if (std::unique_ptr<TElement> out = m_template->DetachElement(e)) m_template->AddElement(out.release());
        } else if (!table && own) {
            clampInto(e, own);
        }
        return;
    }
    // These stay in their present container. The last test also keeps an element from being put
    // inside something it holds, which would close a loop of containers.
    if (target == own || table || e->Name == QStringLiteral("DETAILAREA") || isArea(e) || target == e || holds(e, target)) return;
    // Detaching hands over ownership without freeing the element, so e remains valid until the
    // target takes it and afterwards.
    std::unique_ptr<TElement> out = m_template->DetachElement(e);
    if (!out) return;
    target->AddChild(out.release(), false);
    clampInto(e, target);
}

void TDesignPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (!m_template) return;
    const QPoint at = event->position().toPoint();
    const int x = PixelsToMM100(at.x()), y = PixelsToMM100(at.y());
    if (m_dragging && m_dragMode == Move && !m_notMovedYet) {
        // A copy of the list. Each element is judged by where the pointer was released, not by its
        // own position, so a group lands in one area.
        const std::vector<TElement*> moved = m_list.empty() && m_hit ? std::vector<TElement*>{m_hit} : m_list;
        for (TElement* e : moved) dropIntoArea(e, x, y);
    }
    // The column goes next to the last head cell passed, and only if that is not itself and the
    // table is still in the template.
    if (m_dragging && m_dragMode == ColumnMove && m_lastDropTarget && m_hit && m_lastDropTarget != m_hit && m_editedTable && InTemplate(m_editedTable)) {
        RecordColumnMove(m_editedTable);
        m_editedTable->MoveColumnNextTo(m_lastDropTarget, static_cast<TCellElement*>(m_hit));
    }
    // Reset whatever the drag was, so that the next press starts clean; the selection and the list
    // stay.
    m_dragging = false;
    m_notMovedYet = true;
    m_dragMode = None;
    m_band = QRect();
    setCursor(Qt::ArrowCursor);
    m_dropTarget = m_lastDropTarget = nullptr;
    update();
    UpdateZoomBox();
}

void TDesignPanel::mouseDoubleClickEvent(QMouseEvent*)
{
    auto* cell = dynamic_cast<TCellElement*>(m_selected);
    // Only the text of a single plain cell can be edited here; rows and tables are cells by type
    // but are left out.
    if (!cell || dynamic_cast<TRowElement*>(cell) || dynamic_cast<TRowColTableElement*>(cell) || m_list.size() > 1) return;
    const QFont font = cell->EffectiveFont();
    QFont shownFont(font);
    // A size set on the cell itself takes precedence over that of the effective font.
    if (cell->FontSize > 0) shownFont.setPointSize(cell->FontSize);
    m_editor->setFont(shownFont);
    const QRect r = pixelRect(cell->GetBounds());
    // At least 20 by 16 pixels, so that there is room to type even in a tiny cell.
    m_editor->setGeometry(r.x(), r.y(), std::max(r.width(), 20), std::max(r.height(), 16));
    m_editor->setPlainText(cell->TextContent);
    // 1 is right, 2 is centred, and any other value is left.
    const Qt::Alignment align = cell->Alignment == 1 ? Qt::AlignRight : cell->Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    QTextOption option = m_editor->document()->defaultTextOption();
    option.setAlignment(align);
    m_editor->document()->setDefaultTextOption(option);
    // Being visible is what makes commitEditor take the text back, on the next press that hits
    // something other than the selected element.
    m_editor->show();
    m_editor->setFocus();
}

// --- keys ---

void TDesignPanel::keyPressEvent(QKeyEvent* event)
{
    // Exactly Ctrl: together with Shift or Alt the letters below do not apply. The arrows and
    // Delete work with any modifier.
    const bool ctrlAlone = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: NudgeSelection(event->key()); return;
    case Qt::Key_Delete:
        DeleteSelection();
        // Called even if DeleteSelection found nothing it could delete.
        if (OnDeleteKey) OnDeleteKey();
        return;
    default: break;
    }
    if (ctrlAlone) switch (event->key()) {
        case Qt::Key_A:
            // Everything at the top level passes, and a switched area is again replaced by its
            // shown children.
            if (m_template) listWhere([](TElement*) { return true; });
            return;
        case Qt::Key_C: CopyToClipboard(); return;
        case Qt::Key_V: PasteFromClipboard(); return;
        case Qt::Key_X:
            // Copied first, as the deletion clears the selection.
            CopyToClipboard();
            DeleteSelection();
            return;
        case Qt::Key_Z: Undo(); return;
        default: break;
        }
    // Keys not used here go to the base class, which lets the parent widget have them.
    QWidget::keyPressEvent(event);
}

} // namespace orvia
