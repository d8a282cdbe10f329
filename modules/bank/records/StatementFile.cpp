#include "modules/bank/records/StatementFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <optional>

namespace orvia::modules::bank {

namespace {

// The fields of `line` after its leading "^", each ended by the next of
// `separators` in turn, the last running to the end; none when one is missing.
std::optional<QStringList> fieldsOf(const QString& line, QStringView separators)
{
    // With the separators "^~", the line "^1^a~b" gives "1", "a" and "b". Each search starts after
    // the separator found before it, so their order matters. Further separators in the last field
    // stay part of its text.
    QStringList out;
    qsizetype at = 1;
    for (const QChar separator : separators) {
        const qsizetype end = line.indexOf(separator, at);
        if (end < 0) return std::nullopt;
        out << line.mid(at, end - at).trimmed();
        at = end + 1;
    }
    out << line.mid(at).trimmed();
    return out;
}

// Blank text counts as zero, while text that does not parse gives nothing, which the caller
// reports as a fault. "1,234.50" is parsed as "1234.50".
std::optional<Currency> amountOf(QString text)
{
    text.remove(u',');
    text = text.trimmed();
    if (text.isEmpty()) return Currency();
    return Currency::parse(text);
}

// Text that is neither of the two sides passes through unchanged and raises no fault.
QString companySide(const QString& direction)
{
    if (direction == u"借") return QStringLiteral("贷");
    if (direction == u"贷") return QStringLiteral("借");
    return direction;
}

// The first format that yields a valid time wins. When none fits, the result is invalid and the
// caller reports the line.
QDateTime historyTime(const QString& text)
{
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd-HH.mm.ss", "yyyy-MM-dd HH.mm.ss", "yyyyMMdd HH:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(text, QString::fromLatin1(format));
        if (t.isValid()) return t;
    }
    return {};
}

// The text is hour, minute and second parted by dots: "9.05.03" on 2024-03-01 gives 09:05:03 of
// that day. Another number of parts, a part that is no number, a time out of range or an invalid
// day gives an invalid result.
QDateTime dayTime(const QDate& day, const QString& text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 3) return {};
    bool ok[3] = {};
    const QTime time(parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2]));
    if (!ok[0] || !ok[1] || !ok[2] || !time.isValid() || !day.isValid()) return {};
    return QDateTime(day, time);
}

// "…: value" of a part of line 2.
QString afterColon(const QString& part)
{
    const qsizetype colon = part.indexOf(u':') >= 0 ? part.indexOf(u':') : part.indexOf(u'：');
    return colon < 0 ? QString() : part.mid(colon + 1).trimmed();
}

} // namespace

StatementFile ReadStatementFile(const QByteArray& gbk, const QDate& fileDate)
{
    QStringList lines = fromGbk(gbk, GbkInvalid::Replace).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    if (lines.isEmpty() || !lines.first().contains(QLatin1String("DETAIL"))) throw Exception(QStringLiteral("导入非明细记录"));

    StatementFile file;
    file.dayStatement = lines.first().trimmed() == u"[CURRENTDETAIL]";
    QString dayAccount;
    if (file.dayStatement && lines.size() > 1) {
        const QString& header = lines[1];
        const qsizetype tab = header.indexOf(u'\t');
        dayAccount = afterColon(tab < 0 ? header : header.left(tab));
        // The 2 skips the tab and the one character after it.
        if (tab >= 0) file.currency = afterColon(header.mid(tab + 2));
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int lineNo = int(i + 1);
        if (file.dayStatement && i == 1) continue;
        // The length is tested first because line[1] is read next. isDigit also accepts digits of
        // other scripts, so the comparison with '9' keeps to 0 to 9. Blank lines are passed over
        // without being counted.
        if (line.size() < 2 || line[0] != u'^' || !line[1].isDigit() || line[1].unicode() > u'9') {
            if (!line.trimmed().isEmpty()) ++file.otherLines;
            continue;
        }
        const auto fault = [&](const QString& what) { file.faults << QStringLiteral("第%1行%2，未导入").arg(lineNo).arg(what); };
        StatementTransaction t;
        t.lineNo = lineNo;
        std::optional<Currency> amount;
        if (file.dayStatement) {
            // Nine separators give ten fields, 0 to 9; a change to this string shifts the indexes
            // read below.
            const auto f = fieldsOf(line, u"^^'~^^^^^");
            if (!f) {
                fault(QStringLiteral("的栏目不全"));
                continue;
            }
            t.ownAccounts = dayAccount;
            t.voucher = (*f)[0];
            t.counterAccounts = (*f)[1];
            t.time = dayTime(fileDate, (*f)[2]);
            t.direction = companySide((*f)[3]);
            amount = amountOf((*f)[4]);
            t.counterName = (*f)[5];
            t.counterBank = (*f)[6];
            t.used = (*f)[7];
            t.brief = (*f)[8];
            t.postscript = (*f)[9];
        } else {
            // Ten separators give eleven fields, 0 to 10, in another order than in a day
            // statement.
            const auto f = fieldsOf(line, u"^^^'~~^^^^");
            if (!f) {
                fault(QStringLiteral("的栏目不全"));
                continue;
            }
            t.voucher = (*f)[0];
            t.ownAccounts = (*f)[1];
            t.counterAccounts = (*f)[2];
            t.time = historyTime((*f)[3]);
            t.direction = companySide((*f)[4]);
            // Two columns can hold the amount: field 6 wins unless it is blank, then field 5 is
            // read. Both blank give zero.
            amount = amountOf((*f)[6].trimmed().isEmpty() ? (*f)[5] : (*f)[6]);
            t.counterBank = (*f)[7];
            t.brief = (*f)[8];
            t.used = (*f)[9];
            t.counterName = (*f)[10];
        }
        // The time is tested before the amount, so a line wrong in both gets one fault.
        if (!t.time.isValid()) {
            fault(QStringLiteral("的时间无效"));
            continue;
        }
        if (!amount) {
            fault(QStringLiteral("的金额无效"));
            continue;
        }
        t.amount = *amount;
        file.transactions.push_back(std::move(t));
    }
    return file;
}

} // namespace orvia::modules::bank
