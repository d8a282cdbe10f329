/*
 * Keeps four otherwise separate forms as tabs of one window and carries a single class path
 * between them. showPage builds a page's form on first use, refreshes it on later visits and
 * selects the class held in m_path; takePath reads the class back when the tab is left.
 * mergeActions then points the window's own action list at the form on top. The starting page and
 * path have to be set before the window is shown, because FormShow is what builds the first page.
 */
#include "modules/products/products/TTAF068PrdStructureForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/brands/TTAF064Form.h"
#include "modules/products/categories/TTAF075_1Form.h"
#include "modules/products/classes/TTAF067_2Form.h"
#include "modules/products/series/TTAF065Form.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QTreeWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QTreeWidget>

namespace orvia::modules::products {

namespace {
// Both arrays are indexed by tab position, as are the captions in the constructor and the cases in
// showPage and takePath, so a page added or moved has to change in all of them.
const char* const PageKinds[] = {"TAF067", "TAF064", "TAF075", "TAF065"};
const char* const PageActions[] = {"actTAF067", "actTAF064", "actTAF075", "actTAF065"};

// The form's action of that name, whichever of its lists holds it.
TAction* actionOf(QWidget& form, const QString& name)
{
    // findChildren also descends into nested widgets; the first list that knows the name wins, and
    // null means none does.
    for (TActionList* list : form.findChildren<TActionList*>())
        if (TAction* a = list->findAction(name)) return a;
    return nullptr;
}

// "/1/11/" gives "11", "/-1/" gives "-1", and an empty path or a bare "/" gives an empty key.
QString lastKey(const QString& path)
{
    const QStringList keys = path.split(u'/', Qt::SkipEmptyParts);
    return keys.isEmpty() ? QString() : keys.last();
}
} // namespace

TTAF068PrdStructureForm::TTAF068PrdStructureForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF068PrdStructureForm"));
    setWindowTitle(QStringLiteral("商品结构管理"));
    resize(1000, 640);
    auto* layout = new QVBoxLayout(ClientArea());
    Pages = new QTabWidget(ClientArea());
    Pages->setObjectName(QStringLiteral("PageControl1"));
    const char* captions[] = {"商品类别设置", "商品品牌设置", "商品品类设置", "商品系列设置"};
    for (const char* caption : captions) {
        auto* page = new QWidget(Pages);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        Pages->addTab(page, QString::fromUtf8(caption));
    }
    layout->addWidget(Pages, 1);
    Actions = new TActionList(this, QStringLiteral("ActionList1"));
    for (int i = 0; i < 4; ++i) {
        TAction* a = Actions->addAction(QString::fromLatin1(PageActions[i]), QString::fromUtf8(captions[i]));
        a->OnExecute = [this, i](TAction*) { showPage(i); };
    }
    TAction* close = Actions->addAction(QStringLiteral("actClose"), QStringLiteral("退出"));
    close->OnExecute = [this](TAction*) { this->close(); };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* closeButton = new QPushButton(close->text(), ClientArea());
    closeButton->setObjectName(QStringLiteral("btnClose"));
    connect(closeButton, &QPushButton::clicked, close, [close] { close->Execute(); });
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    // Connected only after the tabs exist, since adding the first one already emits currentChanged
    // and would build the class form inside the constructor. The signal carries the new index, so
    // the page being left comes from m_lastPage; its path must be taken before showPage overwrites
    // m_lastPage and selects by m_path.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        takePath(m_lastPage);
        showPage(page);
    });
}

// These four return null until showPage has built the form in question.
TTAF067_2Form* TTAF068PrdStructureForm::ClassForm() const { return m_classes; }
TTAF064Form* TTAF068PrdStructureForm::BrandForm() const { return m_brands; }
TTAF075_1Form* TTAF068PrdStructureForm::CategoryForm() const { return m_categories; }
TTAF065Form* TTAF068PrdStructureForm::SeriesForm() const { return m_series; }

void TTAF068PrdStructureForm::SelectPage(const QString& key)
{
    const QString k = key.trimmed().toUpper();
    const int page = k == u"PRDBRD" ? 1 : k == u"BRDCLS" ? 2 : k == u"PRDCATENA" ? 3 : 0;
    // With the signal blocked no form is built and no path is taken here, so m_lastPage is set by
    // hand.
    const QSignalBlocker block(Pages);
    Pages->setCurrentIndex(page);
    m_lastPage = page;
}

// Only stored: a page already on top keeps its selection until showPage runs again.
void TTAF068PrdStructureForm::SetCurrentPath(const QString& path) { m_path = path; }

QString TTAF068PrdStructureForm::GetCurrentPath()
{
    // A choice made since the last tab change is not in m_path yet, so the page on top is read
    // first.
    m_lastPage = Pages->currentIndex();
    takePath(m_lastPage);
    return m_path;
}

QString TTAF068PrdStructureForm::PageKind() const { return QString::fromLatin1(PageKinds[std::clamp(Pages->currentIndex(), 0, 3)]); }

