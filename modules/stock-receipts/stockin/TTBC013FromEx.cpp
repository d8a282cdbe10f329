#include "modules/stock-receipts/stockin/TTBC013FromEx.h"

#include "framework/data/checks/StockRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/stock-receipts/stockin/TTBC013Form.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::stock_receipts {

TTBC013FromEx::TTBC013FromEx(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TBC013FromEx"));
    setWindowTitle(QStringLiteral("入库单"));
    m_mainPanel = new QWidget(ClientArea());
    m_mainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_mainPanel);
    auto* box = new QVBoxLayout(m_mainPanel);
    box->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(m_mainPanel);
    m_pages->setObjectName(QStringLiteral("BillProcStatePage"));
    m_pages->setDocumentMode(true);
    for (const auto& [name, caption] : {std::pair{"TabSheet1", "未确认入库单"}, std::pair{"TabSheet2", "已确认入库单"}}) {
        auto* page = new QWidget(m_pages);
        page->setObjectName(QString::fromLatin1(name));
        (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
        m_pages->addTab(page, QString::fromUtf8(caption));
    }
    box->addWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (AffirmSwitchOn) showPage(page);
    });
}

TTBC013FromEx::~TTBC013FromEx() = default;

void TTBC013FromEx::FormCreate()
{
    TvqStandardForm::FormCreate();
    AffirmSwitchOn = DataModule() && !checks::IsStockAffirmOff(QStringLiteral("TBC013"), &DataModule()->DBConn);
}

TTBC013Form* TTBC013FromEx::PageForm(int page) const { return page >= 0 && page < 2 ? m_forms[page] : nullptr; }

TTBC013Form* TTBC013FromEx::host(QWidget* place, const QString& affirmPage)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    auto* form = new TTBC013Form(place);
    form->setWindowFlags(Qt::Widget);
    form->setDataModule(DataModule());
    form->ObjectNo = StockInObject;
    form->EmbeddedInEntryForm = true;
    form->AffirmPage = affirmPage;
    form->Initialize();
    place->layout()->addWidget(form);
    form->show();
    // The confirmed page only takes confirmations back; the waiting one only confirms.
    const QStringList hidden = affirmPage == u"Affirm"     ? QStringList{QStringLiteral("actAppendButton"), QStringLiteral("actAppend"),
                                                                     QStringLiteral("actDelete"), QStringLiteral("ActOutInDepotAffirm"),
                                                                     QStringLiteral("actAffirm")}
                               : affirmPage == u"UnAffirm" ? QStringList{QStringLiteral("ActCancelOutInDepotAffirm"), QStringLiteral("actCancelAffirm")}
                                                           : QStringList{};
    for (const QString& name : hidden)
        if (TAction* a = form->Action(name)) a->setVisible(false);
    return form;
}

void TTBC013FromEx::showPage(int page)
{
    if (page < 0 || page > 1 || m_forms[page]) return;
    m_forms[page] = host(m_pages->widget(page), page == 0 ? QStringLiteral("UnAffirm") : QStringLiteral("Affirm"));
}

void TTBC013FromEx::FormShow()
{
    TvqStandardForm::FormShow();
    if (AffirmSwitchOn) {
        showPage(m_pages->currentIndex());
        return;
    }
    // Without the keeper's confirmation there is nothing to tell apart: one list.
    m_pages->hide();
    if (!m_single) m_single = host(m_mainPanel, QString());
}

bool TTBC013FromEx::event(QEvent* event)
{
    if (event->type() == TStockInEntryCloseEvent::EventType) {
        close();
        return true;
    }
    return TvqStandardForm::event(event);
}

} // namespace orvia::modules::stock_receipts
