#include "framework/forms/print/TPropertySnapshot.h"

#include "framework/print/TCellElement.h"
#include "framework/print/TGraphElement.h"
#include "framework/print/TXMLEntity.h"

#include <vector>

namespace orvia {

using namespace print;

namespace {

struct Place {
    TElement* Element;
    int Left, Top, Width, Height;
};

void collect(TElement& e, std::vector<Place>& out)
{
    out.push_back({&e, e.Left(), e.Top(), e.GetWidth(), e.GetHeight()});
    if (auto* cell = dynamic_cast<TCellElement*>(&e))
        for (int i = 0; i < cell->ChildCount(); ++i) collect(*cell->Child(i), out);
}

std::unique_ptr<TXMLEntity> parsed(const QString& text)
{
    std::unique_ptr<TXMLEntity> entity = TXMLEntity::CreateForStream(nullptr);
    try {
        entity->ParseXmlText(text);
    } catch (...) {
        return nullptr;
    }
    return entity;
}

QString nodeClass(TEntity& entity, TEntityNode node) { return entity.GetValue(node, QStringLiteral("@@Name")).toString(); }

bool sameShape(TCellElement& cell, TEntity& entity, TEntityNode node)
{
    int i = 0;
    for (TEntityNode c = entity.FirstChild(node); !entity.IsNull(c); c = entity.NextSibling(c), ++i)
        if (i >= cell.ChildCount() || cell.Child(i)->ClassName() != nodeClass(entity, c)) return false;
    return i == cell.ChildCount();
}

// The state a loaded element starts from (made with borders, then reset):
// the stored form leaves out exactly the values equal to it. Reset alone
// keeps a few of them as they are.
void resetAsLoaded(TElement& e)
{
    e.Name.clear();
    e.Visible = true;
    e.NewPage = false;
    if (auto* cell = dynamic_cast<TCellElement*>(&e)) cell->LeftVisible = cell->TopVisible = cell->RightVisible = cell->BottomVisible = true;
    if (auto* picture = dynamic_cast<TGraphElement*>(&e)) picture->TextRef.clear();
    e.Reset();
}

void restore(TElement& e, TEntity& entity, TEntityNode node)
{
    auto* cell = dynamic_cast<TCellElement*>(&e);
    if (!cell) {
        resetAsLoaded(e);
        e.ReadProperties(entity, node);
        return;
    }
    if (!sameShape(*cell, entity, node)) {
        cell->LoadFromXML(entity, node, true);
        return;
    }
    // The children are taken out while the cell's own properties are read,
    // so that the reset (which may rebuild a table's head) and the moves of
    // reading leave them alone; then each reads its own part.
    std::vector<std::unique_ptr<TElement>> children;
    while (cell->ChildCount() > 0) children.push_back(cell->TakeChild(cell->Child(0)));
    resetAsLoaded(*cell);
    cell->ClearChildren();
    cell->ReadProperties(entity, node);
    for (size_t i = 0; i < children.size(); ++i) cell->InsertChild(int(i), children[i].release(), false);
    int i = 0;
    for (TEntityNode c = entity.FirstChild(node); !entity.IsNull(c); c = entity.NextSibling(c), ++i) restore(*cell->Child(i), entity, c);
}

} // namespace

QString TPropertySnapshot::Of(TElement& element)
{
    // Writing clears the places of cells inside rows (the stored form keeps
    // them out); the live element keeps every place it had.
    std::vector<Place> places;
    collect(element, places);
    std::unique_ptr<TXMLEntity> entity = TXMLEntity::CreateForStream(nullptr);
    entity->Open();
    element.SaveToXML(*entity, entity->AddChild(nullptr, element.ClassName()), true);
    for (const Place& p : places) {
        p.Element->SetLeft(p.Left);
        p.Element->SetTop(p.Top);
        p.Element->SetWidth(p.Width);
        p.Element->SetHeight(p.Height);
    }
    return entity->XmlText();
}

void TPropertySnapshot::Restore(TElement& element, const QString& text)
{
    std::unique_ptr<TXMLEntity> entity = parsed(text);
    if (!entity || nodeClass(*entity, nullptr) != element.ClassName()) return;
    restore(element, *entity, nullptr);
}

QString TPropertySnapshot::ClassOf(const QString& text)
{
    std::unique_ptr<TXMLEntity> entity = parsed(text);
    return entity ? nodeClass(*entity, nullptr) : QString();
}

} // namespace orvia
