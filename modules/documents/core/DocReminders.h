#pragma once
// The reminders of documents (remind type "TAM007", the DocID as the
// record): added, changed and deleted through the reminder procedures, and
// the reminder source "TAM007_Remind" ("文档提醒") of the registry: the
// reminders of an employee falling due within the next minute.

#include "platform/core/DateTime.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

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

// The cycle kinds 1 to 4 of a repeating reminder: "按天", "按周", "按月", "按年".
const QStringList& DocReminderCycleCaptions();

// What the reminder query asks: the documents, the employees reminded and
// those who registered (none: any), a part of the text, the registration days.
struct DocReminderQuery {
    QStringList docIds, remindMen, regMen;
    QString text;
    std::optional<QDate> regFrom, regTo; // through the whole of regTo
};

struct DocReminderRow {
    qint64 id = 0;
    QString docId, title, remindManNo, remindManName, remindText, regManNo, regManName, remindMeans, repeatCyc;
    std::optional<DateTime> remindTime, startDt, endDt, regTime;
    // "按天", "按周", "按月", "按年" for a repeating reminder, else empty.
    QString cycleKindText() const;
};

// The documents' reminders the query asks for, in the order they were made.
std::vector<DocReminderRow> OpenDocReminderList(TADOConnection& connection, const DocReminderQuery& query);

void RegisterDocReminders();

} // namespace orvia::modules::documents
