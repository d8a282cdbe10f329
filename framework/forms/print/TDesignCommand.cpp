/*
 * Undoable steps of the design panel: property changes, deletion, new elements, and column order
 * and width. Each command records what it needs from the panel when it is constructed, so it must
 * be created before the change it is to undo. Elements taken out of the template are owned by the
 * command until they are put back. Before touching recorded elements the commands ask the panel
 * whether these are still in the template.
 */
#include "framework/forms/print/TDesignCommand.h"

#include "framework/forms/print/TDesignPanel.h"
#include "framework/forms/print/TPropertySnapshot.h"

#include "framework/print/TCellElement.h"
#include "framework/print/TGraphElement.h"
#include "framework/print/TPrintTemplate.h"
#include "framework/print/TTableElement.h"

#include <algorithm>

namespace orvia {

using namespace print;

namespace {

bool isArea(const TElement* e) { return e && e->ElementKind == QStringLiteral("AREA"); }

// A null table or one without rows gives an empty list, which makes the column commands do
// nothing.
std::vector<TCellElement*> firstRowCells(const TRowColTableElement* table)
{
    std::vector<TCellElement*> cells;
    if (TRowElement* row = table ? table->Row(0) : nullptr)
        for (int i = 0; i < row->ChildCount(); ++i)
            if (auto* c = dynamic_cast<TCellElement*>(row->Child(i))) cells.push_back(c);
    return cells;
}

} // namespace

TDesignCommand::TDesignCommand(TDesignPanel& panel) : m_panel(panel) {}

TDesignCommand::~TDesignCommand() = default;

// --- property change ---

TPropertyChangedCommand::TPropertyChangedCommand(TDesignPanel& panel)
    : TDesignCommand(panel), m_list(panel.SelectionList()), m_selected(panel.SelectedElement())
{
    // A selection list of two or more wins over the single selected element.
    if (m_list.size() > 1)
        m_targets = m_list;
    else if (m_selected)
        m_targets = {m_selected};
}

// Changes the given elements, while the panel's own selection is still what gets restored.
TPropertyChangedCommand::TPropertyChangedCommand(TDesignPanel& panel, std::vector<TElement*> elements)
    : TDesignCommand(panel), m_list(panel.SelectionList()), m_targets(std::move(elements)), m_selected(panel.SelectedElement())
{
}

void TPropertyChangedCommand::Execute()
{
    // The first call only takes the snapshots and changes nothing, so it must come before the
    // edit; later calls are redos.
    if (!m_executed) {
        m_executed = true;
        for (TElement* e : m_targets) m_before.push_back(TPropertySnapshot::Of(*e));
        return;
    }
    for (size_t i = 0; i < m_targets.size() && i < m_after.size(); ++i)
        if (m_panel.InTemplate(m_targets[i])) TPropertySnapshot::Restore(*m_targets[i], m_after[i]);
    m_undone = false;
    reselect();
}

void TPropertyChangedCommand::Undo()
{
    // Sized to the targets so that the indexes match even when an element is skipped.
    m_after.assign(m_targets.size(), QString());
    for (size_t i = 0; i < m_targets.size(); ++i)
        if (m_panel.InTemplate(m_targets[i])) {
            // The current state has to be saved before it is overwritten, as redo has no other
            // source for it.
            m_after[i] = TPropertySnapshot::Of(*m_targets[i]);
            TPropertySnapshot::Restore(*m_targets[i], m_before[i]);
        }
    m_undone = true;
    reselect();
}

// Restores the selection from construction time, leaving out elements no longer in the template.
void TPropertyChangedCommand::reselect()
{
    std::vector<TElement*> list;
    for (TElement* e : m_list)
        if (m_panel.InTemplate(e)) list.push_back(e);
    m_panel.SetSelectionList(list);
    m_panel.SelectElement(m_panel.InTemplate(m_selected) ? m_selected : nullptr);
}

// --- delete ---

TDeleteCommand::TDeleteCommand(TDesignPanel& panel) : TDesignCommand(panel), m_single(panel.SelectionList().empty())
{
    TPrintTemplate* t = panel.Template();
    // All positions are noted before anything is detached, so they describe the untouched
    // template. An element without a container is indexed in the template itself.
    const auto item = [&](TElement* e) {
        TCellElement* parent = e->Container();
        return Item{e, parent, parent ? parent->IndexOfChild(e) : t->IndexOfElement(e), nullptr};
    };
    if (m_single) {
        if (panel.SelectedElement()) m_items.push_back(item(panel.SelectedElement()));
    } else {
        for (TElement* e : panel.SelectionList()) m_items.push_back(item(e));
    }
}

TDeleteCommand::~TDeleteCommand() = default;

// Tells whether an element is out of the template but kept alive by this command, so that it can
// still take children back.
bool TDeleteCommand::holds(const TElement* element) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const Item& i) { return i.Held && i.Element == element; });
}

void TDeleteCommand::Execute()
{
    TPrintTemplate* t = m_panel.Template();
    for (Item& i : m_items)
        // An element inside one taken out before goes with it; a locked one stays.
        if (!i.Held && t && m_panel.InTemplate(i.Element)) i.Held = t->DetachElement(i.Element);
    m_deleted = std::any_of(m_items.begin(), m_items.end(), [](const Item& i) { return i.Held != nullptr; });
    m_panel.ClearSelection();
}

