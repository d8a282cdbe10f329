/*
 * Turns the choices on two filter pages into the SQL condition of a transfer list. One routine
 * builds both pages, for the paying and the receiving side, and keeps their controls in Out and
 * In. A change first updates the controls that depend on it (accounts, bank texts, day fields) and
 * then raises ConditionChanged or StateChanged. PageCondition reads the current page afresh on
 * each call, so the controls themselves are the state and no condition is stored.
 */
#include "modules/cash/transfers/TransferListPanel.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace orvia::modules::cash {

namespace {

// The positions of the entries in each page's state box; makePage adds them in this order.
constexpr int AllStates = 0, Confirmed = 1, Unconfirmed = 2;

QString name(const char* text) { return QString::fromLatin1(text); }

} // namespace

// The order matches the approval box after its first entry, and PageCondition picks a term by
// position. Each term starts with AND so it can follow another. "已审批" takes every state but STA
// and INS, so MID and END are included.
const std::vector<std::pair<QString, QString>>& TTransferListPanel::ApprovalTerms()
{
    static const std::vector<std::pair<QString, QString>> terms{{QStringLiteral("已审批"), QStringLiteral(" AND BlProcStateNo <> 'STA' AND BlProcStateNo <> 'INS'")},
                                                                {QStringLiteral("未审批"), QStringLiteral(" AND BlProcStateNo = 'STA'")},
                                                                {QStringLiteral("审批中"), QStringLiteral(" AND BlProcStateNo = 'INS'")}};
    return terms;
}

