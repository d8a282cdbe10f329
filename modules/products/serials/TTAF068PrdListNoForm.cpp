/*
 * Hosts two separate forms on the pages of one window and lends them a shared menu. The first show
 * with a data module builds both forms and moves their client areas onto the pages. From then on
 * each page change points the menu's actions at the form now in front: text, icon and state are
 * copied from its actions, and a click is passed on to them. The links that keep these copies
 * current belong to one page at a time and are cut before the next page's are made.
 */
#include "modules/products/serials/TTAF068PrdListNoForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/serials/TTAF068PrdListNoSetForm.h"
#include "modules/products/serials/TTAF306Form.h"
#include "platform/ui/Action.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::products {

namespace {
// Page actions are found by these object names, so a name here must match the one the page form
// gives its action.
const char* const Merged[] = {"actAppend", "actQuery", "actDelete", "actEdit", "actPost", "actCancel"};
}

TTAF068PrdListNoForm::TTAF068PrdListNoForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF068PrdListNoForm"));
    setCaption(QStringLiteral("序列号管理"));
    resize(760, 520);
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* bar = new QHBoxLayout;
    SetButton = new QToolButton(ClientArea());
    SetButton->setObjectName(QStringLiteral("tlbSet"));
    SetButton->setText(QStringLiteral("设置"));
    SetButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(SetButton);
    for (const char* name : Merged) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString());
        // Without text and hidden until mergeActions finds a visible action of the same name on
        // the page in front.
        a->setVisible(false);
        menu->addAction(a);
    }
    SetButton->setMenu(menu);
    bar->addWidget(SetButton);
    TAction* closing = m_actions->addAction(QStringLiteral("actClose"), QStringLiteral("退出"));
    closing->OnExecute = [this](TAction*) { close(); };
    auto* closeButton = new QPushButton(closing->text(), ClientArea());
    closeButton->setObjectName(QStringLiteral("btnClose"));
    connect(closeButton, &QPushButton::clicked, closing, [closing] { closing->Execute(); });
    bar->addWidget(closeButton);
    bar->addStretch(1);
    layout->addLayout(bar);
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order counts: index 0 takes the kinds and index 1 the groups, both in makePages and in
    // the page-change handler.
    for (const char* caption : {"种类", "分组"}) {
        auto* page = new QWidget(PageControl1);
        (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
        PageControl1->addTab(page, QString::fromUtf8(caption));
    }
    layout->addWidget(PageControl1, 1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        // Pages can be switched before the first show has made the forms; there is nothing to
        // merge then.
        if (!m_kinds || !m_groups) return;
        // Renaming a kind on the first page also rewrites the groups that hold it, so the groups
        // are read again whenever their page comes up.
        if (page == 1) m_groups->LoadGroups();
        mergeActions(page == 1 ? static_cast<QWidget*>(m_groups.get()) : m_kinds.get());
    });
}

TTAF068PrdListNoForm::~TTAF068PrdListNoForm()
{
    // Cut before the page forms are destroyed as members, so that no late change signal from their
    // actions runs a copy.
    for (const auto& link : m_links) disconnect(link);
}

TAction* TTAF068PrdListNoForm::ContainerAction(const QString& name) const { return m_actions->findAction(name); }

void TTAF068PrdListNoForm::FormShow()
{
    TvqStandardForm::FormShow();
    // Built once. A show without a data module builds nothing and leaves it to a later show.
    if (!m_kinds && DataModule()) makePages();
}

void TTAF068PrdListNoForm::makePages()
{
    // The page forms are windows of their own, never shown: their client areas live on the pages.
    const auto embed = [this](TvqStandardForm* form, int page) {
        // The data module and the permission must be in place before Initialize runs.
        form->setDataModule(DataModule());
        form->Permission = Permission;
        form->Initialize();
        QWidget* sheet = PageControl1->widget(page);
        form->ClientArea()->setParent(sheet);
        sheet->layout()->addWidget(form->ClientArea());
        form->ClientArea()->show();
    };
    m_kinds = std::make_unique<TTAF306Form>();
    embed(m_kinds.get(), 0);
    // The kinds' own operations need no right here: the container comes from the product form.
    for (const char* name : {"actAppend", "actAppendButton", "actQuery", "actDelete", "actEdit", "actPost", "actCancel", "actClose"})
        if (TAction* a = m_kinds->Action(QString::fromLatin1(name))) a->setTag(TagNoRightNeeded);
    // A condition true for every row, so the page starts with all kinds listed.
    m_kinds->Query(QStringLiteral("1=1"));
    m_groups = std::make_unique<TTAF068PrdListNoSetForm>();
    embed(m_groups.get(), 1);
    // The form itself is never shown, so its own FormShow, which would load the groups, does not
    // run.
    m_groups->LoadGroups();
    mergeActions(PageControl1->currentIndex() == 1 ? static_cast<QWidget*>(m_groups.get()) : m_kinds.get());
}

// Each menu action is first reset to hidden with no handler, then bound if the page offers its
// counterpart. The groups form has only append, edit and delete, so query, post and cancel stay
// hidden on that page.
void TTAF068PrdListNoForm::mergeActions(QWidget* form)
{
    for (const auto& link : m_links) disconnect(link);
    m_links.clear();
    for (const char* name : Merged) {
        TAction* own = ContainerAction(QString::fromLatin1(name));
        own->setVisible(false);
        own->OnExecute = nullptr;
        TAction* theirs = form->findChild<TAction*>(QString::fromLatin1(name));
        // An action hidden at this moment gets no link either; if it turns visible later, the menu
        // shows it only after the next merge.
        if (!theirs || !theirs->isVisible()) continue;
        const auto copy = [own, theirs] {
            own->setText(theirs->text());
            own->setToolTip(theirs->toolTip());
            own->setIcon(theirs->icon());
            own->setEnabled(theirs->isEnabled());
            own->setVisible(theirs->isVisible());
        };
        copy();
        own->OnExecute = [theirs](TAction*) { theirs->Execute(); };
        // Later changes, such as edit being disabled when the list runs empty, reach the menu
        // through this signal.
        m_links << connect(theirs, &QAction::changed, own, copy);
    }
}

} // namespace orvia::modules::products
