/*
 * Works on a copy in memory of which ticket holds which serial number, and writes to the database
 * only on "确定". Setup loads the tickets and serials; take, giveBack and distribute change just the
 * ticket text of the serials, where empty means free, and refresh redraws the lists from that.
 * accept checks the counts and sends the whole assignment in one call. A row of the Tickets list
 * is also the index into m_tickets, so both must keep the same order.
 */
#include "modules/production/tickets/TTEB004SelectDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/common/TProductionRule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace orvia::modules::production {

namespace {

void inform(QWidget* parent, const QString& text) { messageBox(parent, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

} // namespace

TTEB004SelectDialog::TTEB004SelectDialog(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent), Actions(this, QStringLiteral("ActionList1"))
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TEB004SelectDialog"));
    setWindowTitle(QStringLiteral("随工单与产品序列号的关联"));
    LabelCaption()->setText(windowTitle());
    auto* box = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    ChosenCount = new QLabel(ClientArea());
    head->addRow(QStringLiteral("已选数量:"), ChosenCount);
    box->addLayout(head);
    auto* lists = new QHBoxLayout;
    Tickets = new QListWidget(ClientArea());
    Free = new QListWidget(ClientArea());
    Chosen = new QListWidget(ClientArea());
    for (QListWidget* l : {Free, Chosen}) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* moves = new QVBoxLayout;
    // Makes one action and its button: the click runs the action, and the button copies the
    // action's enabled state whenever that changes. Code that enables or disables a move therefore
    // has to do it on the action, as refresh does.
    const auto add = [&](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = Actions.addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        moves->addWidget(b);
    };
    add("ActTake", ">", [this] { take(false); });
    add("ActTakeAll", ">>", [this] { take(true); });
    add("ActBack", "<", [this] { giveBack(false); });
    add("ActBackAll", "<<", [this] { giveBack(true); });
    add("ActDistribute", "按顺序分配序列号", [this] { distribute(); });
    add("ActOK", "确定", [this] { accept(); });
    lists->addWidget(Tickets);
    lists->addWidget(Free);
    lists->addLayout(moves);
    lists->addWidget(Chosen);
    box->addLayout(lists);
    // The free and chosen lists depend on the current ticket, so each change of row redraws them.
    connect(Tickets, &QListWidget::currentRowChanged, this, [this] { refresh(); });
    connect(Free, &QListWidget::itemDoubleClicked, this, [this] { take(false); });
    connect(Chosen, &QListWidget::itemDoubleClicked, this, [this] { giveBack(false); });
}

// Both vectors are emptied first, so the dialog can be set up again for another bill; assignments
// not stored by then are dropped.
void TTEB004SelectDialog::Setup(const QString& scheduling, const QString& ticket, const QString& productName)
{
    m_scheduling = scheduling;
    setWindowTitle(QStringLiteral("随工单与产品序列号的关联 - %1 %2").arg(productName, scheduling));
    m_tickets.clear();
    m_serials.clear();
    auto tickets = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT BlNo, Num FROM TEB004 WHERE ShiftToBlKindNo = 'TEB003' AND ShiftToBlNo = :Bill ORDER BY BlNo"),
                                   {{QStringLiteral("Bill"), scheduling}});
    for (tickets->First(); !tickets->Eof(); tickets->Next()) {
        // The quantity is rounded to whole pieces because it is compared with a count of serials:
        // 4.6 becomes 5.
        Ticket t{tickets->Fields(0).AsString().trimmed(), std::llround(QuantityOf(tickets->Fields(1)).toDouble())};
        // The given ticket goes to the front and the others keep the order of the query: opened
        // for B among A, B, C, the list reads B, A, C. It is thus the current one at the start and
        // the first served by distribute.
        if (t.no == ticket) m_tickets.insert(m_tickets.begin(), t);
        else m_tickets.push_back(t);
    }
    // Serials that already have a FinishedPrdInStBN are left out, null and empty counting alike,
    // so they are neither offered nor sent back by accept. WorkingBN is read as the ticket that
    // holds the serial.
    auto serials = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT PrdListNo, WorkingBN FROM TEB010 WHERE BlKindNo = 'TEB003' AND BlNo = :Bill AND "
                                                  "COALESCE(FinishedPrdInStBN, '') = '' ORDER BY PrdListNo"),
                                   {{QStringLiteral("Bill"), scheduling}});
    for (serials->First(); !serials->Eof(); serials->Next())
        m_serials.push_back({serials->Fields(0).AsString().trimmed(), serials->Fields(1).AsString().trimmed()});
    // Signals stay blocked while the list is refilled, so refresh runs once at the end and not for
    // each change of the current row. With no tickets the row is -1 and currentTicket returns an
    // empty string.
    Tickets->blockSignals(true);
    Tickets->clear();
    for (const Ticket& t : m_tickets) Tickets->addItem(QStringLiteral("%1  %2").arg(t.no).arg(t.pieces));
    Tickets->setCurrentRow(m_tickets.empty() ? -1 : 0);
    Tickets->blockSignals(false);
    refresh();
}

