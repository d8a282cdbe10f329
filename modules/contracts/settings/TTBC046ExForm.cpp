/*
 * Gathers four separate forms on the tabs of one window and drives them from a single menu. The
 * constructor builds the menu and the empty tabs, FormCreate makes the forms and puts them in, and
 * FormShow hands the major kind to the class and clause forms. The menu has no logic of its own:
 * BindMenuToActivePage points its items at the actions of the active tab's form, found by object
 * name. It runs after creation, on a change of tab and whenever the menu opens.
 */
#include "modules/contracts/settings/TTBC046ExForm.h"

#include "framework/forms/FormRoutines.h"
#include "modules/contracts/codes/ContractCodeForms.h"
#include "modules/contracts/codes/TTBC044Form.h"
#include "platform/ui/Action.h"

#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::contracts {

namespace {

// The values are tab indexes and also indexes into m_hosted, so their order must match that in
// which the constructor adds the tabs.
enum Page { FormsPage, ClassesPage, ClausesPage, ConditionsPage };

// The menu items in their order, with the action of the hosted form each one runs.
constexpr std::pair<const char*, const char*> MenuItems[] = {
    {"mniAppend", "新增"},      {"mniEdit", "修改"},           {"mniDelete", "删除"},          {"mniSetUsed", "启用"},
    {"mniSetUnuse", "停用"},    {"MnSort", "排序"},            {"mniViewStart", "显示启用记录"}, {"mniViewAll", "显示全部记录"},
    {"mniViewStop", "显示停用记录"},
};

} // namespace

// Hosts nothing yet: HostedForm returns null for every page until FormCreate has run.
TTBC046ExForm::TTBC046ExForm(const QString& caption, const QString& majorKind, QWidget* parent)
    : TvqRootForm(parent), m_majorKind(majorKind)
{
    setWindowTitle(caption);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("pnlTool"));
    m_button = new QToolButton(tools);
    m_button->setObjectName(QStringLiteral("btn1"));
    m_button->setText(QStringLiteral("设置"));
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("pmContract"));
    // The object name set here is what `bind` looks an item up by; an item whose name differs is
    // passed over without notice.
    for (const auto& [name, caption] : MenuItems) {
        QAction* item = m_menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        // Compared as string_view, since == on two char pointers would compare addresses. The
        // separator sets the three view items apart from those above.
        if (std::string_view(name) == "MnSort") m_menu->addSeparator();
    }
    m_button->setMenu(m_menu);
    tools->addWidget(m_button);
    QAction* close = tools->addAction(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("actClose"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    box->addWidget(tools);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcActiveObject"));
    m_pages->setDocumentMode(true);
    for (const auto& [name, caption] : {std::pair{"tsContractType", "合同形式"}, {"tsContractCls", "合同类别"}, {"tsArticle", "合同条款"},
                                        {"TabTBF003", "收付款条件"}}) {
        // Each tab gets a layout at once, as embed adds the hosted form to it.
        auto* page = new QWidget(m_pages);
        page->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        m_pages->addTab(page, QString::fromUtf8(caption));
    }
    box->addWidget(m_pages, 1);
    // One slot for each Page value; embed assigns by index and does not grow the vector.
    m_hosted.resize(4);
    // Connected only after the tabs are added, because adding the first one already emits
    // currentChanged. Entering the clause tab also refreshes its rows.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        BindMenuToActivePage();
        if (m_pages->currentIndex() == ClausesPage)
            if (TvqRootForm* clauses = HostedForm(ClausesPage))
                if (auto* refresh = clauses->findChild<TAction*>(QStringLiteral("ActRefresh"))) refresh->Execute();
    });
    // Bound again as the menu opens: the hosted form's actions show what its rights and rows allow now.
    connect(m_menu, &QMenu::aboutToShow, this, &TTBC046ExForm::BindMenuToActivePage);
}

TTBC046ExForm::~TTBC046ExForm()
{
    // The hosted forms go before the tabs that hold them.
    for (auto& form : m_hosted) form.reset();
}

TvqRootForm* TTBC046ExForm::embed(const QMetaObject& form, const QString& code, int page)
{
    // Made under the table's own code: its object, rights and layouts are that code's.
    std::unique_ptr<QWidget> made(CreateObjectForm(&form, code, ShowHidden));
    auto* root = qobject_cast<TvqRootForm*>(made.get());
    // A widget of another type is destroyed with `made`, and its page stays empty; the menu items
    // then hide on that tab.
    if (!root) return nullptr;
    made.release();
    QWidget* tab = m_pages->widget(page);
    // Qt::Widget makes the form a plain child instead of a window. Changing the parent hides a
    // widget, hence the show() below.
    root->setParent(tab, Qt::Widget);
    tab->layout()->addWidget(root);
    root->show();
    // The form now has a Qt parent and an owner in m_hosted. Deleting it through m_hosted takes it
    // off its parent, so it is not deleted twice.
    m_hosted[page].reset(root);
    return root;
}