TTransferListPanel::TTransferListPanel(bool payBank, bool receiveBank, const QString& receivingCode, bool approved, QWidget* parent)
    : QWidget(parent), m_payBank(payBank), m_receiveBank(receiveBank)
{
    setObjectName(QStringLiteral("ZHTopPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    // Created before the pages, because makePage uses it as their parent.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(makePage(Out, false, QStringLiteral("TAC009"), approved), QStringLiteral("转出"));
    PageControl->widget(0)->setObjectName(QStringLiteral("OutSheet"));
    // Added second: ReceivingPage takes index 1 for this page.
    PageControl->addTab(makePage(In, true, receivingCode, approved), QStringLiteral("转入"));
    PageControl->widget(1)->setObjectName(QStringLiteral("InSheet"));
    row->addWidget(PageControl, 1);
    ConfirmButton = new QPushButton(QStringLiteral("付款确认"), this);
    ConfirmButton->setObjectName(QStringLiteral("BitBtnConfirm"));
    row->addWidget(ConfirmButton, 0, Qt::AlignTop);
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { Q_EMIT ConditionChanged(); });
}

// Builds one page and stores its controls in `side`. The slots keep a pointer to `side`, so it
// must live as long as the page, as the members Out and In do.
QWidget* TTransferListPanel::makePage(Side& side, bool receiving, const QString& accountCode, bool approved)
{
    auto* page = new QWidget(PageControl);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    const QString prefix = receiving ? QStringLiteral("QSK") : QStringLiteral("Q");
    const auto lookup = [&](const QString& objectName, const QString& code) {
        auto* combo = new TvqLookUpComboBox2(page);
        combo->setObjectName(objectName);
        combo->setDispatchCode(code);
        combo->setDisplayNullText(TvqLookUpComboBox2::AllText);
        return combo;
    };
    const auto shown = [&](const QString& objectName) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(objectName);
        edit->setReadOnly(true);
        return edit;
    };
    side.company = lookup(prefix + QStringLiteral("ComNo"), QStringLiteral("TAF022"));
    side.account = lookup(receiving ? QStringLiteral("QSKAccountNo") : QStringLiteral("QPayAccountNo"), accountCode);
    side.bank = shown(receiving ? QStringLiteral("QSKBank") : QStringLiteral("PayOpenAccountBank"));
    side.number = shown(receiving ? QStringLiteral("QSKAccNo") : QStringLiteral("PayAccounts"));
    const auto day = [&](const QString& objectName, const QDate& date) {
        auto* edit = new TDateEdit(page);
        edit->setObjectName(objectName);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setDate(date);
        return edit;
    };
    // The range starts a month back; where that day doesn't exist, as on 31 March, QDate gives the
    // last day of February.
    const QDate today = BusinessClock::currentDate();
    side.from = day(receiving ? QStringLiteral("SKRecDtFrom") : QStringLiteral("RecDtFrom"), today.addMonths(-1));
    side.to = day(receiving ? QStringLiteral("SKRecDtTo") : QStringLiteral("RecDtTo"), today);
    side.state = new QComboBox(page);
    side.state->setObjectName(receiving ? QStringLiteral("SKStateRGroup") : QStringLiteral("FKStateRGroup"));
    side.state->addItems({QStringLiteral("全部"), QStringLiteral("已确认"), QStringLiteral("未确认")});
    side.dateMode = new QComboBox(page);
    side.dateMode->setObjectName(receiving ? QStringLiteral("SKRQRadio") : QStringLiteral("FKRQRadio"));
    side.dateMode->addItems({QStringLiteral("全部"), QStringLiteral("按日期")});
    side.dateMode->hide();

    grid->addWidget(new QLabel(QStringLiteral("公司:"), page), 0, 0);
    grid->addWidget(side.company, 0, 1);
    grid->addWidget(new QLabel(receiving ? QStringLiteral("收款账户:") : QStringLiteral("付款账户:"), page), 0, 2);
    grid->addWidget(side.account, 0, 3);
    grid->addWidget(new QLabel(receiving ? QStringLiteral("收款银行:") : QStringLiteral("付款银行:"), page), 0, 4);
    grid->addWidget(side.bank, 0, 5);
    grid->addWidget(new QLabel(receiving ? QStringLiteral("收款账号:") : QStringLiteral("付款账号:"), page), 0, 6);
    grid->addWidget(side.number, 0, 7);
    grid->addWidget(new QLabel(QStringLiteral("制单日期:"), page), 1, 0);
    grid->addWidget(side.from, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), page), 1, 2);
    grid->addWidget(side.to, 1, 3);
    grid->addWidget(new QLabel(receiving ? QStringLiteral("收款确认状态:") : QStringLiteral("付款确认状态："), page), 1, 4);
    grid->addWidget(side.state, 1, 5);
    grid->addWidget(side.dateMode, 1, 6);
    // Without approval the pointer stays null, which ShowApproval and PageCondition test before
    // use.
    if (approved) {
        side.approval = new QComboBox(page);
        side.approval->setObjectName(receiving ? QStringLiteral("SKSPRGroup") : QStringLiteral("SPRGroup"));
        side.approval->addItems({QStringLiteral("全部"), QStringLiteral("已审"), QStringLiteral("未审"), QStringLiteral("审批中")});
        auto* label = new QLabel(QStringLiteral("审批状态:"), page);
        label->setObjectName(receiving ? QStringLiteral("labSKSPRGroup") : QStringLiteral("labSPRGroup"));
        grid->addWidget(label, 2, 0);
        grid->addWidget(side.approval, 2, 1);
        connect(side.approval, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT StateChanged(); });
    }

    const bool bank = receiving ? m_receiveBank : m_payBank;
    Side* s = &side;
    // Sets the first account filter before the signals are connected, so building the page reports
    // no change.
    companyChosen(side, bank);
    // The account is cleared before the signal, so a listener doesn't get the new company with the
    // old account.
    connect(side.company, &TvqLookUpComboBox2::VQOnChange, this, [this, s, bank] {
        companyChosen(*s, bank);
        Q_EMIT ConditionChanged();
    });
    connect(side.account, &TvqLookUpComboBox2::VQOnChange, this, [this, s] {
        accountChosen(*s);
        Q_EMIT ConditionChanged();
    });
    for (QComboBox* choice : {side.state, side.dateMode})
        connect(choice, &QComboBox::currentIndexChanged, this, [this, s] {
            stateChosen(*s);
            Q_EMIT StateChanged();
        });
    // Moving both days can pass through a reversed range; the list then waits until the second day
    // is set.
    for (TDateEdit* edit : {side.from, side.to})
        connect(edit, &QDateEdit::dateChanged, this, [this, s] {
            // A range that ends before it begins is not read.
            if (s->from->date() <= s->to->date()) Q_EMIT ConditionChanged();
        });
    return page;
}

// Runs once while the page is built and again on each change of company. With company A01 on a
// bank side the filter reads BankCashMark = 1 AND ComNo = 'A01'; with no company, or with the
// multiple-choice key, the medium alone counts.
void TTransferListPanel::companyChosen(Side& side, bool bank)
{
    // The side's accounts of the kind's medium, of the company once one is chosen.
    QString filter = QStringLiteral("BankCashMark = %1").arg(bank ? 1 : 0);
    if (const QString company = side.company->Value().trimmed(); !company.isEmpty() && company != TvqLookUpComboBox2::MultiChoiceKey)
        filter += QStringLiteral(" AND ComNo = ") + sql::quotedLiteral(company);
    // The old account may belong to another company, so it is cleared before the filter changes;
    // accountChosen then empties the bank texts.
    side.account->SetValue(QString());
    side.account->setFilter(filter);
    side.account->setFiltered(true);
    accountChosen(side);
}

