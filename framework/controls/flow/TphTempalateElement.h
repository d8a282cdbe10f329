#pragma once
// The root of a flow diagram: owner of the converter and of the name index,
// and the element that writes and reads the whole stored document.

#include "framework/controls/flow/TphElement.h"

#include <QHash>

namespace orvia::flow {

class TphTempalateElement : public TphElement {
public:
    TphTempalateElement();
    ~TphTempalateElement() override;

    QString className() const override { return QStringLiteral("TphTempalateElement"); }
    void reset() override;

    // The element of `name` (blanks trimmed, any letter case): elements first,
    // then lines; null for an empty name.
    TphElement* findElement(const QString& name) const;
    // The topmost element at a point in diagram units, lines before boxes,
    // with the handle code hit; null when none.
    TphElement* hitTestAt(QPoint p, int& code);
    // Removes every child and link and empties both indexes.
    void clear();

    // Writes the whole diagram into a new document of the entity and saves it.
    void saveToXML(TEntity& entity, bool withChildren) override;
    // Reads the whole diagram from the entity. A document that cannot be
    // parsed or read raises its error and leaves the diagram empty.
    void loadFromXML(TEntity& entity, bool withChildren) override;

    // Lays a stored layout (GBK XML) over a diagram built from data: every
    // element below the root reads its fields from the first node, depth first,
    // whose name is its own. Elements without a node keep their values, nodes
    // without an element are ignored. A text that does not parse raises its
    // error before anything changes.
    void applyLayout(const QByteArray& text);

    // The surface's size, which the background fills.
    void setViewSize(int width, int height) { setSizeDirect(width, height); }

    bool showHiddenLines = false;

private:
    friend class TphElement;
    void indexName(TphElement* element);
    void unindexName(TphElement* element);

    QHash<QString, TphElement*> m_elementIndex;
    QHash<QString, TphElement*> m_lineIndex;
};

} // namespace orvia::flow
