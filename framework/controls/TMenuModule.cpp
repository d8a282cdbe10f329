#include "framework/controls/TMenuModule.h"

#include "framework/controls/TMenuObject.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace orvia {

TMenuModule::TMenuModule(QWidget* parent, const QString& caption, const QString& groupNo)
    : TPanelModule(parent), m_groupNo(groupNo)
{
    setObjectName(QStringLiteral("Module") + groupNo);
    resize(200, height());
    SetTitle(caption);
}

void TMenuModule::SetHideTitle(bool hide)
{
    m_hideTitle = hide;
    TitlePanel()->setVisible(!hide);
}

void TMenuModule::Build(const std::vector<TMenuEntry>& entries)
{
    qDeleteAll(EntryItems());
    m_entries = entries;
    QList<QWidget*> items;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const TMenuEntry& e = m_entries[i];
        auto* item = new TMenuObject(this, e.Code, e.HasRight, e.Caption, QString::number(e.ObjectNo));
        item->setObjectName(e.ObjectTypeNo == 5 ? QStringLiteral("Entry%1_%2").arg(e.ObjectNo).arg(e.Caption)
                                                : QStringLiteral("Entry%1").arg(e.ObjectNo));
        item->setProperty("HasRight", e.HasRight);
        item->SetMarkStyle(TMenuObject::MarkStyle::Grey);
        item->SetMarked(e.Marked);
        item->Label()->setToolTip(e.HasRight ? e.Code : QStringLiteral("没有权限"));
        item->Label()->setCursor(Qt::PointingHandCursor);
        // The entry fires even when the operator may not use it: the owner decides.
        // The owner may rebuild or free the module meanwhile: it gets a copy
        // of the entry, and its handler runs from a copy.
        item->OnClick = [this, i](QWidget*, const QString&) {
            if (!OnEntryClick || i >= int(m_entries.size())) return;
            const auto handler = OnEntryClick;
            handler(TMenuEntry(m_entries[i]));
        };
        item->OnDblClick = [this, i](QWidget*, const QString&) {
            if (!OnEntryDblClick || i >= int(m_entries.size())) return;
            const auto handler = OnEntryDblClick;
            handler(TMenuEntry(m_entries[i]));
        };
        item->show();
        items << item;
    }
    m_fullHeight = grid().Place(items, m_hideTitle ? HiddenTitleTop : TitleHeight, width()) + 50;
    m_laidWidth = width();
    m_built = true;
    SetViewMode(TViewMode::ViMax);
    setVisible(!m_entries.empty());
}

void TMenuModule::SetViewMode(TViewMode mode)
{
    StoreViewMode(mode);
    const bool folded = mode == TViewMode::ViMin;
    setFixedHeight(folded ? TitleHeight : std::max(m_fullHeight, TitleHeight));
    TitleButton()->setIcon(style()->standardIcon(folded ? QStyle::SP_TitleBarMaxButton : QStyle::SP_TitleBarMinButton));
    TitleButton()->setToolTip(folded ? QStringLiteral("展开") : QStringLiteral("收起"));
    updateGeometry();
    if (OnViewModeChange) OnViewModeChange(this);
}

void TMenuModule::MinimizeClick() { SetViewMode(Collapsed() ? TViewMode::ViMax : TViewMode::ViMin); }

void TMenuModule::CollapseOverflow(const QList<TMenuModule*>& modules, int room)
{
    int sum = 0;
    bool first = true;
    for (TMenuModule* m : modules) {
        if (m->isHidden()) continue;
        sum += m->height();
        if (!first && sum > room) m->SetCollapsed(true);
        first = false;
    }
}

QSize TMenuModule::sizeHint() const { return {TPanelModule::sizeHint().width(), height()}; }

QList<TMenuObject*> TMenuModule::EntryItems() const { return findChildren<TMenuObject*>(Qt::FindDirectChildrenOnly); }

TMenuObject* TMenuModule::Entry(int objectNo) const
{
    return findChild<TMenuObject*>(QStringLiteral("Entry%1").arg(objectNo), Qt::FindDirectChildrenOnly);
}

QList<int> TMenuModule::ObjectNos() const
{
    QList<int> out;
    for (const TMenuEntry& e : m_entries)
        if (e.ObjectTypeNo != 5 && !out.contains(e.ObjectNo)) out << e.ObjectNo;
    return out;
}

void TMenuModule::SetRightsHandler(std::function<void(const QList<int>& objectNos)> handler)
{
    m_showRights = std::move(handler);
    if (!m_rights) {
        m_rights = new QToolButton(TitlePanel());
        m_rights->setObjectName(QStringLiteral("RightsButton"));
        m_rights->setAutoRaise(true);
        m_rights->setFixedSize(25, 22);
        m_rights->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        m_rights->setPopupMode(QToolButton::InstantPopup);
        auto* popup = new QMenu(m_rights);
        popup->setObjectName(QStringLiteral("RightsPopup"));
        QAction* view = popup->addAction(QStringLiteral("权限查看"));
        view->setObjectName(QStringLiteral("ActRightsView"));
        connect(view, &QAction::triggered, this, [this] {
            if (!m_showRights) return;
            const auto handler = m_showRights;
            handler(ObjectNos());
        });
        m_rights->setMenu(popup);
        m_rights->installEventFilter(this);
    }
    m_rights->setVisible(bool(m_showRights));
    placeRightsButton();
}

void TMenuModule::placeRightsButton()
{
    if (m_rights) m_rights->move(std::max(0, width() - RightMargin() - m_rights->width()), 2);
}

bool TMenuModule::eventFilter(QObject* watched, QEvent* event)
{
    // The rights menu opens as the pointer reaches its button.
    if (watched == m_rights && event->type() == QEvent::Enter && m_rights->isEnabled())
        QMetaObject::invokeMethod(m_rights, &QToolButton::showMenu, Qt::QueuedConnection);
    return TPanelModule::eventFilter(watched, event);
}

int TMenuModule::UsableEntryCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const TMenuEntry& e) { return e.HasRight; }));
}

void TMenuModule::resizeEvent(QResizeEvent* event)
{
    TPanelModule::resizeEvent(event);
    placeRightsButton();
    // Folding and the build's own height leave the entries where they are.
    if (!m_built || m_laidWidth == width()) return;
    m_laidWidth = width();
    QList<QWidget*> items;
    for (TMenuObject* item : EntryItems()) items << item;
    grid().Refit(items, width());
}

} // namespace orvia
