/*
 * Turns the rows of a dataset into a white panel of clickable entries under a title line. Build
 * does the work once: it collects the row IDs, makes the title, button and line, then one
 * TMenuObject per row, and lets the grid place them. The height it measures is the one
 * ToggleExpanded returns to after a fold. From then on a change of size refits the line and the
 * entries to the parent's width. The click handlers have to be set before Build, which copies them
 * into the entries.
 */
#include "framework/controls/TMenuModuleEx.h"

#include "framework/controls/TMenuItemGrid.h"
#include "framework/controls/TMenuObject.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>


namespace orvia {

TMenuModuleEx::TMenuModuleEx(QWidget* scrollArea, const QString& caption, const QString& key, TDataSet* items)
    : QFrame(scrollArea), m_caption(caption), m_key(key), m_items(items)
{
    setObjectName(QStringLiteral("MenuModuleEx") + key);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(200, height());
}

void TMenuModuleEx::Build()
{
    // Built once: a failure midway leaves what stands, hidden when nothing may show.
    struct HideWhenEmpty {
        TMenuModuleEx* m;
        ~HideWhenEmpty()
        {
            // A missing dataset counts as an empty one.
            if ((!m->m_items || m->m_items->IsEmpty()) && !m->ShowWhenEmpty) m->hide();
        }
    } hideWhenEmpty{this};
    QStringList ids;
    if (m_items)
        for (m_items->First(); !m_items->Eof(); m_items->Next()) {
            bool ok = false;
            // The ID is trimmed and normalised: " 007" adds 7, while "A1" adds nothing. A row left
            // out of the list here still gets its entry below.
            const int id = m_items->FieldByName(QStringLiteral("ID")).AsString().trimmed().toInt(&ok);
            if (ok) ids << QString::number(id);
        }
    m_ids = ids.join(u',');

    m_title = new QLabel(QStringLiteral("  ") + m_caption, this);
    m_title->setObjectName(QStringLiteral("Title"));
    m_title->setGeometry(95, 5, 800, m_title->sizeHint().height());
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_fold = new QToolButton(this);
    m_fold->setObjectName(QStringLiteral("FoldButton"));
    m_fold->setAutoRaise(true);
    m_fold->move(Margin, 0);
    showFold();
    m_fold->setToolTip(m_expanded ? QStringLiteral("最小化") : QStringLiteral("最大化"));
    connect(m_fold, &QToolButton::clicked, this, [this] { ToggleExpanded(); });
    m_line = new QWidget(this);
    m_line->setObjectName(QStringLiteral("Splitter") + m_key);
    m_line->setAutoFillBackground(true);
    QPalette lp = m_line->palette();
    lp.setColor(QPalette::Window, QColor(155, 177, 214));
    m_line->setPalette(lp);
    m_line->setGeometry(Margin, LineTop, std::max(0, width() - 2 * Margin), 1);

    QList<QWidget*> placed;
    if (m_items)
        for (m_items->First(); !m_items->Eof(); m_items->Next()) {
            auto* item = new TMenuObject(this, m_items->FieldByName(QStringLiteral("SysMark")).AsString(), true,
                                         m_items->FieldByName(QStringLiteral("NodeNm")).AsString(),
                                         m_items->FieldByName(QStringLiteral("ID")).AsString());
            item->OnClick = OnItemClick;
            item->OnDblClick = OnItemDblClick;
            if (ItemPopupMenu) {
                // Without this policy the label would not send customContextMenuRequested.
                item->Label()->setContextMenuPolicy(Qt::CustomContextMenu);
                connect(item->Label(), &QWidget::customContextMenuRequested, this,
                        [this, item](const QPoint& at) { ItemPopupMenu->popup(item->Label()->mapToGlobal(at)); });
            }
            // The list holds weak pointers, so an entry freed elsewhere reads as null in Item and
            // is left out by Items.
            m_byId << qMakePair(item->ID(), QPointer<TMenuObject>(item));
            item->show();
            placed << item;
        }
    // The rows start one pixel under the line, at 27, and the result of Place plus 50 is the
    // unfolded height. Folded, the panel ends at 26 + 2 = 28, just below the line.
    m_fullHeight = grid().Place(placed, LineTop + 1, width()) + 50;
    setFixedHeight(m_expanded ? m_fullHeight : m_line->y() + 2);
    // Set last: until now resizeEvent returns early, as the line and entries it refits may not
    // exist yet.
    m_built = true;
}

void TMenuModuleEx::showFold()
{
    m_fold->setIcon(style()->standardIcon(m_expanded ? QStyle::SP_TitleBarMinButton : QStyle::SP_TitleBarMaxButton));
}

// Build must have run, since it makes the button and the line used here. The entries are not
// hidden; the smaller fixed height clips them. OnStateChange comes last and sees the new height.
void TMenuModuleEx::ToggleExpanded()
{
    m_expanded = !m_expanded;
    setFixedHeight(m_expanded ? m_fullHeight : m_line->y() + 2);
    showFold();
    m_fold->setToolTip(m_expanded ? QStringLiteral("收起") : QStringLiteral("展开"));
    if (OnStateChange) OnStateChange(this);
}

void TMenuModuleEx::SetMarked(TMenuObject* item, bool marked)
{
    if (item) item->SetMarked(marked);
}

// With duplicate IDs the entry of the first such row is meant.
TMenuObject* TMenuModuleEx::Item(const QString& id) const
{
    for (const auto& [key, item] : m_byId)
        if (key == id) return item.data();
    return nullptr;
}

QList<TMenuObject*> TMenuModuleEx::Items() const
{
    QList<TMenuObject*> out;
    for (const auto& entry : m_byId)
        if (entry.second) out << entry.second.data();
    return out;
}

void TMenuModuleEx::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (!m_built) return;
    // The line and the columns follow the parent's width; the rows keep their tops.
    const int panelWidth = parentWidget() ? parentWidget()->width() : width();
    m_line->resize(std::max(0, panelWidth - 2 * Margin), 1);
    QList<QWidget*> items;
    for (TMenuObject* item : Items()) items << item;
    grid().Refit(items, panelWidth);
}

} // namespace orvia
