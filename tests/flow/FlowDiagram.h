#pragma once
// Small helpers of the flow tests: a diagram to and from GBK bytes through a
// buffer, as the owners store it in a text column.

#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "framework/controls/flow/TphTempalateElement.h"

#include <QBuffer>

namespace orvia::flow::test {

inline QByteArray saveBytes(TphTempalateElement& root)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TXMLEntity entity(&buffer);
    root.saveToXML(entity, true);
    return buffer.data();
}

inline void loadBytes(TphTempalateElement& root, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TXMLEntity entity(&buffer);
    root.loadFromXML(entity, true);
}

template <class T>
T* add(TphElement& parent, const QString& name)
{
    auto* element = static_cast<T*>(parent.adoptChild(std::make_unique<T>()));
    element->setName(name);
    return element;
}

// An operation of 40 x 26 units, the size a stored operation reads back with.
inline TOperateElement* addOperation(TphElement& parent, const QString& name, int left = 0, int top = 0)
{
    auto* op = add<TOperateElement>(parent, name);
    op->designMinWidth = 40;
    op->designMinHeight = 26;
    op->setWidth(40);
    op->setHeight(26);
    op->setLeft(left);
    op->setTop(top);
    return op;
}

} // namespace orvia::flow::test
