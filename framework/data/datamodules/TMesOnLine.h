#pragma once
// The presence of this run for the messaging: registered in TDA013 for the
// operator when first started, reporting in every minute after, and the four
// SMS forwarding marks of the run's row (1 = on): whether his messages also
// go to his phone while he is online or offline (transmit), and whether that
// SMS is only a hint (send). A new run takes the marks of his last one.

#include <QObject>
#include <QString>
#include <QTimer>

namespace orvia {

class TADOConnection;

class TMesOnLine : public QObject {
    Q_OBJECT
public:
    TMesOnLine(TADOConnection& connection, const QString& empNo, QObject* parent = nullptr);

    // Registers once ("在线注册操作出错：..." when that fails), then keeps the
    // minute's report-in running.
    void Start();
    // The minute's report-in; its errors are passed over (the next minute tries again).
    void Notify();
    void SetOffline();
    void SetOnlineTransmitMark(const QString& applicationMark, int value);
    void SetOfflineTransmitMark(const QString& applicationMark, int value);
    void SetOnlineSendMark(const QString& applicationMark, int value);
    void SetOfflineSendMark(const QString& applicationMark, int value);
    // The receivers (employee numbers, a comma list) who take their messages
    // as SMS by their presence marks, in that order; `copy` when the sender
    // asks for a copy (one who never ran a client takes it too).
    static QString GetSendNoteList(TADOConnection& connection, bool copy, const QString& receiverNos);
    QString GetSendNoteList(bool copy, const QString& receiverNos) { return GetSendNoteList(m_connection, copy, receiverNos); }

    QString ApplicationMark;
    QString EmpNo;
    int OnlineTransmitMark = 0;
    int OfflineTransmitMark = 0;
    int OnlineSendMark = 0;
    int OfflineSendMark = 0;
    bool Registered() const { return m_registered; }
    QTimer Timer;

private:
    void RegOnLine();
    void setMark(const char* column, const QString& applicationMark, int value, int& kept);

    TADOConnection& m_connection;
    bool m_registered = false;
};

} // namespace orvia
