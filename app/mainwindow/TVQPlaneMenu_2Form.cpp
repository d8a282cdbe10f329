/*
 * Fills a scrolling page with menu buttons for one system or for all of them. The constructor
 * builds the empty page; each ShowSystem call clears it and builds it anew from the tree. ActionOf
 * must be set before that call, as without it no object yields an action and only the note at the
 * end appears.
 */
#include "app/mainwindow/TVQPlaneMenu_2Form.h"
#include "app/menus/MenuActions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {
constexpr int Columns = 4;
}

TVQPlaneMenu_2Form::TVQPlaneMenu_2Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("VQPlaneMenu_2Form"));
    setCaption(QStringLiteral("系统菜单"));
    auto* scroll = new QScrollArea(ClientArea());
    scroll->setObjectName(QStringLiteral("panBase"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_page = new QWidget(scroll);
    m_page->setObjectName(QStringLiteral("PanelRoot"));
    m_page->setStyleSheet(QStringLiteral("#PanelRoot{background:white;}"));
    m_blocks = new QVBoxLayout(m_page);
    m_blocks->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_page);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void TVQPlaneMenu_2Form::ShowSystem(const QString& sysNo, const std::vector<TMenuNode>& tree)
{
    m_sysNo = sysNo.isEmpty() ? QStringLiteral("0") : sysNo;
    m_entries = 0;
    // takeAt hands over the layout item, but deleting that leaves its widget alive, so both are
    // deleted. The buttons do not own their actions, which survive.
    while (QLayoutItem* item = m_blocks->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The systems shown as blocks: the chosen one and its sub-systems, or every system.
    const QString inPath = u'/' + m_sysNo + u'/';
    for (const TMenuNode& system : tree) {
        if (system.TypeCode != 1) continue;
        if (m_sysNo != u"0" && !system.Nopath.contains(inPath)) continue;
        QList<QAction*> actions;
        for (const TMenuNode& o : tree)
            if (o.TypeCode == 2 && o.ParentNo == system.NodeNo)
                if (QAction* a = ActionOf ? ActionOf(o.ObjectNo()) : nullptr) actions << a;
        if (actions.isEmpty()) continue;
        auto* block = new QGroupBox(system.NodeName, m_page);
        block->setObjectName(QStringLiteral("Module") + system.NodeNo);
        auto* grid = new QGridLayout(block);
        for (int i = 0; i < actions.size(); ++i) {
            auto* b = new QToolButton(block);
            b->setObjectName(QStringLiteral("Entry%1").arg(menuObjectNo(actions[i])));
            b->setDefaultAction(actions[i]);
            b->setAutoRaise(true);
            b->setMinimumWidth(140);
            // Fills row by row: the sixth action, i = 5, lands in row 1, column 1.
            grid->addWidget(b, i / Columns, i % Columns, Qt::AlignLeft);
            ++m_entries;
        }
        m_blocks->addWidget(block);
    }
    if (m_entries == 0) {
        auto* none = new QLabel(QStringLiteral("当前系统没有可用的对象。"), m_page);
        none->setObjectName(QStringLiteral("LabelNoObject"));
        m_blocks->addWidget(none);
    }
}

} // namespace orvia
