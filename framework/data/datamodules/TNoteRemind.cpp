/*
 * Turns a record's day, times and reminder setting into a moment to send and a short message, and
 * passes both to the data server. ReminderTime and ReminderAmount are the two directions of one
 * conversion and share startOf, so they measure from the same start. Execute reads the current
 * row, builds the text through ReminderText and GbkBeginning, and calls the stored procedure with
 * the result.
 */
#include "framework/data/datamodules/TNoteRemind.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// Without a start time the day begins at 00:00. UTC has no daylight saving shifts, so an hour or a
// day subtracted here has the same length on every date.
QDateTime startOf(const DateTime& day, const std::optional<DateTime>& startTime)
{
    return QDateTime(day.date(), startTime ? startTime->time() : QTime(0, 0), Qt::UTC);
}

} // namespace

DateTime NoReminderTime() { return DateTime::fromParts(1899, 12, 30, 0, 0, 0); }

DateTime ReminderTime(const DateTime& day, const std::optional<DateTime>& startTime, int amount, const QString& unit)
{
    const QDateTime start = startOf(day, startTime);
    // The widening to qint64 comes before the multiplication, so a large amount cannot overflow
    // int. A start at 09:00 with amount 90 and unit "0" gives 07:30 that day.
    if (unit == u"0") return DateTime::fromQDateTime(start.addSecs(-qint64(amount) * 60));
    if (unit == u"1") return DateTime::fromQDateTime(start.addSecs(-qint64(amount) * 3600));
    if (unit == u"2") return DateTime::fromQDateTime(start.addDays(-amount));
    return NoReminderTime();
}

std::pair<int, QString> ReminderAmount(const DateTime& day, const std::optional<DateTime>& startTime, const DateTime& remind)
{
    // Tested before the subtraction, because the zero date-time would otherwise count as a
    // reminder tens of thousands of days early.
    if (remind.date() == NoReminderTime().date() && remind.time() == QTime(0, 0)) return {0, QString()};
    const qint64 minutes = QDateTime(remind.date(), remind.time(), Qt::UTC).secsTo(startOf(day, startTime)) / 60;
    if (minutes < 0) return {0, QString()};
    // Days are tried before hours, since whole days are whole hours too: 2880 minutes give (2,
    // "2"), 120 give (2, "1") and 90 give (90, "0"). An amount typed as 24 hours therefore comes
    // back as 1 day. A distance of zero skips both tests and ends as (0, "0").
    if (minutes != 0 && minutes % 1440 == 0) return {int(minutes / 1440), QStringLiteral("2")};
    if (minutes != 0 && minutes % 60 == 0) return {int(minutes / 60), QStringLiteral("1")};
    return {int(minutes), QStringLiteral("0")};
}

QString GbkBeginning(const QString& text, int bytes)
{
    int used = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        // A unit GBK cannot hold counts as the one byte of its replacement.
        const int size = std::max(1, gbkUnit(text.at(at).unicode()).count);
        // Tested before the character is counted, so a two-byte character with one byte left stops
        // the loop: "ab中" with 3 bytes yields "ab".
        if (used + size > bytes) break;
        used += size;
        ++at;
    }
    return text.left(at);
}

QString ReminderText(const DateTime& day, const std::optional<DateTime>& startTime, const std::optional<DateTime>& endTime,
                     const QString& description)
{
    QString text = day.toString(QStringLiteral("yyyy-MM-dd"));
    QStringList times;
    if (startTime) times << startTime->toString(QStringLiteral("HH:mm"));
    if (endTime) times << endTime->toString(QStringLiteral("HH:mm"));
    if (!times.isEmpty()) text += u' ' + times.join(QStringLiteral("～")) + u' ';
    return text + GbkBeginning(description, 27);
}

void TNoteRemind::Execute(TDataSet& dataSet, int operation, const QString& sourceKind, bool remind)
{
    if (sourceKind != u"TDF006" || operation < Append || operation > Delete) return;
    const auto when = [&](const char* name) -> std::optional<DateTime> {
        const TField& f = dataSet.FieldByName(QString::fromLatin1(name));
        // Null and the zero date-time both count as not set, so neither reaches the message or
        // @SendAt.
        if (f.IsNull() || f.AsDateTime().serial() == 0) return std::nullopt;
        return f.AsDateTime();
    };
    const std::optional<DateTime> day = when("Dt"), sendAt = when("RemindTime");
    const QString text = day ? ReminderText(*day, when("StartTime"), when("EndTime"), dataSet.FieldByName(QStringLiteral("WorkDescr")).AsString())
                             : QString();
    // The call is made even when no reminder is wanted, with @Remind 0, so the server hears of
    // each handled save. @Remind is 1 only if the caller asks for it and both the day and the
    // sending time are set.
    bills::callProcedure(m_connection, QStringLiteral("KeepReminderMessage;1"),
                         {{QStringLiteral("@RecordID"), Variant(dataSet.FieldByName(QStringLiteral("ID")).AsString().trimmed())},
                          {QStringLiteral("@Operation"), Variant(operation)},
                          {QStringLiteral("@Remind"), Variant(remind && sendAt && day ? 1 : 0)},
                          {QStringLiteral("@InfoText"), Variant(text)},
                          {QStringLiteral("@SendAt"), sendAt ? Variant(*sendAt) : Variant::null()}});
}

} // namespace orvia