void TTBC046ExForm::FormCreate()
{
    TvqRootForm::FormCreate();
    embed(TTBC044Form::staticMetaObject, QStringLiteral("TBC044"), ClassesPage);
    embed(TTBC045Form::staticMetaObject, QStringLiteral("TBC045"), FormsPage);
    embed(TTBF007Form::staticMetaObject, QStringLiteral("TBF007"), ClausesPage);
    embed(TTBF003Form::staticMetaObject, QStringLiteral("TBF003"), ConditionsPage);
    // The first tab is already current, so this emits no currentChanged, and the menu has to be
    // bound by hand on the next line.
    m_pages->setCurrentIndex(FormsPage);
    BindMenuToActivePage();
}

void TTBC046ExForm::FormShow()
{
    TvqRootForm::FormShow();
    // The kind is handed over on showing, when FormCreate has made the forms; a form that could
    // not be hosted is skipped.
    if (TTBC044Form* classes = ClassForm()) classes->SetMajorKind(m_majorKind);
    if (TTBF007Form* clauses = ClauseForm()) clauses->SetMajorKind(m_majorKind);
}

TvqRootForm* TTBC046ExForm::HostedForm(int page) const
{
    // The check also covers -1, which QTabWidget gives when it has no current tab. The pointer
    // stays owned by m_hosted.
    return page >= 0 && page < int(m_hosted.size()) ? m_hosted[size_t(page)].get() : nullptr;
}

TTBC044Form* TTBC046ExForm::ClassForm() const { return qobject_cast<TTBC044Form*>(HostedForm(ClassesPage)); }

TTBF007Form* TTBC046ExForm::ClauseForm() const { return qobject_cast<TTBF007Form*>(HostedForm(ClausesPage)); }

// Points one menu item at an action of the active tab's form. With a null `action`, no hosted form
// or no action of that name, the item ends up hidden and disabled.
void TTBC046ExForm::bind(const char* item, const char* action)
{
    QAction* entry = m_menu->findChild<QAction*>(QString::fromLatin1(item));
    if (!entry) return;
    // Drops the link made by the previous binding. Without it, an item bound three times would run
    // its action three times per click, or also run that of a tab left earlier.
    entry->disconnect(this);
    TvqRootForm* form = HostedForm(m_pages->currentIndex());
    TAction* target = form && action ? form->findChild<TAction*>(QString::fromLatin1(action)) : nullptr;
    // The hosted form's own rights decide: an action it hides stays hidden here.
    entry->setVisible(target && target->isVisible());
    entry->setEnabled(target && target->isEnabled());
    if (target) connect(entry, &QAction::triggered, this, [target] { target->Execute(); });
}

void TTBC046ExForm::BindMenuToActivePage()
{
    const int page = m_pages->currentIndex();
    const bool conditions = page == ConditionsPage;
    bind("mniAppend", "actAppend");
    bind("mniEdit", "actEdit");
    bind("mniDelete", "actDelete");
    // The conditions have no in-use state: nothing to start, stop or show by it.
    bind("mniSetUsed", conditions ? nullptr : "actSetStart");
    bind("mniSetUnuse", conditions ? nullptr : "actSetStop");
    bind("mniViewStart", conditions ? nullptr : "actSX");
    bind("mniViewAll", conditions ? nullptr : "actAll");
    bind("mniViewStop", conditions ? nullptr : "actNX");
    // Sorting is offered on the clause tab alone.
    bind("MnSort", page == ClausesPage ? "ActSort" : nullptr);
}

// The windows differ only in caption and major kind; the kind goes through m_majorKind to
// SetMajorKind on the class and clause forms.
TTBC046Ex_CGForm::TTBC046Ex_CGForm(QWidget* parent) : TTBC046ExForm(QStringLiteral("采购合同基础设置"), QStringLiteral("1"), parent) {}
TTBC046Ex_XSForm::TTBC046Ex_XSForm(QWidget* parent) : TTBC046ExForm(QStringLiteral("销售合同基础设置"), QStringLiteral("2"), parent) {}
TTBC046Ex_ZCForm::TTBC046Ex_ZCForm(QWidget* parent) : TTBC046ExForm(QStringLiteral("支出合同基础设置"), QStringLiteral("3"), parent) {}
TTBC046Ex_QTForm::TTBC046Ex_QTForm(QWidget* parent) : TTBC046ExForm(QStringLiteral("通用合同基础设置"), QStringLiteral("4"), parent) {}
TTBC046Ex_SKForm::TTBC046Ex_SKForm(QWidget* parent) : TTBC046ExForm(QStringLiteral("收款合同基础设置"), QStringLiteral("5"), parent) {}
TTBC046Ex_FKForm::TTBC046Ex_FKForm(QWidget* parent) : TTBC046ExForm(QStringLiteral("付款合同基础设置"), QStringLiteral("6"), parent) {}

} // namespace orvia::modules::contracts
