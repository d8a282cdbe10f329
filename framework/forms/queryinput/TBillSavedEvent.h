#pragma once
// The event a list-first bill form sends to the forms that listen to it after
// it saved a bill, and that a detail tab form sends to its owner after a save
// of its own. It carries the sending form.

#include <QEvent>

class QWidget;

namespace orvia {

class TBillSavedEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = QEvent::Type(0xBBBE);
    explicit TBillSavedEvent(QWidget* sender) : QEvent(EventType), m_sender(sender) {}
    QWidget* Sender() const { return m_sender; }

private:
    QWidget* m_sender;
};

} // namespace orvia