// Counted afresh from m_serials at each call, so there is no separate counter to keep in step with
// the assignments.
int TTEB004SelectDialog::heldBy(const QString& ticket) const
{
    return int(std::count_if(m_serials.begin(), m_serials.end(), [&](const Serial& s) { return s.ticket == ticket; }));
}

QString TTEB004SelectDialog::currentTicket() const
{
    const int at = Tickets->currentRow();
    return at >= 0 && at < int(m_tickets.size()) ? m_tickets[size_t(at)].no : QString();
}

// Three ways in one loop: with all set, every free serial is a candidate; with some marked, only
// those; with none marked, the first free one. Serials are taken in the order of m_serials, not in
// the order they were marked.
void TTEB004SelectDialog::take(bool all, bool tell)
{
    const QString ticket = currentTicket();
    if (ticket.isEmpty()) return;
    const qint64 limit = m_tickets[size_t(Tickets->currentRow())].pieces;
    QStringList wanted;
    for (QListWidgetItem* item : Free->selectedItems()) wanted << item->text();
    const bool marked = !all && !wanted.isEmpty();
    bool left = false;
    for (Serial& s : m_serials) {
        if (!s.ticket.isEmpty() || (marked && !wanted.contains(s.no))) continue;
        // The limit is tested only when a further candidate turns up, so filling a ticket exactly
        // gives no message. With a quantity of 3, one held and A, B, C free, ">>" takes A and B,
        // then stops at C and reports the limit.
        if (heldBy(ticket) >= limit) {
            left = true;
            break;
        }
        s.ticket = ticket;
        // With nothing marked, a single ">" moves one serial and ends here.
        if (!all && !marked) break;
    }
    if (left && tell) inform(this, QStringLiteral("最多只能选择%1个序列号！").arg(limit));
    refresh();
}

// The mirror of take, without a limit: all serials of the current ticket, the marked ones, or the
// first when none is marked. With no current ticket only free serials match, and clearing those
// changes nothing.
void TTEB004SelectDialog::giveBack(bool all)
{
    const QString ticket = currentTicket();
    QStringList marked;
    for (QListWidgetItem* item : Chosen->selectedItems()) marked << item->text();
    for (Serial& s : m_serials) {
        if (s.ticket != ticket || (!all && !marked.isEmpty() && !marked.contains(s.no))) continue;
        s.ticket.clear();
        if (!all && marked.isEmpty()) break;
    }
    refresh();
}

// Each ticket is made current in turn because take works on the current row. Serials already held
// stay where they are and only the gaps are filled: tickets of 2 and 3 pieces with A to E free get
// A, B and C, D, E. The limit message is switched off, since serials left over for the next ticket
// are normal here.
void TTEB004SelectDialog::distribute()
{
    for (int i = 0; i < int(m_tickets.size()); ++i) {
        Tickets->setCurrentRow(i);
        take(true, false);
    }
    if (!m_tickets.empty()) Tickets->setCurrentRow(0);
}

void TTEB004SelectDialog::accept()
{
    QStringList wrong, rows;
    // Each ticket must hold no serials or exactly its quantity: for 5 pieces, 0 and 5 pass while 3
    // is listed. All offending tickets are gathered into one message and nothing is sent.
    for (const Ticket& t : m_tickets)
        if (const int held = heldBy(t.no); held != 0 && held != t.pieces)
            wrong << QStringLiteral("\n随工单：%1  数量：%2  已选数量：%3  ").arg(t.no).arg(t.pieces).arg(held);
    if (!wrong.isEmpty()) return inform(this, QStringLiteral("随工单选择的序列号数量必须为0或与随工单数量字段相等，以下随工单不符合条件：") + wrong.join(QString()));
    // Every loaded serial is sent, one line each as number, tab, ticket. A free one goes with an
    // empty ticket, which is how a link taken away here reaches the server.
    for (const Serial& s : m_serials) rows << s.no + u'\t' + s.ticket;
    try {
        // A failure shows its reason and leaves the dialog open with the assignments intact, so
        // the user can change them and try again.
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("TEB004Serials;1"),
                             {{QStringLiteral("@ShiftToBlNo"), m_scheduling}, {QStringLiteral("@Rows"), rows.join(u'\n')}});
    } catch (const std::exception& e) {
        return inform(this, QString::fromUtf8(e.what()));
    }
    setModalResult(mrOk);
    close();
}

// Serials held by another ticket appear in neither list. Both lists are rebuilt, so marks made in
// them are lost after every move.
void TTEB004SelectDialog::refresh()
{
    const QString ticket = currentTicket();
    Free->clear();
    Chosen->clear();
    for (const Serial& s : m_serials) {
        if (s.ticket.isEmpty()) Free->addItem(s.no);
        else if (s.ticket == ticket) Chosen->addItem(s.no);
    }
    ChosenCount->setText(QString::number(Chosen->count()));
    const bool any = !m_tickets.empty();
    // Set through the actions, from which the buttons take their state; the limit is not looked at
    // here but in take.
    Action("ActTake")->setEnabled(any && Free->count() > 0);
    Action("ActTakeAll")->setEnabled(any && Free->count() > 0);
    Action("ActBack")->setEnabled(any && Chosen->count() > 0);
    Action("ActBackAll")->setEnabled(any && Chosen->count() > 0);
}

} // namespace orvia::modules::production