void TTAF068PrdStructureForm::FormShow()
{
    TvqStandardForm::FormShow();
    // Opened by its code, the form is still its own object.
    if (ObjectNo <= 0 && DataModule()) ObjectNo = std::max(DataModule()->GetObjectNoOfBillKind(QStringLiteral("TAF068_5")), 0);
    // Builds the page SelectPage chose silently, or refreshes it when the window is shown again.
    showPage(Pages->currentIndex());
}

void TTAF068PrdStructureForm::embed(TvqRootForm& form, int page, int objectNo)
{
    form.setParent(Pages->widget(page));
    form.setWindowFlags(Qt::Widget);
    // Data module, permission and object number are in place before Initialize runs. An objectNo
    // of 0 leaves the form's own number alone.
    form.setDataModule(DataModule());
    form.Permission = Permission;
    if (objectNo > 0) form.ObjectNo = objectNo;
    Pages->widget(page)->layout()->addWidget(&form);
    form.Initialize();
    // The page's 退出 closes the manager.
    if (TAction* close = actionOf(form, QStringLiteral("actClose"))) close->OnExecute = [this](TAction*) { this->close(); };
    form.show();
}

void TTAF068PrdStructureForm::showPage(int page)
{
    m_lastPage = page;
    switch (page) {
    case 0:
        // Built once, but reloaded on each visit, so that changes made on another page show up
        // here.
        if (!m_classes) embed(*(m_classes = new TTAF067_2Form), 0, 1509);
        m_classes->ReloadTree();
        // This tree selects by key, not by path: "/1/11/" selects "11", while an empty path or
        // "/-1/" selects nothing.
        if (const QString key = lastKey(m_path); !key.isEmpty() && key != u"-1") m_classes->SelectNode(key);
        mergeActions(*m_classes);
        break;
    case 1:
        if (!m_brands) embed(*(m_brands = new TTAF064Form), 1, 1508);
        m_brands->Query();
        mergeActions(*m_brands);
        break;
    case 2:
        if (!m_categories) embed(*(m_categories = new TTAF075_1Form), 2, 0);
        m_categories->RefreshClassTree();
        m_categories->SelectClassPath(m_path);
        mergeActions(*m_categories);
        break;
    default:
        if (!m_series) embed(*(m_series = new TTAF065Form), 3, 1521);
        m_series->BuildClassNavigation();
        m_series->SelectClassPath(m_path);
        mergeActions(*m_series);
        break;
    }
}

// A page whose form was never built leaves m_path as it is, so the path handed in by the caller
// survives.
void TTAF068PrdStructureForm::takePath(int page)
{
    switch (page) {
    case 0:
        if (m_classes) {
            QTreeWidget* tree = m_classes->TreeView();
            // A tree of one node: that node.
            if (tree && tree->topLevelItemCount() == 1 && tree->topLevelItem(0)->childCount() == 0)
                tree->setCurrentItem(tree->topLevelItem(0));
            // With no class selected the earlier path is kept.
            if (!m_classes->SelectedPath().isEmpty()) m_path = m_classes->SelectedPath();
        }
        break;
    case 2:
        if (m_categories) m_path = m_categories->SelectedClassPath();
        break;
    case 3:
        if (m_series) m_path = m_series->currentClassPath();
        break;
    default:
        break; // the brands have no tree
    }
}

// Entries are matched by name and hidden rather than removed, so an action name shared by several
// pages uses one entry, pointed at the current page's action each time.
void TTAF068PrdStructureForm::mergeActions(TvqRootForm& form)
{
    // The manager's own entries stand for the page's: each takes the caption, state and work of the page's action of its name.
    for (TAction* own : Actions->actions())
        if (own->objectName() != u"actClose") own->setVisible(false);
    for (TActionList* list : form.findChildren<TActionList*>())
        for (TAction* theirs : list->actions()) {
            // Actions the page hides stay hidden here, and actClose is left out because the window
            // has its own.
            if (!theirs->isVisible() || theirs->objectName() == u"actClose") continue;
            TAction* mine = Actions->findAction(theirs->objectName());
            if (!mine) mine = Actions->addAction(theirs->objectName(), theirs->text());
            mine->setText(theirs->text());
            mine->setEnabled(theirs->isEnabled());
            mine->setVisible(true);
            mine->OnExecute = [theirs](TAction*) { theirs->Execute(); };
        }
}

void TTAF068PrdStructureForm::FormCloseQuery(bool& canClose)
{
    TvqStandardForm::FormCloseQuery(canClose);
    if (!canClose) return;
    // In the order class, brand, series: a page still adding or editing keeps the window.
    for (TvqRootForm* form : std::initializer_list<TvqRootForm*>{m_classes, m_brands, m_series}) {
        // An enabled actPost is the sign of a record still being added or edited. A page never
        // shown has no form and cannot hold the window open.
        TAction* post = form ? actionOf(*form, QStringLiteral("actPost")) : nullptr;
        if (!post || !post->isEnabled()) continue;
        MessageBox(this, GetPhrase(1006).replace(QStringLiteral("%s"), form->windowTitle()), GetPhrase(1007), MB_OK | MB_ICONINFORMATION);
        canClose = false;
        return;
    }
}

} // namespace orvia::modules::products
