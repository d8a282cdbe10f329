/*
 * Hosts bill forms inside tab pages, or a single one without tabs, and makes them lazily.
 * FormCreate reads the confirmation switch, which decides between the two layouts when FormShow
 * runs; after that a change of tab leads through ShowPage to host. Derived classes supply the form
 * and adjust it before and after it is initialised.
 */
#include "modules/stock-receipts/entry/TBillPagesEntryForm.h"

#include "framework/data/checks/StockRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::stock_receipts {

TBillPagesEntryForm::TBillPagesEntryForm(QWidget* parent, const QString& name, const QString& caption, const QString& panel,
                                         const std::vector<Page>& pages, int objectNo, QEvent::Type closeEvent, const QString& affirmKind)
    : TvqStandardForm(parent), m_forms(pages.size(), nullptr), m_objectNo(objectNo), m_closeEvent(closeEvent), m_affirmKind(affirmKind)
{
    setObjectName(name);
    setWindowTitle(caption);
    m_mainPanel = new QWidget(ClientArea());
    m_mainPanel->setObjectName(panel);
    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_mainPanel);
    auto* box = new QVBoxLayout(m_mainPanel);
    box->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(m_mainPanel);
    m_pages->setObjectName(QStringLiteral("BillProcStatePage"));
    m_pages->setDocumentMode(true);
    for (const Page& p : pages) {
        auto* page = new QWidget(m_pages);
        page->setObjectName(QString::fromLatin1(p.sheet));
        (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
        m_pages->addTab(page, QString::fromUtf8(p.caption));
    }
    box->addWidget(m_pages);
    // Connected after the pages are added: the first tab added becomes current and signals it, and
    // ShowPage could then reach the pure virtual MakePageForm while this constructor still runs.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (pagesInUse()) ShowPage(page);
    });
}

TBillPagesEntryForm::~TBillPagesEntryForm() = default;

TvqQueryInputForm* TBillPagesEntryForm::HostedForm(int page) const
{
    return page >= 0 && page < int(m_forms.size()) ? m_forms[size_t(page)] : nullptr;
}

void TBillPagesEntryForm::HideActions(TvqQueryInputForm& form, const QStringList& names)
{
    for (const QString& name : names)
        if (TAction* a = form.Action(name)) a->setVisible(false);
}

void TBillPagesEntryForm::HideAffirmPageActions(TvqQueryInputForm& form, int page)
{
    if (page == 0)
        HideActions(form, {QStringLiteral("ActCancelOutInDepotAffirm"), QStringLiteral("actCancelAffirm")});
    else if (page == 1)
        HideActions(form, {QStringLiteral("ActOutInDepotAffirm"), QStringLiteral("actAffirm"), QStringLiteral("actAppendButton"),
                           QStringLiteral("actAppend"), QStringLiteral("actDelete")});
}

TvqQueryInputForm* TBillPagesEntryForm::host(QWidget* place, int page)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the cursor back on each way out, also when no form is made or an exception passes.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    TvqQueryInputForm* form = MakePageForm(place);
    if (!form) return nullptr;
    form->setWindowFlags(Qt::Widget);
    form->setDataModule(DataModule());
    form->ObjectNo = m_objectNo;
    // The order matters: the page's settings must be known when the form initialises, and the
    // presets come after SetPope because that may show actions the page has to hide.
    PrepareEmbeddedForm(*form, page);
    form->Initialize();
    form->SetPope();
    place->layout()->addWidget(form);
    form->show();
    ApplyPagePresets(*form, page);
    return form;
}

void TBillPagesEntryForm::ShowPage(int page)
{
    // A page whose form could not be made keeps a null slot, so the next visit tries again.
    if (page < 0 || page >= int(m_forms.size()) || m_forms[size_t(page)]) return;
    m_forms[size_t(page)] = host(m_pages->widget(page), page);
}

void TBillPagesEntryForm::FormCreate()
{
    TvqStandardForm::FormCreate();
    // An empty kind leaves the switch off, yet pagesInUse still answers yes for it.
    AffirmSwitchOn = !m_affirmKind.isEmpty() && DataModule() && !checks::IsStockAffirmOff(m_affirmKind, &DataModule()->DBConn);
}

void TBillPagesEntryForm::FormShow()
{
    TvqStandardForm::FormShow();
    if (pagesInUse()) {
        // The current page gives no change signal when the window opens, so its form is asked for
        // here.
        ShowPage(m_pages->currentIndex());
        return;
    }
    // Nothing to tell apart: one list.
    m_pages->hide();
    // Page -1 tells the derived class that the form belongs to no page. A second showing keeps the
    // form already made.
    if (!m_single) m_single = host(m_mainPanel, -1);
}

bool TBillPagesEntryForm::event(QEvent* event)
{
    if (event->type() == m_closeEvent) {
        close();
        return true;
    }
    return TvqStandardForm::event(event);
}

} // namespace orvia::modules::stock_receipts
