#pragma once
// The conversations of the short-message manager: the queries that fill its
// window (TMsgBrowser) and the changes, each a procedure of the data server
// that acts only for one of the conversation's two people (TMsgAccess).

#include "platform/core/DateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::messages {

struct ConversationPerson {
    QString EmpNo, EmpNm;
};
struct ConversationRow {
    QString InfoNo;
    DateTime SendTime;
    QString LastSender;
    bool Confirmed = false;
    QString State() const { return Confirmed ? QStringLiteral("已确认") : QStringLiteral("未确认"); }
};

class TMsgBrowser {
public:
    // The operator's own conversations, as the server gives them to him.
    explicit TMsgBrowser(TADOConnection& connection) : m_connection(connection) {}
    // From the start of the first day to the end of the last.
    void SetRange(const DateTime& from, const DateTime& to);
    // The people of the conversations he started (sent) or that were started with him.
    std::vector<ConversationPerson> People(bool sent) const;
    // The conversations between him and the person, started by him (sent) or by the person.
    std::vector<ConversationRow> Conversations(const QString& person, bool sent) const;

private:
    TADOConnection& m_connection;
    DateTime m_from = DateTime::fromDate(2001, 1, 1), m_to = DateTime::fromDate(2099, 12, 31);
};

class TMsgAccess {
public:
    explicit TMsgAccess(TADOConnection& connection) : m_connection(connection) {}
    // The new conversation's number.
    QString StartConversation(const QString& empNo, const QString& text);
    void Reply(const QString& infoNo, const QString& text);
    void Confirm(const QString& infoNo);
    void UpdateText(const QString& infoNo, const QString& text);
    void DeleteLast(const QString& infoNo);
    // Each message as "time name\r\ntext\r\n\r\n", in order.
    QString GetConversationText(const QString& infoNo) const;
    QString GetLastText(const QString& infoNo) const;

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::messages
