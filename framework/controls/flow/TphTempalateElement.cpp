#include "framework/controls/flow/TphTempalateElement.h"

#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TXMLEntity.h"

#include <QBuffer>

namespace orvia::flow {

TphTempalateElement::TphTempalateElement()
{
    // The root lives in its own converter's index only when it is a diagram's
    // root; one read as a nested node takes its parent's converter instead.
    m_converter = std::make_shared<TConvertObject>();
    m_converter->setRoot(this);
    initialize();
}

TphTempalateElement::~TphTempalateElement()
{
    clear();
    if (m_converter && m_converter->root() == this)
        m_converter->setRoot(nullptr);
}

void TphTempalateElement::reset()
{
    TphElement::reset();
    setColor(clWhite);
}

TphElement* TphTempalateElement::findElement(const QString& name) const
{
    const QString key = name.trimmed().toUpper();
    if (key.isEmpty())
        return nullptr;
    if (TphElement* element = m_elementIndex.value(key))
        return element;
    return m_lineIndex.value(key);
}

void TphTempalateElement::indexName(TphElement* element)
{
    if (element == this || element->name().isEmpty())
        return;
    auto& index = element->isLine() ? m_lineIndex : m_elementIndex;
    const QString key = element->name().toUpper();
    if (!index.contains(key))
        index.insert(key, element); // the element entered first keeps the name
}

void TphTempalateElement::unindexName(TphElement* element)
{
    if (element == this || element->name().isEmpty())
        return;
    (element->isLine() ? m_lineIndex : m_elementIndex).remove(element->name().toUpper());
}

TphElement* TphTempalateElement::hitTestAt(QPoint p, int& code)
{
    code = 0;
    TphElement* element = nullptr;
    hitTest(p, 1, code, element);
    hitTest(p, 0, code, element);
    return element;
}

void TphTempalateElement::applyLayout(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    TXMLEntity entity(&buffer);
    entity.load();

    // The first node of each name in depth-first order, the document element first.
    QHash<QString, TEntityNode*> nodes;
    std::vector<TEntityNode*> pending;
    if (TEntityNode* document = entity.documentElement())
        pending.push_back(document);
    while (!pending.empty()) {
        TEntityNode* n = pending.back();
        pending.pop_back();
        const QString name = entity.getAttribute(n, QStringLiteral("FN")).toString().toUpper();
        if (!name.isEmpty() && !nodes.contains(name))
            nodes.insert(name, n);
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it)
            pending.push_back(it->get());
    }

    std::vector<TphElement*> elements;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        elements.push_back(it->get());
    while (!elements.empty()) {
        TphElement* element = elements.back();
        elements.pop_back();
        if (TEntityNode* n = nodes.value(element->name().toUpper())) {
            element->setNode(n);
            element->readFields(entity);
            element->setNode(nullptr); // the node goes with the entity
        }
        const auto& children = element->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            elements.push_back(it->get());
    }
}

void TphTempalateElement::clear()
{
    while (!m_children.empty())
        m_children.back()->takeFromParent().reset();
    for (TReLineElement* line : QList<TReLineElement*>(m_links))
        line->forgetTarget();
    m_links.clear();
    m_elementIndex.clear();
    m_lineIndex.clear();
}

void TphTempalateElement::saveToXML(TEntity& entity, bool withChildren)
{
    // A root nested in a diagram is stored as a node of it, like any element;
    // opening a new document here would drop the one being written.
    if (parentElement()) {
        TphElement::saveToXML(entity, withChildren);
        return;
    }
    entity.open();
    setNode(entity.addChild(nullptr, QStringLiteral("phTempalateElement")));
    TphElement::saveToXML(entity, withChildren);
    entity.save();
    setNode(nullptr);
}

void TphTempalateElement::loadFromXML(TEntity& entity, bool withChildren)
{
    // A nested root reads its own node; loading the whole document again from
    // here would read this node again without end.
    if (parentElement()) {
        TphElement::loadFromXML(entity, withChildren);
        return;
    }
    clear();
    try {
        entity.load();
        setNode(nullptr); // the document element
        TphElement::loadFromXML(entity, withChildren);
        // Lines read before their targets find them now.
        std::vector<TphElement*> pending;
        for (auto& child : m_children)
            pending.push_back(child.get());
        while (!pending.empty()) {
            TphElement* element = pending.back();
            pending.pop_back();
            if (element->isLine()) {
                auto* line = static_cast<TReLineElement*>(element);
                if (!line->target() && !line->targetName().isEmpty())
                    line->setTarget(findElement(line->targetName()));
            }
            for (auto& child : element->children())
                pending.push_back(child.get());
        }
    } catch (...) {
        clear();
        TphElement::reset();
        setNode(nullptr);
        throw;
    }
    setNode(nullptr);
}

} // namespace orvia::flow
