#pragma once
// The storage a print template and its elements write their properties to and
// read them back from. Objects never touch the XML themselves: they ask the
// entity for child nodes, named values on a node and the walk over a node's
// children. A node is a handle that callers keep between calls and only test
// with IsNull.

#include <QString>
#include <QVariant>

namespace orvia::print {

struct TXmlNode;
using TEntityNode = TXmlNode*;

class TEntity {
public:
    virtual ~TEntity() = default;
    // "@@Name" (any case) asks for the node's own tag name; any other name is an
    // attribute (a null variant when missing); no name: the node's text. No
    // node: the document element.
    virtual QVariant GetValue(TEntityNode node, const QString& name) const = 0;
    // A null value removes the attribute; without a node nothing happens.
    virtual void SetValue(TEntityNode node, const QString& name, const QVariant& value) = 0;
    virtual void Open() = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;
    // Without a parent: the document element of that name.
    virtual TEntityNode AddChild(TEntityNode parent, const QString& name) = 0;
    virtual TEntityNode FirstChild(TEntityNode node) = 0;
    virtual TEntityNode NextSibling(TEntityNode node) = 0;
    virtual bool IsNull(TEntityNode node) const { return node == nullptr; }
    virtual void Close() = 0;
    virtual qint64 GetSize() const = 0;
};

} // namespace orvia::print
