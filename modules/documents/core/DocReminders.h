#pragma once
// The reminders of documents (remind type "TAM007", the DocID as the
// record): added, changed and deleted through the reminder procedures, and
// the reminder source "TAM007_Remind" ("文档提醒") of the registry: the
// reminders of an employee falling due within the next minute.

#include "platform/core/DateTime.h"

#include <QString>
#include <optional>

namespace orvia {
class TADOConnection;
class TADODataSet;
} // namespace orvia

namespace orvia::modules::documents {

struct DocReminder {
    QString remindManNo, remindText;
    QString remindMeans = QStringLiteral("1"); // "1,2": also a short message
    QString repeatCyc;                          // empty: once
    DateTime startDt, remindTime;
    std::optional<DateTime> endDt;
};

// The new reminder's ID.
qint64 AddDocReminder(TADOConnection& connection, const QString& docId, const DocReminder& reminder);
void UpdateDocReminder(TADOConnection& connection, qint64 id, const DocReminder& reminder);
// Every reminder of the document, or the one of `id`.
void DeleteDocReminders(TADOConnection& connection, const QString& docId, qint64 id = 0);
// Columns ID, ContentText, SignTime, BlKindNo; the count is set to 0.
void OpenDueDocReminders(const QString& empNo, int& count, TADOConnection& connection, TADODataSet& dataSet);

void RegisterDocReminders();

} // namespace orvia::modules::documents
