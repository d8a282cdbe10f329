#pragma once
// "随工单与产品序列号的关联": which serial numbers of a scheduling bill go
// with which of its job tickets. The free numbers are moved to the current
// ticket (">", ">>") up to its quantity and back ("<", "<<"), or handed out
// in order to every ticket; "确定" stores them once each ticket holds none or
// exactly its quantity.

#include "framework/forms/TvqDialog.h"
#include "platform/ui/Action.h"

#include <vector>

class QLabel;
class QListWidget;

namespace orvia::modules::production {

class TTEB004SelectDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTEB004SelectDialog(TvqDM& dataModule, QWidget* parent = nullptr);

    // The tickets of the scheduling bill (the given one first) and its serial numbers.
    void Setup(const QString& scheduling, const QString& ticket, const QString& productName);
    QListWidget *Tickets = nullptr, *Free = nullptr, *Chosen = nullptr;
    QLabel* ChosenCount = nullptr;
    TActionList Actions;
    TAction* Action(const char* name) const { return Actions.findAction(QString::fromLatin1(name)); }

private:
    struct Serial {
        QString no, ticket;
    };
    struct Ticket {
        QString no;
        qint64 pieces = 0;
    };
    int heldBy(const QString& ticket) const;
    QString currentTicket() const;
    // Links free serials (the marked ones, else the first; all with `all`) to the current ticket up to its quantity.
    void take(bool all, bool tell = true);
    void giveBack(bool all);
    void distribute();
    void accept();
    void refresh();

    QString m_scheduling;
    std::vector<Ticket> m_tickets;
    std::vector<Serial> m_serials;
};

} // namespace orvia::modules::production
