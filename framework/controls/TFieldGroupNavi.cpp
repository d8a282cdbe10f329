/*
 * Offers the stored column classes of a grid as tabs and applies the chosen one to the grid. The
 * store's text is parsed into pages, the pages fill the tabs, and a tab change by the operator
 * applies that class and names it to the layout keeper. Filling and selecting from code raise a
 * flag that mutes the tab signal, so the callers decide whether to apply. The grid has to be known
 * before the pages are read, because its name is part of the key they are stored under.
 */
#include "framework/controls/TFieldGroupNavi.h"

#include "framework/controls/ControlRoutines.h"

#include "platform/interfaces/GridLayoutStore.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridEx.h"
#include "platform/ui/grid/GridLayout.h"
#include "platform/ui/style/TTabControlStyle.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>

namespace orvia {

namespace {
const QString kStandardClass = QStringLiteral("标准模式");
}

TFieldGroupNavi::TFieldGroupNavi(IGridLayoutStore& store, QWidget* parent) : QObject(parent), m_store(store)
{
    TabPanel = new QWidget(parent);
    TabPanel->setObjectName(QStringLiteral("FieldGroupTabPanel"));
    TabPanel->setFixedHeight(20);
    auto* row = new QHBoxLayout(TabPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    TabControl = new QTabWidget(TabPanel);
    TabControl->setObjectName(QStringLiteral("FieldGroupTabControl"));
    TabControl->setDocumentMode(true); // flat buttons
    TabControl->setFixedHeight(22);
    row->addWidget(TabControl);
    TTabColours colours;
    colours.activeText = colourFromBgr(0xAB6F51);
    CreateTabControlStyleEx(TabControl, colours, TTabControlStyle::FlatButtons);
    TabPanel->hide();
    // Without a box layout on the parent, the panel is merely its child and gets no place from
    // here.
    if (auto* box = parent ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr) box->insertWidget(0, TabPanel);
    connect(TabControl, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_filling) applyClass(CurrentClass());
    });
}

void TFieldGroupNavi::SetLayoutKeeper(TGridEx* keeper)
{
    m_keeper = keeper;
    // A null keeper clears the keeper but leaves the grid known so far in place.
    if (keeper) m_grid = keeper->DBGrid();
}

void TFieldGroupNavi::SetSettingHandler(std::function<void()> handler, QWidget* form)
{
    m_settingHandler = std::move(handler);
    m_settingForm = form;
}

QString TFieldGroupNavi::tableMark() const
{
    return m_grid ? columnClassTableMark(*m_grid, m_grid->objectName()) : QString();
}

void TFieldGroupNavi::readPages()
{
    m_pages = TColumnSchemeText(m_store.loadColumnSchemes(m_handlerNo, m_formsMark, tableMark()));
}

void TFieldGroupNavi::fillTabs()
{
    m_filling = true;
    while (TabControl->count() > 0) {
        // removeTab() does not delete the page widget, so it is fetched first and deleted
        // afterwards.
        QWidget* page = TabControl->widget(0);
        TabControl->removeTab(0);
        delete page;
    }
    for (const TColumnScheme& scheme : m_pages.Schemes())
        TabControl->addTab(new QWidget, scheme.Name);
    if (TabControl->count() > 0) TabControl->setCurrentIndex(0);
    m_filling = false;
}

QString TFieldGroupNavi::CurrentClass() const
{
    // With no tabs the standard class stands in, so callers get a usable name before loading as
    // well.
    return TabControl->count() == 0 ? kStandardClass : TabControl->tabText(std::max(0, TabControl->currentIndex()));
}

bool TFieldGroupNavi::SelectClass(const QString& name)
{
    int at = -1;
    for (int i = 0; i < TabControl->count() && at < 0; ++i)
        if (TabControl->tabText(i) == name) at = i;
    // The tab moves without the columns being applied. An unknown name falls back to the first
    // tab, returns false and leaves the keeper's class as it was.
    m_filling = true;
    if (TabControl->count() > 0) TabControl->setCurrentIndex(std::max(at, 0));
    m_filling = false;
    // The keeper saves later changes into the class the grid shows, never into another tab's.
    if (at >= 0 && m_keeper) m_keeper->SchemeName = name;
    return at >= 0;
}

void TFieldGroupNavi::applyClass(const QString& name)
{
    if (!m_grid) return;
    // Without classes the keeper keeps the operator's plain layout: naming "标准模式" would drop it.
    if (m_keeper && !m_pages.IsEmpty()) m_keeper->SchemeName = name;
    try {
        applyGridColumnScheme(*m_grid, m_store, m_handlerNo, name, m_formsMark, tableMark());
    } catch (const std::exception& e) {
        // The columns stay as they were: an arrangement is a matter of looks.
        qWarning().noquote() << "显示模式读取失败：" << QString::fromUtf8(e.what());
    }
}

void TFieldGroupNavi::LoadGroups(const QString& handlerNo, const QString& formsMark, TDBGrid* grid)
{
    m_handlerNo = handlerNo;
    m_formsMark = formsMark;
    if (grid) m_grid = grid;
    // The order matters: reading uses the marks and grid set above, and filling is muted, so the
    // first class has to be applied explicitly afterwards.
    readPages();
    fillTabs();
    applyClass(CurrentClass());
}

void TFieldGroupNavi::RefreshTabs()
{
    readPages();
    fillTabs();
    // A single class leaves nothing to choose, so the panel stays hidden.
    if (TabControl->count() <= 1) {
        TabPanel->hide();
        return;
    }
    const QFontMetrics metrics(TabControl->font());
    int width = 40;
    // No tab is reckoned narrower than the standard caption: if that measures 48 pixels, three
    // shorter names give 40 + 3 * (30 + 48) = 274.
    for (int i = 0; i < TabControl->count(); ++i)
        width += 30 + std::max(metrics.horizontalAdvance(TabControl->tabText(i)), metrics.horizontalAdvance(kStandardClass));
    TabControl->setFixedWidth(width);
    TabPanel->show();
}

void TFieldGroupNavi::SaveCurrentPage()
{
    if (m_pages.IsEmpty() || !m_grid) return;
    QStringList visible;
    const TDBGridColumns& columns = m_grid->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Visible()) visible << columns[i].FieldName();
    TColumnScheme scheme;
    // The scheme is looked up first so that its other settings survive and just the shown fields,
    // in column order, are replaced. The text of all classes is then written back together; if the
    // class is not found, nothing is stored.
    if (!m_pages.Find(CurrentClass(), scheme)) return;
    scheme.Shown = visible;
    if (!m_pages.Replace(scheme)) return;
    m_store.saveColumnSchemes(m_handlerNo, m_formsMark, tableMark(), m_pages.Text());
}

} // namespace orvia
