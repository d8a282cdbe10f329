/*
 * Shows a titled block of entries as a grid of buttons and reports clicks and folding to its owner
 * through two callbacks. Build replaces the stored entries and their buttons together, and a
 * button finds its entry by its index in that stored copy. Folding hides the body and leaves the
 * title, whose mouse releases arrive through the event filter.
 */
#include "app/desktop/TMenuModule.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvia {

TMenuModule::TMenuModule(QWidget* parent, const QString& caption, const QString& groupNo)
    : QFrame(parent), m_groupNo(groupNo)
{
    setObjectName(QStringLiteral("Module") + groupNo);
    // The id selector keeps the border on this frame; a rule for QFrame would also reach the
    // title, since QLabel is a QFrame.
    setStyleSheet(QStringLiteral("#Module%1{background:white;border:1px solid #c5d3ea;}").arg(groupNo));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    m_title = new QLabel(QStringLiteral("  ") + caption, this);
    m_title->setObjectName(QStringLiteral("ModuleTitle"));
    m_title->setStyleSheet(QStringLiteral("background:#e7eef8;color:#1d3f7a;font-weight:bold;padding:4px;"));
    m_title->installEventFilter(this);
    layout->addWidget(m_title);
    m_body = new QWidget(this);
    m_grid = new QGridLayout(m_body);
    m_grid->setContentsMargins(12, 2, 12, 2);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(0);
    layout->addWidget(m_body);
}

void TMenuModule::SetHideTitle(bool hide) { m_title->setVisible(!hide); }

void TMenuModule::Build(const std::vector<TMenuEntry>& entries)
{
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_entries = entries;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const TMenuEntry& e = m_entries[i];
        auto* b = new QToolButton(m_body);
        // Type 5 entries add their caption, which keeps two with the same ObjectNo apart.
        b->setObjectName(e.ObjectTypeNo == 5 ? QStringLiteral("Entry%1_%2").arg(e.ObjectNo).arg(e.Caption)
                                              : QStringLiteral("Entry%1").arg(e.ObjectNo));
        b->setText(e.Caption);
        b->setToolTip(e.HasRight ? e.Code : QStringLiteral("没有权限"));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(22);
        b->setMinimumWidth(150);
        b->setStyleSheet(e.HasRight && !e.Marked ? QStringLiteral("QToolButton{color:black;} QToolButton:hover{color:#d00000;}")
                                                 : QStringLiteral("QToolButton{color:#909090;}"));
        b->setProperty("HasRight", e.HasRight);
        const int at = i;
        connect(b, &QToolButton::clicked, this, [this, at] {
            // A grey entry is still clickable, so the handler has to look at HasRight itself.
            if (OnEntryClick && at < int(m_entries.size())) OnEntryClick(m_entries[at]);
        });
        // With 4 columns, entry 5 lands in row 1, column 1.
        m_grid->addWidget(b, i / Columns, i % Columns, Qt::AlignLeft);
    }
    for (int c = 0; c < Columns; ++c) m_grid->setColumnStretch(c, 1);
    setVisible(!m_entries.empty());
}

void TMenuModule::SetCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    m_body->setVisible(!collapsed);
    // Called even when the state did not change.
    if (OnViewModeChange) OnViewModeChange(*this);
}

int TMenuModule::UsableEntryCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const TMenuEntry& e) { return e.HasRight; }));
}

bool TMenuModule::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_title && m_collapsible && event->type() == QEvent::MouseButtonRelease) {
        SetCollapsed(!m_collapsed);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

QToolButton* TMenuModule::EntryButton(int objectNo) const
{
    return findChild<QToolButton*>(QStringLiteral("Entry%1").arg(objectNo));
}

} // namespace orvia
