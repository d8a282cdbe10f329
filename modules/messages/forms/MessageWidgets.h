#pragma once
// Small builders the message windows lay their controls out with.

#include <QCheckBox>
#include <QFrame>
#include <QLayout>

namespace orvia::modules::messages {

// A check box named and captioned, added to the layout.
inline QCheckBox* messageBox(QWidget* parent, QLayout* layout, const char* name, const char* caption)
{
    auto* b = new QCheckBox(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

inline QFrame* messagePanel(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

} // namespace orvia::modules::messages
