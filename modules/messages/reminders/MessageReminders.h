#pragma once
// The message reminder sources: unread messages ("TDA002_Remind") and
// bulletins still to read ("TDA002Bulletin_Remind"), each opened for one
// employee on the shared second connection.

#include <QString>

namespace orvia {
class TADOConnection;
class TADODataSet;
} // namespace orvia

namespace orvia::modules::messages {

// Messages of employees to him that he has still to read, sent within the
// last 30 days of server time, newest first.
void OpenUnreadMessages(const QString& empNo, int& count, TADOConnection& connection, TADODataSet& dataSet);
// Sent bulletins in use of other employees, published to everybody or to a
// department on the path of one of his active departments (each bulletin once,
// paths compared by whole department numbers), that he has not read, newest first.
void OpenPendingBulletins(const QString& empNo, int& count, TADOConnection& connection, TADODataSet& dataSet);

void RegisterMessageReminders();

} // namespace orvia::modules::messages