// An empty or unknown account leaves both texts blank rather than showing those of the previous
// one.
void TTransferListPanel::accountChosen(Side& side)
{
    const QString account = side.account->Value().trimmed();
    TDataSet* accounts = account.isEmpty() ? nullptr : side.account->GetLookupDataSet();
    const bool found = accounts && accounts->Locate(QStringLiteral("ID"), Variant(account));
    side.bank->setText(found ? accounts->FieldByName(QStringLiteral("OpenAccountBank")).AsString().trimmed() : QString());
    side.number->setText(found ? accounts->FieldByName(QStringLiteral("Accounts")).AsString().trimmed() : QString());
}

void TTransferListPanel::stateChosen(Side& side)
{
    // Unconfirmed transfers are listed whatever their day unless "按日期" is chosen.
    const bool unconfirmed = side.state->currentIndex() == Unconfirmed;
    side.dateMode->setVisible(unconfirmed);
    // PageCondition makes the same test on its own, so the two must agree; otherwise the day
    // fields could be open without having an effect.
    const bool byDay = !unconfirmed || side.dateMode->currentIndex() == 1;
    side.from->setEnabled(byDay);
    side.to->setEnabled(byDay);
}

// Affects the paying page alone; the receiving page's approval box stays as it is.
void TTransferListPanel::ShowApproval(bool shown)
{
    if (!Out.approval) return;
    Out.approval->setVisible(shown);
    // The label isn't kept in Side, so it is found by its object name.
    if (auto* label = Out.approval->parentWidget()->findChild<QLabel*>(QStringLiteral("labSPRGroup"))) label->setVisible(shown);
    // PageCondition doesn't look at visibility, so a hidden choice would still filter the list.
    // Going back to the first entry raises StateChanged if the index really changes.
    if (!shown) Out.approval->setCurrentIndex(0);
}

bool TTransferListPanel::ReceivingPage() const { return PageControl->currentIndex() == 1; }

// Starts with the kind, and each further term begins with AND, so a term can be left out without
// breaking the text.
TSqlCondition TTransferListPanel::PageCondition(const QString& kind, bool entering) const
{
    const bool receiving = ReceivingPage();
    const Side& side = receiving ? In : Out;
    TSqlCondition c;
    c.sql(QStringLiteral("BlKindNo = ")).value(Variant(kind));
    const QString company = side.company->Value().trimmed();
    const bool oneCompany = !company.isEmpty() && company != TvqLookUpComboBox2::MultiChoiceKey;
    if (oneCompany) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(company));
    const QString accountField = receiving ? QStringLiteral("GathAccountNo") : QStringLiteral("PayAccountNo");
    if (const QString account = side.account->Value().trimmed(); !account.isEmpty() && account != TvqLookUpComboBox2::MultiChoiceKey) {
        c.sql(QStringLiteral(" AND %1 = ").arg(accountField)).value(Variant(account));
    } else {
        // Without a single account, the accounts of the side's medium stand in: 1 for bank, 0 for
        // cash. With a company chosen, the account has to belong to it as well as the transfer.
        c.sql(QStringLiteral(" AND %1 IN (SELECT AccountNo FROM TAC009 WHERE BankCashMark = %2").arg(accountField).arg((receiving ? m_receiveBank : m_payBank) ? 1 : 0));
        if (oneCompany) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(company));
        c.sql(QStringLiteral(")"));
    }
    const int state = entering ? Unconfirmed : side.state->currentIndex();
    // While a transfer is typed, the paying side's rule serves both pages: a new one is "STA", and
    // the receiving page's own rule for unconfirmed, MID, would hide it.
    if (entering || !receiving) {
        if (state == Confirmed) c.sql(QStringLiteral(" AND BlProcStateNo IN ('MID', 'END')"));
        if (state == Unconfirmed) c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('MID', 'END')"));
    } else {
        // On this page a transfer counts as waiting once the other side has paid (MID). One not
        // yet paid falls under neither choice and shows under "全部".
        if (state == Confirmed) c.sql(QStringLiteral(" AND BlProcStateNo = 'END'"));
        if (state == Unconfirmed) c.sql(QStringLiteral(" AND BlProcStateNo = 'MID'"));
    }
    // The days they were made, from the first up to the start of the day after the last.
    if (state != Unconfirmed || side.dateMode->currentIndex() == 1) {
        c.sql(QStringLiteral(" AND RecDt >= ")).value(Variant(DateTime::fromQDate(side.from->date())));
        c.sql(QStringLiteral(" AND RecDt < ")).value(Variant(DateTime::fromQDate(side.to->date().addDays(1))));
    }
    // Index 0 adds nothing, so entry 2, "未审", takes the term at position 1. The term is joined to
    // the confirmation state: "已确认" with "未审" asks for MID or END and for STA at once, and lists
    // nothing.
    if (side.approval && side.approval->currentIndex() > 0) c.sql(ApprovalTerms()[size_t(side.approval->currentIndex() - 1)].second);
    return c;
}

} // namespace orvia::modules::cash