void TDeleteCommand::Undo()
{
    TPrintTemplate* t = m_panel.Template();
    std::vector<TElement*> back;
    // Last taken out, first put back: a listed element whose parent was listed
    // too returns into that parent.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (!it->Held || !t) continue;
        // Ownership leaves the command here, and the empty Held lets a redo detach the element
        // again.
        TElement* e = it->Held.release();
        // A batch goes back at index 0 in reverse: for A and B, B is inserted first and A before
        // it, which keeps their listed order at the front.
        const int index = m_single ? it->Index : 0;
        if (it->Parent && (m_panel.InTemplate(it->Parent) || holds(it->Parent)))
            it->Parent->InsertChild(index, e, false);
        else
            t->InsertElement(index, e);
        back.insert(back.begin(), e);
    }
    m_deleted = false;
    // A single deletion restores the selected element, a batch its selection list, with a selected
    // element only if one came back.
    if (m_single) {
        m_panel.SetSelectionList({});
        m_panel.SelectElement(back.empty() ? nullptr : back.front());
    } else {
        m_panel.SetSelectionList(back);
        m_panel.SelectElement(back.size() == 1 ? back.front() : nullptr);
    }
}

// --- a new element ---

TAddNewCommand::TAddNewCommand(TDesignPanel& panel, const QString& className)
    : TDesignCommand(panel), m_held(CreateElementOfClass(className, false))
{
    // Stays valid as a plain pointer after m_held has given up ownership, so Undo can find the
    // element. An unknown class gives null, and Execute then does nothing.
    m_element = m_held.get();
    if (!m_element) return;
    // Graph elements keep the size they were created with.
    if (!dynamic_cast<TGraphElement*>(m_element)) {
        m_element->SetWidth(DefaultWidth);
        m_element->SetHeight(DefaultHeight);
    }
    m_element->PerPage = true;
    // Walks outwards from the selected element to the nearest enclosing area; failing that, the
    // first area at the top level of the template is used.
    for (TElement* s = panel.SelectedElement(); s && !m_area; s = s->Container())
        if (isArea(s)) m_area = dynamic_cast<TCellElement*>(s);
    if (TPrintTemplate* t = panel.Template())
        for (int i = 0; i < t->ElementCount() && !m_area; ++i)
            if (isArea(t->GetElement(i))) m_area = dynamic_cast<TCellElement*>(t->GetElement(i));
}

TAddNewCommand::~TAddNewCommand() = default;

void TAddNewCommand::Execute()
{
    TPrintTemplate* t = m_panel.Template();
    // m_held is also empty while the element sits in the template, so a repeated Execute without
    // Undo adds nothing.
    if (!m_held || !t) return;
    TElement* e = m_held.release();
    // The area may have been removed since construction; the element then goes directly into the
    // template.
    if (m_area && m_panel.InTemplate(m_area)) {
        m_area->AddChild(e, false);
        // Placed the first time; a redo puts it back where it was.
        if (!m_placed) {
            e->SetLeft(m_area->Left() + 760);
            e->SetTop(m_area->Top());
        }
    } else {
        t->AddElement(e);
    }
    m_placed = m_added = true;
    m_panel.SetSelectionList({});
    m_panel.SelectElement(e);
}

void TAddNewCommand::Undo()
{
    TPrintTemplate* t = m_panel.Template();
    // Taking ownership back keeps the same object for redo, with its position and later edits. If
    // the detach yields nothing, the element still counts as added.
    if (m_added && t && m_panel.InTemplate(m_element))
        if ((m_held = t->DetachElement(m_element))) m_added = false;
    m_panel.ClearSelection();
}

// --- a batch of new elements ---

void TNewCommand::Undo()
{
    TPrintTemplate* t = m_panel.Template();
    for (TElement* e : m_elements)
        if (t && m_panel.InTemplate(e)) t->DeleteElement(e);
    // The elements were deleted, not held, so the pointers must go too; this undo keeps nothing
    // for a redo.
    m_elements.clear();
}

// --- columns ---

TMoveColCommand::TMoveColCommand(TDesignPanel& panel, TRowColTableElement* table)
    : TDesignCommand(panel), m_table(table), m_order(firstRowCells(table))
{
}

// Puts the columns back from left to right, so the places already filled are not disturbed. With
// A, B, C recorded and C, A, B now, A goes to 0, giving A, C, B, and B to 1, giving A, B, C.
void TMoveColCommand::Undo()
{
    if (!m_panel.InTemplate(m_table)) return;
    for (size_t i = 0; i < m_order.size(); ++i) m_table->MoveColumnTo(m_order[i], int(i));
}

TAdjColWidthCommand::TAdjColWidthCommand(TDesignPanel& panel, TRowColTableElement* table) : TDesignCommand(panel), m_table(table)
{
    for (TCellElement* c : firstRowCells(table)) m_widths.emplace_back(c, c->GetWidth());
}

void TAdjColWidthCommand::Undo()
{
    if (!m_panel.InTemplate(m_table)) return;
    // Recorded cells are looked up among the present ones by address, so a column removed
    // meanwhile is skipped without being touched.
    const std::vector<TCellElement*> now = firstRowCells(m_table);
    for (const auto& [cell, width] : m_widths)
        if (std::find(now.begin(), now.end(), cell) != now.end()) m_table->SetColumnWidth(cell, width);
}

} // namespace orvia
