/*
 * Hosts a detail ledger form inside a dialog for one subject and one month. SetDrillDown only
 * stores the request and FormShow builds a new ledger from it each time it runs, so SetDrillDown
 * has to come before the show. Ledger() returns null until a show has created one.
 */
#include "modules/ledger/books/TKMMXZFrm.h"

#include "platform/core/Exceptions.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

TKMMXZFrm::TKMMXZFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("KMMXZFrm"));
    setCaption(QStringLiteral("科目明细账"));
    resize(998, 504);
    Panel1 = new QWidget(ClientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    new QVBoxLayout(Panel1);
    if (ClientArea()->layout()) ClientArea()->layout()->addWidget(Panel1);
    else (new QVBoxLayout(ClientArea()))->addWidget(Panel1);
}

TKMMXZFrm::~TKMMXZFrm() = default;

void TKMMXZFrm::SetDrillDown(const QString& company, const QString& subject, int month, int year)
{
    m_company = company;
    m_subject = subject;
    m_month = month;
    m_year = year;
}

void TKMMXZFrm::FormShow()
{
    TvqDialog::FormShow();
    // What could not be built is left out; the dialog shows the rest.
    try {
        m_ledger = std::make_unique<TTCC002Form>(Panel1);
        m_ledger->setWindowFlags(Qt::Widget);
        m_ledger->setDataModule(DataModule());
        m_ledger->show();
        // Comes after setDataModule because this call first prepares the ledger's default
        // conditions from the database, then replaces them with the month.
        m_ledger->SetSubjectMonth(m_company, m_subject, m_month, m_year);
        m_ledger->QuerySubject();
        m_ledger->BriefLabel->hide();
        m_ledger->QBrief->hide();
        Panel1->layout()->addWidget(m_ledger.get());
    } catch (const Exception&) {
    }
}

} // namespace orvia::modules::ledger
