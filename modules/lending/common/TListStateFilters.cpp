/*
 * Builds a strip of state drop-downs above a bill list and tests list rows against them. The
 * constructor creates a label and a box per filter and keeps them in m_boxes, which the other
 * methods walk. A choice only runs the caller's callback; the caller then asks Accepts about its
 * rows.
 */
#include "modules/lending/common/TListStateFilters.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QBoxLayout>
#include <QByteArray>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::lending {

TListStateFilters::TListStateFilters(QWidget* listGrid, std::vector<Filter> filters, std::function<void()> changed)
{
    // Without a grid or a parent widget no box is made: Accepts then passes every row and Box
    // returns null.
    QWidget* host = listGrid ? listGrid->parentWidget() : nullptr;
    if (!host) return;
    auto* strip = new QFrame(host);
    strip->setObjectName(QStringLiteral("panListStates"));
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    for (Filter& f : filters) {
        auto* label = new QLabel(QString::fromUtf8(f.caption), strip);
        label->setObjectName(QStringLiteral("L") + QString::fromLatin1(f.name));
        auto* box = new QComboBox(strip);
        box->setObjectName(QString::fromLatin1(f.name));
        box->addItems(f.items);
        row->addWidget(label);
        row->addWidget(box);
        QObject::connect(box, &QComboBox::currentIndexChanged, strip, [changed] {
            if (changed) changed();
        });
        m_boxes.push_back({std::move(f), box, label});
    }
    row->addStretch();
    if (auto* column = qobject_cast<QBoxLayout*>(host->layout())) column->insertWidget(0, strip);
}

bool TListStateFilters::Accepts(const TDataSet& row) const
{
    for (const Shown& s : m_boxes) {
        // Index 0 is the "all" entry, so state n sits at index n + 1: index 2 accepts only rows
        // whose state is 1. A missing or null field fails a box that has a choice.
        if (s.box->isHidden() || s.box->currentIndex() <= 0) continue;
        const TField* f = row.FindField(QString::fromLatin1(s.filter.field));
        if (!f || f->IsNull() || f->AsInteger() + 1 != s.box->currentIndex()) return false;
    }
    return true;
}

void TListStateFilters::SetVisible(const char* name, bool visible)
{
    for (Shown& s : m_boxes)
        if (qstrcmp(s.filter.name, name) == 0) {
            // Resetting a box that had a choice fires currentIndexChanged and so runs the
            // callback; a box already on 0 stays silent.
            if (!visible) s.box->setCurrentIndex(0);
            s.box->setVisible(visible);
            s.label->setVisible(visible);
        }
}

QComboBox* TListStateFilters::Box(const char* name) const
{
    for (const Shown& s : m_boxes)
        if (qstrcmp(s.filter.name, name) == 0) return s.box;
    return nullptr;
}

} // namespace orvia::modules::lending
